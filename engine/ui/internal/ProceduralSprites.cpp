/*
 * Rasterises panel shapes and icons from signed-distance functions. Each public function starts a
 * Painter on a transparent image, fills one or more shapes from back to front and takes the image
 * out at the end. Distances combine by arithmetic: min joins shapes, max intersects them, max with
 * a negated distance cuts a hole, and subtracting a constant grows the outline. Icon coordinates
 * are fractions of the size, so the drawing scales with it.
 */
#include "engine/ui/internal/ProceduralSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/ui/Palette.h"

namespace engine::ui::procedural {

namespace {
// A shape as a signed distance in pixels (negative inside), over pixel
// coordinates with the origin at the top-left corner and +Y down.
using Shape = std::function<float(glm::vec2)>;

constexpr float kPi = std::numbers::pi_v<float>;

float CircleDistance(glm::vec2 p, glm::vec2 center, float radius) {
    return glm::length(p - center) - radius;
}

// The half extents include the rounded corners, and radius should not exceed the smaller one. For
// half (10, 10), radius 2 and a point 12 to the right of the centre, q is (4, -8) and the result
// is 4 + 0 - 2 = 2, the gap to the edge at 10.
float BoxDistance(glm::vec2 p, glm::vec2 center, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p - center) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    // Clamping the projection makes points beyond an end measure to that end, which gives round
    // caps. The ends must differ, since their squared distance is the divisor.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

// Needs at least one vertex, and neighbouring vertices must differ. Squared distances are compared
// and the root is taken once at the end.
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        // True when a horizontal ray from p crosses this edge; an odd number of crossings leaves
        // the sign negative, meaning inside. The pairing of >= with < makes a vertex exactly on
        // the ray's row count once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

glm::vec4 ToUnit(glm::u8vec4 c) {
    return glm::vec4(c) / 255.0f;
}

class Painter {
public:
    // Only the colour of the background is used; its alpha is forced to 0. Transparent pixels thus
    // carry a chosen tint, so interpolating across an edge does not pull in black.
    Painter(int width, int height, glm::vec4 background)
        : image_(width, height,
                 glm::u8vec4(glm::round(glm::vec4(glm::vec3(background), 0.0f) * 255.0f))) {}

    /// Paints `color` over what is there, with one pixel of anti-aliasing at the edge.
    /// Shapes are distances that never change faster than the point moves, so a block
    /// whose centre is far enough outside (or inside) is skipped (or filled) whole.
    void Fill(const Shape& shape, glm::vec4 color) {
        constexpr int kBlock = 8;
        // Half the diagonal of an 8-pixel block is about 5.66, so reach is about 6.16. Blocks cut
        // off at the right and bottom borders are smaller, so the bound holds for them too.
        const float reach = kBlock * 0.7072f + 0.5f;  // centre to corner, plus the edge blur
        for (int by = 0; by < image_.height; by += kBlock) {
            for (int bx = 0; bx < image_.width; bx += kBlock) {
                const int ex = std::min(bx + kBlock, image_.width);
                const int ey = std::min(by + kBlock, image_.height);
                const float d = shape({(bx + ex) * 0.5f, (by + ey) * 0.5f});
                if (d > reach) continue;
                // Distances are sampled at pixel centres: -0.5 or less covers the pixel fully, 0
                // covers half of it, and 0.5 or more leaves it alone.
                for (int y = by; y < ey; ++y)
                    for (int x = bx; x < ex; ++x)
                        Blend(x, y, color,
                              d < -reach
                                  ? 1.0f
                                  : std::clamp(0.5f - shape({x + 0.5f, y + 0.5f}), 0.0f, 1.0f));
            }
        }
    }
    // Moves the image out, so the painter must not be used afterwards.
    PixelImage Take() { return std::move(image_); }

private:
    void Blend(int x, int y, glm::vec4 color, float coverage) {
        if (coverage <= 0.0f) return;
        const glm::vec4 dst = ToUnit(image_.Pixel(x, y));
        const float sa = color.a * coverage;
        const float outA = sa + dst.a * (1.0f - sa);
        // Colours are stored without premultiplied alpha, so the weighted sum is divided by the
        // new alpha. An opaque colour at coverage 0.5 over a transparent pixel keeps its full
        // colour and gets alpha 0.5. The test avoids dividing by zero.
        const glm::vec3 rgb =
            outA > 0.0f ? (glm::vec3(color) * sa + glm::vec3(dst) * dst.a * (1.0f - sa)) / outA
                        : glm::vec3(color);
        image_.SetPixel(
            x, y, glm::u8vec4(glm::round(glm::clamp(glm::vec4(rgb, outA), 0.0f, 1.0f) * 255.0f)));
    }

    PixelImage image_;
};

// Ten points 36 degrees apart, alternating between the outer and the inner radius. The start at
// -90 degrees points up because +Y runs down.
std::vector<glm::vec2> StarPoints(glm::vec2 center, float outer, float inner) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle =
            -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;  // first point straight up
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(center + r * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

Shape Inflated(Shape shape, float by) {
    return [shape = std::move(shape), by](glm::vec2 p) { return shape(p) - by; };
}
}  // namespace

PixelImage RoundedRect(int width, int height, float radius) {
    Painter painter(width, height, palette::kWhite);
    const glm::vec2 half(width * 0.5f, height * 0.5f);
    // The box fills the image to its borders: the outermost pixel centres lie at -0.5 and stay
    // opaque along the straight sides, so only the corners are blended.
    painter.Fill([&](glm::vec2 p) { return BoxDistance(p, half, half, radius); }, palette::kWhite);
    return painter.Take();
}

PixelImage Circle(int diameter) {
    Painter painter(diameter, diameter, palette::kWhite);
    const float r = diameter * 0.5f;
    // The half pixel taken off the radius leaves room for the soft edge: at diameter 64 the radius
    // is 31.5 and the blur ends at 32, on the border.
    painter.Fill([&](glm::vec2 p) { return CircleDistance(p, {r, r}, r - 0.5f); }, palette::kWhite);
    return painter.Take();
}

PixelImage Ring(int diameter, float thickness) {
    Painter painter(diameter, diameter, palette::kWhite);
    const float r = diameter * 0.5f;
    painter.Fill(
        [&](glm::vec2 p) {
            const float outer = CircleDistance(p, {r, r}, r - 0.5f);
            // Adding thickness to outer gives the distance to the inner circle, and negating it
            // cuts that circle out. Diameter 100 and thickness 10 leave a band between radii 39.5
            // and 49.5.
            return std::max(outer, -(outer + thickness));
        },
        palette::kWhite);
    return painter.Take();
}

PixelImage CoinIcon(int size) {
    const float s = static_cast<float>(size);
    const glm::vec2 c(s * 0.5f);
    Painter painter(size, size, palette::kGold);
    painter.Fill([&](glm::vec2 p) { return CircleDistance(p, c, s * 0.47f); },
                 palette::FromHex(0xC98A12));
    // Covers all but the rim of the darker disc; at size 100 the rim runs from radius 40 to 47.
    painter.Fill([&](glm::vec2 p) { return CircleDistance(p, c, s * 0.40f); }, palette::kGold);
    painter.Fill(
        [&](glm::vec2 p) {
            const float d = CircleDistance(p, c, s * 0.32f);
            // The absolute value turns the disc into a line centred on its circle, here 0.04 of
            // the size wide.
            return std::abs(d) - s * 0.02f;
        },
        palette::FromHex(0xE3A21E));
    const auto star = StarPoints(c, s * 0.2f, s * 0.085f);
    painter.Fill([&](glm::vec2 p) { return PolygonDistance(p, star); }, palette::FromHex(0xFFEDB0));
    return painter.Take();
}

PixelImage FistIcon(int size) {
    const float s = static_cast<float>(size);
    const float knuckleX[4] = {0.29f, 0.43f, 0.57f, 0.71f};
    const Shape hand = [=](glm::vec2 p) {
        float d = BoxDistance(p, {0.5f * s, 0.56f * s}, {0.29f * s, 0.22f * s}, 0.1f * s);
        for (float x : knuckleX) d = std::min(d, CircleDistance(p, {x * s, 0.36f * s}, 0.09f * s));
        d = std::min(d, BoxDistance(p, {0.5f * s, 0.85f * s}, {0.21f * s, 0.08f * s}, 0.03f * s));
        return d;
    };
    Painter painter(size, size, palette::kRed);
    // Painted first and larger, so that after the hand covers it only a band of 0.035 of the size
    // remains visible.
    painter.Fill(Inflated(hand, 0.035f * s), palette::FromHex(0x5E0B0B));  // outline
    painter.Fill(hand, palette::kRed);
    const glm::vec4 crease = palette::FromHex(0xA31515);
    for (int i = 0; i < 3; ++i) {
        // Midway between neighbouring knuckles, at 0.36, 0.50 and 0.64 of the size.
        const float x = (knuckleX[i] + knuckleX[i + 1]) * 0.5f * s;
        painter.Fill(
            [&](glm::vec2 p) {
                return SegmentDistance(p, {x, 0.31f * s}, {x, 0.45f * s}, 0.012f * s);
            },
            crease);
    }
    painter.Fill(
        [&](glm::vec2 p) {
            return SegmentDistance(p, {0.27f * s, 0.60f * s}, {0.6f * s, 0.52f * s}, 0.065f * s);
        },
        palette::FromHex(0xC62828));
    // Repeats the last box of the hand shape to recolour it; change the two together.
    painter.Fill(
        [&](glm::vec2 p) {
            return BoxDistance(p, {0.5f * s, 0.85f * s}, {0.21f * s, 0.08f * s}, 0.03f * s);
        },
        palette::FromHex(0xB71C1C));  // cuff
    return painter.Take();
}

PixelImage GearIcon(int size) {
    const float s = static_cast<float>(size);
    const glm::vec2 c(s * 0.5f);
    Painter painter(size, size, palette::kWhite);
    painter.Fill(
        [&](glm::vec2 p) {
            float d = CircleDistance(p, c, 0.3f * s);
            for (int k = 0; k < 8; ++k) {
                const float a = static_cast<float>(k) * kPi / 4.0f;
                const glm::vec2 axis(std::cos(a), std::sin(a));
                // Turns the point into the tooth's own axes, so one box serves all eight teeth. It
                // spans 0.26 to 0.46 of the size along the axis and so overlaps the disc of 0.3
                // without a gap.
                const glm::vec2 local(glm::dot(p - c, axis),
                                      glm::dot(p - c, glm::vec2(-axis.y, axis.x)));
                d = std::min(
                    d, BoxDistance(local, {0.36f * s, 0.0f}, {0.1f * s, 0.07f * s}, 0.02f * s));
            }
            return std::max(d, -CircleDistance(p, c, 0.12f * s));
        },
        palette::kWhite);
    return painter.Take();
}

PixelImage PlayIcon(int size) {
    const float s = static_cast<float>(size);
    const std::vector<glm::vec2> triangle{
        {0.33f * s, 0.24f * s}, {0.33f * s, 0.76f * s}, {0.78f * s, 0.5f * s}};
    Painter painter(size, size, palette::kWhite);
    // Subtracting 0.04 of the size grows the triangle and rounds its corners; the left side moves
    // from 0.33 to 0.29.
    painter.Fill([&](glm::vec2 p) { return PolygonDistance(p, triangle) - 0.04f * s; },
                 palette::kWhite);
    return painter.Take();
}

PixelImage StarIcon(int size) {
    const float s = static_cast<float>(size);
    // The centre sits slightly low because the lower tips reach less far than the top one: the
    // star spans about 0.07 to 0.90 of the height.
    const auto star = StarPoints({0.5f * s, 0.53f * s}, 0.46f * s, 0.19f * s);
    Painter painter(size, size, palette::kWhite);
    painter.Fill([&](glm::vec2 p) { return PolygonDistance(p, star); }, palette::kWhite);
    return painter.Take();
}

PixelImage LockIcon(int size) {
    const float s = static_cast<float>(size);
    const glm::vec2 top(0.5f * s, 0.4f * s);
    const float bend = 0.19f * s;
    const float half = 0.038f * s;
    Painter painter(size, size, palette::kWhite);
    painter.Fill(
        [&](glm::vec2 p) {
            // A circular line cut off below its centre, which leaves the upper half of the
            // shackle. The two legs carry its ends down to 0.52 of the size, into the body that
            // starts at 0.46.
            const float arc = std::max(std::abs(CircleDistance(p, top, bend)) - half, p.y - top.y);
            const float left = SegmentDistance(p, top - glm::vec2(bend, 0.0f),
                                               top + glm::vec2(-bend, 0.12f * s), half);
            const float right = SegmentDistance(p, top + glm::vec2(bend, 0.0f),
                                                top + glm::vec2(bend, 0.12f * s), half);
            const float body =
                BoxDistance(p, {0.5f * s, 0.68f * s}, {0.3f * s, 0.22f * s}, 0.06f * s);
            const float hole =
                std::min(CircleDistance(p, {0.5f * s, 0.64f * s}, 0.06f * s),
                         BoxDistance(p, {0.5f * s, 0.74f * s}, {0.025f * s, 0.07f * s}, 0.0f));
            // The keyhole is cut after the parts are joined, so it goes through whatever lies
            // there.
            return std::max(std::min({arc, left, right, body}), -hole);
        },
        palette::kWhite);
    return painter.Take();
}

PixelImage CloseIcon(int size) {
    const float s = static_cast<float>(size);
    Painter painter(size, size, palette::kWhite);
    painter.Fill(
        [&](glm::vec2 p) {
            return std::min(
                SegmentDistance(p, {0.26f * s, 0.26f * s}, {0.74f * s, 0.74f * s}, 0.075f * s),
                SegmentDistance(p, {0.74f * s, 0.26f * s}, {0.26f * s, 0.74f * s}, 0.075f * s));
        },
        palette::kWhite);
    return painter.Take();
}

}  // namespace engine::ui::procedural
