/*
 * Turns an element's rectangle into draw list items: one quad for a simple or bar-filled image, up
 * to nine for a sliced one, and a triangle fan for a radial fill. Draw picks the path from the
 * type and the resolved sprite. The sprite is looked up by name on first use and cached, so
 * setting or loading a name needs no library at that moment. Texture coordinates are (left, top,
 * right, bottom) with v growing downward, while local y grows upward, so vertical lookups are
 * flipped throughout.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "UiSystem.h"

namespace engine::ui {

void Image::SetSprite(std::string name) {
    spriteName_ = std::move(name);
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    spriteName_ = sprite ? sprite->name : std::string();
    // Marking the name as resolved keeps sprite() from searching the library and replacing this
    // object. The name has to be read before the pointer is moved away below.
    resolvedName_ = spriteName_;
    sprite_ = std::move(sprite);
}

std::shared_ptr<const Sprite> Image::sprite() const {
    if (resolvedName_ != spriteName_) {
        // Recorded before the lookup, so a name that is not found is not searched again on every
        // draw.
        resolvedName_ = spriteName_;
        sprite_ = nullptr;
        if (!spriteName_.empty() && attached())
            if (UiSystem* ui = engine().Service<UiSystem>())
                sprite_ = ui->sprites().Find(spriteName_);
    }
    return sprite_;
}

void Image::SetNativeSize() {
    const auto current = sprite();
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!current || !rect) return;
    // With both anchors at the same point, sizeDelta alone gives the size.
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = current->size();
}

void Image::VisitFields(FieldVisitor& fields) {
    Graphic::VisitFields(fields);
    fields.Field("sprite", spriteName_);
    fields.Field("fillOrigin", fillOrigin);
    fields.Field("fillAmount", fillAmount);
    fields.Field("fillClockwise", fillClockwise);
    fields.Field("preserveAspect", preserveAspect);
}

void Image::VisitChoices(ChoiceVisitor& choices) {
    choices.Choice("type", type, kTypeNames);
    choices.Choice("fillMethod", fillMethod, kFillMethodNames);
}

std::string Image::OnLayoutBound(UiSystem& ui) {
    if (!spriteName_.empty() && !ui.sprites().Find(spriteName_))
        return "unknown sprite '" + spriteName_ + "'";
    // Checked whatever the image type is: origin 2 is accepted for radial360, but for horizontal
    // it reports a range of 0..1.
    const int origins = fillMethod == FillMethod::Radial360 ? 4 : 2;
    if (fillOrigin < 0 || fillOrigin >= origins)
        return "fillOrigin " + std::to_string(fillOrigin) + " is out of range 0.." +
               std::to_string(origins - 1);
    return {};
}

namespace {
Rect FitKeepingAspect(const Rect& area, glm::vec2 spriteSize) {
    // An empty area or sprite is returned as is, which also avoids dividing by zero.
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || area.width <= 0.0f || area.height <= 0.0f)
        return area;
    // The smaller ratio wins so that both sides fit: a 50 x 50 sprite in a 200 x 100 area gets
    // min(4, 2) = 2, becoming 100 x 100 with 50 free on the left and right.
    const float scale = std::min(area.width / spriteSize.x, area.height / spriteSize.y);
    const glm::vec2 size = spriteSize * scale;
    const glm::vec2 min = area.center() - size * 0.5f;
    return {min.x, min.y, size.x, size.y};
}
}  // namespace

void Image::Draw(DrawContext& context) const {
    const glm::vec4 drawColor = DrawColor(context.groupAlpha);
    if (drawColor.a <= 0.0f) return;
    const auto current = sprite();
    // A sliced image whose sprite is absent or has no border falls through to the plain quad
    // below.
    if (type == Type::Sliced && current && current->border.any())
        return DrawSliced(context, *current, drawColor);
    if (type == Type::Filled) return DrawFilled(context, current.get(), drawColor);
    Rect area = context.frame.rect;
    if (preserveAspect && current) area = FitKeepingAspect(area, current->size());
    Quad2D quad = MakeDrawQuad(context.frame.toScreen, area);
    quad.color = drawColor;
    if (current) {
        quad.image = current->texture;
        quad.uv = current->uv();
    }
    quad.clip = context.clip;
    context.list.Add(std::move(quad));
}

void Image::DrawSliced(DrawContext& context, const Sprite& sprite, glm::vec4 drawColor) const {
    const Rect r = context.frame.rect;
    const Sprite::Border b = sprite.border;
    // Borders shrink together when the rectangle is smaller than both of them.
    const float fitX = (b.left + b.right) > r.width ? r.width / (b.left + b.right) : 1.0f;
    const float fitY = (b.bottom + b.top) > r.height ? r.height / (b.bottom + b.top) : 1.0f;
    // Four cuts make three columns. With borders of 30 and 30 in a width of 40, fitX is 2/3, each
    // border takes 20 and the middle column vanishes.
    const float xs[4] = {r.x, r.x + b.left * fitX, r.x + r.width - b.right * fitX, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.bottom * fitY, r.y + r.height - b.top * fitY, r.y + r.height};
    const glm::vec4 uv = sprite.uv();
    const float tw = sprite.texture ? static_cast<float>(sprite.texture->width) : 1.0f;
    const float th = sprite.texture ? static_cast<float>(sprite.texture->height) : 1.0f;
    // Texture cuts use the unshrunk borders, so a squeezed corner still shows its whole picture.
    const float us[4] = {uv.x, uv.x + b.left / tw, uv.z - b.right / tw, uv.z};
    // Row 0 is the bottom of the rectangle, which is the bottom of the texture region.
    const float vs[4] = {uv.w, uv.w - b.bottom / th, uv.y + b.top / th, uv.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect cell{xs[column], ys[row], xs[column + 1] - xs[column],
                            ys[row + 1] - ys[row]};
            // Borders of zero, or ones that use up the rectangle, leave cells with no area.
            if (cell.width <= 0.0f || cell.height <= 0.0f) continue;
            Quad2D quad = MakeDrawQuad(context.frame.toScreen, cell);
            quad.color = drawColor;
            quad.image = sprite.texture;
            quad.uv = {us[column], vs[row + 1], us[column + 1], vs[row]};
            quad.clip = context.clip;
            context.list.Add(std::move(quad));
        }
    }
}

void Image::DrawFilled(DrawContext& context, const Sprite* sprite, glm::vec4 drawColor) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) return DrawRadial(context, sprite, drawColor);
    Rect r = context.frame.rect;
    glm::vec4 uv =
        sprite ? sprite->uv() : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);  // left, top, right, bottom
    if (fillMethod == FillMethod::Horizontal) {
        // The texture region is cut by the same share as the rectangle, so the picture is
        // uncovered rather than squeezed.
        const float kept = (uv.z - uv.x) * amount;
        if (fillOrigin == 0) {
            uv.z = uv.x + kept;
        } else {
            // Must run while the width is still the full one: at amount 0.25 and width 200, x
            // moves by 150 and the last 50 units are kept.
            r.x += r.width * (1.0f - amount);
            uv.x = uv.z - kept;
        }
        r.width *= amount;
    } else {
        const float kept = (uv.w - uv.y) * amount;
        if (fillOrigin == 0) {
            // The bottom of the picture is at uv.w, so filling from the bottom raises the top
            // edge: for v 0..1 and amount 0.25, uv.y becomes 0.75.
            uv.y = uv.w - kept;
        } else {
            r.y += r.height * (1.0f - amount);
            uv.w = uv.y + kept;
        }
        r.height *= amount;
    }
    Quad2D quad = MakeDrawQuad(context.frame.toScreen, r);
    quad.color = drawColor;
    if (sprite) quad.image = sprite->texture;
    quad.uv = uv;
    quad.clip = context.clip;
    context.list.Add(std::move(quad));
}

void Image::DrawRadial(DrawContext& context, const Sprite* sprite, glm::vec4 drawColor) const {
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    const Rect r = context.frame.rect;
    const glm::vec2 center = r.center();
    const glm::vec2 half = r.size() * 0.5f;
    // Also protects vertexAt, which divides by the rectangle's size.
    if (half.x <= 0.0f || half.y <= 0.0f) return;
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    static constexpr float kStartAngles[4] = {-0.25f, 0.0f, 0.25f,
                                              0.5f};  // bottom, right, top, left (turns)
    const float start = kStartAngles[std::clamp(fillOrigin, 0, 3)] * kTau;
    // Angles grow counter-clockwise in +Y-up space, hence the minus sign for clockwise.
    const float turn = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * kTau;

    // Angles (as distance along the sweep) where the outline has a vertex.
    std::vector<float> stops = {0.0f};
    // Corners inside the sweep need their own vertex, or a triangle would cut straight across
    // them. On a square filled clockwise from the bottom by 0.25, the bottom-left corner is 45
    // degrees along and the sweep is 90, giving stops 0, 45, 90 and two triangles.
    for (const glm::vec2 corner : {glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y),
                                   glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y)}) {
        float along = (std::atan2(corner.y, corner.x) - start) * turn;
        along = std::fmod(along, kTau);
        // fmod keeps the sign, so negative distances are brought into one positive turn: -135
        // degrees becomes 225.
        if (along < 0.0f) along += kTau;
        if (along > 0.0f && along < sweep) stops.push_back(along);
    }
    stops.push_back(sweep);
    // The corners are listed counter-clockwise from the top right, which is seldom their order
    // along the sweep.
    std::sort(stops.begin(), stops.end());

    const glm::vec4 uv = sprite ? sprite->uv() : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    auto vertexAt = [&](glm::vec2 local) {
        const glm::vec2 f = (local - r.min()) / r.size();
        return Triangles2D::Vertex{TransformPoint2D(context.frame.toScreen, local),
                                   {uv.x + (uv.z - uv.x) * f.x, uv.w + (uv.y - uv.w) * f.y}};
    };
    auto outlinePoint = [&](float along) {
        const float angle = start + turn * along;
        const glm::vec2 dir(std::cos(angle), std::sin(angle));
        // Distance along the ray to the vertical sides, and next to the horizontal ones; the
        // nearer is where the ray leaves the rectangle. For half sizes 100 and 50 at 45 degrees
        // these are about 141 and 71, giving the point (50, 50) from the center. A ray parallel to
        // a side gets a huge distance instead of a division by zero.
        const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
        const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
        return center + dir * std::min(tx, ty);
    };

    Triangles2D triangles;
    triangles.color = drawColor;
    if (sprite) triangles.image = sprite->texture;
    triangles.clip = context.clip;
    const Triangles2D::Vertex middle = vertexAt(center);
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        if (stops[i + 1] - stops[i] <= 0.0f) continue;
        triangles.vertices.push_back(middle);
        triangles.vertices.push_back(vertexAt(outlinePoint(stops[i])));
        triangles.vertices.push_back(vertexAt(outlinePoint(stops[i + 1])));
    }
    if (!triangles.vertices.empty()) context.list.Add(std::move(triangles));
}

}  // namespace engine::ui
