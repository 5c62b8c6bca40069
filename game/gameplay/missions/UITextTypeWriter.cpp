/*
 * Types a story into a text element character by character, then shows the button that closes the
 * box. Start() delays Begin(), which loads the story and starts the Type() coroutine; OkClick()
 * hides `Obj`.
 */
#include "game/gameplay/missions/UITextTypeWriter.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/framework/BKMusic.h"

namespace {

/// The UTF-8 characters of `text`, each as its bytes.
std::vector<std::string> Characters(const std::string& text) {
    // Bytes of the form 10xxxxxx continue the previous character, so E6 B8 B8 becomes one entry.
    // Adding single bytes to the text would show broken characters in between.
    std::vector<std::string> characters;
    for (unsigned char byte : text) {
        const bool continuation = (byte & 0xC0) == 0x80;
        if (continuation && !characters.empty())
            characters.back() += static_cast<char>(byte);
        else
            characters.emplace_back(1, static_cast<char>(byte));
    }
    return characters;
}

}  // namespace

void UITextTypeWriter::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("txt", txt);
    visitor.Field("Obj", Obj);
    visitor.Field("OkButton", OkButton);
}

void UITextTypeWriter::Awake() {
    if (!OkButton) return;
    if (auto* button = OkButton->GetComponent<engine::ui::Button>()) {
        // The handler holds a Ref instead of `this`, so a click after the writer is gone does
        // nothing.
        engine::Ref<UITextTypeWriter> self(this);
        button->onClick.Add([self] {
            if (UITextTypeWriter* writer = self.get()) writer->OkClick();
        });
    }
}

void UITextTypeWriter::Start() {
    Invoke([this] { Begin(); }, 0.5f);
}

void UITextTypeWriter::Begin() {
    if (!txt) return;
    txt->text = kStory;
    story = txt->text;
    txt->text.clear();
    StartCoroutine(Type());
}

engine::Routine UITextTypeWriter::Type() {
    const std::vector<std::string> characters = Characters(story);
    for (const std::string& character : characters) {
        if (txt) txt->text += character;
        co_await engine::WaitForSeconds{0.1f};
        // Counted after the wait, so the button appears 0.1 s after the last character; 50
        // characters take about 5 s.
        ++number;
        if (number == static_cast<int>(characters.size()) && OkButton) OkButton->SetActive(true);
    }
}

void UITextTypeWriter::OkClick() {
    if (Obj) Obj->SetActive(false);
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/Button");
}
