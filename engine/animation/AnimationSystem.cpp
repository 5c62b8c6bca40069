/*
 * Advances the joined animators and connects animation to the engine. InstallAnimation provides
 * the system, registers the content loaders and schedules Step in the animation phase. Each loader
 * reads and parses a file, hands the document to its type's FromJson, and logs the problem and
 * returns null on failure. Loading a controller also loads its clips through the same Resources.
 */
#include "AnimationSystem.h"

#include <algorithm>

#include "AnimationCurve.h"
#include "Animator.h"
#include "internal/BehaviourFields.h"
#include "engine/core/Engine.h"

namespace engine {

// Looks up the factory by type name, then fills the new object's fields from the description. If a
// field cannot be bound, the object is destroyed on return, so callers get a fully bound behaviour
// or null with `error` set.
std::unique_ptr<StateMachineBehaviour> AnimationSystem::CreateBehaviour(
    const StateBehaviourDescription& description, std::string& error) const {
    const auto factory = factories_.find(description.type);
    if (factory == factories_.end()) {
        error = "no state behaviour type \"" + description.type + "\" is registered";
        return nullptr;
    }
    std::unique_ptr<StateMachineBehaviour> behaviour = factory->second();
    const std::string problem = BindBehaviourFields(*behaviour, description.fields);
    if (!problem.empty()) {
        error = description.type + " " + problem;
        return nullptr;
    }
    return behaviour;
}

void AnimationSystem::Add(Animator& animator) {
    // Joining twice has no effect; a second entry would advance the animator twice per step.
    for (const Ref<Animator>& joined : animators_)
        if (joined == &animator) return;
    animators_.push_back(Ref<Animator>(&animator));
}

void AnimationSystem::Remove(const Animator& animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& joined) {
        // Also drops references that have become null, so they do not pile up.
        return joined == nullptr || joined.get() == &animator;
    });
}

void AnimationSystem::Step(float deltaSeconds) {
    // Loops over a copy, because an Add or Remove during Advance would invalidate iterators into
    // animators_. An animator added meanwhile is first advanced by the next Step.
    const std::vector<Ref<Animator>> joined = animators_;
    for (const Ref<Animator>& animator : joined)
        if (Animator* live = animator.get(); live && live->IsActiveAndEnabled())
            live->Advance(deltaSeconds);
}

namespace {

// Parses the content file at `path` as JSON, or logs why it cannot.
std::optional<nlohmann::json> ReadJson(Resources& resources, const std::string& path,
                                       std::string_view kind) {
    const std::optional<std::string> text = resources.ReadContentFile(path);
    if (!text) return std::nullopt;  // Resources reports the missing file
    // The false turns exceptions off: malformed text yields a discarded value, tested next.
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        Log::Error(std::string(kind) + " \"" + path + "\": not valid JSON");
        return std::nullopt;
    }
    return document;
}

void RegisterLoaders(Resources& resources) {
    resources.RegisterLoader<AnimationClip>([](Resources& r, const std::string& path) {
        std::shared_ptr<AnimationClip> clip;
        if (auto document = ReadJson(r, path, "animation clip")) {
            std::string error;
            if (auto parsed = AnimationClip::FromJson(*document, error))
                clip = std::make_shared<AnimationClip>(std::move(*parsed));
            else
                Log::Error("animation clip \"" + path + "\": " + error);
        }
        return clip;
    });
    resources.RegisterLoader<AnimationCurve>([](Resources& r, const std::string& path) {
        std::shared_ptr<AnimationCurve> curve;
        if (auto document = ReadJson(r, path, "animation curve")) {
            std::string error;
            if (auto parsed = AnimationCurve::FromJson(*document, error))
                curve = std::make_shared<AnimationCurve>(std::move(*parsed));
            else
                Log::Error("animation curve \"" + path + "\": " + error);
        }
        return curve;
    });
    resources.RegisterLoader<AnimatorController>([](Resources& r, const std::string& path) {
        std::shared_ptr<AnimatorController> controller;
        if (auto document = ReadJson(r, path, "animator controller")) {
            const ClipResolver clips = [&r](const std::string& clipPath, std::string& error) {
                std::shared_ptr<const AnimationClip> clip = r.Load<AnimationClip>(clipPath);
                // The clip loader logs the actual cause, so the controller's message only points
                // there.
                if (!clip) error = "cannot be loaded (see the log)";
                return clip;
            };
            std::string error;
            if (auto parsed = AnimatorController::FromJson(*document, clips, error))
                controller = std::make_shared<AnimatorController>(std::move(*parsed));
            else
                Log::Error("animator controller \"" + path + "\": " + error);
        }
        return controller;
    });
}

}  // namespace

AnimationSystem& InstallAnimation(Engine& engine) {
    auto system = std::make_shared<AnimationSystem>();
    engine.Provide<AnimationSystem>(system);
    RegisterLoaders(engine.resources());
    // The callback shares ownership of the system, which keeps it alive as long as the callback
    // exists. The engine is held by reference, and its delta time is read anew on each call.
    engine.AddSystem(FramePhase::Animation,
                     [&engine, system] { system->Step(engine.time().deltaTime); });
    return *system;
}

}  // namespace engine
