#pragma once
// UiDrawList: what the UI wants drawn this frame, filled in FramePhase::Render
// (UiSystem::BuildDrawList) and handed to the renderer's 2D layer.
//
// Everything is in SCREEN PIXELS (framebuffer, origin top-left, +Y down) once
// the item's transform is applied. Quads and texts carry a rectangle in a
// +Y-down local frame plus the local -> screen transform, so rotated and
// scaled elements (button pulses, wobbles) stay exact; the rectangle's (x, y)
// is its top-left corner and the texture's top row lands on its top edge.
// Items are in drawing order: canvases by sort order, then each canvas
// parents before children and siblings in order. Colours are RGBA 0..1, not
// premultiplied, with opacity groups and button tints already applied.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Geometry.h"
#include "Sprite.h"
#include "engine/draw2d/Alignment.h"

namespace engine::ui {

struct DrawQuad {
    Rect rect;                                  // local, +Y down, (x, y) = top-left
    Affine2D transform{1.0f};                   // local -> screen pixels
    glm::vec4 color{1.0f};                      // multiplies the texture
    std::shared_ptr<const PixelImage> texture;  // null: plain colour
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};       // texture corners: left, top, right, bottom
    std::optional<Rect> clip;                   // screen pixels; nothing outside is drawn
};

/// Triangles for shapes a quad cannot make (radial fills).
struct DrawTriangles {
    struct Vertex {
        glm::vec2 position{0.0f};  // screen pixels
        glm::vec2 uv{0.0f};
    };
    std::vector<Vertex> vertices;  // every three make a triangle
    glm::vec4 color{1.0f};
    std::shared_ptr<const PixelImage> texture;
    std::optional<Rect> clip;
};

using HorizontalAlignment = engine::HorizontalAlign;
using VerticalAlignment = engine::VerticalAlign;

struct DrawText {
    std::string text;          // UTF-8; '\n' breaks the line
    Rect box;                  // local, +Y down; wrapping and alignment use it
    Affine2D transform{1.0f};  // local -> screen pixels
    float size = 36.0f;        // em height, local units
    glm::vec4 color{1.0f};
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wrap = true;
    float lineSpacing = 1.0f;  // multiplies the font's line height
    float outline = 0.0f;      // local units around each glyph, 0 = none
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 shadowOffset{0.0f};  // local units, +Y down; (0, 0) = no shadow
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    std::optional<Rect> clip;
};

/// A 3D view (ModelView): the renderer draws the view camera named `view` here.
struct DrawModelView {
    Rect rect;  // screen pixels, axis-aligned
    std::string view;
    std::optional<Rect> clip;
};

class UiDrawList {
public:
    using Item = std::variant<DrawQuad, DrawTriangles, DrawText, DrawModelView>;

    void Add(DrawQuad quad) { items_.emplace_back(std::move(quad)); }
    void Add(DrawTriangles triangles) { items_.emplace_back(std::move(triangles)); }
    void Add(DrawText text) { items_.emplace_back(std::move(text)); }
    void Add(DrawModelView view) { items_.emplace_back(std::move(view)); }
    void Clear() { items_.clear(); }

    const std::vector<Item>& items() const { return items_; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

private:
    std::vector<Item> items_;
};

}  // namespace engine::ui
