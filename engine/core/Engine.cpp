/*
 * Drives the game one frame at a time and owns its objects, routines, timed calls and services.
 * RunFrame fixes the order: clocks, input and messages, fixed steps, Start and Update, timed calls
 * and routines, LateUpdate, rendering, end of frame, destruction, scene change. Objects own their
 * components; the engine's lists hold plain pointers, so JoinWorld and LeaveWorld must bracket a
 * component's life in the world. Callbacks may create, stop or destroy things, which is why many
 * loops here walk snapshots or fixed counts, and why removals are often marked first and carried
 * out later.
 */
#include "Engine.h"

#include <algorithm>
#include <cassert>

#include "Log.h"

namespace engine {

namespace {
Engine* g_current = nullptr;  // the engine of this run; see Engine::Current
}  // namespace

// ============================================================================
// Construction
// ============================================================================

Engine::Engine()
    : settings_(std::make_unique<Settings>(std::make_unique<MemorySettingsStorage>())) {
    // Engines can nest: the former one becomes current again on destruction, so they have to be
    // destroyed in the reverse order of their creation.
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    Shutdown();
    g_current = previous_;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::SetSettingsStorage(std::unique_ptr<SettingsStorage> storage) {
    // The old Settings object is destroyed here, so references to it must not be kept across this
    // call.
    settings_ = std::make_unique<Settings>(std::move(storage));
}

void Engine::Shutdown() {
    shuttingDown_ = true;
    // Objects go first, while routines, timers and services still exist for OnDisable and
    // OnDestroy to use.
    for (GameObject* root : RootObjects()) DestroyObjectTree(*root);
    objects_.clear();
    tagged_.clear();
    // StopRoutinesOf only marked the routines; the entries hold bare handles, so the coroutine
    // frames have to be freed by hand before the map is cleared.
    for (auto& [id, entry] : routines_)
        if (entry.handle) entry.handle.destroy();
    routines_.clear();
    scaledTimers_ = {};
    realTimers_ = {};
    polledRoutines_.clear();
    endOfFrameRoutines_.clear();
    stoppedRoutines_.clear();
    routinesByOwner_.clear();
    timedCalls_.clear();
    for (ComponentList* list : {&fixedUpdates_, &updates_, &lateUpdates_, &pendingStarts_})
        list->Clear();
    for (auto& kind : classes_) kind->list.Clear();
    templates_.clear();
    // Services go last, newest first: components may talk to them while dying.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    for (PhaseSystems& phase : systems_) phase.list.clear();
}

// ============================================================================
// Frame
// ============================================================================

void Engine::RunFrame(double realDeltaSeconds) {
    // A negative step counts as 0. The time scale affects only the scaled clock: 0.02 s at scale
    // 0.5 gives a deltaTime of 0.01 and an unscaledDeltaTime of 0.02.
    realDeltaSeconds = std::max(0.0, realDeltaSeconds);
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    time_.deltaTime = static_cast<float>(realDeltaSeconds * time_.timeScale);
    time_.unscaledTime += realDeltaSeconds;
    time_.realtimeSinceStartup += realDeltaSeconds;
    time_.time += time_.deltaTime;

    RunSystems(FramePhase::Input);
    DeliverMessages();
    resources_.CompletePendingLoads();
    RunFixedSteps();

    RunPendingStarts();
    RunStarted(updates_, &Component::Update);

    RunTimedCalls();
    ResumeRoutines(false);
    RunSystems(FramePhase::Tweens);
    RunSystems(FramePhase::Animation);

    RunStarted(lateUpdates_, &Component::LateUpdate);
    RunSystems(FramePhase::Render);

    ResumeRoutines(true);
    RunSystems(FramePhase::EndOfFrame);
    // Objects passed to Destroy stay valid up to this point; a scene change comes after it, when
    // none of this frame's callbacks is still running.
    ProcessDestroys();
    LoadPendingScene();
}

void Engine::Advance(double seconds, double frameSeconds) {
    // Rounds to the nearest whole number of frames, with one as the least: 0.1 s in frames of 0.03
    // s gives 3.33 + 0.5, cut to 3. frameSeconds must not be 0.
    const long frames = std::max(1L, static_cast<long>(seconds / frameSeconds + 0.5));
    for (long i = 0; i < frames; ++i) RunFrame(frameSeconds);
}

int Engine::AddSystem(FramePhase phase, int order, std::function<void()> system) {
    // A system added while its phase runs waits in `added`, since growing the list could move the
    // std::function that is being called. It first runs the next time the phase does.
    PhaseSystems& systems = systems_[static_cast<size_t>(phase)];
    (systems.running ? systems.added : systems.list)
        .push_back({nextSystemId_, order, std::move(system)});
    Tidy(systems);
    return nextSystemId_++;
}

void Engine::RemoveSystem(int id) {
    // The id does not tell the phase, so all are searched. In a running phase the system is only
    // marked, which already keeps RunSystems from calling it.
    for (PhaseSystems& phase : systems_) {
        for (System& system : phase.list) system.removed = system.removed || system.id == id;
        std::erase_if(phase.added, [id](const System& s) { return s.id == id; });
        Tidy(phase);
    }
}

// Outside a run: drops removed systems, merges those added meanwhile, and keeps
// the list sorted by order, then by id (the order of adding).
void Engine::Tidy(PhaseSystems& phase) {
    if (phase.running) return;
    std::erase_if(phase.list, [](const System& s) { return s.removed; });
    for (System& system : phase.added) phase.list.push_back(std::move(system));
    phase.added.clear();
    std::stable_sort(phase.list.begin(), phase.list.end(),
                     [](const System& a, const System& b) { return a.order < b.order; });
}

void Engine::RunSystems(FramePhase phase) {
    PhaseSystems& systems = systems_[static_cast<size_t>(phase)];
    systems.running = true;
    for (const System& system : systems.list)
        if (!system.removed) system.run();
    systems.running = false;
    Tidy(systems);
}

void Engine::RunFixedSteps() {
    // A long frame adds no more than maximumDeltaTime, which limits how many steps one frame can
    // run. What is left after the steps carries over: from 0, a frame of 0.05 s with steps of 0.02
    // s runs two and keeps 0.01, if the limit allows it.
    fixedAccumulator_ += std::min(time_.deltaTime, time_.maximumDeltaTime);
    const float frameDelta = time_.deltaTime;
    // A small tolerance keeps 0.02 s steps exact despite float drift.
    while (time_.fixedDeltaTime > 0.0f && fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        RunPendingStarts();
        time_.inFixedStep = true;
        // Code called in the step reads the fixed step from deltaTime; the frame's value is put
        // back afterwards for Update.
        time_.deltaTime = time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        RunStarted(fixedUpdates_, &Component::FixedUpdate);
        RunSystems(FramePhase::FixedStepPhysics);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
}

// Components added during the walk sit past `count` and join the next step; one
// destroyed during it leaves a hole that is skipped.
void Engine::RunStarted(ComponentList& list, void (Component::*callback)()) {
    list.Compact();
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        // Components still waiting for Start are left out, as are those disabled earlier in this
        // same walk.
        if (component && component->state_.started && component->IsActiveAndEnabled())
            (component->*callback)();
    }
}

void Engine::RunPendingStarts() {
    if (pendingStarts_.empty()) return;
    pendingStarts_.SortByWorldOrder();
    // Start may enable other components; they land past `count` and stay queued for the next call.
    const size_t count = pendingStarts_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = pendingStarts_[i];
        if (!component || component->state_.started || !component->IsActiveAndEnabled()) continue;
        // Set before the call, so a Start that disables and enables its own component does not
        // queue it again.
        component->state_.started = true;
        component->Start();
    }
    // Those not started (disabled meanwhile) come back with their next OnEnable.
    pendingStarts_.DropFront(count);
}

void Engine::JoinWorld(Component& component) {
    component.worldOrder_ = nextWorldOrder_++;
    const unsigned callbacks = component.FrameCallbacks();
    if (callbacks & Component::kFixedUpdate) fixedUpdates_.Add(component);
    if (callbacks & Component::kUpdate) updates_.Add(component);
    if (callbacks & Component::kLateUpdate) lateUpdates_.Add(component);
    const std::type_index type(typeid(component));
    auto found = classIndex_.find(type);
    if (found == classIndex_.end()) {
        // Each ClassList is allocated on its own, so the pointers in classIndex_ stay valid when
        // classes_ grows.
        classes_.push_back(std::make_unique<ClassList>(ClassList{type}));
        found = classIndex_.emplace(type, classes_.back().get()).first;
    }
    found->second->list.Add(component);
}

void Engine::LeaveWorld(Component& component) {
    for (ComponentList* list : {&fixedUpdates_, &updates_, &lateUpdates_, &pendingStarts_})
        list->Remove(component);
    // No slot means it never joined or has already left, so there is no class list to take it
    // from. DestroyObjectTree relies on that, as FinishComponent has already called this.
    if (component.listSlots_[Component::kTypeList] == Component::kNoSlot) return;
    classIndex_.at(std::type_index(typeid(component)))->list.Remove(component);
}

void Engine::Enable(Component& component) {
    // Both the flag and the Start queue are set before the callback: if OnEnable disables the
    // component, OnComponentEnabledChanged sees enableCalled and runs OnDisable.
    component.state_.enableCalled = true;
    if (!component.state_.started) pendingStarts_.Add(component);
    component.OnEnable();
}

std::vector<Component*> Engine::ComponentsOfKind(std::type_index kind,
                                                 bool (*isA)(const Component&),
                                                 bool includeInactive) const {
    std::vector<Component*> found;
    size_t classesFound = 0;
    for (const auto& entry : classes_) {
        const ComponentList& list = entry->list;
        if (list.empty()) continue;
        // Whether a class is of the wanted kind is tested once on one of its components and
        // remembered per pair of kind and class, so later calls need no isA test for it.
        auto known = kindOf_.find({kind, entry->type});
        if (known == kindOf_.end()) {
            const Component* sample = nullptr;
            for (size_t i = 0; i < list.size() && !sample; ++i) sample = list[i];
            known = kindOf_.emplace(std::make_pair(kind, entry->type), isA(*sample)).first;
        }
        if (!known->second) continue;
        ++classesFound;
        for (size_t i = 0; i < list.size(); ++i) {
            Component* component = list[i];
            if (!component || component->state_.destroyed) continue;
            if (!includeInactive && !component->gameObject().activeInHierarchy()) continue;
            found.push_back(component);
        }
    }
    // Components of several classes come out grouped by class; sorting restores the order in which
    // they joined the world.
    if (classesFound > 1)
        std::sort(found.begin(), found.end(), [](const Component* a, const Component* b) {
            return a->worldOrder_ < b->worldOrder_;
        });
    return found;
}

// ============================================================================
// Messages
// ============================================================================

void Engine::SendMessage(std::string objectName, std::string method, std::string argument) {
    // The lock lets other threads queue messages; they are acted on only in DeliverMessages.
    std::lock_guard lock(messageMutex_);
    messages_.push_back({std::move(objectName), std::move(method), std::move(argument)});
}

void Engine::DeliverMessages() {
    std::vector<Message> batch;
    {
        // The lock covers just the swap. Handlers run without it, so one that calls SendMessage
        // does not block on itself; its message arrives in the next frame.
        std::lock_guard lock(messageMutex_);
        batch.swap(messages_);
    }
    for (const Message& message : batch) {
        GameObject* target = Find(message.objectName);
        if (!target) {
            Log::Warn("message " + message.method + " for unknown object " + message.objectName +
                      " ignored");
            continue;
        }
        if (target->SendMessageToComponents(message.method, message.argument) == 0)
            Log::Warn("message " + message.method + " not accepted by " + message.objectName +
                      "; ignored");
    }
}

// ============================================================================
// Objects
// ============================================================================

GameObject* Engine::NewObject(std::string name, GameObject* parent, bool inWorld) {
    auto object = std::make_shared<GameObject>(*this, std::move(name), inWorld);
    GameObject* raw = object.get();
    (inWorld ? objects_ : templates_).push_back(std::move(object));
    if (parent) {
        // The links are set directly, since a new object has no old parent to leave; the active
        // state then has to be worked out again from the parent.
        raw->transform_.parent_ = parent;
        parent->transform_.children_.push_back(raw);
        raw->RefreshActiveInHierarchy();
    }
    return raw;
}

GameObject* Engine::CreateGameObject(std::string name, GameObject* parent) {
    return NewObject(std::move(name), parent, true);
}

GameObject* Engine::CreateTemplate(std::string name, GameObject* parent) {
    return NewObject(std::move(name), parent, false);
}

namespace {
// Points handles of every copied component that aimed into the original at the copy.
class RemapVisitor final : public RefFieldVisitor {
public:
    explicit RemapVisitor(const RemapTable& table) : table_(table) {}
    void Field(std::string_view, RefBase& ref) override { ref.Remap(table_); }
    void Field(std::string_view, RefListView& list) override {
        for (size_t i = 0; i < list.Size(); ++i) list.At(i).Remap(table_);
    }
    using RefFieldVisitor::Field;

private:
    const RemapTable& table_;
};
}  // namespace

// Copies in stages: build the tree as templates, point its references at the copies, link and
// place it, enter it in the world, then run Awake and OnEnable. The table maps each original
// object and component to its copy.
GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent,
                                bool worldPositionStays) {
    RemapTable table;
    std::vector<Component*> copies;
    // Build the copy outside the world first, so no callback sees a half-made hierarchy.
    std::function<GameObject*(const GameObject&, GameObject*)> copyTree =
        [&](const GameObject& from, GameObject* copyParent) {
            GameObject* to = NewObject(from.name, copyParent, false);
            to->layer = from.layer;
            to->tag_ = from.tag_;
            to->activeSelf_ = from.activeSelf_;
            to->transform_.localPosition = from.transform_.localPosition;
            to->transform_.localRotation = from.transform_.localRotation;
            to->transform_.localScale = from.transform_.localScale;
            table[&from] = to->shared_from_this();
            for (const auto& component : from.components_) {
                if (component->state_.destroyed) continue;
                std::shared_ptr<Component> copy = component->Clone();
                table[component.get()] = copy;
                copies.push_back(copy.get());
                to->Attach(std::move(copy));
            }
            for (const GameObject* child : from.transform_.children_) copyTree(*child, to);
            return to;
        };
    GameObject* root = copyTree(original, nullptr);
    RemapVisitor remap(table);
    // Waits until the whole tree is copied, because a component can refer to an object that comes
    // later in the walk.
    for (Component* copy : copies) copy->VisitFields(remap);

    // The parent is linked only now. If it lies inside the original, linking it earlier would make
    // copyTree come upon its own copy.
    if (parent) {
        root->transform_.parent_ = parent;
        parent->transform_.children_.push_back(root);
        if (worldPositionStays) {
            const glm::vec3 p = original.transform().position();
            const glm::quat r = original.transform().rotation();
            root->transform_.SetPosition(p);
            root->transform_.SetRotation(r);
        }
    } else if (original.transform().parent()) {
        // A copy without a parent takes the original's world values as its local ones, so it
        // appears where the original stands.
        root->transform_.localPosition = original.transform().position();
        root->transform_.localRotation = original.transform().rotation();
        root->transform_.localScale = original.transform().lossyScale();
    }
    // All components join before the first Awake, so an Awake already finds the rest of the copy
    // in the engine's lists.
    BringIntoWorld(*root);
    root->RefreshActiveInHierarchy();
    if (root->activeInHierarchy()) ActivateTree(*root);
    return root;
}

GameObject* Engine::Instantiate(const GameObject& original, const glm::vec3& position,
                                const glm::quat& rotation, GameObject* parent) {
    RemapTable unused;
    GameObject* copy = nullptr;
    {
        // Place before activation so Awake sees the final pose.
        const bool wasActive = original.activeSelf();
        auto& mutableOriginal = const_cast<GameObject&>(original);
        // The copy takes over activeSelf_, so clearing the flag for the duration makes an inactive
        // copy, whose Awake waits for SetActive below. An original that was inactive gives a copy
        // that stays inactive.
        mutableOriginal.activeSelf_ = false;
        copy = Instantiate(original, parent, false);
        mutableOriginal.activeSelf_ = wasActive;
        copy->transform_.SetPosition(position);
        copy->transform_.SetRotation(rotation);
        if (wasActive) copy->SetActive(true);
    }
    return copy;
}

void Engine::BringIntoWorld(GameObject& object) {
    // This pointer keeps the object alive between leaving templates_ and entering objects_.
    auto owned = std::static_pointer_cast<GameObject>(object.shared_from_this());
    std::erase_if(templates_,
                  [&](const std::shared_ptr<GameObject>& t) { return t.get() == &object; });
    objects_.push_back(owned);
    object.inWorld_ = true;
    IndexTag(object);
    for (const auto& component : object.components_) JoinWorld(*component);
    for (GameObject* child : object.transform_.children_) BringIntoWorld(*child);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    // The flag goes on the root because LoadPendingScene looks only at roots; the whole tree of
    // the given object therefore survives.
    if (object) object->transform_.root()->persistent_ = true;
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    const std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& object : objects_) {
        if (object->name != head || object->IsDestroyPending()) continue;
        // For "A/B/C", A has to be a root and B/C is looked up below it. If that fails, the search
        // goes on with the next root named A.
        if (slash != std::string_view::npos) {
            if (object->transform_.parent()) continue;
            GameObject* found = object->transform_.Find(nameOrPath.substr(slash + 1));
            if (found && found->activeInHierarchy()) return found;
            continue;
        }
        if (object->activeInHierarchy()) return object.get();
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_)
        if (object->tag_ == tag && object->activeInHierarchy() && !object->IsDestroyPending())
            return object.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_)
        if (object->tag_ == tag && object->activeInHierarchy() && !object->IsDestroyPending())
            found.push_back(object.get());
    return found;
}

size_t Engine::CountActiveWithTag(std::string_view tag) const {
    // Looks only at the objects indexed under this tag rather than at all objects; inactive ones
    // are indexed too and are filtered here.
    auto found = tagged_.find(tag);
    if (found == tagged_.end()) return 0;
    size_t count = 0;
    for (const GameObject* object : found->second)
        if (object->activeInHierarchy() && !object->IsDestroyPending()) ++count;
    return count;
}

void Engine::OnTagChanged(GameObject& object, const std::string& previousTag) {
    UnindexTag(object, previousTag);
    IndexTag(object);
}

void Engine::IndexTag(GameObject& object) {
    if (object.tag_ != "Untagged") tagged_[object.tag_].push_back(&object);
}

void Engine::UnindexTag(GameObject& object, const std::string& tag) {
    auto found = tagged_.find(tag);
    if (found == tagged_.end()) return;
    std::erase(found->second, &object);
    if (found->second.empty()) tagged_.erase(found);
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_)
        if (!object->transform_.parent()) roots.push_back(object.get());
    return roots;
}

// ============================================================================
// Lifecycle dispatch
// ============================================================================

void Engine::OnComponentAttached(Component& component) {
    JoinWorld(component);
    if (!component.gameObject().activeInHierarchy()) return;
    component.state_.awakened = true;
    component.Awake();
    // Tested after Awake, which may have disabled or destroyed the component, or enabled it
    // already.
    if (component.enabled_ && !component.state_.enableCalled && component.IsActiveAndEnabled())
        Enable(component);
}

void Engine::OnActiveChanged(GameObject& object, bool wasActiveInHierarchy) {
    const bool nowActive = object.activeInHierarchy();
    // A change under an inactive parent has no effect in the hierarchy and ends here.
    if (nowActive == wasActiveInHierarchy) return;
    if (nowActive)
        ActivateTree(object);
    else
        DeactivateTree(object);
}

void Engine::ActivateTree(GameObject& object) {
    if (!object.activeInHierarchy() || object.IsDestroyPending()) return;
    // Walks copies of the lists, as Awake and OnEnable may add or remove components and children.
    // The shared pointers also keep a removed component alive until its turn is over.
    const auto components = object.components_;
    for (const auto& component : components) {
        if (component->state_.destroyed) continue;
        if (!component->state_.awakened) {
            component->state_.awakened = true;
            component->Awake();
        }
        if (component->enabled_ && !component->state_.enableCalled &&
            component->IsActiveAndEnabled())
            Enable(*component);
    }
    const auto children = object.transform_.children_;
    for (GameObject* child : children) ActivateTree(*child);
}

void Engine::DeactivateTree(GameObject& object) {
    const auto components = object.components_;
    for (const auto& component : components) {
        if (component->state_.enableCalled) {
            // Cleared first so that OnDisable runs once per OnEnable even if the callback changes
            // the enabled state.
            component->state_.enableCalled = false;
            component->OnDisable();
        }
        StopRoutinesOf(*component);
    }
    const auto children = object.transform_.children_;
    // A child that is inactive by itself already had its OnDisable calls, so only the others are
    // visited.
    for (GameObject* child : children)
        if (child->activeSelf_) DeactivateTree(*child);
}

void Engine::OnComponentEnabledChanged(Component& component) {
    if (component.enabled_) {
        if (!component.gameObject().activeInHierarchy()) return;
        if (!component.state_.awakened) {
            component.state_.awakened = true;
            component.Awake();
        }
        if (!component.state_.enableCalled && component.IsActiveAndEnabled()) Enable(component);
    } else if (component.state_.enableCalled) {
        component.state_.enableCalled = false;
        component.OnDisable();
    }
}

// ============================================================================
// Destruction
// ============================================================================

void Engine::Destroy(Object* target, float delaySeconds) {
    if (!target) return;
    if (delaySeconds > 0.0f) {
        // Kept as a weak reference with a due time on the scaled clock, so an object that dies
        // earlier is simply dropped from the list.
        delayedDestroys_.push_back({target->weak_from_this(), time_.time + delaySeconds});
        return;
    }
    if (target->destroyPending_) return;
    target->destroyPending_ = true;
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        // Children are marked so that lookups skip them at once, but only the top object is
        // queued; DestroyObjectTree takes the rest.
        std::function<void(GameObject&)> mark = [&](GameObject& o) {
            o.destroyPending_ = true;
            for (GameObject* child : o.transform_.children_) mark(*child);
        };
        mark(*object);
    }
    pendingDestroys_.push_back(target->shared_from_this());
}

void Engine::DestroyImmediate(Object* target) {
    if (!target) return;
    DestroyNow(target->shared_from_this());
}

void Engine::ProcessDestroys() {
    for (auto& delayed : delayedDestroys_) {
        if (delayed.due > time_.time) continue;
        if (auto target = delayed.target.lock()) Destroy(target.get());
        delayed.target.reset();
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.target.expired(); });
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!pendingDestroys_.empty()) {
        std::vector<std::shared_ptr<Object>> batch;
        batch.swap(pendingDestroys_);
        for (const auto& target : batch) DestroyNow(target);
    }
}

// Ends a component's life in a fixed order: OnDisable if OnEnable ran, then its routines and timed
// calls, then OnDestroy if Awake ran. One that was never active gets neither callback.
void Engine::FinishComponent(Component& component) {
    if (component.state_.destroyed) return;
    if (component.state_.enableCalled) {
        component.state_.enableCalled = false;
        component.OnDisable();
    }
    StopRoutinesOf(component);
    CancelTimedCallsOf(component);
    if (component.state_.awakened) component.OnDestroy();
    component.state_.destroyed = true;
    LeaveWorld(component);
}

void Engine::DestroyNow(const std::shared_ptr<Object>& target) {
    if (auto object = std::dynamic_pointer_cast<GameObject>(target)) {
        // An object queued by Destroy and then removed by DestroyImmediate still comes up in the
        // batch; it is in neither list by then.
        if (std::find(objects_.begin(), objects_.end(), object) == objects_.end() &&
            std::find(templates_.begin(), templates_.end(), object) == templates_.end())
            return;  // already gone
        DestroyObjectTree(*object);
        return;
    }
    if (auto component = std::dynamic_pointer_cast<Component>(target)) {
        if (!component->owner_ || component->state_.destroyed) return;
        FinishComponent(*component);
        auto& list = component->owner_->components_;
        // `target` still holds the component, so erasing it from its owner here does not free it
        // during the call.
        std::erase(list, component);
        ++component->owner_->componentsRevision_;
    }
}

void Engine::DestroyObjectTree(GameObject& root) {
    auto keepAlive = root.shared_from_this();
    std::vector<GameObject*> tree;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        tree.push_back(&o);
        for (GameObject* child : o.transform_.children_) collect(*child);
    };
    collect(root);
    // Parents come before their children in `tree`, and the callbacks run while the links are
    // still in place, so OnDestroy can reach its parent and children.
    for (GameObject* object : tree) {
        object->destroyPending_ = true;
        const auto components = object->components_;
        for (const auto& component : components) FinishComponent(*component);
    }
    root.transform_.DetachFromParent();
    for (GameObject* object : tree) {
        if (object->inWorld_) UnindexTag(*object, object->tag_);
        // Also covers components attached during the callbacks above, which FinishComponent did
        // not see; the frame lists would otherwise keep pointers to them.
        for (const auto& component : object->components_) LeaveWorld(*component);
        object->components_.clear();
        ++object->componentsRevision_;
        object->transform_.children_.clear();
        object->transform_.parent_ = nullptr;
    }
    auto inTree = [&](const std::shared_ptr<GameObject>& o) {
        return std::find(tree.begin(), tree.end(), o.get()) != tree.end();
    };
    std::erase_if(objects_, inTree);
    std::erase_if(templates_, inTree);
}

// ============================================================================
// Routines and timed calls
// ============================================================================

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    // From here the engine owns the coroutine frame and has to destroy it. An empty routine yields
    // an empty handle.
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    const uint64_t id = nextRoutineId_++;
    RoutineEntry& entry = routines_[id];
    entry.id = id;
    entry.owner = std::static_pointer_cast<Component>(owner.shared_from_this());
    // The address stays usable as a key into routinesByOwner_ after the owner has died and the
    // weak pointer is empty.
    entry.ownerAddress = &owner;
    entry.handle = handle;
    entry.startedFrame = time_.frameCount;
    routinesByOwner_[&owner].push_back(id);
    // Runs at once up to its first wait, like the engines our gameplay was written for.
    Resume(entry);
    return RoutineHandle{id};
}

bool Engine::Resume(RoutineEntry& entry) {
    // Map entries stay put while others come and go, so `entry` outlives the resume.
    Routine::Handle handle = entry.handle;
    entry.running = true;
    // Cleared so that a wait left from the last suspension is not taken for a new one; a routine
    // that suspends without asking for a wait is ended below.
    handle.promise().wait = {};
    handle.resume();
    entry.running = false;
    if (handle.done() || entry.stopped || handle.promise().wait.kind == RoutineWait::Kind::None) {
        // The frame goes at once, but the entry stays until ClearStoppedRoutines, because callers
        // still hold references to it.
        handle.destroy();
        entry.handle = {};
        StopRoutineEntry(entry);
        return false;
    }
    RoutineWait& wait = handle.promise().wait;
    entry.waitKind = wait.kind;
    entry.startedFrame = time_.frameCount;
    entry.condition = std::move(wait.condition);
    if (wait.kind == RoutineWait::Kind::ScaledSeconds) entry.resumeAt = time_.time + wait.seconds;
    if (wait.kind == RoutineWait::Kind::RealSeconds)
        entry.resumeAt = time_.realtimeSinceStartup + wait.seconds;
    ScheduleRoutine(entry);
    return true;
}

void Engine::ScheduleRoutine(RoutineEntry& entry) {
    // A timer carries this number, and ResumeRoutines drops it if the routine has since moved on
    // to another wait, as a priority queue cannot remove entries from its middle.
    ++entry.waits;
    polledRoutines_.erase(entry.id);
    endOfFrameRoutines_.erase(entry.id);
    switch (entry.waitKind) {
        case RoutineWait::Kind::ScaledSeconds:
            scaledTimers_.push({entry.resumeAt, entry.id, entry.waits});
            break;
        case RoutineWait::Kind::RealSeconds:
            realTimers_.push({entry.resumeAt, entry.id, entry.waits});
            break;
        case RoutineWait::Kind::NextFrame:
        case RoutineWait::Kind::Until:
            polledRoutines_.insert(entry.id);
            break;
        case RoutineWait::Kind::EndOfFrame:
            endOfFrameRoutines_.insert(entry.id);
            break;
        case RoutineWait::Kind::None:
            break;
    }
}

void Engine::ResumeRoutines(bool endOfFrame) {
    // The routines this step looks at, in the order they started: those whose timed wait
    // is over and those that wait for a frame, a condition or the end of the frame. One
    // resumed during the step and waiting again is looked at in a later step.
    std::vector<uint64_t> ids;
    if (endOfFrame) {
        ids.assign(endOfFrameRoutines_.begin(), endOfFrameRoutines_.end());
    } else {
        ids.assign(polledRoutines_.begin(), polledRoutines_.end());
        const size_t polled = ids.size();
        auto takeDue = [&](RoutineTimers& timers, double now) {
            while (!timers.empty() && now >= timers.top().due - 1e-9) {
                const RoutineTimer timer = timers.top();
                timers.pop();
                auto it = routines_.find(timer.id);
                if (it != routines_.end() && it->second.waits == timer.wait) ids.push_back(timer.id);
            }
        };
        takeDue(scaledTimers_, time_.time);
        takeDue(realTimers_, time_.realtimeSinceStartup);
        // The polled ids are in order already; only timers, which come out by due time, make a
        // sort necessary.
        if (ids.size() > polled) std::sort(ids.begin(), ids.end());
    }
    for (uint64_t id : ids) {
        auto it = routines_.find(id);
        if (it == routines_.end()) continue;
        RoutineEntry& entry = it->second;
        if (entry.stopped || !entry.handle) continue;
        if (entry.owner.expired()) {
            StopRoutineEntry(entry);
            continue;
        }
        bool ready = false;
        switch (entry.waitKind) {
            case RoutineWait::Kind::EndOfFrame:
                ready = endOfFrame;
                break;
            case RoutineWait::Kind::NextFrame:
                // A routine that began this wait earlier in frame 10 has startedFrame 10, so it
                // goes on in frame 11.
                ready = !endOfFrame && time_.frameCount > entry.startedFrame;
                break;
            case RoutineWait::Kind::ScaledSeconds:  // taken from its queue because it is due
            case RoutineWait::Kind::RealSeconds:
                ready = !endOfFrame;
                break;
            case RoutineWait::Kind::Until:
                ready = !endOfFrame && entry.condition && entry.condition();
                break;
            case RoutineWait::Kind::None:
                break;
        }
        if (ready && !entry.stopped) Resume(entry);
    }
    ClearStoppedRoutines();
}

// Only marks. The coroutine may be the very code that is running, and callers may be in the middle
// of walking routinesByOwner_, so freeing waits for ClearStoppedRoutines.
void Engine::StopRoutineEntry(RoutineEntry& entry) {
    if (!entry.stopped) stoppedRoutines_.push_back(entry.id);
    entry.stopped = true;
}

void Engine::ClearStoppedRoutines() {
    std::vector<uint64_t> stopped;
    // Swapped out because destroying a coroutine frame runs the destructors of its locals, which
    // may stop further routines.
    stopped.swap(stoppedRoutines_);
    for (uint64_t id : stopped) {
        auto it = routines_.find(id);
        if (it == routines_.end()) continue;
        RoutineEntry& entry = it->second;
        if (entry.running) {  // stopped from inside itself: cleared once it suspends
            stoppedRoutines_.push_back(id);
            continue;
        }
        if (entry.handle) entry.handle.destroy();
        polledRoutines_.erase(id);
        endOfFrameRoutines_.erase(id);
        if (auto owned = routinesByOwner_.find(entry.ownerAddress);
            owned != routinesByOwner_.end()) {
            std::erase(owned->second, id);
            if (owned->second.empty()) routinesByOwner_.erase(owned);
        }
        routines_.erase(it);  // its timer, if any, is dropped when it comes due
    }
}

void Engine::StopRoutine(uint64_t id) {
    if (auto it = routines_.find(id); it != routines_.end()) StopRoutineEntry(it->second);
}

void Engine::StopRoutinesOf(const Component& owner) {
    auto owned = routinesByOwner_.find(&owner);
    if (owned == routinesByOwner_.end()) return;
    for (uint64_t id : owned->second)
        if (auto it = routines_.find(id); it != routines_.end()) StopRoutineEntry(it->second);
}

void Engine::AddTimedCall(Component& owner, std::function<void()> call, float delay, float repeat) {
    // The due time counts from now, with negative delays taken as 0. For the repeat, above 0 is a
    // period, below 0 means once, and 0 uses the 1e-4 s minimum in RunTimedCalls, in practice once
    // per frame.
    timedCalls_.push_back({nextTimedCallId_++,
                           std::static_pointer_cast<Component>(owner.shared_from_this()),
                           std::move(call), time_.time + std::max(0.0f, delay),
                           repeat > 0.0f ? repeat : (repeat == 0.0f ? 0.0 : -1.0)});
}

void Engine::CancelTimedCallsOf(const Component& owner) {
    for (auto& call : timedCalls_) {
        auto locked = call.owner.lock();
        // Marked, not erased, since a timed call may cancel calls while RunTimedCalls is working
        // through them.
        if (!locked || locked.get() == &owner) call.cancelled = true;
    }
}

bool Engine::HasTimedCallsOf(const Component& owner) const {
    return std::any_of(timedCalls_.begin(), timedCalls_.end(), [&](const TimedCall& call) {
        return !call.cancelled && call.owner.lock().get() == &owner;
    });
}

void Engine::RunTimedCalls() {
    // Collects ids, not pointers: a call may add timed calls and move the vector's contents. Those
    // added now wait for the next frame, even with a delay of 0.
    std::vector<uint64_t> due;
    for (const auto& call : timedCalls_)
        if (!call.cancelled && call.due <= time_.time + 1e-9) due.push_back(call.id);
    std::sort(due.begin(), due.end(), [this](uint64_t a, uint64_t b) {
        auto find = [this](uint64_t id) {
            return std::find_if(timedCalls_.begin(), timedCalls_.end(),
                                [id](const TimedCall& c) { return c.id == id; });
        };
        return find(a)->due < find(b)->due || (find(a)->due == find(b)->due && a < b);
    });
    for (uint64_t id : due) {
        auto it = std::find_if(timedCalls_.begin(), timedCalls_.end(),
                               [id](const TimedCall& c) { return c.id == id; });
        if (it == timedCalls_.end() || it->cancelled) continue;
        auto owner = it->owner.lock();
        if (!owner || owner->state_.destroyed) {
            it->cancelled = true;
            continue;
        }
        // The function is copied and the entry updated first, because `it` may be invalid once
        // call() has run. The next due time counts from the last one, not from now: due at 1.0
        // with a repeat of 0.1, a call run at 1.35 is next due at 1.1 and runs again in the
        // following frame.
        auto call = it->call;
        if (it->repeat >= 0.0)
            it->due += std::max(it->repeat, 1e-4);
        else
            it->cancelled = true;
        call();
    }
    std::erase_if(timedCalls_, [](const TimedCall& c) { return c.cancelled || c.owner.expired(); });
}

// ============================================================================
// Scenes
// ============================================================================

void Engine::LoadScene(std::string_view name) {
    const int index = scenes_.IndexOf(name);
    if (index < 0) {
        Log::Error("scene not found: " + std::string(name));
        return;
    }
    // Only noted here; the change happens at the end of the frame, and a later request in the same
    // frame replaces this one.
    pendingScene_ = index;
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= scenes_.count()) {
        Log::Error("scene index out of range: " + std::to_string(buildIndex));
        return;
    }
    pendingScene_ = buildIndex;
}

void Engine::LoadPendingScene() {
    if (pendingScene_ < 0) return;
    const int index = pendingScene_;
    // Cleared first, so a LoadScene call from the builder is kept for the end of the next frame.
    pendingScene_ = -1;
    for (GameObject* root : RootObjects())
        if (!root->persistent_) DestroyObjectTree(*root);
    activeScene_ = scenes_.NameOf(index);
    activeSceneIndex_ = index;
    scenes_.BuilderOf(index)(*this);
    ProcessDestroys();  // objects the builder destroyed at once
    // Listeners are told last, when the new scene is built and its early destroys are done.
    sceneLoaded_.Invoke(activeScene_, index);
}

}  // namespace engine
