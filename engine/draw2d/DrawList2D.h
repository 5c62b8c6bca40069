#pragma once
// DrawList2D: 2D items drawn over the world in the order they were added. The
// UI toolkit fills one each frame and the renderer draws it as it is; effects
// (the minimap, debug lines) fill their own.
//
// Quads and texts carry a rectangle in a +Y-down local frame, (x, y) its
// top-left corner, plus the local -> screen transform, so rotated and scaled
// items (button pulses, wobbles, map icons) stay exact; a texture's top row
// lands on the rectangle's top edge. Screen space is framebuffer pixels, origin
// top-left, +Y down. Colours are RGBA 0..1, not premultiplied. A clip, in screen
// pixels, keeps everything outside it from being drawn.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/draw2d/Alignment.h"
#include "engine/draw2d/PixelImage.h"
#include "engine/draw2d/Rect.h"
#include "engine/draw2d/Transform2D.h"

namespace engine {

struct Quad2D {
    Rect rect;                                // local, +Y down, (x, y) = top-left
    Transform2D transform{1.0f};              // local -> screen pixels
    glm::vec4 color{1.0f};                    // multiplies the image
    std::shared_ptr<const PixelImage> image;  // null: plain colour
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};     // image corners: left, top, right, bottom (0..1)
    std::optional<Rect> clip;                 // screen pixels
};

/// Triangles for shapes a quad cannot make (radial fills), already in screen pixels.
struct Triangles2D {
    struct Vertex {
        glm::vec2 position{0.0f};  // screen pixels
        glm::vec2 uv{0.0f};
    };
    std::vector<Vertex> vertices;  // every three make a triangle
    glm::vec4 color{1.0f};
    std::shared_ptr<const PixelImage> image;  // null: plain colour
    std::optional<Rect> clip;
};

struct TextStyle {
    float size = 36.0f;  // em height in local units
    glm::vec4 color{1.0f};
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;          // break lines that would leave the box
    float lineSpacing = 1.0f;  // multiplies the font's line height
};

/// Text in the renderer's font.
struct Text2D {
    std::string text;  // UTF-8; '\n' breaks the line
    Rect box;          // local, +Y down; alignment and wrapping use it
    TextStyle style;
    Transform2D transform{1.0f};  // local -> screen pixels
    std::optional<Rect> clip;
    float outline = 0.0f;  // local units around each glyph, 0 = none
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 shadowOffset{0.0f};  // local units, +Y down; (0, 0) = no shadow
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
};

/// A 3D view inside the 2D order: the view camera named `view` draws its stage
/// into `rect` (depth cleared there), over the items before it and under the items
/// after it. Nothing is drawn when no enabled view camera has that name.
struct ModelView2D {
    Rect rect;  // screen pixels, axis-aligned; the camera's viewport and aspect
    std::string view;
    std::optional<Rect> clip;
};

class DrawList2D {
public:
    using Item = std::variant<Quad2D, Triangles2D, Text2D, ModelView2D>;

    void Add(Quad2D quad) { items_.emplace_back(std::move(quad)); }
    void Add(Triangles2D triangles) { items_.emplace_back(std::move(triangles)); }
    void Add(Text2D text) { items_.emplace_back(std::move(text)); }
    void Add(ModelView2D view) { items_.emplace_back(std::move(view)); }
    /// Empties the list and keeps its storage for the next frame.
    void Clear() { items_.clear(); }

    const std::vector<Item>& items() const { return items_; }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

private:
    std::vector<Item> items_;
};

}  // namespace engine
