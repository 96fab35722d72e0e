/*
 * Finds scene and prefab documents by name, parses and caches them, and builds their object trees.
 * Fetch takes registered text before a file on disk; Builder then walks the JSON, creating each
 * object, its properties, components and children, and recursing into nested prefabs. Values
 * holding references are queued during the walk and set once the objects exist, all inside one
 * World build so that creation hooks run afterwards. Bad entries are logged and skipped rather
 * than ending the load. The texts, parsed documents and asset loaders sit in one store guarded by
 * a mutex.
 */
#include "engine/Scene/SceneDocuments.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/Core/Debug.h"
#include "engine/Core/Resources.h"
#include "engine/Core/World.h"
#include "engine/Render/Font.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture2D.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/UI/RectTransform.h"

namespace Engine {
namespace {

// The numeric values index Store::parsed, so they must stay 0 and 1 while that array has two
// slots.
enum class Kind { Scene, Prefab };

// Everything here is read and written under `mutex`. It isn't recursive, so no loader or other
// callback may run while it is held.
struct Store {
    std::mutex mutex;
    std::map<std::string, std::string> sceneTexts, prefabTexts;            // in memory
    // Shared and const: a build keeps using its document even if the entry is erased or replaced
    // meanwhile.
    std::map<std::string, std::shared_ptr<const SceneJson>> parsed[2];      // by kind, then name
    std::function<std::shared_ptr<Sprite>(const std::string&)> spriteLoader;
    std::function<std::shared_ptr<Font>(const std::string&)> fontLoader;
};

// A function-local static is created on first use, so registering from another static initialiser
// works and creation is thread-safe.
Store& TheStore() {
    static Store store;
    return store;
}

// A document name is one file name: no folders, no way out of the Scenes folder.
bool SafeDocumentName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Both slash kinds are refused on every platform: "ui/menu" fails, "menu.v2" passes.
    return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

// Scene "Intro" maps to Scenes/Intro.json and prefab "Coin" to Scenes/Prefabs/Coin.json, both
// under the Resources root.
std::filesystem::path DocumentPath(Kind kind, const std::string& name) {
    auto folder = Resources::Root() / "Scenes";
    if (kind == Kind::Prefab) folder /= "Prefabs";
    return folder / (name + ".json");
}

const char* KindWord(Kind kind) { return kind == Kind::Scene ? "Scene" : "Prefab"; }

// Looks for the document without parsing it, so true doesn't promise that Fetch will succeed on
// its content.
bool Exists(Kind kind, const std::string& name) {
    if (!SafeDocumentName(name)) return false;
    {
        Store& s = TheStore();
        std::lock_guard<std::mutex> lock(s.mutex);
        auto& texts = kind == Kind::Scene ? s.sceneTexts : s.prefabTexts;
        if (texts.count(name)) return true;
    }
    std::error_code ec;
    // The error_code overload makes a file system error count as "not there" instead of throwing.
    return std::filesystem::is_regular_file(DocumentPath(kind, name), ec);
}

// The parsed document, or null with an error line when it is missing or malformed.
std::shared_ptr<const SceneJson> Fetch(Kind kind, const std::string& name, bool quietWhenMissing = false) {
    const std::string label = std::string(KindWord(kind)) + " '" + name + "'";
    if (!SafeDocumentName(name)) {
        if (!quietWhenMissing) Debug::LogWarning(label + ": not a document name");
        return nullptr;
    }
    Store& s = TheStore();
    std::string text;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto& cache = s.parsed[static_cast<int>(kind)];
        if (auto it = cache.find(name); it != cache.end()) return it->second;
        auto& texts = kind == Kind::Scene ? s.sceneTexts : s.prefabTexts;
        // The text is copied so that file reading and parsing can run without the lock.
        if (auto it = texts.find(name); it != texts.end()) text = it->second;
    }
    if (text.empty()) {
        std::ifstream in(DocumentPath(kind, name), std::ios::binary);
        if (!in) {
            if (!quietWhenMissing) Debug::LogWarning(label + ": no such document");
            return nullptr;
        }
        std::ostringstream buffer;
        buffer << in.rdbuf();
        text = buffer.str();
    }
    // With exceptions switched off, a syntax error yields a discarded value, which the next check
    // catches together with valid JSON that isn't an object.
    auto parsed = std::make_shared<SceneJson>(SceneJson::parse(text, nullptr, false));
    if (parsed->is_discarded() || !parsed->is_object()) {
        Debug::LogError(label + ": not a valid document (expected a JSON object with \"objects\")");
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    s.parsed[static_cast<int>(kind)][name] = parsed;
    return parsed;
}

// A custom loader replaces Resources entirely; its null is not retried there. The loader is copied
// under the lock and called after release, so it may itself call into SceneDocuments without
// deadlocking.
std::shared_ptr<Sprite> LoadSprite(const std::string& name) {
    Store& s = TheStore();
    std::function<std::shared_ptr<Sprite>(const std::string&)> loader;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        loader = s.spriteLoader;
    }
    return loader ? loader(name) : Resources::Load<Sprite>(name);
}

std::shared_ptr<Font> LoadFont(const std::string& name) {
    Store& s = TheStore();
    std::function<std::shared_ptr<Font>(const std::string&)> loader;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        loader = s.fontLoader;
    }
    if (loader) return loader(name);
    if (auto font = Resources::Load<Font>(name)) return font;
    // "Default" works without an asset of that name. For other names null lets the font reader add
    // its note before falling back.
    return name == "Default" ? Font::Default() : nullptr;
}

// Resolves paths within one document: its root objects by their names in that document.
struct Scope {
    std::vector<std::pair<std::string, Ref<GameObject>>> roots;

    // "Canvas/Panel/Title" picks the root "Canvas" and asks its transform for "Panel/Title"; a
    // path without a slash is the root itself. When several roots share a name, they are tried in
    // order until one has the rest of the path.
    GameObject* Resolve(const std::string& path) const {
        const auto slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (const auto& [name, ref] : roots) {
            if (name != first || !ref) continue;
            if (slash == std::string::npos) return ref.get();
            if (Transform* t = ref->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }
};

// A property whose value holds references: set once the whole hierarchy stands.
struct DeferredProperty {
    Ref<Component> component;
    const Property* property;
    const SceneJson* value;
    std::shared_ptr<const Scope> scope;
    std::string where;         // for warnings
    std::string propertyName;  // "Type.property"
};

// Used for one build: call BuildDocument, then ResolveDeferred while the top-level document is
// still alive. Nested prefabs go through the same instance and so share its queue.
class Builder {
public:
    // Seeding the stack with the prefab being instantiated lets the self-containment check catch a
    // direct loop at the first nesting.
    Builder(std::string label, const std::string& prefabName) : label_(std::move(label)) {
        if (!prefabName.empty()) prefabStack_.push_back(prefabName);
    }

    // Runs for the top-level document and again for each nested prefab, with a fresh scope each
    // time. With singleRoot it stops at the first object that builds, so an entry that was skipped
    // doesn't use up the one root.
    std::vector<GameObject*> BuildDocument(const SceneJson& doc, Transform* parent, bool singleRoot) {
        std::vector<GameObject*> roots;
        auto objects = doc.find("objects");
        if (objects == doc.end() || !objects->is_array()) {
            Warn("", "", "the document has no \"objects\" list");
            return roots;
        }
        if (singleRoot && objects->size() != 1)
            Warn("", "", "a prefab has exactly one root object; using the first of " + std::to_string(objects->size()));
        auto scope = std::make_shared<Scope>();
        for (const auto& object : *objects) {
            GameObject* go = BuildObject(object, parent, scope, "");
            if (go) {
                roots.push_back(go);
                // Recorded after the root's whole subtree is built, so nothing inside it could
                // resolve a path to this root earlier. BuildInstance renames a prefab's root later
                // still, so references within the prefab keep using the name from its own
                // document.
                scope->roots.emplace_back(DocumentName(object, go), go);
            }
            if (singleRoot && go) break;
        }
        return roots;
    }

    // Sets the queued values in the order they were met, after objects from all nested documents
    // exist. That lets an object refer to a later sibling or to something inside an instance.
    void ResolveDeferred() {
        for (auto& d : deferred_) {
            Component* c = d.component.get();
            // The component may be gone by now; its value is then dropped without a warning.
            if (!c) continue;
            ReadContext ctx = Context(d.scope.get());
            if (!d.property->set(*c, *d.value, ctx)) Warn(d.where, d.propertyName, ctx.error);
            // Notes are logged even when the set succeeded, since a fallback sprite or font counts
            // as success.
            Notes(d.where, d.propertyName, ctx);
        }
        deferred_.clear();
    }

private:
    // The name a reference uses for a root: the name the document gives it.
    static std::string DocumentName(const SceneJson& object, GameObject* go) {
        if (auto n = object.find("name"); n != object.end() && n->is_string()) return n->get<std::string>();
        return go->name();
    }

    // Empty parts are left out. A full line reads like: Scene 'Intro', object 'Canvas/Title',
    // property 'Image.sprite': no such property.
    void Warn(const std::string& where, const std::string& property, const std::string& why) {
        std::string line = label_;
        if (!where.empty()) line += ", object '" + where + "'";
        if (!property.empty()) line += ", property '" + property + "'";
        Debug::LogWarning(line + ": " + why);
    }

    void Notes(const std::string& where, const std::string& property, const ReadContext& ctx) {
        for (const auto& note : ctx.notes) Warn(where, property, note);
    }

    // The lambda captures a bare scope pointer, so the context must not outlive the scope. Callers
    // use it for a single set and drop it.
    ReadContext Context(const Scope* scope) {
        ReadContext ctx;
        ctx.resolveObject = [scope](const std::string& path) { return scope ? scope->Resolve(path) : nullptr; };
        ctx.findComponent = [](GameObject* go, const std::string& typeName) -> Component* {
            const ComponentType* type = ComponentRegistry::Find(typeName);
            return type && type->find ? type->find(*go) : nullptr;
        };
        ctx.loadSprite = LoadSprite;
        ctx.loadFont = LoadFont;
        return ctx;
    }

    // Applies the keys in document order, which decides the result where one property's setter
    // affects another. An unknown key or unfit value costs only that property. skipKey names an
    // entry that belongs to the format, such as a component's "type".
    void SetProperties(Component& c, const ComponentType& type, const SceneJson& values, const std::shared_ptr<Scope>& scope,
                       const std::string& where, const char* skipKey) {
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (skipKey && it.key() == skipKey) continue;
            const Property* p = type.FindProperty(it.key());
            const std::string propertyName = type.name + "." + it.key();
            if (!p) {
                Warn(where, propertyName, "no such property");
                continue;
            }
            if (HoldsReference(it.value())) {
                // `&it.value()` points into the document, not at a copy, which is why nested
                // documents go into keepAlive_.
                deferred_.push_back({Ref<Component>(&c), p, &it.value(), scope, where, propertyName});
                continue;
            }
            ReadContext ctx = Context(scope.get());
            if (!p->set(c, it.value(), ctx)) Warn(where, propertyName, ctx.error);
            Notes(where, propertyName, ctx);
        }
    }

    void ApplyTransform(GameObject* go, const SceneJson& object, const std::shared_ptr<Scope>& scope, const std::string& where) {
        // "rect" is applied before "transform", so where both set the same thing the value under
        // "transform" wins.
        for (const char* key : {"rect", "transform"}) {
            auto it = object.find(key);
            if (it == object.end()) continue;
            if (!it->is_object()) {
                Warn(where, key, "expected an object");
                continue;
            }
            const bool rect = std::string(key) == "rect";
            // BuildObject creates a RectTransform whenever "rect" is present, so this is for
            // instances whose prefab root was made with a plain Transform.
            if (rect && !dynamic_cast<RectTransform*>(go->transform())) {
                Warn(where, key, "the object has a plain Transform");
                continue;
            }
            const ComponentType* type = ComponentRegistry::Find(rect ? "RectTransform" : "Transform");
            if (type) SetProperties(*go->transform(), *type, *it, scope, where, nullptr);
        }
    }

    // Adds components in list order, each with its properties set before the next is added. Values
    // with references still wait, so a component may point to one further down the list.
    void AddComponents(GameObject* go, const SceneJson& object, const std::shared_ptr<Scope>& scope, const std::string& where) {
        auto list = object.find("components");
        if (list == object.end()) return;
        if (!list->is_array()) {
            Warn(where, "components", "expected a list");
            return;
        }
        for (const auto& entry : *list) {
            // The object test comes first because only an object can be searched for "type"; other
            // entries get end() and fall into the warning below.
            auto typeKey = entry.is_object() ? entry.find("type") : entry.end();
            if (!entry.is_object() || typeKey == entry.end() || !typeKey->is_string()) {
                Warn(where, "components", "a component needs a \"type\"");
                continue;
            }
            const std::string typeName = typeKey->get<std::string>();
            const ComponentType* type = ComponentRegistry::Find(typeName);
            if (!type || !type->add) {
                Warn(where, "components", type ? typeName + " can't be added by a document" : "unknown component type " + typeName);
                continue;
            }
            Component* c = type->add(*go);
            if (!c) {
                Warn(where, "components", typeName + " could not be added");
                continue;
            }
            SetProperties(*c, *type, entry, scope, where, "type");
        }
    }

    // Children share their parent's scope and pass on its path, so a warning names the full place,
    // such as 'Canvas/Panel/Title'.
    void AddChildren(GameObject* go, const SceneJson& object, const std::shared_ptr<Scope>& scope, const std::string& where) {
        auto kids = object.find("children");
        if (kids == object.end()) return;
        if (!kids->is_array()) {
            Warn(where, "children", "expected a list");
            return;
        }
        for (const auto& child : *kids) BuildObject(child, go->transform(), scope, where);
    }

    void ApplyActive(GameObject* go, const SceneJson& object, const std::string& where) {
        auto active = object.find("active");
        if (active == object.end()) return;
        if (!active->is_boolean()) {
            Warn(where, "active", "expected true or false");
            return;
        }
        go->SetActive(active->get<bool>());
    }

    // Builds one object and, through AddChildren, everything below it. A "prefab" key is checked
    // before the name, since an instance may take its name from the prefab. Null means the entry
    // was skipped with its subtree.
    GameObject* BuildObject(const SceneJson& object, Transform* parent, const std::shared_ptr<Scope>& scope,
                            const std::string& parentPath) {
        if (!object.is_object()) {
            Warn(parentPath, "", "an object must be a JSON object; skipped");
            return nullptr;
        }
        if (auto prefab = object.find("prefab"); prefab != object.end()) return BuildInstance(object, *prefab, parent, scope, parentPath);

        auto nameKey = object.find("name");
        if (nameKey == object.end() || !nameKey->is_string() || nameKey->get<std::string>().empty()) {
            Warn(parentPath, "name", "an object needs a name; skipped with its children");
            return nullptr;
        }
        const std::string name = nameKey->get<std::string>();
        const std::string where = parentPath.empty() ? name : parentPath + "/" + name;
        // The transform's type is chosen at creation from the mere presence of "rect"; an empty
        // "rect": {} is enough to get a RectTransform.
        GameObject* go = object.contains("rect") ? GameObject::CreateWith<RectTransform>(name, parent)
                                                 : GameObject::Create(name, parent);
        ApplyActive(go, object, where);
        ApplyTransform(go, object, scope, where);
        AddComponents(go, object, scope, where);
        AddChildren(go, object, scope, where);
        return go;
    }

    // Builds the prefab's own tree first, then applies the instance's keys over it: name, active
    // state, transform values, added components and extra children. Those keys use the outer
    // scope, so their references are paths in the document that places the instance, not in the
    // prefab.
    GameObject* BuildInstance(const SceneJson& object, const SceneJson& prefabKey, Transform* parent,
                              const std::shared_ptr<Scope>& scope, const std::string& parentPath) {
        if (!prefabKey.is_string()) {
            Warn(parentPath, "prefab", "expected a prefab name");
            return nullptr;
        }
        const std::string prefabName = prefabKey.get<std::string>();
        // Only prefabs still being built are on the stack. If A holds B and B holds A, the stack
        // is [A, B] when A turns up again and it is skipped; two sibling copies of B are fine, as
        // the first is popped before the second starts.
        for (const auto& open : prefabStack_)
            if (open == prefabName) {
                Warn(parentPath, "prefab", "prefab '" + prefabName + "' contains itself; skipped");
                return nullptr;
            }
        auto doc = Fetch(Kind::Prefab, prefabName, true);
        if (!doc) {
            Warn(parentPath, "prefab", "no prefab named '" + prefabName + "'; skipped");
            return nullptr;
        }
        // Values queued from this prefab are read in ResolveDeferred, after `doc` has gone out of
        // scope.
        keepAlive_.push_back(doc);
        prefabStack_.push_back(prefabName);
        const std::string outerLabel = label_;
        // Nested labels grow outward, as in "Prefab 'Coin' (in Scene 'Intro')", so a warning shows
        // both the prefab and where it was placed.
        label_ = "Prefab '" + prefabName + "' (in " + outerLabel + ")";
        auto roots = BuildDocument(*doc, parent, true);
        label_ = outerLabel;
        prefabStack_.pop_back();
        if (roots.empty()) return nullptr;

        GameObject* go = roots.front();
        if (auto n = object.find("name"); n != object.end()) {
            if (n->is_string() && !n->get<std::string>().empty()) go->SetName(n->get<std::string>());
            else Warn(parentPath, "name", "expected a non-empty string");
        }
        // Taken after the rename, so warnings about the instance's keys show its final name.
        const std::string where = parentPath.empty() ? go->name() : parentPath + "/" + go->name();
        ApplyActive(go, object, where);
        ApplyTransform(go, object, scope, where);
        AddComponents(go, object, scope, where);
        AddChildren(go, object, scope, where);
        return go;
    }

    std::string label_;
    std::vector<std::string> prefabStack_;
    std::vector<DeferredProperty> deferred_;
    std::vector<std::shared_ptr<const SceneJson>> keepAlive_;  // deferred values point into these
};

// Builds with creation hooks held back, then runs them over the new objects in one pass.
std::vector<GameObject*> BuildWithHooks(const SceneJson& doc, Transform* parent, const std::string& label,
                                        const std::string& prefabName) {
    World& world = World::Get();
    world.BeginBuild();
    std::vector<GameObject*> roots;
    {
        Builder builder(label, prefabName);
        CallSafely(nullptr, "scene document", [&] {
            roots = builder.BuildDocument(doc, parent, !prefabName.empty());
            builder.ResolveDeferred();
        });
    }
    // Hooks run in EndBuild and may destroy objects just built, so the bare pointers are exchanged
    // for Refs first and only the roots still alive are returned.
    std::vector<Ref<GameObject>> alive(roots.begin(), roots.end());
    world.EndBuild();
    roots.clear();
    for (auto& ref : alive)
        if (ref) roots.push_back(ref.get());
    return roots;
}

}  // namespace

bool SceneDocuments::HasScene(const std::string& name) { return Exists(Kind::Scene, name); }
bool SceneDocuments::HasPrefab(const std::string& name) { return Exists(Kind::Prefab, name); }

// False means the document couldn't be fetched. Warnings about single objects or properties don't
// change the result.
bool SceneDocuments::LoadScene(const std::string& name) {
    auto doc = Fetch(Kind::Scene, name);
    if (!doc) return false;
    BuildWithHooks(*doc, nullptr, "Scene '" + name + "'", {});
    return true;
}

// The document comes from the caller and bypasses the cache. It only has to live through this
// call, since the queued values are set before it returns.
std::vector<GameObject*> SceneDocuments::Build(const SceneJson& document, Transform* parent, const std::string& label) {
    return BuildWithHooks(document, parent, label, {});
}

void SceneDocuments::RegisterScene(const std::string& name, std::string jsonText) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sceneTexts[name] = std::move(jsonText);
    // Without this, Fetch would keep returning the document parsed earlier under this name. The
    // same holds for prefabs below.
    s.parsed[static_cast<int>(Kind::Scene)].erase(name);
}

void SceneDocuments::RegisterPrefab(const std::string& name, std::string jsonText) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.prefabTexts[name] = std::move(jsonText);
    s.parsed[static_cast<int>(Kind::Prefab)].erase(name);
}

// Also drops documents parsed from files, so these are read from disk again on next use. The
// sprite and font loaders stay set.
void SceneDocuments::Clear() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sceneTexts.clear();
    s.prefabTexts.clear();
    s.parsed[0].clear();
    s.parsed[1].clear();
}

void SceneDocuments::SetSpriteLoader(std::function<std::shared_ptr<Sprite>(const std::string&)> loader) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.spriteLoader = std::move(loader);
}

void SceneDocuments::SetFontLoader(std::function<std::shared_ptr<Font>(const std::string&)> loader) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.fontLoader = std::move(loader);
}

// Makes a new 4 by 4 magenta texture per call. The sprite carries the requested name, so code that
// reads the name back still sees what the document asked for.
std::shared_ptr<Sprite> SceneDocuments::MissingSprite(const std::string& name) {
    auto texture = std::make_shared<Texture2D>(4, 4);
    texture->name = "missing:" + name;
    texture->Fill(Color32(255, 0, 255, 255));
    texture->Apply();
    auto sprite = Sprite::Create(texture, Rect(0, 0, 4, 4));
    sprite->name = name;
    return sprite;
}

// The name is passed on as prefabName too, which limits the build to one root and guards against
// the prefab nesting itself. Null means no document, no root that could be built, or a root
// destroyed by its hooks.
GameObject* Prefabs::Instantiate(const std::string& name, Transform* parent) {
    auto doc = Fetch(Kind::Prefab, name);
    if (!doc) return nullptr;
    auto roots = BuildWithHooks(*doc, parent, "Prefab '" + name + "'", name);
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace Engine
