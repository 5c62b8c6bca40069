#pragma once
// Layer2D: what the UI draws over the world each frame, in screen pixels of
// the framebuffer (origin top-left, +Y down). Items are drawn in submission
// order after the world, so the toolkit submits canvases and their children in
// sibling order. Each item may carry a clip rectangle (scroll areas); the
// toolkit intersects nested clips before submitting.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/draw2d/Alignment.h"
#include "engine/draw2d/Transform2D.h"
#include "engine/render/Texture.h"

namespace engine {

class Font;

/// Rectangle in pixels; (x, y) is its top-left corner.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
    }
    /// The overlap of two rectangles (zero size when they do not meet).
    ScreenRect Intersect(const ScreenRect& other) const;
};

/// Translation to `position`, then rotation (radians, clockwise on screen since +Y is
/// down) and scale, both about `pivot` given in local coordinates.
Transform2D MakeTransform2D(glm::vec2 position, float rotation = 0.0f,
                            glm::vec2 scale = glm::vec2(1.0f), glm::vec2 pivot = glm::vec2(0.0f));

struct Quad2D {
    ScreenRect rect;              // local coordinates (pixels with an identity transform)
    Transform2D transform{1.0f};  // local -> screen pixels (rotation, scale, parents)
    glm::vec4 color{1.0f};        // multiplies the texture, RGBA 0..1
    std::shared_ptr<const Texture> texture;  // null: plain colour
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};    // texture corners: left, top, right, bottom (0..1)
    std::optional<ScreenRect> clip;          // screen pixels; nothing outside is drawn
};

/// Triangles for shapes a quad cannot make (radial fills), already in screen pixels.
struct Triangles2D {
    struct Vertex {
        glm::vec2 position{0.0f};  // screen pixels
        glm::vec2 uv{0.0f};
    };
    std::vector<Vertex> vertices;  // every three make a triangle
    glm::vec4 color{1.0f};
    std::shared_ptr<const Texture> texture;  // null: plain colour
    std::optional<ScreenRect> clip;
};

struct TextStyle {
    float size = 36.0f;  // em height in local units (pixels with an identity transform)
    glm::vec4 color{1.0f};
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;          // break lines that would leave the box
    float lineSpacing = 1.0f;  // multiplies the font's line height
};

struct Text2D {
    std::string text;  // UTF-8; '\n' breaks the line
    ScreenRect box;    // local coordinates; alignment and wrapping use it
    TextStyle style;
    Transform2D transform{1.0f};
    std::optional<ScreenRect> clip;
    std::shared_ptr<const Font> font;  // null: the renderer's font
    float outline = 0.0f;              // pixels of outline around each glyph, 0 = none
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec2 shadowOffset{0.0f};  // drop shadow offset in local units, (0, 0) = none
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
};

/// A 3D view inside the 2D order: the view camera named `view` draws its stage
/// into `rect` (depth cleared there), over the items before it and under the items
/// after it. Nothing is drawn when no enabled view camera has that name.
struct ModelView2D {
    ScreenRect rect;  // screen pixels; the camera's viewport and aspect
    std::string view;
    std::optional<ScreenRect> clip;
};

class Layer2D {
public:
    using Item = std::variant<Quad2D, Triangles2D, Text2D, ModelView2D>;

    void AddQuad(Quad2D quad) { items_.emplace_back(std::move(quad)); }
    void AddTriangles(Triangles2D triangles) { items_.emplace_back(std::move(triangles)); }
    void AddText(Text2D text) { items_.emplace_back(std::move(text)); }
    void AddModelView(ModelView2D view) { items_.emplace_back(std::move(view)); }
    void Clear() { items_.clear(); }

    const std::vector<Item>& items() const { return items_; }
    bool empty() const { return items_.empty(); }

private:
    std::vector<Item> items_;
};

}  // namespace engine
