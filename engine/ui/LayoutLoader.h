#pragma once
// LayoutLoader: builds templates from layout files (JSON, see FORMAT.md next
// to this header). Resource "UI/MainPanel" is content file "ui/MainPanel.json";
// "UI/Btn/FDBtn" is "ui/Btn/FDBtn.json". ui::Install registers a template
// provider that uses it, so engine.resources().LoadTemplate("UI/MainPanel")
// builds the panel's template on first use.
//
// Every binding is checked: an unknown component class, an unknown field, a
// value of the wrong kind, a reference to an element that does not exist or
// lacks the component the field needs, an unknown sprite or choice name. The
// first problem fails the whole layout: the provider logs an error naming the
// file, the element and the field, and gives no template.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine::ui {

class UiSystem;

struct LayoutResult {
    GameObject* root = nullptr;  // a template (outside the world), or nullptr
    std::string error;           // "" on success; names the file, element and field

    bool ok() const { return root != nullptr; }
};

class LayoutLoader {
public:
    explicit LayoutLoader(UiSystem& ui) : ui_(ui) {}

    /// Builds a template from layout text; `fileName` names it in errors.
    /// Texts with both variants take the UiSystem's current language.
    LayoutResult Build(std::string_view fileName, std::string_view json) const;
    /// Reads "ui/<name>.json" through the engine's content and builds it.
    LayoutResult BuildResource(std::string_view resourcePath) const;
    /// "UI/MainPanel" -> "ui/MainPanel.json"; "" for paths outside "UI/".
    static std::string FileForResource(std::string_view resourcePath);

private:
    UiSystem& ui_;
};

}  // namespace engine::ui
