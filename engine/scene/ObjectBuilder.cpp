/*
 * Turns JSON nodes into GameObject trees in two passes. Build::Object creates objects and
 * components depth first and records each object's path, then BindFields fills the component
 * fields once every path is known, so a field may refer to an object written further down. Guarded
 * joins the two passes and discards what was built if either throws. Instantiate and Clone then
 * call Activate themselves, while BuildScene hands back objects that are still loading. Each
 * object keeps its node, path and context in buildSource, which Clone replays.
 */
#include "engine/scene/ObjectBuilder.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace Engine {

// Where an object built from content came from, so that it can be copied.
struct BuildSource {
    JsonNode node;
    std::string path;
    // Shared, so the path map outlives the build and Clone can still resolve references later.
    std::shared_ptr<ObjectBuilder::Context> context;
};

namespace {

struct PendingFields {
    Component* component;
    JsonNode node;
    GameObject* object;
    // The file the fields were written in: a placed template's fields refer inside it.
    std::shared_ptr<ObjectBuilder::Context> context;
};

} // namespace

class ObjectBuilder::Build {
public:
    explicit Build(std::shared_ptr<ObjectBuilder::Context> context) : context(std::move(context)) {}

    // prefix is the path of the parent within the same file, empty at the top. depth counts nested
    // templates only: children get it unchanged, and a template's root gets one more, which is
    // what stops a template that contains itself.
    GameObject* Object(const JsonNode& node, Transform* parent, const std::string& prefix, int depth = 0) {
        node.Expect(nlohmann::json::value_t::object, "an object");
        if (depth > 64) node.Fail("templates nest too deeply (a template that contains itself?)");
        node.CheckKeys({"name", "active", "position", "rotation", "scale", "size", "pivot", "components", "children",
                        "template"});
        GameObject* object = nullptr;
        if (auto tmpl = node.Find("template")) {
            std::string path = tmpl->As<std::string>();
            std::shared_ptr<Template> source;
            try {
                source = Resources::LoadOrThrow<Template>(path);
            } catch (const ContentError& e) {
                tmpl->Fail("cannot use template \"" + path + "\": " + e.what());
            }
            if (!source) tmpl->Fail("no template at \"" + path + "\"");
            // The template's own references stay inside the template.
            auto inner = std::make_shared<ObjectBuilder::Context>();
            Build nested(inner);
            nested.created = std::move(created);
            nested.pending = std::move(pending);
            // The empty prefix makes paths inside the template start at its own root's name.
            object = nested.Object(source->Root(), parent, "", depth + 1);
            created = std::move(nested.created);
            pending = std::move(nested.pending);
            // The placing file may refer into the copy through the name it gives it.
            const std::string innerRoot = object->name;
            // Inner paths are rewritten to hang below the placed name. With a template root
            // "Enemy" placed as "Boss" under "Level", the inner path "Enemy/Gun" is entered here
            // as "Level/Boss/Gun". The root itself is entered further down, after its name is
            // settled.
            const std::string outerRoot =
                prefix.empty() ? node.Get<std::string>("name", innerRoot) : prefix + "/" + node.Get<std::string>("name", innerRoot);
            for (auto& [innerPath, innerObject] : inner->byPath)
                if (innerPath.rfind(innerRoot + "/", 0) == 0)
                    context->byPath.try_emplace(outerRoot + innerPath.substr(innerRoot.size()), innerObject);
            if (node.Find("components")) node["components"].Fail("a template instance cannot add components");
        } else {
            object = Create(node.Get<std::string>("name", "GameObject"), parent);
        }
        if (auto n = node.Find("name")) object->name = n->As<std::string>();
        std::string path = prefix.empty() ? object->name : prefix + "/" + object->name;
        // The first object with a given path keeps it; later siblings of the same name are built
        // but cannot be reached by that path.
        context->byPath.try_emplace(path, object);
        // For a template instance this replaces the source set by the nested build, so a copy
        // replays the placing node together with its overrides.
        object->buildSource = std::make_shared<BuildSource>(BuildSource{node, path, context});
        // Only the flag is set here; nothing reacts to it until Activate refreshes the finished
        // tree.
        if (auto n = node.Find("active")) object->isActive = n->As<bool>();
        auto* t = object->transform();
        if (auto n = node.Find("position")) {
            auto f = JsonFieldReader::Floats(*n, 2, 3);
            // Two numbers leave z at 0.
            t->localPosition = {f[0], f[1], f.size() > 2 ? f[2] : 0.0f};
        }
        if (auto n = node.Find("rotation")) t->localRotation = n->As<float>();
        if (auto n = node.Find("scale")) {
            auto f = JsonFieldReader::Floats(*n, 1, 3);
            // A single number scales x and y but not z: [2] gives (2, 2, 1), and [2, 3] gives (2,
            // 3, 1).
            t->localScale = f.size() == 1 ? Vector3(f[0], f[0], 1) : Vector3(f[0], f[1], f.size() > 2 ? f[2] : 1.0f);
        }
        if (auto n = node.Find("size")) {
            auto f = JsonFieldReader::Floats(*n, 2, 2);
            t->sizeDelta = {f[0], f[1]};
        }
        if (auto n = node.Find("pivot")) {
            auto f = JsonFieldReader::Floats(*n, 2, 2);
            t->pivot = {f[0], f[1]};
        }
        if (auto comps = node.Find("components")) {
            for (auto& c : comps->Elements()) {
                c.Expect(nlohmann::json::value_t::object, "an object");
                std::string type = c.Require<std::string>("type");
                auto component = ComponentRegistry::Create(type);
                if (!component) c["type"].Fail("unknown component type \"" + type + "\"");
                Component* raw = object->AddComponent(std::move(component));
                // Fields wait for BindFields, because the objects they name may not exist yet.
                pending.push_back({raw, c, object, context});
            }
        }
        if (auto children = node.Find("children"))
            for (auto& child : children->Elements()) Object(child, t, path, depth);
        return object;
    }

    void BindFields() {
        for (auto& p : pending) {
            // "type" was already read when the component was created, so Finish must not report it
            // as unread.
            JsonFieldReader reader(p.node, *p.context, p.object, {"type"});
            p.component->Fields(reader);
            reader.Finish();
        }
        pending.clear();
    }

    // Nothing built survives a failed build; none of it has had a callback yet.
    void Discard() {
        // Parents are recorded before their children, so walking backwards frees the children
        // first.
        for (auto it = created.rbegin(); it != created.rend(); ++it) World::Instance().Discard(*it);
        created.clear();
    }

    GameObject* Create(const std::string& name, Transform* parent) {
        GameObject* o = GameObject::CreateLoading(name, parent);
        created.push_back(o);
        return o;
    }

    std::shared_ptr<ObjectBuilder::Context> context;
    std::vector<GameObject*> created;
    std::vector<PendingFields> pending;
};

namespace {
// Binding runs inside the try as well, so a bad reference or a misspelt field undoes the tree just
// as a failed build does. The exception is passed on to the caller.
template <typename B, typename F> auto Guarded(B& build, F&& f) {
    try {
        auto result = f();
        build.BindFields();
        return result;
    } catch (...) {
        build.Discard();
        throw;
    }
}

} // namespace

GameObject* ObjectBuilder::Instantiate(const Template& source, Transform* parent) {
    Build build(std::make_shared<Context>());
    GameObject* root = Guarded(build, [&] { return build.Object(source.Root(), parent, ""); });
    Activate(build.created);
    return root;
}

GameObject* ObjectBuilder::Clone(GameObject* original, Transform* parent) {
    if (!original || !original->buildSource)
        throw ContentError(original ? original->Path() : "(none)", "/", "only objects made from content can be copied");
    auto& src = *original->buildSource;
    // References from the copy to objects outside it still point at the originals.
    auto context = std::make_shared<Context>();
    // Objects of the original file may have been freed since it was built, so only those still
    // alive are carried over.
    for (auto& [path, object] : src.context->byPath)
        if (World::Instance().IsAlive(object)) context->byPath[path] = object;
    // The copy is built under the original's parent path, "Level" for "Level/Boss", so that paths
    // in its fields read the same as before.
    std::string prefix;
    if (auto slash = src.path.rfind('/'); slash != std::string::npos) prefix = src.path.substr(0, slash);
    // Drops the original and everything below it, because try_emplace would otherwise keep the old
    // entries and the copy's fields would point into the original. The added slash matters: for
    // "Level/Boss" it removes "Level/Boss/Gun" but leaves "Level/Bossy".
    for (auto it = context->byPath.begin(); it != context->byPath.end();)
        it = (it->first == src.path || it->first.rfind(src.path + "/", 0) == 0) ? context->byPath.erase(it) : ++it;
    Build build(context);
    // Component fields come from the JSON again, not from the values the original holds now.
    GameObject* copy = Guarded(build, [&] { return build.Object(src.node, parent, prefix); });
    // A copy starts from the original's current placement and state.
    copy->name = original->name;
    auto* t = copy->transform();
    auto* o = original->transform();
    // These are local values, so under a different parent the copy can end up elsewhere in the
    // world.
    t->localPosition = o->localPosition;
    t->localRotation = o->localRotation;
    t->localScale = o->localScale;
    t->sizeDelta = o->sizeDelta;
    // Set before Activate, so a copy of a switched-off object is off from the start.
    copy->isActive = original->activeSelf();
    Activate(build.created);
    return copy;
}

std::vector<GameObject*> ObjectBuilder::BuildScene(const JsonNode& root) {
    root.Expect(nlohmann::json::value_t::object, "an object");
    root.CheckKeys({"name", "objects"});
    Build build(std::make_shared<Context>());
    std::vector<GameObject*> tops;
    Guarded(build, [&] {
        for (auto& node : root["objects"].Elements()) tops.push_back(build.Object(node, nullptr, ""));
        // Guarded stores the result of the function it is given, so the function has to return
        // something.
        return 0;
    });
    // Holds the children as well as the top objects, as Activate needs the full list.
    return build.created;
}

void ObjectBuilder::Activate(const std::vector<GameObject*>& built) {
    // Cleared on the whole list first, so that no callback meets an object of this build that is
    // still loading.
    for (auto* o : built) o->loading = false;
    // Parents before children, so that Awake runs in hierarchy order.
    for (auto* o : built)
        if (!o->transform()->parent() || std::find(built.begin(), built.end(), o->transform()->parent()->gameObject()) == built.end())
            o->RefreshActive();
}

} // namespace Engine
