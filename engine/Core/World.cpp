/*
 * Holds the live object tree and moves it forward one frame at a time. Creating an object links it
 * into the tree, activation wakes and enables its components, and the sorted phase lists then
 * decide which components get Start, Update and LateUpdate, with suspended routines and delayed
 * calls resumed between the last two. Hooks may create, disable or destroy anything, so list
 * changes are deferred while a walk counter is above zero, and removed objects wait in a graveyard
 * until no walk or routine is on the stack. Within a frame, queued destruction and scene changes
 * happen at its end, after the render hooks. The rest is the coroutine plumbing that links nested
 * routines to one shared state and pools their frames.
 */
#include "engine/Core/World.h"

#include "engine/Gui/ImmediateGui.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"
#include "engine/Scene/SceneDocuments.h"

namespace Engine {

namespace {
// Ids start at 1, so no object gets id 0.
std::atomic<int64_t> g_nextInstanceId{1};
const std::string kDontDestroyOnLoad = "DontDestroyOnLoad";

}  // namespace

// The lower execution order goes first and sequence_ breaks ties: (order 0, sequence 9) comes
// before (order 5, sequence 2). Every sorted list here uses this comparison, so a component's keys
// may change only if the lists are sorted again, as ApplyExecutionOrders does.
bool World::OrderBefore(const Component* a, const Component* b) {
    if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
    return a->sequence_ < b->sequence_;
}

// A null target is reported as "?", so a routine without a state can still be logged.
void ReportHookException(const Object* target, const char* hook, const char* what) {
    Debug::LogError(std::string("Exception in ") + (target ? target->name() : std::string("?")) + "." + hook + ": " + what);
}

// ---------------------------------------------------------------- Object

Object::Object() : instanceId_(g_nextInstanceId.fetch_add(1)), life_(std::make_shared<Detail::Life>()) {
    // The shared block can outlive the object; its back pointer tells holders whether the object
    // is still there.
    life_->object = this;
}

// Reads the next id to be handed out: after three objects it gives 4.
int64_t Object::instancesMade() { return g_nextInstanceId.load(std::memory_order_relaxed); }

Object::~Object() {
    // The revision moves here only if the block still points at the object, so one whose pointer
    // was cleared earlier isn't counted by its destructor.
    if (life_->object) ++destroyedRevision_;
    life_->object = nullptr;
}

// Only queues the object. It stays usable until EndOfFrame works through the queue, even with no
// delay.
void Object::Destroy(Object* object, double delaySeconds) {
    if (!object || object->IsDestroyed()) return;
    World::Get().QueueDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    object->DestroyNow();
}

// ---------------------------------------------------------------- World

namespace {
// Built on first use, so static initialisers elsewhere can call Get in any order. The pointer
// itself is returned by reference so that Relaunch can swap it.
std::unique_ptr<World>& Current() {
    static std::unique_ptr<World> world = std::make_unique<World>();
    return world;
}
std::atomic<int> g_nextHookId{1};
}  // namespace

World& World::Get() { return *Current(); }

// The counter is shared by all worlds and doesn't restart with Relaunch, so an index isn't handed
// out twice.
size_t World::NextLocalIndex() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1);
}

void World::Relaunch() {
    World& old = Get();
    old.DestroyEverything();
    // The old world goes after the new one is current: anything its remains ask for is fresh.
    std::unique_ptr<World> fresh = std::make_unique<World>();
    // After the swap the local pointer owns the old world, which is freed at the closing brace
    // while Get already returns the new one.
    Current().swap(fresh);
}

// Only the first call returns true, so the work of quitting can be tied to that result and done
// once.
bool World::BeginQuit() {
    if (quitting_) return false;
    quitting_ = true;
    quitRequested_ = true;
    return true;
}

// Ids come from a counter outside the world, so an id kept from before a Relaunch matches no hook
// of the new world.
int World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    const int id = g_nextHookId.fetch_add(1);
    frameHooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void World::RemoveFrameHook(int id) {
    for (auto& h : frameHooks_)
        if (h.id == id) h.removed = true;
    // Outside a pass the entry goes at once; inside one, RunHooks erases it when the outermost
    // pass ends.
    if (hookWalk_ == 0) std::erase_if(frameHooks_, [](const FrameHookEntry& h) { return h.removed; });
}

bool World::HasFrameHook(int id) const {
    for (const auto& h : frameHooks_)
        if (h.id == id) return !h.removed;
    return false;
}

void World::SetExecutionOrder(std::type_index type, int order) {
    executionOrders_[type] = order;
    // Existing components keep their old order until ApplyExecutionOrders runs at the start of the
    // next frame.
    ordersChanged_ = true;
}

int World::ExecutionOrder(std::type_index type) const {
    auto it = executionOrders_.find(type);
    return it == executionOrders_.end() ? 0 : it->second;
}

void World::ApplyExecutionOrders() {
    // Sorting under a walk would make it skip or repeat components, so the request stays marked
    // until a call finds no walk running.
    if (!ordersChanged_ || walking_ > 0) return;
    ordersChanged_ = false;
    // Waiting components are merged first so that they get their new order in the same sweep.
    MergePendingBehaviours();
    for (Component* c : behaviours_) c->executionOrder_ = ExecutionOrder(c->type_);
    std::sort(behaviours_.begin(), behaviours_.end(), OrderBefore);
    // The phase lists are sorted by the same keys, so they have to be rebuilt along with
    // behaviours_.
    RebuildLists();
}

// ---------------------------------------------------------------- Phase lists

bool World::Belongs(const Component* c, int list) {
    // A component is listed only after it has entered behaviours_ and been enabled. From then on
    // it is in the start list until started, and in an update list until the bit for that hook is
    // set in unusedHooks_.
    if (!c->merged_ || !c->enabledCalled_ || c->IsDestroyed()) return false;
    switch (list) {
        case kStartList: return !c->started_;
        case kUpdateList: return !(c->unusedHooks_ & Component::kUpdateHook);
        case kLateUpdateList: return !(c->unusedHooks_ & Component::kLateUpdateHook);
    }
    return false;
}

// The bit in listed_ mirrors membership, so adding twice does nothing and needs no search.
void World::AddTo(PhaseList& list, Component* c) {
    if (c->listed_ & list.bit) return;
    c->listed_ |= list.bit;
    auto at = std::upper_bound(list.items.begin(), list.items.end(), c, OrderBefore);
    const size_t pos = static_cast<size_t>(at - list.items.begin());
    list.items.insert(at, c);
    // Keeps a running walk on the component it is visiting. With the cursor at 3 and an insert at
    // 1, the current one moves to 4 and so does the cursor, and the loop goes on to 5. An insert
    // behind the cursor is thus not visited in this walk, while one ahead of it is.
    if (list.walking && pos <= list.cursor) ++list.cursor;
}

void World::Enlist(Component* c) {
    for (int i = 0; i < kListCount; ++i)
        if (Belongs(c, i)) AddTo(lists_[i], c);
}

void World::CompactLists() {
    // Components that stop belonging are only flagged through listsDirty_ and removed here,
    // because erasing during a walk would shift items under its cursor.
    if (walking_ > 0 || !listsDirty_) return;
    listsDirty_ = false;
    for (int i = 0; i < kListCount; ++i) {
        PhaseList& list = lists_[i];
        std::erase_if(list.items, [&](Component* c) {
            if (Belongs(c, i)) return false;
            // Without clearing the bit, AddTo would refuse the component when it is enabled again.
            c->listed_ &= static_cast<uint8_t>(~list.bit);
            return true;
        });
    }
}

void World::RebuildLists() {
    for (PhaseList& list : lists_) {
        // The bits go before the refill, or Enlist would take every component for already listed.
        for (Component* c : list.items) c->listed_ &= static_cast<uint8_t>(~list.bit);
        list.items.clear();
    }
    for (Component* c : behaviours_) Enlist(c);
}

template <typename Visit>
void World::WalkList(int index, Visit&& visit) {
    PhaseList& list = lists_[index];
    // The outer walk's state is kept so that a visit which walks the same list again can hand it
    // back afterwards. The size is read anew on each step, so components added ahead of the cursor
    // are reached.
    const bool outerWalking = list.walking;
    const size_t outerCursor = list.cursor;
    list.walking = true;
    for (list.cursor = 0; list.cursor < list.items.size(); ++list.cursor) visit(list.items[list.cursor]);
    list.walking = outerWalking;
    list.cursor = outerCursor;
}

// Recomputes the flags without calling hooks; RefreshActivation acts on them afterwards. A parent
// is handled before its children are pushed, so each child reads a finished flag. For example, a
// child with activeSelf_ true under an inactive parent comes out inactive.
void World::UpdateActiveInHierarchy(GameObject* root) {
    std::vector<GameObject*>& stack = activeScratch_;
    stack.clear();
    stack.push_back(root);
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        const Transform* parent = go->transform_->parent_;
        go->activeInHierarchy_ = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
        for (Transform* t : go->transform_->children_) stack.push_back(t->gameObject());
    }
}

// Takes ownership and links the object, but wakes nothing. A child joins its parent's scene, while
// an object with a null or destroyed parent becomes a root of the active scene.
GameObject* World::AddObject(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* raw = object.get();
    owned_[raw] = std::move(object);
    if (parent && !parent->IsDestroyed()) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        // Linking changes no local value, so the shared generation has to be bumped separately.
        Transform::HierarchyChanged();
        raw->sceneId_ = parent->gameObject()->sceneId_;
        raw->activeInHierarchy_ = raw->activeSelf_ && parent->gameObject()->activeInHierarchy_;
    } else {
        roots_.push_back(raw);
        raw->sceneId_ = activeSceneId_;
    }
    // Remembered so that EndBuild can wake it once the outermost build closes.
    if (buildDepth_ > 0) built_.emplace_back(raw);
    return raw;
}

void World::EndBuild() {
    // Builds nest and only the outermost one wakes objects: closing at depth 2 leaves 1 and
    // returns, closing at depth 1 goes on.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    std::vector<Ref<GameObject>> built;
    // The list is emptied before any hook runs, so a build started from an Awake gathers its own
    // objects and doesn't mix them with these.
    built.swap(built_);
    std::unordered_set<const GameObject*> members;
    for (auto& ref : built)
        if (ref) members.insert(ref.get());
    std::unordered_set<const GameObject*> walked;
    // The tops of the built subtrees, in creation order: a walk from each covers its children.
    for (auto& ref : built) {
        GameObject* go = ref.get();
        if (!go) continue;
        Transform* parent = go->transform_->parent_;
        // If A was built with a child B, only A is walked here, since its walk reaches B and wakes
        // the parent first.
        if (parent && members.count(parent->gameObject())) continue;
        if (!walked.insert(go).second) continue;  // listed twice
        RefreshActivation(go);
    }
}

void World::Register(Component* c) {
    // Plain components get no frame hooks and stay out of the lists. A behaviour made during a
    // walk waits in the pending list, because inserting it would shift the indexes the walk uses.
    if (!c->IsBehaviour()) return;
    if (walking_ > 0) {
        pendingBehaviours_.push_back(c);
        return;
    }
    auto at = std::upper_bound(behaviours_.begin(), behaviours_.end(), c, OrderBefore);
    behaviours_.insert(at, c);
    c->merged_ = true;
    Enlist(c);
}

void World::MergePendingBehaviours() {
    // Does nothing during a walk, so each phase calls it again after its walk ends. Components
    // destroyed while waiting are dropped, and those already enabled enter their phase lists here.
    if (walking_ > 0 || pendingBehaviours_.empty()) return;
    std::vector<Component*> pending;
    pending.swap(pendingBehaviours_);
    for (Component* c : pending) {
        if (c->IsDestroyed()) continue;
        auto at = std::upper_bound(behaviours_.begin(), behaviours_.end(), c, OrderBefore);
        behaviours_.insert(at, c);
        c->merged_ = true;
        Enlist(c);
    }
}

void World::CompactBehaviours() {
    if (walking_ > 0) return;
    if (behavioursDirty_) {
        std::erase_if(behaviours_, [](Component* c) { return c->IsDestroyed(); });
        std::erase_if(pendingBehaviours_, [](Component* c) { return c->IsDestroyed(); });
        behavioursDirty_ = false;
        // The phase lists hold the same raw pointers, so they must drop the destroyed components
        // too before these are freed.
        listsDirty_ = true;
    }
    CompactLists();
}

void World::RefreshActivation(GameObject* root) {
    // Brings every behaviour of the subtree in line with its object's current activity, through
    // Awake, OnEnable and OnDisable. Components already in the right state hear nothing, so it can
    // be called again.
    if (!root || root->IsDestroyed()) return;
    // Collect first: hooks may change the hierarchy while we walk it.
    if (activationScratch_.size() <= activationDepth_) activationScratch_.emplace_back();
    // Hooks can re-enter this method, so each nesting depth uses its own buffers and an inner call
    // doesn't overwrite the list the outer one is reading.
    ActivationScratch& scratch = activationScratch_[activationDepth_++];
    struct Release {
        ActivationScratch& scratch;
        size_t& depth;
        // Runs on every way out, so the depth stays right, and clearing keeps the buffers'
        // capacity for the next call.
        ~Release() {
            scratch.components.clear();
            scratch.stack.clear();
            --depth;
        }
    } release{scratch, activationDepth_};
    std::vector<Ref<Component>>& components = scratch.components;
    std::vector<GameObject*>& stack = scratch.stack;
    stack.push_back(root);
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        // Only behaviours hear activation; a handle costs a shared count, so the others get none.
        for (auto& c : go->components_)
            if (c->IsBehaviour()) components.emplace_back(c.get());
        const auto& kids = go->transform_->children_;
        // Pushed in reverse so that the first sibling is popped first: parents come before
        // children, and siblings keep their order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    for (auto& ref : components) {
        Component* c = ref.get();
        // An earlier hook in this loop may have destroyed the component, which empties the handle.
        if (!c) continue;
        bool active = c->gameObject_->activeInHierarchy();
        // A component comes alive (Awake) the first time its object is active, and not during a
        // build, which wakes everything it made once it is whole.
        if (!c->awoken_) {
            if (!active || buildDepth_ > 0) continue;
            // Set before the call, so a nested refresh started by Awake doesn't wake it again.
            c->awoken_ = true;
            CallSafely(c, "Awake", [c] { c->Awake(); });
            // Awake may have destroyed the component or switched its object off, so both are read
            // again before enabling.
            if (!ref) continue;
            active = c->gameObject_->activeInHierarchy();
        }
        bool shouldRun = c->enabled_ && active;
        if (shouldRun && !c->enabledCalled_) {
            // Must come before Enlist, which accepts only components with this flag, and before
            // OnEnable, which may re-enter.
            c->enabledCalled_ = true;
            Enlist(c);
            CallSafely(c, "OnEnable", [c] { c->OnEnable(); });
        } else if (!shouldRun && c->enabledCalled_) {
            c->enabledCalled_ = false;
            // The lists drop the component at the next compaction; until then the walks skip it by
            // checking that it is active and enabled.
            listsDirty_ = true;
            CallSafely(c, "OnDisable", [c] { c->OnDisable(); });
        }
        // Routines end when the object goes inactive; disabling just the component leaves them
        // running.
        if (!active && ref) StopRoutinesOf(c);
    }
}

void World::QueueDestroy(Object* object, double delaySeconds) {
    // A delayed request doesn't set destroyPending_, so an object can have several and the
    // earliest takes effect. An immediate request is queued once, however often it is made.
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({Ref<Object>(object), Time::time + delaySeconds});
        return;
    }
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.emplace_back(object);
}

void World::DetachFromParent(Transform* t) {
    if (t->parent_) {
        auto& kids = t->parent_->children_;
        kids.erase(std::remove(kids.begin(), kids.end(), t), kids.end());
        if (t->watchersBelow_ > 0) {
            // Takes the whole subtree's count off the parent and each ancestor: with 3 watchers
            // below, each loses 3. The count is widened before the minus because negating the
            // unsigned value would wrap.
            t->parent_->AddWatchers(-static_cast<int64_t>(t->watchersBelow_));
            ++Transform::watchedAncestryRevision_;
        }
        t->parent_ = nullptr;
        Transform::HierarchyChanged();
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), t->gameObject()), roots_.end());
    }
}

void World::DestroyObjectNow(GameObject* object) {
    // Works in three stages: disable the subtree, send OnDestroy, then unlink it and move it to
    // the graveyard. Hooks run in the first two and may destroy the same object, so it is checked
    // again after each.
    if (!object || object->IsDestroyed()) return;
    // Disable first: the subtree goes dark, then every component hears OnDestroy.
    bool wasActive = object->activeSelf_;
    // Switched off for the refresh alone, so that the subtree hears OnDisable and its routines
    // stop. The old value is put back before OnDestroy, where hooks see the flags as they were.
    object->activeSelf_ = false;
    ++GameObject::activeSelfRevision_;
    UpdateActiveInHierarchy(object);
    RefreshActivation(object);
    object->activeSelf_ = wasActive;
    if (object->IsDestroyed()) return;
    UpdateActiveInHierarchy(object);

    std::vector<Ref<GameObject>> subtree;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        subtree.emplace_back(go);
        const auto& kids = go->transform_->children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    for (auto& ref : subtree) {
        GameObject* go = ref.get();
        if (!go) continue;
        // Handles are copied out because an OnDestroy may remove components from the object's own
        // list.
        std::vector<Ref<Component>> comps;
        for (auto& c : go->components_) comps.emplace_back(c.get());
        for (auto& cref : comps) {
            Component* c = cref.get();
            if (!c || c->destroyCalled_) continue;
            // Set before the hook, so a nested destroy of the same component doesn't send
            // OnDestroy twice.
            c->destroyCalled_ = true;
            StopRoutinesOf(c);
            c->delayedCalls_.clear();
            // A component that never came alive doesn't hear that it dies.
            if (c->IsBehaviour() && c->awoken_) CallSafely(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    if (object->IsDestroyed()) return;
    // Destroy hooks may have added children; they go with their parent.
    subtree.clear();
    stack.assign(1, object);
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        subtree.emplace_back(go);
        for (Transform* t : go->transform_->children_) stack.push_back(t->gameObject());
    }
    // Only the top is unlinked; links inside the dead subtree stay as they are.
    DetachFromParent(object->transform_);
    for (auto& ref : subtree) {
        GameObject* go = ref.get();
        if (!go) continue;
        for (auto& c : go->components_) {
            c->MarkDestroyed();
            // Moved and not freed, because a walk further up the stack may still hold the raw
            // pointer.
            deadComponents_.push_back(std::move(c));
        }
        go->components_.clear();
        ++go->componentsRevision_;
        go->MarkDestroyed();
        auto it = owned_.find(go);
        if (it != owned_.end()) {
            deadObjects_.push_back(std::move(it->second));
            owned_.erase(it);
        }
    }
    behavioursDirty_ = true;
    // Within a frame the memory is kept until EndOfFrame; outside one it can go now, if no walk or
    // routine is running.
    if (!inFrame_) {
        CompactBehaviours();
        FreeGraveyard();
    }
}

void World::DestroyComponentNow(Component* c) {
    if (!c || c->IsDestroyed()) return;
    GameObject* go = c->gameObject_;
    // A Transform is refused because its object and the hierarchy reach each other through it.
    if (go && c == go->transform_) {
        Debug::LogError("Can't destroy Transform component of '" + go->name() + "'. Destroy the GameObject instead.");
        return;
    }
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        listsDirty_ = true;
        CallSafely(c, "OnDisable", [c] { c->OnDisable(); });
    }
    // OnDisable may already have destroyed the component; going on would unlink and count it
    // twice. The check after OnDestroy serves the same purpose.
    if (c->IsDestroyed()) return;
    if (!c->destroyCalled_) {
        c->destroyCalled_ = true;
        StopRoutinesOf(c);
        c->delayedCalls_.clear();
        if (c->awoken_) CallSafely(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    if (c->IsDestroyed()) return;
    c->MarkDestroyed();
    // The object lives on here, so its watcher count and those of its ancestors must drop by one.
    if (go && c->watchesAncestry_) {
        go->transform_->AddWatchers(-1);
        ++Transform::watchedAncestryRevision_;
    }
    if (go) {
        auto& list = go->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end()) {
            deadComponents_.push_back(std::move(*it));
            list.erase(it);
            ++go->componentsRevision_;
        }
    }
    behavioursDirty_ = true;
    if (!inFrame_) {
        CompactBehaviours();
        FreeGraveyard();
    }
}

void World::FreeGraveyard() {
    // Code on the stack may belong to a dead component, so nothing is freed until all walks and
    // routine resumes have returned.
    if (walking_ > 0 || routineWalk_ > 0) return;
    // Destructors may destroy more; keep going until the graveyard stays empty. Nothing may list
    // a component once it is freed.
    while (!deadComponents_.empty() || !deadObjects_.empty()) {
        CompactBehaviours();
        // The lists are moved out first, so a destructor that destroys more adds to the empty
        // members and not to a list being cleared. Components go before the objects that held
        // them.
        auto comps = std::move(deadComponents_);
        auto objs = std::move(deadObjects_);
        deadComponents_.clear();
        deadObjects_.clear();
        comps.clear();
        objs.clear();
    }
}

const std::string& World::SceneName(int sceneId) const {
    // Id -1 marks objects kept across scene loads. An unknown id gives a reference to a static
    // empty string, so the result can be held by reference in each case.
    if (sceneId == -1) return kDontDestroyOnLoad;
    auto it = sceneNames_.find(sceneId);
    static const std::string empty;
    return it == sceneNames_.end() ? empty : it->second;
}

// Every object stores its own scene id, so a move between scenes has to visit the whole subtree.
void World::SetSceneOfSubtree(GameObject* root, int sceneId) {
    std::vector<GameObject*>& stack = sceneScratch_;
    stack.clear();
    stack.push_back(root);
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->sceneId_ = sceneId;
        for (Transform* t : go->transform_->children_) stack.push_back(t->gameObject());
    }
}

void World::LoadSceneNow(const std::string& name) {
    auto it = scenes_.find(name);
    // A registered builder wins over a document of the same name. If neither exists the current
    // scene is left untouched.
    const bool document = it == scenes_.end();
    if (document && !SceneDocuments::HasScene(name)) return;
    // Destroying a root erases it from roots_, so the ones to remove are collected first. Roots
    // with scene id -1 stay.
    std::vector<Ref<GameObject>> doomed;
    for (GameObject* root : roots_)
        if (root->sceneId_ != -1) doomed.emplace_back(root);
    for (auto& ref : doomed) DestroyObjectNow(ref.get());
    sceneNames_.erase(activeSceneId_);
    // Loading the same name again still gives a new id, so objects of the two loads can be told
    // apart.
    activeSceneId_ = nextSceneId_++;
    sceneNames_[activeSceneId_] = name;
    activeScene_ = name;
    if (document) {
        SceneDocuments::LoadScene(name);
    } else {
        // A copy is run, so the function being executed doesn't depend on its entry in scenes_.
        auto builder = it->second;
        builder();
    }
    sceneLoaded_.Raise(name);
}

void World::SendToBehaviours(const std::function<void(Component*)>& call) {
    MergePendingBehaviours();
    ++walking_;
    // Calls go to a copy of the list, so components made by a call aren't included. Swapping the
    // buffer out lets a nested send fill its own, and swapping it back keeps the capacity for
    // later.
    walkBuffer_.assign(behaviours_.begin(), behaviours_.end());
    std::vector<Component*> snapshot;
    snapshot.swap(walkBuffer_);
    for (Component* c : snapshot)
        if (!c->IsDestroyed() && c->isActiveAndEnabled()) call(c);
    snapshot.swap(walkBuffer_);
    --walking_;
    MergePendingBehaviours();
    CompactBehaviours();
}

void World::RunHooks(FramePhase phase) {
    // Removal during the pass only marks a hook, so no index shifts under the loop; hooks added
    // during the pass run in it when they belong to it.
    ++hookWalk_;
    for (size_t i = 0; i < frameHooks_.size(); ++i) {
        FrameHookEntry& h = frameHooks_[i];
        if (h.removed || h.phase != phase) continue;
        h.run();
    }
    --hookWalk_;
    // Only the outermost pass erases, since an inner one would shift the entries its caller is
    // still indexing.
    if (hookWalk_ == 0) std::erase_if(frameHooks_, [](const FrameHookEntry& h) { return h.removed; });
}

void World::StartPhase() {
    // Components created by a Start get theirs in the same phase.
    for (int pass = 0; pass < 8; ++pass) {
        MergePendingBehaviours();
        bool any = false;
        ++walking_;
        WalkList(kStartList, [&](Component* c) {
            if (c->started_ || !c->awoken_ || c->IsDestroyed() || !c->isActiveAndEnabled()) return;
            // Set before the call, so a component is started once whatever its Start does.
            c->started_ = true;
            any = true;
            listsDirty_ = true;
            CallSafely(c, "Start", [c] { c->Start(); });
        });
        --walking_;
        if (!any || pendingBehaviours_.empty()) break;
    }
    MergePendingBehaviours();
    CompactLists();
}

// Developer windows: OnGUI of every live component, only while a GUI backend is installed.
void World::GuiPhase() {
    ImmediateGui* gui = ImmediateGui::Current();
    if (!gui) return;
    gui->BeginFrame();
    // While this is above zero, new components go to the pending list, so behaviours_ keeps its
    // indexes during the loop.
    ++walking_;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        if (!c->started_ || c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        CallSafely(c, "OnGUI", [c] { c->OnGUI(); });
    }
    --walking_;
    MergePendingBehaviours();
    gui->EndFrame();
}

// The order of the phases is a contract for components: input, Update, routines, delayed calls,
// LateUpdate, GUI, render, then destruction. Moving one changes what the others see.
void World::RunFrame(double unscaledSeconds) {
    // Makes destroys inside the frame leave their memory to EndOfFrame.
    inFrame_ = true;
    Time::Advance(unscaledSeconds);
    ApplyExecutionOrders();
    StartPhase();  // no pointer event reaches a component before its Start
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::EventSystem);
    StartPhase();  // components the handlers made

    ++walking_;
    WalkList(kUpdateList, [this](Component* c) {
        if (!c->started_ || c->IsDestroyed() || !c->isActiveAndEnabled()) return;
        CallSafely(c, "Update", [c] { c->Update(); });
        // If the bit is set after the call, the next compaction takes the component off this list
        // and it is no longer visited.
        if (c->unusedHooks_ & Component::kUpdateHook) listsDirty_ = true;
    });
    --walking_;
    MergePendingBehaviours();

    RoutinePhase();
    InvokePhase();

    ++walking_;
    WalkList(kLateUpdateList, [this](Component* c) {
        if (!c->started_ || c->IsDestroyed() || !c->isActiveAndEnabled()) return;
        CallSafely(c, "LateUpdate", [c] { c->LateUpdate(); });
        if (c->unusedHooks_ & Component::kLateUpdateHook) listsDirty_ = true;
    });
    --walking_;
    MergePendingBehaviours();

    RunHooks(FramePhase::AfterLateUpdate);
    GuiPhase();
    RunHooks(FramePhase::Render);
    // Comes after the render hooks, so objects queued for destruction during the frame still exist
    // while those run, and are gone for the hooks that follow.
    EndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    inFrame_ = false;
}

void World::EndOfFrame() {
    // The index moves on only when nothing was erased. A request made at time 10 with a delay of 2
    // is due at 12 and goes in the first frame that ends at 12 or later; if its target is already
    // gone it is dropped.
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (!delayedDestroys_[i].target) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else if (Time::time >= delayedDestroys_[i].dueTime) {
            Object* o = delayedDestroys_[i].target.get();
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            // Feeds the queue processed just below, so a due object is destroyed in this same
            // frame.
            QueueDestroy(o, 0);
        } else {
            ++i;
        }
    }
    // Destroy hooks may queue more destroys; those run in this same pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* o = destroyQueue_[i].get();
        if (o) Object::DestroyImmediate(o);
    }
    destroyQueue_.clear();
    if (pendingScene_) {
        // The request is cleared before loading, so a scene asked for while this one loads stays
        // pending for the next frame's end.
        std::string name = *pendingScene_;
        pendingScene_.reset();
        LoadSceneNow(name);
    }
    MergePendingBehaviours();
    CompactBehaviours();
    FreeGraveyard();
}

void World::DestroyEverything() {
    // Takes all roots, including those kept across scene loads.
    std::vector<Ref<GameObject>> all;
    for (GameObject* root : roots_) all.emplace_back(root);
    bool wasInFrame = inFrame_;
    // Lets each destroy free its memory directly and not wait for the end of a frame.
    inFrame_ = false;
    for (auto& ref : all) DestroyObjectNow(ref.get());
    for (auto& state : routines_) DestroyRoutine(*state);
    routines_.clear();
    destroyQueue_.clear();
    delayedDestroys_.clear();
    invokers_.clear();
    CompactBehaviours();
    FreeGraveyard();
    behaviours_.clear();
    pendingBehaviours_.clear();
    for (PhaseList& list : lists_) list.items.clear();
    inFrame_ = wasInFrame;
}

// ---------------------------------------------------------------- Routines

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    // Runs the routine at once, inside this call, up to its first wait; RoutinePhase resumes it
    // from there. The object has to be active, but whether the component is enabled isn't checked.
    if (!routine.valid()) return {};
    if (!owner || owner->IsDestroyed() || !owner->gameObject_ || !owner->gameObject_->activeInHierarchy()) {
        Debug::LogWarning("Routine couldn't be started because the game object '" +
                          (owner && owner->gameObject_ ? owner->gameObject_->name() : std::string("?")) +
                          "' is inactive.");
        return {};
    }
    auto state = std::make_unique<Detail::RoutineState>();
    Detail::RoutineState* s = state.get();
    s->id = nextRoutineId_++;
    s->owner = owner;
    // The state takes over the frame here, and DestroyRoutine frees it.
    s->top = routine.Release();
    s->current = s->top;
    // Awaits inside the routine find their state through the promise, so it must be set before the
    // first resume.
    s->top.promise().state = s;
    routines_.push_back(std::move(state));
    RoutineHandle handle{s->id};
    // While set, a stop request only marks the routine, because a frame can't be destroyed while
    // its code runs.
    s->running = true;
    ++routineWalk_;
    s->current.resume();
    --routineWalk_;
    s->running = false;
    // Frees the frame if it already ended, but the entry stays in routines_ until RoutinePhase
    // erases it.
    if (s->done || s->stopped) DestroyRoutine(*s);
    return handle;
}

void World::DestroyRoutine(Detail::RoutineState& s) {
    // A routine that stops itself is only marked; whoever resumed it calls this again once it has
    // suspended.
    if (s.running) {
        s.stopped = true;
        return;
    }
    s.stopped = true;
    if (s.top) {
        // The handles are cleared first, so destructors of the routine's locals that stop it again
        // find nothing left to destroy. Routine objects held in the frame destroy their own frames
        // in turn.
        auto top = s.top;
        s.top = {};
        s.current = {};
        top.destroy();
    }
}

void World::StopRoutine(uint64_t id) {
    for (auto& s : routines_)
        if (s->id == id && !s->stopped) DestroyRoutine(*s);
}

void World::StopRoutinesOf(const Component* owner) {
    // Stopped entries stay in place, so a RoutinePhase further up the stack keeps valid indexes.
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto& s = routines_[i];
        if (s->owner == owner && !s->stopped) DestroyRoutine(*s);
    }
}

bool World::IsRoutineRunning(uint64_t id) const {
    // Id 0 counts as not running, so waiting for it goes on at once.
    if (id == 0) return false;
    for (const auto& s : routines_)
        if (s->id == id) return !s->stopped && !s->done;
    return false;
}

bool World::RoutineReady(const Detail::RoutineState& s) const {
    if (Time::frameCount < s.notBeforeFrame) return false;
    switch (s.wait) {
        case Detail::WaitKind::None:
        case Detail::WaitKind::NextFrame: return true;
        case Detail::WaitKind::ScaledTime: return Time::time >= s.until;
        case Detail::WaitKind::RealTime: return Time::realtimeSinceStartup >= s.until;
        // An empty predicate counts as true, so it can't block the routine forever.
        case Detail::WaitKind::Until: return !s.predicate || s.predicate();
        case Detail::WaitKind::Routine: return !IsRoutineRunning(s.awaitedRoutine);
    }
    return true;
}

void World::RoutinePhase() {
    ++routineWalk_;
    // The count is fixed up front: routines started during the phase have already run to their
    // first wait and get their next turn in a later frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Detail::RoutineState* s = routines_[i].get();
        if (s->stopped || s->done || !s->current) continue;
        bool ready = false;
        // The predicate is user code. If it gives no answer, ready stays false and the routine
        // keeps waiting; it may also stop the routine, which is checked next.
        CallSafely(s->owner, "routine", [&] { ready = RoutineReady(*s); });
        if (!ready || s->stopped) continue;
        // The old condition is dropped before resuming, so it can't leak into the next suspension.
        s->wait = Detail::WaitKind::None;
        s->predicate = nullptr;
        s->running = true;
        s->current.resume();
        s->running = false;
        if (s->done || s->stopped) DestroyRoutine(*s);
    }
    --routineWalk_;
    std::erase_if(routines_, [](const auto& s) { return s->stopped || s->done; });
}

void World::AddInvoker(Component* component) {
    // One entry per component is enough, since InvokePhase goes through all its delayed calls.
    for (auto& r : invokers_)
        if (r.get() == component) return;
    invokers_.emplace_back(component);
}

void World::InvokePhase() {
    for (size_t i = 0; i < invokers_.size(); ++i) {
        Component* c = invokers_[i].get();
        if (!c) continue;
        for (size_t k = 0; k < c->delayedCalls_.size(); ++k) {
            if (invokers_[i].get() != c) break;  // destroyed by an earlier call
            auto& call = c->delayedCalls_[k];
            if (call.cancelled || Time::time < call.dueTime) continue;
            // Copied because the call may add delayed calls and so move the vector that call
            // refers into.
            auto fn = call.call;
            if (call.repeatSeconds > 0) {
                // Counts from the previous due time and not from now, so lateness doesn't add up:
                // due at 1.0, repeating every 0.5 and run at 1.2, it is next due at 1.5. A call
                // that is far behind runs once per frame until it catches up.
                call.dueTime += call.repeatSeconds;
            } else {
                // Only marked here, as erasing would shift the calls still to be visited.
                call.cancelled = true;
            }
            CallSafely(c, "Invoke", [&] { fn(); });
        }
        if (Component* alive = invokers_[i].get())
            std::erase_if(alive->delayedCalls_, [](const Component::DelayedCall& d) { return d.cancelled; });
    }
    std::erase_if(invokers_, [](const Ref<Component>& r) { return !r || r->delayedCalls_.empty(); });
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to find its type and log the message. The exception isn't passed to an awaiting
        // routine.
        throw;
    } catch (const std::exception& e) {
        ReportHookException(state ? state->owner : nullptr, "routine", e.what());
    } catch (...) {
        ReportHookException(state ? state->owner : nullptr, "routine", "unknown exception");
    }
    // Marking the shared state ends the whole chain: FinalAwaiter then doesn't continue the
    // parent, and the code that resumed the routine destroys it.
    if (state) state->stopped = true;
}

namespace {
// Ended routine frames by size class; a freed frame holds the link to the next one.
struct RoutineFramePool {
    static constexpr std::size_t kGranule = 64, kClasses = 32;  // frames up to 2 KiB are pooled
    struct FreeFrame {
        FreeFrame* next;
    };
    std::mutex mutex;
    std::array<FreeFrame*, kClasses> free{};

    static RoutineFramePool& Get() {
        static auto* pool = new RoutineFramePool();  // never destroyed: frames may end during teardown
        return *pool;
    }
    // Rounds up to whole granules: 64 bytes give class 1, 65 to 128 give class 2.
    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
};
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = RoutineFramePool::ClassOf(size);
    // Class 31, which is 1984 bytes, is the last one pooled; larger frames go straight to the
    // heap.
    if (c >= RoutineFramePool::kClasses) return ::operator new(size);
    RoutineFramePool& pool = RoutineFramePool::Get();
    {
        std::lock_guard lock(pool.mutex);
        if (RoutineFramePool::FreeFrame* frame = pool.free[c]) {
            pool.free[c] = frame->next;
            return frame;
        }
    }
    // Allocates the full class size, so a block first used for 100 bytes has 128 and can later
    // serve a frame of 120.
    return ::operator new(c * RoutineFramePool::kGranule);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    // Must use the same rounding as operator new, or a block would land in a list of the wrong
    // size.
    const std::size_t c = RoutineFramePool::ClassOf(size);
    if (c >= RoutineFramePool::kClasses) {
        ::operator delete(frame);
        return;
    }
    RoutineFramePool& pool = RoutineFramePool::Get();
    std::lock_guard lock(pool.mutex);
    // The dead frame's own memory holds the link, which fits because the smallest block is 64
    // bytes.
    auto* link = static_cast<RoutineFramePool::FreeFrame*>(frame);
    link->next = pool.free[c];
    pool.free[c] = link;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A finished nested routine hands control directly to its parent within the same resume. If
    // the chain was stopped, control returns to the resumer instead.
    if (p.continuation && p.state && !p.state->stopped) {
        // Keeps current on the innermost unfinished frame, which is the one RoutinePhase resumes.
        p.state->current = p.continuation;
        return p.continuation;
    }
    if (p.state && !p.continuation) p.state->done = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed, and the source is emptied so that just one owner
        // destroys the new one.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    // The nested routine shares its parent's state, so a wait at any depth suspends the chain as a
    // whole.
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) child.state->current = handle_;
    // Returning the child's handle starts it right away, without waiting for a frame.
    return handle_;
}

void Detail::SetWait(RoutineState* state, WaitKind kind, double until, std::function<bool()> predicate, uint64_t awaited) {
    if (!state) return;
    state->wait = kind;
    state->until = until;
    state->predicate = std::move(predicate);
    state->awaitedRoutine = awaited;
    // Every wait lasts at least until the next frame: set in frame 10, it can't end before frame
    // 11, even for zero seconds or a predicate that is already true.
    state->notBeforeFrame = Time::frameCount + 1;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    // The deadline is fixed when the wait begins: 1.5 seconds from time 4.0 end in the first frame
    // at 5.5 or later.
    Detail::SetWait(h.promise().state, Detail::WaitKind::ScaledTime, Time::time + seconds, {}, 0);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    // Measured against the real-time clock, and so independent of how Time::time advances.
    Detail::SetWait(h.promise().state, Detail::WaitKind::RealTime, Time::realtimeSinceStartup + seconds, {}, 0);
}

// If the awaited routine has already ended, the caller goes on without suspending and loses no
// frame.
bool WaitForRoutine::await_ready() const noexcept { return !World::Get().IsRoutineRunning(routine.id); }

}  // namespace Engine
