#pragma once
// StateMachineBehaviour: a hook attached to an animator state in the
// controller's content ("behaviours": [{"type": ..., "fields": {...}}]). Each
// Animator gets its own instances, made by type name through AnimationSystem;
// the fields are bound from the content through VisitFields.
#include <string>

#include "engine/core/Fields.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    /// The animator entered the state this hook is attached to (at the start of
    /// a transition into it, on Play, and for the default state on the first update).
    virtual void OnStateEnter(Animator& animator, const std::string& stateName) = 0;
    /// Plain fields (bool, int, float, string, vectors) settable from the content.
    virtual void VisitFields(FieldVisitor&) {}
};

}  // namespace engine
