#pragma once
// UITextTypeWriter: the intro box of a level. 0.5 s after the level starts it
// types the intro text into `txt`, one character every 0.1 s of game time (so
// the typing stops while the game is paused), and shows `OkButton` once the
// last character has been typed and its wait has passed. OkClick (the OK
// button) closes the box (`Obj` off).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class UITextTypeWriter final : public engine::Component {
    ENGINE_COMPONENT(UITextTypeWriter)

public:
    static constexpr const char* kStory =
        "Welcome Lantern hero, Criminal control the city. You must fight with criminal.";

    engine::Ref<engine::ui::Text> txt;         // the text being typed
    engine::Ref<engine::GameObject> Obj;       // the intro box
    engine::Ref<engine::GameObject> OkButton;  // shown after the last character

    /// Closes the intro box; the OK button's action.
    void OkClick();

    /// Characters typed so far.
    int typed() const { return number; }

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void Begin();
    engine::Routine Type();

    std::string story;
    int number = 0;
};
