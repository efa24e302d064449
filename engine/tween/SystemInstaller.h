#pragma once
#include <functional>

namespace Engine {

// Adds a service's frame systems to the World exactly once. The host installs every service
// at start-up; the services also install themselves on first use, so a test or a tool that
// never heard of Install still gets working tweens and sounds. A first use inside a frame
// (an object with a sound source built by a scene load, which itself runs as a frame
// system) must not add systems while the World walks its system lists, so that install
// waits for the start of the next frame.
class SystemInstaller {
public:
    explicit SystemInstaller(std::function<void()> addSystems) : addSystems(std::move(addSystems)) {}

    void Install();
    void EnsureInstalled();
    bool Installed() const { return installed; }

private:
    std::function<void()> addSystems;
    bool installed = false;
    bool posted = false;
};

} // namespace Engine
