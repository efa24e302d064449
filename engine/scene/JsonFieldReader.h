#pragma once
#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/ObjectBuilder.h"

#include <set>
#include <string>
#include <vector>

namespace Engine {

// Sets fields from a JSON object; references are paths within the same file. A field the
// component does not have is an error, so a misspelt name cannot pass unnoticed.
class JsonFieldReader : public FieldVisitor {
public:
    JsonFieldReader(JsonNode node, const ObjectBuilder::Context& context, GameObject* self,
                    std::set<std::string> ignoredKeys = {});
    // Fails on members nobody read.
    void Finish();

    void Value(bool& v) override;
    void Value(int& v) override;
    void Value(float& v) override;
    void Value(double& v) override;
    void Value(std::string& v) override;
    void Value(Vector2& v) override;
    void Value(Vector3& v) override;
    void Value(Color& v) override;
    void Value(std::shared_ptr<Sprite>& v) override;
    void Value(std::shared_ptr<AudioClip>& v) override;
    void Value(std::shared_ptr<Template>& v) override;
    void Value(GameObject*& v) override;
    void Value(Transform*& v) override;
    void Value(MethodBinding& v) override;
    using FieldVisitor::Value;

    static std::vector<float> Floats(const JsonNode& node, size_t minCount, size_t maxCount);

protected:
    bool Enter(const char* name, Need need) override;
    void Leave() override;
    size_t BeginArray() override;
    void EnterIndex(size_t index) override;
    void BeginRecord() override;
    void EndRecord() override;
    bool IsNullValue() override;
    void EnumValue(int& index, const char* const* names, size_t count, const char* what) override;
    void CheckRecord(const std::function<void(const JsonNode&)>& check) override;
    Component* ComponentReference(const std::type_info& type, bool (*accepts)(Component*)) override;

    const JsonNode& Current() const { return stack.back(); }

private:
    GameObject* ResolveObject(const JsonNode& node) const;
    void CheckUsed(const JsonNode& object, const std::set<std::string>& used) const;

    std::vector<JsonNode> stack;
    std::vector<Need> needs;                     // one per entry of stack
    std::vector<std::set<std::string>> usedKeys; // one per open object
    const ObjectBuilder::Context& context;
    GameObject* self;
    std::set<std::string> ignored;
};

} // namespace Engine
