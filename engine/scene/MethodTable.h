#pragma once
#include <functional>
#include <map>
#include <string>

namespace Engine {

// The methods of a component that content may bind to, by name.
class MethodTable {
public:
    void Method(const std::string& name, std::function<void()> fn) { methods[name] = std::move(fn); }
    const std::function<void()>* Find(const std::string& name) const {
        auto it = methods.find(name);
        return it == methods.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, std::function<void()>> methods;
};

} // namespace Engine
