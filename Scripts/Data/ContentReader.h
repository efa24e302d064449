#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/json/JsonNode.h"
#include "engine/math/Color.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/Template.h"

#include <memory>
#include <string>

namespace Trevam::Data {

// The one reader every database and record goes through, so that all of them report bad
// content the same way: the file, the JSON pointer of the field, and what is wrong.
//
// A record declares its fields once, in `void Fields(Engine::FieldVisitor&)`, as components
// do; this reader holds them to it: unknown members, missing required fields, empty
// AtLeastOne arrays and resources that are not in the pack are all errors. Rules spanning
// fields go in the record's `Check(const Engine::JsonNode&) const`.
class ContentReader : public Engine::JsonFieldReader {
public:
    template <typename R> static void Read(const Engine::JsonNode& root, R& record) {
        ContentReader reader(root);
        reader.Value(record);
    }

    // Content that loads but will not behave as its author meant; the log names where.
    static void Warn(const Engine::JsonNode& node, const std::string& problem);

    void Value(Engine::Color& v) override;
    void Value(std::shared_ptr<Engine::Sprite>& v) override;
    void Value(std::shared_ptr<Engine::AudioClip>& v) override;
    void Value(std::shared_ptr<Engine::Template>& v) override;
    using Engine::JsonFieldReader::Value;

protected:
    bool Enter(const char* name, Need need) override;
    // A record in an array is always a record: a null there is a fault, not an absent one.
    bool IsNullValue() override { return false; }

private:
    explicit ContentReader(const Engine::JsonNode& root);

    // A resource path, resolved now so that a broken path is found when the database loads
    // rather than when a child first reaches the screen that needs it.
    template <typename Asset> std::shared_ptr<Asset> Resource(const char* what) const {
        const auto& field = Current();
        const auto path = field.As<std::string>();
        std::shared_ptr<Asset> asset;
        try {
            asset = Engine::Resources::LoadOrThrow<Asset>(path);
        } catch (const Engine::ContentError& e) {
            field.Fail(std::string(what) + " \"" + path + "\" cannot be used (" + e.what() + ")");
        }
        if (!asset)
            field.Fail(std::string(what) + " \"" + path + "\" is not in the content pack (no file " + path +
                       Asset::ResourceExtension + ")");
        return asset;
    }
};

} // namespace Trevam::Data
