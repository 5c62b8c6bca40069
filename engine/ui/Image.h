#pragma once
// Image: a sprite (or plain colour) filling the element's rectangle.
//
//   simple  - stretched over the rectangle (preserveAspect fits it inside)
//   sliced  - nine patches: the sprite's borders keep their size (rounded panels)
//   filled  - only fillAmount 0..1 of it: horizontal (origin 0 left, 1 right),
//             vertical (0 bottom, 1 top) or radial360 (origin 0 bottom, 1 right,
//             2 top, 3 left; clockwise or not) for bars and wheels
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "Graphic.h"
#include "Sprite.h"

namespace engine::ui {

class Image final : public Graphic {
    ENGINE_COMPONENT(Image)

    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    static constexpr std::array<std::string_view, 3> kTypeNames{"simple", "sliced", "filled"};
    static constexpr std::array<std::string_view, 3> kFillMethodNames{"horizontal", "vertical",
                                                                      "radial360"};

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;         // see the file comment
    float fillAmount = 1.0f;    // 0..1
    bool fillClockwise = true;  // radial360
    bool preserveAspect = false;

    /// The sprite's name in the sprite library ("@rounded", "Images/Title.png"); "" = plain colour.
    const std::string& spriteName() const { return spriteName_; }
    void SetSprite(std::string name);
    /// A sprite made at run time (a picture the host sent).
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    /// The sprite drawn, or nullptr for a plain colour (or a name the library does not know).
    std::shared_ptr<const Sprite> sprite() const;

    /// Sizes the rectangle to the sprite's pixels (one pixel per reference unit).
    void SetNativeSize();

    void Draw(DrawContext& context) const override;
    void VisitFields(FieldVisitor& fields) override;
    void VisitChoices(ChoiceVisitor& choices) override;
    std::string OnLayoutBound(UiSystem& ui) override;

private:
    void DrawSliced(DrawContext& context, const Sprite& sprite, glm::vec4 color) const;
    void DrawFilled(DrawContext& context, const Sprite* sprite, glm::vec4 color) const;
    void DrawRadial(DrawContext& context, const Sprite* sprite, glm::vec4 color) const;

    std::string spriteName_;
    mutable std::shared_ptr<const Sprite> sprite_;  // resolved for resolvedName_
    mutable std::string resolvedName_;
};

}  // namespace engine::ui
