/*
 * Builds scene objects, attaches components to them, and carries activation, renaming and lookup
 * through the World singleton, which takes ownership of each new object. Creation attaches the
 * Transform first and then hands the object over. Attach registers a component and runs its Awake
 * and OnEnable at once only when the object is already live. Static revision counters record
 * renames and flag changes, so that results cached elsewhere can be dropped.
 */
#include "engine/Core/GameObject.h"

#include "engine/Core/Debug.h"
#include "engine/Core/World.h"

namespace Engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateInternal(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateInternal(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    std::unique_ptr<GameObject> owned(new GameObject());
    owned->Object::SetName(std::move(name));  // a new object renames nothing that exists
    owned->Attach(std::move(transform), std::type_index(typeid(Transform)));
    return World::Get().AddObject(std::move(owned), parent);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::type_index type) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->type_ = type;
    c->SetName(name());
    World& world = World::Get();
    c->executionOrder_ = GetExecutionOrder(type);
    c->sequence_ = world.nextSequence_++;
    // Only the first Transform becomes transform_; CreateInternal attaches one before anything
    // else, so later components find it set.
    if (auto* t = dynamic_cast<Transform*>(c); t && !transform_) transform_ = t;
    components_.push_back(std::move(component));
    ++componentsRevision_;
    if (c->watchesAncestry_ && transform_) {
        transform_->AddWatchers(1);
        ++Transform::watchedAncestryRevision_;
    }
    world.Register(c);
    if (world.building()) world.NoteBuilt(this);
    // On an inactive object (or inside a build) the hooks wait for the first activation.
    if (!c->IsBehaviour() || world.building() || !activeInHierarchy()) return;
    // Set before the call, as enabledCalled_ is below, so that a hook which re-enters activation
    // finds it already marked.
    c->awoken_ = true;
    CallSafely(c, "Awake", [c] { c->Awake(); });
    // Awake may have destroyed or disabled the component, deactivated the object, or already led
    // to OnEnable; each of these ends the sequence here.
    if (c->IsDestroyed() || !c->enabled_ || !activeInHierarchy() || c->enabledCalled_) return;
    c->enabledCalled_ = true;
    world.Enlist(c);
    CallSafely(c, "OnEnable", [c] { c->OnEnable(); });
}

void GameObject::SetActive(bool active) {
    if (IsDestroyed() || activeSelf_ == active) return;
    activeSelf_ = active;
    ++activeSelfRevision_;
    World& world = World::Get();
    world.UpdateActiveInHierarchy(this);
    world.RefreshActivation(this);
}

void GameObject::SetName(std::string name) {
    if (name == this->name()) return;
    Object::SetName(std::move(name));
    ++namesRevision_;
    if (transform_ && transform_->watchersBelow_ > 0) ++Transform::watchedAncestryRevision_;
}

const std::string& GameObject::sceneName() const { return World::Get().SceneName(sceneId_); }

GameObject* GameObject::Find(const std::string& name) {
    // "A/B/C" looks for a root named "A" and passes "B/C" to its Transform. Roots can share a
    // name, so a miss or an inactive match moves on to the next one.
    if (name.find('/') != std::string::npos) {
        std::string first = name.substr(0, name.find('/'));
        std::string rest = name.substr(name.find('/') + 1);
        for (GameObject* root : RootsInOrder()) {
            if (root->name() != first || !root->activeInHierarchy()) continue;
            Transform* t = root->transform()->Find(rest);
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    VisitAll(false, [&](const GameObject* go) {
        if (go->name() == name) {
            found = const_cast<GameObject*>(go);
            return false;
        }
        return true;
    });
    return found;
}

std::vector<GameObject*> GameObject::RootsInOrder() { return World::Get().roots(); }

void GameObject::DestroyNow() { World::Get().DestroyObjectNow(this); }

}  // namespace Engine
