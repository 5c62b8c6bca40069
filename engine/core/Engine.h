#pragma once
// Engine: one run of the game — the world of objects, the clock, the frame,
// scenes, resources, settings, messages and the services of engine modules.
//
// ---- One frame (RunFrame) ---------------------------------------------------
//  1. Input systems (back ends poll devices).
//  2. Messages queued since the last frame (SendMessage, any thread) are delivered
//     in arrival order; background resource loads of earlier frames complete.
//  3. Fixed steps: scaled time feeds an accumulator; while it holds a full step
//     (fixedDeltaTime, usually 0.02 s): pending start steps, every active
//     component's FixedUpdate, then FixedStepPhysics systems (physics step and
//     its trigger/collision callbacks). None at time scale 0.
//  4. Pending start steps (Start, once, before a component's first update), then
//     Update of every active and enabled component, in creation order.
//  5. Timed calls that are due (Invoke, scaled time), routines whose waits are
//     over, Tweens systems, Animation systems.
//  6. LateUpdate of every active and enabled component.
//  7. Render systems.
//  Inside a phase, systems run by their order (core/SystemOrder.h), then in the
//  order they were added.
//  8. End of frame: routines waiting for the end of the frame, deferred
//     destroys, then a pending scene load.
//
// ---- Lifecycle of a component ----------------------------------------------
//  Awake     when it is added to an object active in the world, or when its object
//            first becomes active (never on templates or inactive objects).
//  OnEnable  right after Awake, and whenever it or its object becomes active again.
//  Start     once, before its first Update or FixedUpdate (next step 3/4 at the earliest).
//  FixedUpdate / Update / LateUpdate  while active and enabled.
//  OnDisable when it or its object is deactivated (routines of the component end),
//            and before OnDestroy.
//  OnDestroy at the end of the frame in which it (or its object) was destroyed, if
//            it had awakened. Handles to it are gone afterwards.
//  Hierarchies are visited parent first, components in the order they were added.
//  A step walks its list as it stood when the step began: what is created during
//  a step joins the next one; what is destroyed during a step receives nothing
//  more after it. Each step visits only the components whose class overrides its
//  callback (see Component::FrameCallbacks), so idle components cost nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <queue>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Component.h"
#include "GameObject.h"
#include "Language.h"
#include "Log.h"
#include "MethodTable.h"
#include "Random.h"
#include "Resources.h"
#include "Routine.h"
#include "Scenes.h"
#include "Settings.h"
#include "Signal.h"
#include "SystemOrder.h"
#include "Tags.h"
#include "Time.h"
#include "internal/ComponentList.h"

namespace engine {

enum class FramePhase { Input, FixedStepPhysics, Tweens, Animation, Render, EndOfFrame, kCount };

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this run (the most recently constructed one still alive).
    static Engine& Current();
    static bool HasCurrent();

    // ---- Frame ---------------------------------------------------------------
    /// Runs one frame that lasted `realDeltaSeconds` of real time.
    void RunFrame(double realDeltaSeconds);
    /// Runs frames of `frameSeconds` until `seconds` of real time have passed.
    void Advance(double seconds, double frameSeconds = 1.0 / 60.0);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    /// Adds a system to a frame phase at `order` (see SystemOrder.h); returns its id.
    /// A system added while its phase runs joins the next run of the phase.
    int AddSystem(FramePhase phase, int order, std::function<void()> system);
    int AddSystem(FramePhase phase, std::function<void()> system) {
        return AddSystem(phase, system_order::kDefault, std::move(system));
    }
    void RemoveSystem(int id);
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- Objects -------------------------------------------------------------
    /// A new, active object in the world (a root unless `parent` is given).
    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    /// A new object outside the world, for building templates.
    GameObject* CreateTemplate(std::string name, GameObject* parent = nullptr);
    /// Copies `original` with its hierarchy and components into the world;
    /// handles inside the copy that pointed into the original point into the copy.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr,
                            bool worldPositionStays = true);
    GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                            const glm::quat& rotation, GameObject* parent = nullptr);
    /// Destroys an object (with its children) or a component at the end of this
    /// frame, or after `delaySeconds` of scaled time.
    void Destroy(Object* target, float delaySeconds = 0.0f);
    /// Destroys at once, callbacks included (tools and shutdown; gameplay uses Destroy).
    void DestroyImmediate(Object* target);
    /// Keeps the root of `object` alive across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    /// First active object with the name (or path "root/child/..."), else nullptr.
    GameObject* Find(std::string_view nameOrPath) const;
    /// First active object with the tag, else nullptr.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// How many objects FindGameObjectsWithTag would return, counted from an index
    /// of the world's tagged objects: cost grows with the objects carrying the tag,
    /// not with the whole world (a census every frame).
    size_t CountActiveWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        const auto isA = [](const Component& c) {
            if constexpr (std::is_base_of_v<T, Component>)
                return true;
            else
                return dynamic_cast<const T*>(&c) != nullptr;
        };
        std::vector<T*> found;
        for (Component* component : ComponentsOfKind(typeid(T), isA, includeInactive))
            found.push_back(dynamic_cast<T*>(component));
        return found;
    }
    /// Root objects of the world in creation order.
    std::vector<GameObject*> RootObjects() const;
    size_t objectCount() const { return objects_.size(); }

    // ---- Scenes --------------------------------------------------------------
    Scenes& scenes() { return scenes_; }
    /// Loads a scene at the end of the frame; an unknown scene logs and changes nothing.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    const std::string& activeSceneName() const { return activeScene_; }
    int activeSceneIndex() const { return activeSceneIndex_; }
    /// Raised after a scene was built: (name, build index).
    Signal<const std::string&, int>& sceneLoaded() { return sceneLoaded_; }

    // ---- Messages ------------------------------------------------------------
    /// Queues a call of `method` with `argument` on the object named `objectName`;
    /// safe from any thread, delivered on the main thread at the start of the next frame.
    void SendMessage(std::string objectName, std::string method, std::string argument);

    // ---- Services and shared state --------------------------------------------
    template <class T>
    void Provide(std::shared_ptr<T> service) {
        services_[std::type_index(typeid(T))] = std::move(service);
        serviceOrder_.push_back(std::type_index(typeid(T)));
    }
    template <class T>
    T* Service() const {
        auto found = services_.find(std::type_index(typeid(T)));
        return found == services_.end() ? nullptr : static_cast<T*>(found->second.get());
    }
    Resources& resources() { return resources_; }
    Tags& tags() { return tags_; }
    Random& random() { return random_; }
    /// Persistent settings; in-memory until a back end installs real storage.
    Settings& settings() { return *settings_; }
    void SetSettingsStorage(std::unique_ptr<SettingsStorage> storage);
    /// The system language, set by the platform back end from its locale.
    SystemLanguage systemLanguage = SystemLanguage::Unknown;
    std::string systemLocale;

    // ---- Used by Component and GameObject -------------------------------------
    void OnComponentAttached(Component& component);
    void OnActiveChanged(GameObject& object, bool wasActiveInHierarchy);
    void OnComponentEnabledChanged(Component& component);
    void OnTagChanged(GameObject& object, const std::string& previousTag);
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(uint64_t id);
    void StopRoutinesOf(const Component& owner);
    void AddTimedCall(Component& owner, std::function<void()> call, float delay, float repeat);
    void CancelTimedCallsOf(const Component& owner);
    bool HasTimedCallsOf(const Component& owner) const;

private:
    struct System {
        int id;
        int order;
        std::function<void()> run;
        bool removed = false;
    };
    struct PhaseSystems {
        std::vector<System> list;   // by order, then id
        std::vector<System> added;  // while the phase runs; they join after it
        bool running = false;
    };
    static void Tidy(PhaseSystems& phase);
    struct RoutineEntry {
        uint64_t id;
        std::weak_ptr<Component> owner;
        const Component* ownerAddress = nullptr;  // its key in routinesByOwner_
        Routine::Handle handle;
        RoutineWait::Kind waitKind = RoutineWait::Kind::None;
        double resumeAt = 0.0;
        long startedFrame = 0;
        std::function<bool()> condition;
        uint64_t waits = 0;  // counts its waits: a timer of an earlier wait is stale
        bool stopped = false;
        bool running = false;
    };
    /// A routine asleep on a timed wait until `due` (scaled or real seconds).
    struct RoutineTimer {
        double due;
        uint64_t id;
        uint64_t wait;
        bool operator>(const RoutineTimer& other) const {
            return due != other.due ? due > other.due : id > other.id;
        }
    };
    using RoutineTimers =
        std::priority_queue<RoutineTimer, std::vector<RoutineTimer>, std::greater<RoutineTimer>>;
    struct TimedCall {
        uint64_t id;
        std::weak_ptr<Component> owner;
        std::function<void()> call;
        double due;
        double repeat;  // < 0: once
        bool cancelled = false;
    };
    struct DelayedDestroy {
        std::weak_ptr<Object> target;
        double due;
    };
    struct Message {
        std::string objectName, method, argument;
    };

    /// Components of the world whose class is `kind` or derives from it, in creation order.
    std::vector<Component*> ComponentsOfKind(std::type_index kind, bool (*isA)(const Component&),
                                             bool includeInactive) const;
    GameObject* NewObject(std::string name, GameObject* parent, bool inWorld);
    void RunSystems(FramePhase phase);
    void DeliverMessages();
    void RunFixedSteps();
    void RunPendingStarts();
    void RunStarted(ComponentList& list, void (Component::*callback)());
    void JoinWorld(Component& component);
    void LeaveWorld(Component& component);
    void Enable(Component& component);
    void RunTimedCalls();
    void ResumeRoutines(bool endOfFrame);
    bool Resume(RoutineEntry& entry);
    /// Files a suspended routine under what it now waits for.
    void ScheduleRoutine(RoutineEntry& entry);
    void StopRoutineEntry(RoutineEntry& entry);
    /// Frees the routines stopped since the last call (those not running at the moment).
    void ClearStoppedRoutines();
    void ProcessDestroys();
    void DestroyNow(const std::shared_ptr<Object>& target);
    void DestroyObjectTree(GameObject& root);
    void FinishComponent(Component& component);
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void BringIntoWorld(GameObject& object);
    void LoadPendingScene();
    void Shutdown();
    void IndexTag(GameObject& object);
    void UnindexTag(GameObject& object, const std::string& tag);

    Time time_;
    double fixedAccumulator_ = 0.0;
    std::array<PhaseSystems, static_cast<size_t>(FramePhase::kCount)> systems_;
    int nextSystemId_ = 1;

    std::vector<std::shared_ptr<GameObject>> objects_;    // in the world, creation order
    std::vector<std::shared_ptr<GameObject>> templates_;  // outside the world
    // Objects of the world by tag ("Untagged" is not indexed), in the order they got it.
    std::map<std::string, std::vector<GameObject*>, std::less<>> tagged_;
    // Components of the world, by what the frame does with them (creation order).
    ComponentList fixedUpdates_{Component::kFixedList};
    ComponentList updates_{Component::kUpdateList};
    ComponentList lateUpdates_{Component::kLateList};
    ComponentList pendingStarts_{Component::kStartList};  // enabled, not started yet
    // And by class, for FindObjectsOfType; which classes are of which kind is learnt once.
    struct ClassList {
        std::type_index type;
        ComponentList list{Component::kTypeList};
    };
    std::vector<std::unique_ptr<ClassList>> classes_;
    std::unordered_map<std::type_index, ClassList*> classIndex_;
    mutable std::map<std::pair<std::type_index, std::type_index>, bool> kindOf_;  // (kind, class)
    uint64_t nextWorldOrder_ = 1;
    std::vector<std::shared_ptr<Object>> pendingDestroys_;
    std::vector<DelayedDestroy> delayedDestroys_;

    // Routines by id (the order they started). Those asleep on a timed wait sit in a
    // timer queue and are not looked at until it is due; only those waiting for the next
    // frame, a condition or the end of the frame are visited every frame.
    std::map<uint64_t, RoutineEntry> routines_;
    RoutineTimers scaledTimers_, realTimers_;
    std::set<uint64_t> polledRoutines_;      // NextFrame and Until waits
    std::set<uint64_t> endOfFrameRoutines_;  // EndOfFrame waits
    std::vector<uint64_t> stoppedRoutines_;  // to be cleared away after the next routine step
    std::unordered_map<const Component*, std::vector<uint64_t>> routinesByOwner_;
    uint64_t nextRoutineId_ = 1;
    std::vector<TimedCall> timedCalls_;
    uint64_t nextTimedCallId_ = 1;

    std::mutex messageMutex_;
    std::vector<Message> messages_;

    Scenes scenes_;
    std::string activeScene_;
    int activeSceneIndex_ = -1;
    int pendingScene_ = -1;
    Signal<const std::string&, int> sceneLoaded_;

    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::type_index> serviceOrder_;
    Resources resources_{*this};
    Tags tags_;
    Random random_;
    std::unique_ptr<Settings> settings_;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
