#pragma once
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Core/Application.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"
#include "engine/Core/SceneManager.h"

namespace Engine {

// The engine's bookkeeping: who owns what, which behaviours get callbacks, what runs when, and
// the per-run state (scenes, hooks, pause and quit). Only the engine's own units use it; a
// relaunch replaces the whole world.
class World {
public:
    static World& Get();

    // Objects
    GameObject* AddObject(std::unique_ptr<GameObject> object, Transform* parent);
    void Register(Component* component);
    void RefreshActivation(GameObject* root);
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void QueueDestroy(Object* object, double delaySeconds);
    void DetachFromParent(Transform* t);
    // Recomputes the cached active-in-hierarchy flag of root and everything under it.
    void UpdateActiveInHierarchy(GameObject* root);

    // The frame's phase lists: a behaviour joins them when its enable hook runs (once it is in the
    // sorted list) and leaves them lazily after its disable hook, its Start or its destruction.
    void Enlist(Component* component);
    void NoteDelisted() { listsDirty_ = true; }
    std::vector<GameObject*>& roots() { return roots_; }

    // A build (a scene or prefab document) holds back creation hooks: objects and components are
    // made and set up first; EndBuild then runs Awake and OnEnable over everything the build made,
    // parents before children. Builds nest; the outermost one runs the hooks.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }
    void NoteBuilt(GameObject* object) { built_.emplace_back(object); }

    // Routines
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(uint64_t id);
    void StopRoutinesOf(const Component* owner);
    bool IsRoutineRunning(uint64_t id) const;
    void AddInvoker(Component* component);

    // Scenes
    int activeSceneId() const { return activeSceneId_; }
    const std::string& SceneName(int sceneId) const;
    void LoadSceneNow(const std::string& name);
    void KeepAcrossLoads(GameObject* root) { SetSceneOfSubtree(root, -1); }
    void SetSceneOfSubtree(GameObject* root, int sceneId);

    // Frame
    void RunFrame(double unscaledSeconds);
    void SendToBehaviours(const std::function<void(Component*)>& call);
    void DestroyEverything();

    // Scene registry and load state
    std::map<std::string, SceneManager::Builder>& scenes() { return scenes_; }
    const std::string& activeScene() const { return activeScene_; }
    void RequestSceneLoad(const std::string& name) { pendingScene_ = name; }
    Event<const std::string&>& sceneLoaded() { return sceneLoaded_; }
    struct LoadHook {
        LoadPhase phase;
        int order;
        size_t sequence;
        std::string name;
        std::function<void()> run;
    };
    std::vector<LoadHook>& loadHooks() { return loadHooks_; }

    // Application state
    bool inFrame() const { return inFrame_; }
    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    bool quitRequested() const { return quitRequested_; }
    bool quitting() const { return quitting_; }
    // True the first time only: the caller then tells the behaviours.
    bool BeginQuit();

    // Frame hooks. Ids stay unique across worlds, so a handle kept from an old world never
    // names a hook of a new one.
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);
    bool HasFrameHook(int id) const;

    // Per-type execution order; a change reorders existing components at the next frame's start.
    void SetExecutionOrder(std::type_index type, int order);
    int ExecutionOrder(std::type_index type) const;

    // State other engine units keep per world (registries, caches): made on first use, destroyed
    // with the world, so a relaunch starts them empty.
    template <typename T>
    T& Local() {
        // A slot number per type, the same in every world: asked on hot paths, so no hashing.
        static const size_t index = NextLocalIndex();
        if (index < locals_.size() && locals_[index]) return *static_cast<T*>(locals_[index].get());
        // Made before the slot is taken: a constructor may ask for other states and grow the list.
        std::shared_ptr<void> made = std::make_shared<T>();
        if (locals_.size() <= index) locals_.resize(index + 1);
        if (!locals_[index]) locals_[index] = std::move(made);
        return *static_cast<T*>(locals_[index].get());
    }

    // A relaunch: destroys every object of the current world and replaces it with a new one.
    static void Relaunch();
    // The same per-world state under the name the canvas code uses.
    template <typename T>
    T& State() {
        return Local<T>();
    }
    void DropStates() { locals_.clear(); }

private:
    // Scratch of RefreshActivation, one per nesting level (enable hooks may activate objects in
    // turn), kept so that activating pooled objects allocates nothing; a deque keeps the levels
    // in place while a nested call adds one.
    struct ActivationScratch {
        std::vector<Ref<Component>> components;
        std::vector<GameObject*> stack;
    };
    std::deque<ActivationScratch> activationScratch_;
    size_t activationDepth_ = 0;
    std::vector<GameObject*> sceneScratch_;
    std::vector<GameObject*> activeScratch_;

    // A sorted subsequence of behaviours_ that one phase walks. An entry added while the phase
    // walks it lands before or after the walk's cursor exactly as it sits in behaviours_, so the
    // walk visits what a walk over behaviours_ would.
    struct PhaseList {
        uint8_t bit;
        std::vector<Component*> items;
        size_t cursor = 0;
        bool walking = false;
    };
    enum { kStartList, kUpdateList, kLateUpdateList, kListCount };
    PhaseList lists_[kListCount] = {{1, {}, 0, false}, {2, {}, 0, false}, {4, {}, 0, false}};
    bool listsDirty_ = false;
    static bool Belongs(const Component* c, int list);
    void AddTo(PhaseList& list, Component* c);
    void CompactLists();
    void RebuildLists();
    template <typename Visit>
    void WalkList(int list, Visit&& visit);
    static bool OrderBefore(const Component* a, const Component* b);
    void RunHooks(FramePhase phase);
    void ApplyExecutionOrders();
    void StartPhase();
    void RoutinePhase();
    void InvokePhase();
    void GuiPhase();
    void EndOfFrame();
    void MergePendingBehaviours();
    void CompactBehaviours();
    void FreeGraveyard();
    void DestroyRoutine(Detail::RoutineState& state);
    bool RoutineReady(const Detail::RoutineState& state) const;

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> behaviours_;
    std::vector<Component*> pendingBehaviours_;
    std::vector<Component*> walkBuffer_;
    int walking_ = 0;
    bool behavioursDirty_ = false;
    uint64_t nextSequence_ = 1;

    struct PendingDestroy {
        Ref<Object> target;
        double dueTime;
    };
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<PendingDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;

    std::vector<std::unique_ptr<Detail::RoutineState>> routines_;
    uint64_t nextRoutineId_ = 1;
    int routineWalk_ = 0;
    std::vector<Ref<Component>> invokers_;

    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> built_;

    std::map<std::string, SceneManager::Builder> scenes_;
    std::string activeScene_;
    std::optional<std::string> pendingScene_;
    Event<const std::string&> sceneLoaded_;
    std::vector<LoadHook> loadHooks_;
    bool inFrame_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool quitting_ = false;

    struct FrameHookEntry {
        int id;
        FramePhase phase;
        std::function<void()> run;
        bool removed = false;
    };
    // A deque: hooks added by a running hook don't move the one running.
    std::deque<FrameHookEntry> frameHooks_;
    int hookWalk_ = 0;
    std::unordered_map<std::type_index, int> executionOrders_;
    bool ordersChanged_ = false;
    static size_t NextLocalIndex();
    std::vector<std::shared_ptr<void>> locals_;

    int activeSceneId_ = 1;
    int nextSceneId_ = 2;
    std::unordered_map<int, std::string> sceneNames_;

    friend class GameObject;
    friend class Component;
};

void ReportHookException(const Object* target, const char* hook, const char* what);

// Runs a hook and turns an escaping exception into an error line, as an engine does.
template <typename F>
void CallSafely(const Object* target, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        ReportHookException(target, hook, e.what());
    } catch (...) {
        ReportHookException(target, hook, "unknown exception");
    }
}

}  // namespace Engine
