/*
 * Turns a JSON document into parameters, states and transitions linked by index, or into an error
 * text. Parameters and state names are read before anything that refers to them, so a transition
 * may name a state that comes later in the document. Problems are recorded in one ContentReader
 * shared by all the read methods, and several checks run only while it is still ok, so that one
 * bad value does not cause follow-up messages. FromJson() lets the parser fill a new controller's
 * vectors and returns it only if no problem was recorded.
 */
#include "AnimatorController.h"

#include <algorithm>

#include "internal/ContentReader.h"

namespace engine {

// Linear search with an exact, case-sensitive match. Parsed names are unique, so the first match
// is the only one, and its position is the number stored in TransitionCondition::parameter.
int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Uses the same numbering as StateTransition::destination and defaultState().
int AnimatorController::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// An unknown name gives nullopt rather than a default type, so the caller can report it together
// with its place in the document.
std::optional<ParameterType> ParameterTypeNamed(std::string_view name) {
    if (name == "bool") return ParameterType::Bool;
    if (name == "trigger") return ParameterType::Trigger;
    if (name == "float") return ParameterType::Float;
    if (name == "int") return ParameterType::Int;
    return std::nullopt;
}

std::optional<ConditionMode> ConditionModeNamed(std::string_view name) {
    // Both spellings give the same mode, so later checks cannot tell them apart and either one
    // works for a bool or a trigger.
    if (name == "true" || name == "trigger") return ConditionMode::IsTrue;
    if (name == "false") return ConditionMode::IsFalse;
    if (name == "greater") return ConditionMode::Greater;
    if (name == "less") return ConditionMode::Less;
    if (name == "equals") return ConditionMode::Equals;
    if (name == "notEqual") return ConditionMode::NotEqual;
    return std::nullopt;
}

// Decides which tests a parameter type allows. A trigger can only be tested for being set, and a
// float has no equality modes, so "equals" is rejected for a float but accepted for an int.
bool ModeFitsType(ConditionMode mode, ParameterType type) {
    switch (type) {
        case ParameterType::Bool:
            return mode == ConditionMode::IsTrue || mode == ConditionMode::IsFalse;
        case ParameterType::Trigger:
            return mode == ConditionMode::IsTrue;
        case ParameterType::Float:
            return mode == ConditionMode::Greater || mode == ConditionMode::Less;
        case ParameterType::Int:
            return mode == ConditionMode::Greater || mode == ConditionMode::Less ||
                   mode == ConditionMode::Equals || mode == ConditionMode::NotEqual;
    }
    // Reached only by a value outside the enumerators, since every case above returns.
    return false;
}

class ControllerParser {
public:
    explicit ControllerParser(const ClipResolver& clips) : clips_(clips) {}

    // Order matters: conditions are resolved against the parameters, and transitions against the
    // full list of state names. With states Idle and Run, a transition of Idle to "Run" gets index
    // 1 although the body of Run has not been read yet.
    void Parse(const nlohmann::json& document, std::vector<AnimatorParameter>& parameters,
               std::vector<AnimatorStateDescription>& states,
               std::vector<StateTransition>& anyState, int& defaultState) {
        ReadParameters(document, parameters);
        ReadStateNames(document, states);
        // The lines below rely on a "states" list with one entry per element of `states`; indexing
        // a const JSON object by a missing key is undefined behaviour.
        if (!reader.ok()) return;
        const nlohmann::json& stateList = document["states"];
        // The vector already has its final size, so the reference to states[i] stays valid while
        // the whole list is also passed for name lookups.
        for (size_t i = 0; i < states.size(); ++i)
            ReadState(stateList[i], ContentReader::Path("states", i), parameters, states,
                      states[i]);
        if (const nlohmann::json* list = reader.Array(document, "anyState", "", false)) {
            for (size_t i = 0; i < list->size(); ++i) {
                const std::string where = ContentReader::Path("anyState", i);
                anyState.push_back(ReadTransition((*list)[i], where, parameters, states, true));
            }
        }
        // Without "defaultState" the first state is used, which gives index 0.
        const std::string defaultName =
            reader.String(document, "defaultState", "", states.empty() ? "" : states[0].name);
        defaultState = IndexOfState(states, defaultName);
        if (reader.ok() && defaultState < 0)
            reader.Fail("defaultState", "no state is called \"" + defaultName + "\"");
    }

    // Public so that FromJson() can read the outcome after Parse().
    ContentReader reader;

private:
    // Returns the first match among the names read so far. ReadStateNames() uses this to find
    // duplicates while the list is still growing.
    static int IndexOfState(const std::vector<AnimatorStateDescription>& states,
                            std::string_view name) {
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // Entries keep their document order, because conditions store a parameter's position in this
    // list.
    void ReadParameters(const nlohmann::json& document, std::vector<AnimatorParameter>& out) {
        const nlohmann::json* list = reader.Array(document, "parameters", "", false);
        if (!list) return;
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string where = ContentReader::Path("parameters", i);
            const nlohmann::json& entry = (*list)[i];
            AnimatorParameter parameter;
            parameter.name = reader.String(entry, "name", where, std::nullopt);
            const std::string typeName = reader.String(entry, "type", where, std::nullopt);
            const auto type = ParameterTypeNamed(typeName);
            if (!type) {
                reader.Fail(ContentReader::Path(where, "type"),
                            "expected \"bool\", \"trigger\", \"float\" or \"int\"");
                // Without a type it is unknown which default to read, so the remaining parameters
                // are skipped as well.
                return;
            }
            parameter.type = *type;
            // Fills only the default that matches the type. A trigger has no branch here: it
            // starts unset, and a "default" given for it is not read.
            if (parameter.type == ParameterType::Bool)
                parameter.defaultBool = reader.Boolean(entry, "default", where, false);
            else if (parameter.type == ParameterType::Float)
                parameter.defaultFloat = reader.Number(entry, "default", where, 0.0f);
            else if (parameter.type == ParameterType::Int)
                parameter.defaultInt = reader.Integer(entry, "default", where, 0);
            // Compares with earlier entries only, before this one is added, so a parameter never
            // counts as its own duplicate.
            for (const AnimatorParameter& earlier : out)
                if (earlier.name == parameter.name)
                    reader.Fail(ContentReader::Path(where, "name"),
                                "\"" + parameter.name + "\" is declared twice");
            out.push_back(std::move(parameter));
        }
    }

    // Collects only the names, in document order, leaving the rest of each state to ReadState().
    // An empty list is a problem because a controller must have a state to start in.
    void ReadStateNames(const nlohmann::json& document,
                        std::vector<AnimatorStateDescription>& states) {
        const nlohmann::json* list = reader.Array(document, "states", "", true);
        if (!list) return;
        if (list->empty()) reader.Fail("states", "a controller needs at least one state");
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string where = ContentReader::Path("states", i);
            AnimatorStateDescription state;
            state.name = reader.String((*list)[i], "name", where, std::nullopt);
            // Skipped after an earlier problem, so the result of a failed read is not also
            // reported as a duplicate name.
            if (reader.ok() && IndexOfState(states, state.name) >= 0)
                reader.Fail(ContentReader::Path(where, "name"),
                            "\"" + state.name + "\" is declared twice");
            states.push_back(std::move(state));
        }
    }

    // Completes a state in place; its name was set by ReadStateNames() and is not read again.
    void ReadState(const nlohmann::json& entry, const std::string& where,
                   const std::vector<AnimatorParameter>& parameters,
                   const std::vector<AnimatorStateDescription>& states,
                   AnimatorStateDescription& state) {
        state.speed = reader.Number(entry, "speed", where, 1.0f);
        // Zero is accepted and holds the state at one point in its clip.
        if (state.speed < 0.0f) reader.Fail(ContentReader::Path(where, "speed"), "must be >= 0");
        state.loop = reader.Boolean(entry, "loop", where, false);

        // A string is a path for the resolver, an object is an inline clip, and other kinds are
        // rejected. Without this member the clip stays null, which length() counts as 1 s.
        if (const nlohmann::json* clip = reader.Member(entry, "clip", where, false)) {
            const std::string at = ContentReader::Path(where, "clip");
            if (clip->is_string()) {
                state.clipPath = clip->get<std::string>();
                std::string problem;
                // Calling an empty std::function throws, so a path without a resolver leaves the
                // clip null and is reported below as "cannot be loaded".
                if (clips_) state.clip = clips_(state.clipPath, problem);
                if (!state.clip)
                    reader.Fail(at, "clip \"" + state.clipPath +
                                        "\": " + (problem.empty() ? "cannot be loaded" : problem));
            } else if (clip->is_object()) {
                std::string problem;
                auto inline_clip = AnimationClip::FromJson(*clip, problem);
                if (inline_clip)
                    state.clip = std::make_shared<const AnimationClip>(std::move(*inline_clip));
                else
                    reader.Fail(at, problem);
            } else {
                reader.Fail(at, "expected a content path or a clip object");
            }
        }

        // Document order is kept because it is the priority: the first allowed transition wins.
        if (const nlohmann::json* list = reader.Array(entry, "transitions", where, false)) {
            for (size_t i = 0; i < list->size(); ++i) {
                const std::string at =
                    ContentReader::Path(ContentReader::Path(where, "transitions"), i);
                state.transitions.push_back(
                    ReadTransition((*list)[i], at, parameters, states, false));
            }
        }

        if (const nlohmann::json* list = reader.Array(entry, "behaviours", where, false)) {
            for (size_t i = 0; i < list->size(); ++i) {
                const std::string at =
                    ContentReader::Path(ContentReader::Path(where, "behaviours"), i);
                StateBehaviourDescription behaviour;
                behaviour.type = reader.String((*list)[i], "type", at, std::nullopt);
                if (const nlohmann::json* fields = reader.Member((*list)[i], "fields", at, false)) {
                    // Only the JSON kind is checked here; the field names and values are checked
                    // when the behaviour is created. Without "fields" the value stays a JSON null.
                    if (fields->is_object())
                        behaviour.fields = *fields;
                    else
                        reader.Fail(ContentReader::Path(at, "fields"), "expected an object");
                }
                state.behaviours.push_back(std::move(behaviour));
            }
        }
    }

    // Reads both kinds of transition; `fromAnyState` selects the rules that differ. A transition
    // with a problem is still returned, but FromJson() then discards the whole controller.
    StateTransition ReadTransition(const nlohmann::json& entry, const std::string& where,
                                   const std::vector<AnimatorParameter>& parameters,
                                   const std::vector<AnimatorStateDescription>& states,
                                   bool fromAnyState) {
        StateTransition transition;
        const std::string to = reader.String(entry, "to", where, std::nullopt);
        transition.destination = IndexOfState(states, to);
        if (reader.ok() && transition.destination < 0)
            reader.Fail(ContentReader::Path(where, "to"), "no state is called \"" + to + "\"");

        transition.hasExitTime = reader.Boolean(entry, "hasExitTime", where, false);
        // The default of 1 is the end of the first pass. Values above 1 are allowed and count
        // passes: 2.5 is halfway through the third.
        transition.exitTime = reader.Number(entry, "exitTime", where, 1.0f);
        if (transition.exitTime < 0.0f)
            reader.Fail(ContentReader::Path(where, "exitTime"), "must be >= 0");
        transition.duration = reader.Number(entry, "duration", where, 0.0f);
        if (transition.duration < 0.0f)
            reader.Fail(ContentReader::Path(where, "duration"), "must be >= 0 seconds");
        transition.offset = reader.Number(entry, "offset", where, 0.0f);
        // The offset is a fraction of the destination, not seconds: 0.25 in a clip of 2 s starts
        // at 0.5 s.
        if (transition.offset < 0.0f || transition.offset > 1.0f)
            reader.Fail(ContentReader::Path(where, "offset"), "outside 0..1");
        // A state's own transitions do not read "canTransitionToSelf" and keep false.
        if (fromAnyState) {
            transition.canTransitionToSelf =
                reader.Boolean(entry, "canTransitionToSelf", where, false);
            if (transition.hasExitTime)
                reader.Fail(ContentReader::Path(where, "hasExitTime"),
                            "any-state transitions have no source to take an exit time from");
        }

        if (const nlohmann::json* list = reader.Array(entry, "conditions", where, false)) {
            for (size_t i = 0; i < list->size(); ++i) {
                const std::string at =
                    ContentReader::Path(ContentReader::Path(where, "conditions"), i);
                transition.conditions.push_back(ReadCondition((*list)[i], at, parameters));
            }
        }
        // With neither, nothing would hold the transition back, since an empty list of conditions
        // is always met. An exit time alone is enough, as when a jump returns to idle after one
        // pass.
        if (reader.ok() && !transition.hasExitTime && transition.conditions.empty())
            reader.Fail(where, "a transition needs conditions or an exit time");
        return transition;
    }

    TransitionCondition ReadCondition(const nlohmann::json& entry, const std::string& where,
                                      const std::vector<AnimatorParameter>& parameters) {
        TransitionCondition condition;
        const std::string name = reader.String(entry, "parameter", where, std::nullopt);
        const auto found = std::find_if(parameters.begin(), parameters.end(),
                                        [&](const AnimatorParameter& p) { return p.name == name; });
        // Returns early because the lines below dereference `found`, which must not be the end
        // iterator.
        if (found == parameters.end()) {
            reader.Fail(ContentReader::Path(where, "parameter"),
                        "no parameter is called \"" + name + "\"");
            return condition;
        }
        // The distance from the start is the index, so the third parameter gives 2.
        condition.parameter = static_cast<int>(found - parameters.begin());
        const std::string modeName = reader.String(entry, "mode", where, std::nullopt);
        const auto mode = ConditionModeNamed(modeName);
        // `!mode` must be tested first, as dereferencing an empty optional is undefined behaviour.
        // An unknown mode and one that does not fit the type share a message.
        if (!mode || !ModeFitsType(*mode, found->type)) {
            reader.Fail(ContentReader::Path(where, "mode"),
                        "\"" + modeName + "\" does not apply to parameter \"" + name + "\"");
            return condition;
        }
        condition.mode = *mode;
        // Bool and trigger conditions read no "value" and keep a threshold of 0.
        const bool needsThreshold =
            found->type == ParameterType::Float || found->type == ParameterType::Int;
        if (needsThreshold) {
            if (found->type == ParameterType::Int)
                condition.threshold =
                    static_cast<float>(reader.Integer(entry, "value", where, std::nullopt));
            else
                condition.threshold = reader.Number(entry, "value", where, std::nullopt);
        }
        return condition;
    }

    // Held by reference, so the resolver must outlive the parser. In FromJson() the parser is a
    // local and the resolver belongs to the caller.
    const ClipResolver& clips_;
};

}  // namespace

std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::json& document,
                                                               const ClipResolver& clips,
                                                               std::string& error) {
    AnimatorController controller;
    ControllerParser parser(clips);
    // Fills the private vectors directly, which this static member may access.
    parser.Parse(document, controller.parameters_, controller.states_, controller.anyState_,
                 controller.defaultState_);
    // A partly filled controller is dropped here, so callers get either a complete one or nothing;
    // `error` is written only in this case.
    if (!parser.reader.ok()) {
        error = parser.reader.error();
        return std::nullopt;
    }
    return controller;
}

}  // namespace engine
