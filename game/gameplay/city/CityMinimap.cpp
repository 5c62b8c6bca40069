/*
 * Paints the city map as a square top-down picture, with +z at the top and the map's centre in the
 * middle. Paint fills the ground and then lays down streets, edge strips, blocks and props; later
 * paint covers earlier paint, so that order decides what stays visible. Canvas turns world metres
 * into pixels and clips to the picture, so the painters work in metres alone. PixelOf uses the
 * same mapping for outside callers, which keeps their points in line with the painted picture.
 */
#include "game/gameplay/city/CityMinimap.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/gameplay/city/CityBuilder.h"

namespace {

glm::u8vec4 Rgba(glm::vec3 color) {
    // The added half rounds to the nearest byte when the cast cuts off the fraction: 0.5 becomes
    // 128, and 1.0 becomes 255.5 and so 255.
    const glm::vec3 bytes = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<uint8_t>(bytes.r), static_cast<uint8_t>(bytes.g),
            static_cast<uint8_t>(bytes.b), 255};
}

/// Paints world rectangles and discs into the picture.
class Canvas {
public:
    Canvas(const CityMap& map, engine::Image& image) : map_(map), image_(image) {}

    /// The rectangle from world corner lo to hi.
    void Rect(glm::vec2 lo, glm::vec2 hi, glm::vec3 color) {
        const glm::vec2 a = Pixel(lo), b = Pixel(hi);  // b is up and right of a
        // Edges are rounded to whole pixels and the far one is left out, so rectangles sharing an
        // edge neither overlap nor leave a gap. Edges at 10.4 and 12.6 fill pixels 10, 11 and 12.
        // The rows start from b because the picture's y runs down. A reversed or very thin
        // rectangle may fill nothing.
        const int x0 = std::max(0, static_cast<int>(std::floor(a.x + 0.5f)));
        const int x1 = std::min(image_.width, static_cast<int>(std::floor(b.x + 0.5f)));
        const int y0 = std::max(0, static_cast<int>(std::floor(b.y + 0.5f)));
        const int y1 = std::min(image_.height, static_cast<int>(std::floor(a.y + 0.5f)));
        const glm::u8vec4 rgba = Rgba(color);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Put(x, y, rgba);
    }
    /// The disc of `radius` metres round a world point.
    void Disc(glm::vec2 centre, float radius, glm::vec3 color) {
        const glm::vec2 c = Pixel(centre);
        const float r = radius * CityMinimap::kPixelsPerMetre;
        const glm::u8vec4 rgba = Rgba(color);
        for (int y = std::max(0, static_cast<int>(c.y - r));
             y <= std::min(image_.height - 1, static_cast<int>(c.y + r)); ++y)
            for (int x = std::max(0, static_cast<int>(c.x - r));
                 x <= std::min(image_.width - 1, static_cast<int>(c.x + r)); ++x) {
                // The loops only bound the disc; a pixel is painted when its centre, half a pixel
                // in from its corner, lies within the radius.
                const glm::vec2 d = glm::vec2(x + 0.5f, y + 0.5f) - c;
                if (glm::dot(d, d) <= r * r) Put(x, y, rgba);
            }
    }

private:
    /// Picture coordinates (pixels, +Y down) of a world ground point.
    glm::vec2 Pixel(glm::vec2 world) const {
        const float reach = CityMinimap::Reach(map_);
        return {(world.x + reach) * CityMinimap::kPixelsPerMetre,
                (reach - world.y) * CityMinimap::kPixelsPerMetre};
    }
    void Put(int x, int y, glm::u8vec4 rgba) {
        // Four bytes per pixel, row after row from the top. There is no range check here, so
        // callers must clip x and y first.
        uint8_t* p = &image_.rgba[(static_cast<size_t>(y) * image_.width + x) * 4];
        p[0] = rgba.r;
        p[1] = rgba.g;
        p[2] = rgba.b;
        p[3] = rgba.a;
    }

    // Both are references, so the map and the image must outlive the canvas.
    const CityMap& map_;
    engine::Image& image_;
};

void PaintStreets(const CityMap& map, Canvas& canvas) {
    const float edge = map.StreetEdge();
    canvas.Rect(glm::vec2(-edge), glm::vec2(edge), map.Color("asphalt"));
    // Dashed centre lines, a little wider than painted so they survive the scale.
    const glm::vec3 lane = glm::mix(map.Color("asphalt"), map.Color("lane"), 0.6f);
    const int half = map.blocksPerSide / 2;
    // The lines run midway between block centres. With 5 blocks and a pitch of 80, k goes from -2
    // to 3 and the lines lie at -200, -120, -40, 40, 120 and 200.
    for (int k = -half; k <= half + 1; ++k) {
        const float line = (k - 0.5f) * map.pitch;
        // Each 6 m step paints a 3 m dash and leaves a 3 m gap, once along x and once along z.
        for (float a = -edge; a < edge; a += 6.0f) {
            canvas.Rect({a, line - 0.4f}, {a + 3.0f, line + 0.4f}, lane);
            canvas.Rect({line - 0.4f, a}, {line + 0.4f, a + 3.0f}, lane);
        }
    }
}

/// The pavement and barrier where the city ends (see CityBuilder).
void PaintEdge(const CityMap& map, Canvas& canvas) {
    const float at = map.edge.at;
    // Both bands start at the same inner line, so the barrier has to come second or the pavement
    // would cover it.
    for (const auto& [pavement, color] : {std::pair{kEdgePavement, map.Color("pavement")},
                                          std::pair{kEdgeBarrierDepth, map.Color("crossing")}}) {
        const float out = at + pavement;
        // The first two strips span the full width and take the corners; the other two fill only
        // the stretch between them. With the edge at 210 and a band of 4, the upper strip runs
        // from x -214 to 214 and z 210 to 214.
        canvas.Rect({-out, at}, {out, out}, color);
        canvas.Rect({-out, -out}, {out, -at}, color);
        canvas.Rect({at, -at}, {out, at}, color);
        canvas.Rect({-out, -at}, {-at, at}, color);
    }
}

void PaintBlock(const CityMap& map, const CityBlock& block, Canvas& canvas) {
    const float h = map.blockSize * 0.5f;
    const float inner = h - map.pavement;
    const glm::vec2 c = block.center;
    // Painted from the outside in: for a 60 m block the kerb reaches 30 m from the centre, the
    // pavement 29.5 m, and with a 4 m pavement ring the inner ground 26 m.
    canvas.Rect(c - glm::vec2(h), c + glm::vec2(h), map.Color("kerb"));
    canvas.Rect(c - glm::vec2(h - 0.5f), c + glm::vec2(h - 0.5f), map.Color("pavement"));
    const glm::vec2 lo = c - glm::vec2(inner), hi = c + glm::vec2(inner);
    switch (block.type) {
        case BlockType::Plaza:
            canvas.Rect(lo, hi, map.Color("plaza"));
            // Rings come from stacking smaller discs on larger ones: 15 m of inlay under 13.2 m of
            // plaza leaves a ring 1.8 m wide.
            canvas.Disc(c, 15.0f, map.Color("plazaInlay"));
            canvas.Disc(c, 13.2f, map.Color("plaza"));
            canvas.Disc(c, 3.0f, map.Color("plazaInlay"));
            break;
        case BlockType::Park:
            canvas.Rect(lo, hi, map.Color("grass"));
            canvas.Rect({lo.x, c.y - 2.0f}, {hi.x, c.y + 2.0f}, map.Color("path"));
            canvas.Rect({c.x - 2.0f, lo.y}, {c.x + 2.0f, hi.y}, map.Color("path"));
            // The round path covers the crossing of the two straight ones, and the grass disc then
            // cuts out its middle, leaving a 2.5 m ring around an island.
            canvas.Disc(c, 7.0f, map.Color("path"));
            canvas.Disc(c, 4.5f, map.Color("grass"));
            break;
        case BlockType::Market:
            canvas.Rect(lo, hi, map.Color("market"));
            break;
        case BlockType::Buildings:
            break;
    }
    for (const CityBuilding& b : block.buildings) {
        // The facade index is used unchecked here, so it must be valid by the time the map is
        // painted.
        const glm::vec3 roof = map.facades[static_cast<size_t>(b.facade)].roof;
        canvas.Rect(b.min, b.max, roof * 0.62f);
        // The inset leaves a darker rim of 0.75 m that sets neighbouring roofs apart. A footprint
        // under 1.5 m wide has no inside left and keeps the rim colour alone.
        canvas.Rect(b.min + 0.75f, b.max - 0.75f, roof);
    }
}

void PaintProps(const CityMap& map, Canvas& canvas) {
    for (const CityProp& prop : map.props) {
        switch (prop.type) {
            case PropType::Tree:
                canvas.Disc(prop.at, 2.4f, map.Color("leaves"));
                canvas.Disc(prop.at, 1.2f, map.Color("leavesLight"));
                break;
            case PropType::Stall:
                // Half sizes, so a stall covers 4 m along x and 2.2 m along z.
                canvas.Rect(prop.at - glm::vec2(2.0f, 1.1f), prop.at + glm::vec2(2.0f, 1.1f),
                            map.Color("stall"));
                break;
            default:
                break;  // street furniture is too small to read on the map
        }
    }
}

}  // namespace

float CityMinimap::Reach(const CityMap& map) {
    return map.edge.at + kBeyondEdge;
}

// The result is not clamped: points beyond the reach give pixels outside the picture, and one
// right on the right or bottom border can land just past the last pixel.
glm::ivec2 CityMinimap::PixelOf(const CityMap& map, glm::vec2 point) {
    const float reach = Reach(map);
    return {static_cast<int>(std::floor((point.x + reach) * kPixelsPerMetre)),
            static_cast<int>(std::floor((reach - point.y) * kPixelsPerMetre))};
}

engine::Image CityMinimap::Paint(const CityMap& map) {
    // The picture spans the reach on both sides of the centre, hence the factor of two.
    const int side = static_cast<int>(std::lround(2.0f * Reach(map) * kPixelsPerMetre));
    engine::Image image(side, side, Rgba(map.Color("ground")));
    image.name = "city-minimap";
    Canvas canvas(map, image);
    PaintStreets(map, canvas);
    PaintEdge(map, canvas);
    for (const CityBlock& block : map.blocks) PaintBlock(map, block, canvas);
    PaintProps(map, canvas);
    return image;
}
