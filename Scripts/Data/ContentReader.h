#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/json/JsonNode.h"
#include "engine/math/Color.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Template.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Trevam::Data {

// The one reader every database and record goes through, so that all of them report bad
// content the same way: the file, the JSON pointer of the field, and what is wrong.
//
// A record type R is read by `void R::Read(const Engine::JsonNode&)`, which rejects the
// fields it does not know and fills its own.
class ContentReader {
public:
    enum class Presence { Required, Optional };
    // Arrays that a random pool will deal from must not be empty: a pool has nothing to give.
    enum class Count { Any, AtLeastOne };

    // An array of records shared by reference (dealt by pools, copied by reference into
    // boards and rows), each element read by R::Read.
    template <typename R>
    static std::vector<std::shared_ptr<R>> Records(const Engine::JsonNode& parent, const std::string& key,
                                                   Count count = Count::Any) {
        std::vector<std::shared_ptr<R>> out;
        for (const auto& element : Array(parent, key, count)) {
            auto record = std::make_shared<R>();
            record->Read(element);
            out.push_back(std::move(record));
        }
        return out;
    }

    // An array of small records kept by value.
    template <typename R>
    static std::vector<R> Values(const Engine::JsonNode& parent, const std::string& key,
                                 Count count = Count::Any) {
        std::vector<R> out;
        for (const auto& element : Array(parent, key, count)) {
            R record;
            record.Read(element);
            out.push_back(std::move(record));
        }
        return out;
    }

    // One nested record kept by value.
    template <typename R>
    static void Nested(const Engine::JsonNode& parent, const std::string& key, R& into) {
        into.Read(parent[key]);
    }

    static std::vector<std::string> Strings(const Engine::JsonNode& parent, const std::string& key,
                                            Count count = Count::Any);

    static std::shared_ptr<Engine::Sprite> Picture(const Engine::JsonNode& record, const std::string& key,
                                                   Presence presence = Presence::Required) {
        return Resource<Engine::Sprite>(record, key, presence, "picture");
    }
    static std::shared_ptr<Engine::AudioClip> Clip(const Engine::JsonNode& record, const std::string& key,
                                                   Presence presence = Presence::Required) {
        return Resource<Engine::AudioClip>(record, key, presence, "clip");
    }
    // Templates are always optional here: the boards, foods and showcase objects that use
    // them are instantiated by the scenes, which may not have them yet.
    static std::shared_ptr<Engine::Template> TemplateRef(const Engine::JsonNode& record,
                                                         const std::string& key) {
        return Resource<Engine::Template>(record, key, Presence::Optional, "template");
    }

    // "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] with channels from 0 to 1.
    static Engine::Color ReadColor(const Engine::JsonNode& record, const std::string& key);

    // Like JsonNode::CheckKeys, for records whose fields come from a base and a subclass.
    static void CheckKeys(const Engine::JsonNode& node, std::span<const char* const> inherited,
                          std::initializer_list<const char*> own);

    // Content that loads but will not behave as its author meant; the log names where.
    static void Warn(const Engine::JsonNode& node, const std::string& problem);

    // A resource path, resolved now so that a broken path is found when the database loads
    // rather than when a child first reaches the screen that needs it.
    template <typename Asset>
    static std::shared_ptr<Asset> Resource(const Engine::JsonNode& record, const std::string& key,
                                           Presence presence, const char* what) {
        auto field = record.Find(key);
        if (!field || field->IsNull()) {
            if (presence == Presence::Required) record.Fail("missing field \"" + key + "\"");
            return nullptr;
        }
        const auto path = field->As<std::string>();
        std::shared_ptr<Asset> asset;
        try {
            asset = Engine::Resources::LoadOrThrow<Asset>(path);
        } catch (const Engine::ContentError& e) {
            field->Fail(std::string(what) + " \"" + path + "\" cannot be used (" + e.what() + ")");
        }
        if (!asset)
            field->Fail(std::string(what) + " \"" + path + "\" is not in the content pack (no file " + path +
                        Asset::ResourceExtension + ")");
        return asset;
    }

private:
    static std::vector<Engine::JsonNode> Array(const Engine::JsonNode& parent, const std::string& key,
                                               Count count);
};

} // namespace Trevam::Data
