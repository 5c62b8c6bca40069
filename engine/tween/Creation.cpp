// The creation functions of Tween.h: value tweens through getters and setters,
// and the transform tweens built on them.
#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/internal/TweenState.h"

namespace engine::tween {

using detail::TweenState;

namespace {
// The engine of the target when it has one, else the current engine.
TweenManager* ManagerFor(Object* target) {
    // A null target fails both casts, and a component that is not attached fails the second test,
    // so either ends up with the current engine.
    const Engine* engine = nullptr;
    if (auto* object = dynamic_cast<GameObject*>(target))
        engine = &object->engine();
    else if (auto* component = dynamic_cast<Component*>(target); component && component->attached())
        engine = &component->engine();
    else if (Engine::HasCurrent())
        engine = &Engine::Current();
    TweenManager* manager = engine ? TweenManager::Of(*engine) : nullptr;
    if (!manager) Log::Error("tween: no TweenManager in this engine (call engine::tween::Install)");
    return manager;
}

// The handle returned to the caller is only weak, so Add is what keeps the state alive; without it
// the state would be gone as soon as the creation function returned. The caller fills in the
// remaining fields after it has been added.
std::shared_ptr<TweenState> NewState(Object* target) {
    TweenManager* manager = ManagerFor(target);
    if (!manager) return nullptr;
    auto state = std::make_shared<TweenState>();
    // hasTarget is stored beside the weak pointer because an expired pointer and one that never
    // had an object both lock to null, and the two cases must be told apart.
    if (target) {
        state->hasTarget = true;
        state->target = target->weak_from_this();
    }
    manager->Add(state);
    return state;
}

// `capture` records the start value and may be null when nothing has to be read; `apply` receives
// the eased fraction, which overshooting curves take outside 0..1. A negative duration becomes 0.
Tween Make(Object* target, float duration, std::function<void()> capture,
           std::function<void(float)> apply) {
    auto state = NewState(target);
    if (!state) return {};
    state->duration = std::max(0.0f, duration);
    state->capture = std::move(capture);
    state->apply = std::move(apply);
    return Tween(state);
}

// Exact at both ends: start at 0, end at 1.
template <class T>
T Mix(const T& start, const T& end, float eased) {
    // Mixing 2 and 10 at 0.25 gives 1.5 + 2.5 = 4; an overshooting 1.1 gives -0.2 + 11 = 10.8. The
    // form start + (end - start) * eased could miss the end value through rounding.
    return start * (1.0f - eased) + end * eased;
}

template <class T>
Tween MakeTo(Object* target, std::function<T()> getter, std::function<void(T)> setter, T end,
             float duration) {
    // Checked before Make, so a refused tween never reaches the manager.
    if (!getter || !setter) {
        Log::Error("tween: To needs a getter and a setter");
        return {};
    }
    // On the heap because the two lambdas live in separate std::function objects: the first writes
    // the start value that the second reads.
    auto start = std::make_shared<T>();
    return Make(
        target, duration, [getter = std::move(getter), start] { *start = getter(); },
        [setter = std::move(setter), start, end](float eased) { setter(Mix(*start, end, eased)); });
}

// Has to be called before target->transform(), which would dereference the null pointer.
bool Missing(const GameObject* target, const char* what) {
    if (target) return false;
    Log::Error(std::string("tween: ") + what + " without a target object");
    return true;
}

// The signed turn from `from` to `to` degrees by the short way: -180..180.
float ShortestTurn(float from, float to) {
    // fmod keeps the sign of its first argument, so the result lies between -360 and 360 and one
    // correction is enough. From 350 to 10 gives -340, then 20; from 10 to 350 gives 340, then
    // -20. An exact half turn keeps its sign.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    return turn;
}

// Moves each Euler angle on its own instead of blending quaternions. The lambdas hold a reference
// to the transform, so they may run only while the GameObject lives; passing it as the tween's
// target ties the two together.
Tween RotateTo(GameObject* target, const glm::vec3& end, float duration, bool local) {
    struct Path {
        glm::vec3 start{0.0f}, turn{0.0f};
    };
    auto path = std::make_shared<Path>();
    Transform& transform = target->transform();
    return Make(
        target, duration,
        [&transform, path, end, local] {
            path->start = local ? transform.localEulerAngles() : transform.eulerAngles();
            for (int i = 0; i < 3; ++i) path->turn[i] = ShortestTurn(path->start[i], end[i]);
        },
        [&transform, path, end, local](float eased) {
            // The last step sets the requested angles themselves: from 350 to 10 the sum would
            // give 370, the same orientation but not the value asked for.
            const glm::vec3 angles = eased == 1.0f ? end : path->start + path->turn * eased;
            if (local)
                transform.SetLocalEulerAngles(angles);
            else
                transform.SetEulerAngles(angles);
        });
}
}  // namespace

Tween To(Object* target, std::function<float()> getter, std::function<void(float)> setter,
         float end, float duration) {
    return MakeTo(target, std::move(getter), std::move(setter), end, duration);
}

Tween To(Object* target, std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
         glm::vec2 end, float duration) {
    return MakeTo(target, std::move(getter), std::move(setter), end, duration);
}

Tween To(Object* target, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
         glm::vec3 end, float duration) {
    return MakeTo(target, std::move(getter), std::move(setter), end, duration);
}

Tween To(Object* target, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
         glm::vec4 end, float duration) {
    return MakeTo(target, std::move(getter), std::move(setter), end, duration);
}

// With no target the tween joins the current engine's manager, and no object's destruction ends
// it.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration) {
    return MakeTo(nullptr, std::move(getter), std::move(setter), end, duration);
}

Tween Value(float from, float to, float duration, std::function<void(float)> onValue,
            Object* target) {
    if (!onValue) {
        Log::Error("tween: Value needs a function to receive the value");
        return {};
    }
    // No capture function is needed, since the start is the given `from` and not a value read when
    // the tween begins.
    return Make(target, duration, nullptr, [from, to, onValue = std::move(onValue)](float eased) {
        onValue(Mix(from, to, eased));
    });
}

Tween Move(GameObject* target, const glm::vec3& end, float duration) {
    if (Missing(target, "Move")) return {};
    Transform& t = target->transform();
    // The value type is spelled out because it cannot be deduced from lambdas, unlike the
    // std::function arguments of To.
    return MakeTo<glm::vec3>(
        target, [&t] { return t.position(); }, [&t](glm::vec3 p) { t.SetPosition(p); }, end,
        duration);
}

Tween LocalMove(GameObject* target, const glm::vec3& end, float duration) {
    if (Missing(target, "LocalMove")) return {};
    Transform& t = target->transform();
    // Each step writes the whole vector, so changes other code makes to the local position in the
    // meantime are overwritten.
    return MakeTo<glm::vec3>(
        target, [&t] { return t.localPosition; }, [&t](glm::vec3 p) { t.localPosition = p; }, end,
        duration);
}

Tween LocalMoveY(GameObject* target, float endY, float duration) {
    if (Missing(target, "LocalMoveY")) return {};
    Transform& t = target->transform();
    // Touching y alone lets another tween drive x or z at the same time without either undoing the
    // other.
    return MakeTo<float>(
        target, [&t] { return t.localPosition.y; }, [&t](float y) { t.localPosition.y = y; }, endY,
        duration);
}

Tween Scale(GameObject* target, float end, float duration) {
    return Scale(target, glm::vec3(end), duration);
}

Tween Scale(GameObject* target, const glm::vec3& end, float duration) {
    if (Missing(target, "Scale")) return {};
    Transform& t = target->transform();
    return MakeTo<glm::vec3>(
        target, [&t] { return t.localScale; }, [&t](glm::vec3 s) { t.localScale = s; }, end,
        duration);
}

Tween Rotate(GameObject* target, const glm::vec3& endDegrees, float duration) {
    if (Missing(target, "Rotate")) return {};
    return RotateTo(target, endDegrees, duration, false);
}

Tween LocalRotate(GameObject* target, const glm::vec3& endDegrees, float duration) {
    if (Missing(target, "LocalRotate")) return {};
    return RotateTo(target, endDegrees, duration, true);
}

Tween RotateBy(GameObject* target, const glm::vec3& axis, float degrees, float duration,
               Space space) {
    if (Missing(target, "RotateBy")) return {};
    // Normalizing a zero-length axis would divide by zero and put NaN into the rotation.
    if (glm::length(axis) < 1e-6f) {
        Log::Error("tween: RotateBy needs a non-zero axis");
        return {};
    }
    const glm::vec3 unitAxis = glm::normalize(axis);
    auto turned = std::make_shared<float>(0.0f);  // degrees applied so far
    Transform& t = target->transform();
    // Adds small turns to whatever the rotation is at that moment, so turns made by other code
    // meanwhile are kept. The angle is never wrapped, which is what allows several full turns.
    return Make(
        target, duration, [turned] { *turned = 0.0f; },
        [&t, turned, unitAxis, degrees, space](float eased) {
            // Only the difference to the last step is applied. With 720 degrees, going from 0.25
            // to 0.3 moves the angle from 180 to 216, a step of 36; a falling fraction gives a
            // negative step and turns back.
            const float angle = degrees * eased;
            const glm::quat step = glm::angleAxis(glm::radians(angle - *turned), unitAxis);
            *turned = angle;
            // Multiplying on the left turns about a world axis, on the right about the object's
            // own. Normalizing each time stops rounding errors from building up over many steps.
            if (space == Space::World)
                t.SetRotation(glm::normalize(step * t.rotation()));
            else
                t.localRotation = glm::normalize(t.localRotation * step);
        });
}

Sequence NewSequence(Object* target) {
    auto state = NewState(target);
    if (!state) return {};
    state->isSequence = true;
    state->ease = Ease::Linear;
    // An explicit target stops Sequence::Add from adopting the target of a nested tween.
    state->targetExplicit = target != nullptr;
    return Sequence(state);
}

}  // namespace engine::tween
