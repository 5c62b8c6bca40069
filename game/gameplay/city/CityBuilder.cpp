/*
 * Turns a loaded CityMap into scene objects: merged meshes for what is seen, separate box
 * colliders for what is touched, and beside them the light, sky, minimap picture and navigation
 * grid. Build drives it: it makes the atlas and a Painter over it, the paint functions append
 * geometry to a CityMesh, and Part hangs the finished mesh on an object. Solid places the
 * colliders from the same corners and heights as the drawn walls, so sight and collision agree.
 * Streets lie at y = 0 and blocks stand on map.kerb, and ShapeOf feeds both the prop colliders and
 * Navigation.
 */
#include "game/gameplay/city/CityBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/effects/MinimapGround.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/city/CityAtlas.h"
#include "game/gameplay/city/CityMesh.h"
#include "game/gameplay/city/CityMinimap.h"
#include "game/gameplay/hero/GameTags.h"

namespace {

// Two surfaces at one height flicker against each other, so the marks are held three centimetres
// over the asphalt at y = 0.
constexpr float kMarkLift = 0.03f;  // paint above the asphalt
// Half the side of the land square in metres. PaintStreets draws the land out to it and Build
// makes the ground collider twice as wide, so both end on the same line.
constexpr float kGroundReach = 700.0f;

// The cast cuts toward zero, so -64.5 reads -64. The result is a label and not a key: the
// colliders of all buildings in one block carry the same name.
std::string Name(const char* what, glm::vec2 at) {
    return std::string(what) + " (" + std::to_string(static_cast<int>(at.x)) + ", " +
           std::to_string(static_cast<int>(at.y)) + ")";
}

/// A flat quad facing up, from corner to corner, at height y.
void Flat(CityMesh& mesh, glm::vec2 lo, glm::vec2 hi, float y, glm::vec2 swatch) {
    // The four corners share one swatch, a single point of the atlas, which gives the quad one
    // plain colour.
    mesh.Quad({{lo.x, y, lo.y}, {hi.x, y, lo.y}, {hi.x, y, hi.y}, {lo.x, y, hi.y}}, {0, 1, 0},
              swatch);
}

// Appends buildings and props to a mesh the caller owns. It keeps references to the map and the
// atlas, so both must outlive it; as it changes neither, one Painter serves the streets, the
// blocks and the skyline.
class Painter {
public:
    Painter(const CityMap& map, const CityAtlas& atlas) : map_(map), atlas_(atlas) {}

    // The result is a texture coordinate in the atlas and not a colour value, which lets
    // differently coloured parts share one mesh and one material.
    glm::vec2 Color(std::string_view name) const { return atlas_.Swatch(name); }

    /// One wall from a to b (ground points, in order along it) facing `outward`,
    /// in storeys of window bands.
    void Wall(CityMesh& mesh, glm::vec2 a, glm::vec2 b, glm::vec2 outward, float y0, float y1,
              int facade, bool shops) const {
        const float length = glm::distance(a, b);
        // Whole bays only, so no window is cut at a corner; the bays stretch or shrink to fit.
        // With bays of 4 m a 22 m wall gives 5.5, rounded to 6, and a wall shorter than half a bay
        // still gets one.
        const float bays = std::max(1.0f, std::round(length / map_.bayWidth));
        const float u = bays / CityAtlas::kBaysPerWidth;
        const glm::vec3 n{outward.x, 0.0f, outward.y};
        const float total = y1 - y0;
        // A shop floor is 1.35 times as tall as an ordinary one, but never taller than the wall
        // itself. Zero means no shop floor, and the ordinary storeys then start at y0.
        const float ground = shops ? std::min(total, map_.floorHeight * 1.35f) : 0.0f;
        auto storey = [&](float lo, float hi, bool groundFloor) {
            // The band holds the top of the storey in v.x and the bottom in v.y, which is why the
            // lower corners below take v.y.
            const glm::vec2 v = atlas_.Band(facade, groundFloor);
            // Seen from outside, a runs left and b right; v runs down the texture.
            mesh.Quad(
                {{a.x, lo, a.y}, {b.x, lo, b.y}, {b.x, hi, b.y}, {a.x, hi, a.y}}, n,
                {glm::vec2(0.0f, v.y), glm::vec2(u, v.y), glm::vec2(u, v.x), glm::vec2(0.0f, v.x)});
        };
        if (ground > 0.0f) storey(y0, y0 + ground, true);
        const float rest = total - ground;
        // Less than half a metre above the shop floor gets no storey, as a whole row of windows
        // would be squeezed into it.
        if (rest < 0.5f) return;
        // The storeys share the rest evenly, so the last one ends exactly at y1. With floors of 4
        // m and a wall of 30 m the shop floor takes 5.4, and the other 24.6 m become 6 storeys of
        // 4.1 m.
        const int storeys = std::max(1, static_cast<int>(std::lround(rest / map_.floorHeight)));
        const float h = rest / storeys;
        for (int k = 0; k < storeys; ++k)
            storey(y0 + ground + k * h, y0 + ground + (k + 1) * h, false);
    }

    /// A building: four walls of storeys, a roof with a parapet and, by its
    /// number, an air-conditioning box or a water tank.
    void Building(CityMesh& mesh, glm::vec2 lo, glm::vec2 hi, float y0, float height, int facade,
                  bool shops, int number, bool details) const {
        const float y1 = y0 + height;
        // Seen from outside each wall runs left to right.
        Wall(mesh, {lo.x, lo.y}, {hi.x, lo.y}, {0, -1}, y0, y1, facade, shops);
        Wall(mesh, {hi.x, hi.y}, {lo.x, hi.y}, {0, 1}, y0, y1, facade, shops);
        Wall(mesh, {lo.x, hi.y}, {lo.x, lo.y}, {-1, 0}, y0, y1, facade, shops);
        Wall(mesh, {hi.x, lo.y}, {hi.x, hi.y}, {1, 0}, y0, y1, facade, shops);
        const std::string& name = map_.facades[facade].name;
        // The roof and parapet swatches are looked up by facade name with a prefix, so the atlas
        // must hold a "roof:" and a "wall:" entry for each facade in the map.
        Flat(mesh, lo, hi, y1, Color("roof:" + name));
        // The skyline passes false here: its towers are seen from far off, and their number then
        // has no effect.
        if (!details) return;
        const glm::vec2 wall = Color("wall:" + name);
        const float t = 0.35f, p = 0.7f;
        // The two walls along x run the full width and the two along z fit between them, so the
        // corners hold no overlapping faces.
        mesh.Box({lo.x, y1, lo.y}, {hi.x, y1 + p, lo.y + t}, wall);
        mesh.Box({lo.x, y1, hi.y - t}, {hi.x, y1 + p, hi.y}, wall);
        mesh.Box({lo.x, y1, lo.y + t}, {lo.x + t, y1 + p, hi.y - t}, wall);
        mesh.Box({hi.x - t, y1, lo.y + t}, {hi.x, y1 + p, hi.y - t}, wall);
        const glm::vec2 size = hi - lo;
        // The size test keeps the box on the roof: it starts 3 m in from the corner and is 3 m
        // long, so it ends 6 m in, short of the far parapet on a roof over 8 m.
        if (number % 2 == 0 && size.x > 8.0f && size.y > 8.0f) {
            const glm::vec2 at = lo + glm::vec2(3.0f, 3.0f);
            mesh.Box({at.x, y1, at.y}, {at.x + 3.0f, y1 + 1.5f, at.y + 2.2f}, Color("rooftop"));
        }
        // This test is independent of the one above, so a number such as 4 or 10, even and one
        // more than a multiple of 3, can bring both. They stand at opposite corners of the roof.
        if (number % 3 == 1 && height > 24.0f && size.x > 10.0f && size.y > 10.0f) {
            const glm::vec3 base{hi.x - 4.0f, y1, hi.y - 4.0f};
            mesh.Prism(base, 1.6f, 2.8f, 8, Color("trunk"));
            mesh.Cone(base + glm::vec3(0, 2.8f, 0), 1.7f, 0.9f, 8, Color("roof:" + name));
        }
    }

    void Prop(CityMesh& mesh, const CityProp& prop, float y, int number) const {
        const glm::vec3 at{prop.at.x, y, prop.at.y};
        // Turns a point in the prop's own frame by its yaw and moves it to the prop's place. At
        // yaw 90 a point at z = 1 lands at x = +1, so +Z swings toward +X; PlaceLamps counts on
        // this to reach over the street.
        auto local = [&](float x, float yy, float z) {
            const float r = glm::radians(prop.yaw);
            return at + glm::vec3(x * std::cos(r) + z * std::sin(r), yy,
                                  -x * std::sin(r) + z * std::cos(r));
        };
        switch (prop.type) {
            case PropType::Lamp: {
                mesh.TurnedBox(local(0, 0.2f, 0), {0.45f, 0.4f, 0.45f}, prop.yaw,
                               Color("lampPole"));
                mesh.Prism(at, 0.11f, 5.6f, 6, Color("lampPole"));
                // The arm is 1.5 m long and centred 0.7 m out, so it starts just behind the pole
                // and ends at 1.45 m, under which the lamp head hangs.
                mesh.TurnedBox(local(0, 5.55f, 0.7f), {0.14f, 0.14f, 1.5f}, prop.yaw,
                               Color("lampPole"));
                mesh.TurnedBox(local(0, 5.45f, 1.4f), {0.45f, 0.22f, 0.8f}, prop.yaw,
                               Color("lampPole"));
                mesh.TurnedBox(local(0, 5.3f, 1.4f), {0.36f, 0.1f, 0.66f}, prop.yaw,
                               Color("lampHead"));
                break;
            }
            case PropType::Tree: {
                // Four sizes in turn, 0.85, 0.95, 1.05 and 1.15. Each measure of the tree is
                // multiplied by it, so trunk and crown stay joined.
                const float grow = 0.85f + 0.1f * static_cast<float>(number % 4);
                mesh.Prism(at, 0.26f * grow, 2.2f * grow, 6, Color("trunk"));
                mesh.Cone(at + glm::vec3(0, 1.6f * grow, 0), 2.4f * grow, 2.6f * grow, 7,
                          Color("leaves"), 1.1f * grow);
                // The upper crown starts at 4.2, where the lower one, from 1.6 and 2.6 tall, ends.
                mesh.Cone(at + glm::vec3(0, 4.2f * grow, 0), 1.2f * grow, 1.6f * grow, 7,
                          Color("leavesLight"));
                break;
            }
            case PropType::Bench: {
                const glm::vec2 wood = Color("bench"), iron = Color("lampPole");
                mesh.TurnedBox(local(0, 0.47f, 0), {2.0f, 0.1f, 0.62f}, prop.yaw, wood);
                mesh.TurnedBox(local(0, 0.82f, -0.3f), {2.0f, 0.36f, 0.08f}, prop.yaw, wood);
                mesh.TurnedBox(local(-0.85f, 0.22f, 0), {0.1f, 0.44f, 0.55f}, prop.yaw, iron);
                mesh.TurnedBox(local(0.85f, 0.22f, 0), {0.1f, 0.44f, 0.55f}, prop.yaw, iron);
                break;
            }
            case PropType::Hydrant: {
                const glm::vec2 red = Color("hydrant");
                mesh.Prism(at, 0.2f, 0.62f, 8, red);
                mesh.Cone(at + glm::vec3(0, 0.62f, 0), 0.22f, 0.2f, 8, red, 0.08f);
                mesh.TurnedBox(local(0, 0.42f, 0), {0.6f, 0.13f, 0.13f}, prop.yaw, red);
                break;
            }
            case PropType::Bin: {
                mesh.Cone(at, 0.3f, 0.9f, 8, Color("bin"), 0.34f);
                mesh.Disc(at + glm::vec3(0, 0.92f, 0), 0.36f, 8, Color("lampPole"));
                break;
            }
            case PropType::Stall: {
                // Stalls take their awning colours from the facades in turn. The modulo needs at
                // least one facade, which CityMap::Load makes sure of.
                const std::string& awning =
                    map_.facades[static_cast<size_t>(number) % map_.facades.size()].name;
                mesh.TurnedBox(local(0, 0.5f, 0), {3.6f, 1.0f, 1.4f}, prop.yaw, Color("stall"));
                mesh.TurnedBox(local(0, 1.06f, 0.1f), {3.4f, 0.14f, 1.0f}, prop.yaw,
                               Color("leavesLight"));
                for (float sx : {-1.7f, 1.7f})
                    for (float sz : {-0.65f, 0.65f})
                        mesh.TurnedBox(local(sx, 1.3f, sz), {0.1f, 2.6f, 0.1f}, prop.yaw,
                                       Color("lampPole"));
                mesh.TurnedBox(local(0, 2.66f, 0.1f), {4.0f, 0.14f, 2.2f}, prop.yaw,
                               Color("awning:" + awning));
                break;
            }
        }
    }

private:
    // Held by reference and not owned.
    const CityMap& map_;
    const CityAtlas& atlas_;
};

engine::GameObject* Part(engine::Engine& engine, const std::string& name,
                         engine::GameObject* parent, std::shared_ptr<engine::Mesh> mesh,
                         const std::shared_ptr<engine::Texture>& texture) {
    engine::GameObject* object = engine.CreateGameObject(name, parent);
    // A null mesh is allowed and leaves a plain object without a renderer.
    if (mesh) {
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->mesh = std::move(mesh);
        renderer->material.texture = texture;
    }
    return object;
}

/// A child of the city holding one box collider from corner to corner. The physics
/// syncs every collider each step, walking its object and those above it (for the
/// transform and a rigid body), so each box has an object of its own right under
/// the city's root, which holds no component.
engine::GameObject* Solid(engine::Engine& engine, engine::GameObject& city, const std::string& name,
                          glm::vec3 lo, glm::vec3 hi) {
    engine::GameObject* object = engine.CreateGameObject(name, &city);
    // A box is centred on its object, so the object goes to the middle of the corners. lo must not
    // exceed hi on any axis, or the size turns negative.
    object->transform().localPosition = (lo + hi) * 0.5f;
    object->AddComponent<engine::BoxCollider>()->size = hi - lo;
    return object;
}

// Marks an object as ground to land on. The edge walls and the props are built without this call,
// so they block but do not count as floor.
void MakeFloor(engine::GameObject& object) {
    object.SetTag(std::string(GameTags::Floor));
    object.layer = GameTags::GroundLayer;
}

/// Street lines (street centre lines) of a grid of n blocks: between and around them.
std::vector<float> StreetLines(const CityMap& map) {
    std::vector<float> lines;
    const int half = map.blocksPerSide / 2;
    // One line more than there are blocks on a side, as the outer streets count too. With 5 blocks
    // and a pitch of 64, k runs from -2 to 3 and gives -160, -96, -32, 32, 96 and 160.
    for (int k = -half; k <= half + 1; ++k) lines.push_back((k - 0.5f) * map.pitch);
    return lines;
}

void PaintStreets(const CityMap& map, const Painter& paint, CityMesh& mesh) {
    // The far kerb of the outer streets: HalfExtent is their centre line, and half a street's
    // width is added to it.
    const float edge = map.HalfExtent() + (map.pitch - map.blockSize) * 0.5f;
    const float street = map.pitch - map.blockSize;
    Flat(mesh, {-edge, -edge}, {edge, edge}, 0.0f, paint.Color("asphalt"));
    const glm::vec2 land = paint.Color("ground");
    // Four strips frame the asphalt instead of one sheet passing under it, since both lie at y = 0
    // and would flicker where they overlapped.
    Flat(mesh, {-kGroundReach, -kGroundReach}, {kGroundReach, -edge}, 0.0f, land);
    Flat(mesh, {-kGroundReach, edge}, {kGroundReach, kGroundReach}, 0.0f, land);
    Flat(mesh, {-kGroundReach, -edge}, {-edge, edge}, 0.0f, land);
    Flat(mesh, {edge, -edge}, {kGroundReach, edge}, 0.0f, land);

    const glm::vec2 lane = paint.Color("lane"), crossing = paint.Color("crossing");
    const std::vector<float> lines = StreetLines(map);
    const float y = kMarkLift;
    // Along each street line, between each pair of crossings.
    for (float line : lines)
        for (size_t k = 0; k + 1 < lines.size(); ++k) {
            // The stretch of street beside one block. With a pitch of 64 and blocks of 50, the
            // lines at -32 and 32 give -25 to 25. From the near end come the zebra at -24.4 to
            // -21, the stop line at -20.4 to -20 and the first dash at -19 to -16; the far end
            // mirrors this.
            const float from = lines[k] + street * 0.5f, to = lines[k + 1] - street * 0.5f;
            // The grid is square, so one set of lines serves both directions: pass 0 paints
            // streets running along x and pass 1 those along z.
            for (int along = 0; along < 2; ++along) {
                // a is measured along the street in world metres, c across it from the centre
                // line, so the marks are laid out once for both directions.
                auto rect = [&](float a0, float a1, float c0, float c1) {
                    if (along == 0)
                        Flat(mesh, {a0, line + c0}, {a1, line + c1}, y, lane);
                    else
                        Flat(mesh, {line + c0, a0}, {line + c1, a1}, y, lane);
                };
                // Dashed centre line between the crossings.
                for (float a = from + 6.0f; a + 3.0f <= to - 5.0f; a += 6.0f)
                    rect(a, a + 3.0f, -0.15f, 0.15f);
                // Stop lines on each side of the centre, before the crossings.
                rect(from + 4.6f, from + 5.0f, -street * 0.5f + 1.0f, -0.4f);
                // This end takes the other half of the street, as traffic on each side of the
                // centre line stops at its own crossing.
                rect(to - 5.0f, to - 4.6f, 0.4f, street * 0.5f - 1.0f);
                // Zebra crossings at both ends.
                for (float end : {from + 0.6f, to - 4.0f})
                    for (float c = -street * 0.5f + 1.2f; c + 0.7f <= street * 0.5f - 1.0f;
                         c += 1.4f) {
                        // The bars lie side by side across the street, 0.7 m wide and 1.4 m apart
                        // from start to start. A street of 14 m holds 8 of them, with c running
                        // from -5.8 to 4.
                        if (along == 0)
                            Flat(mesh, {end, line + c}, {end + 3.4f, line + c + 0.7f}, y, crossing);
                        else
                            Flat(mesh, {line + c, end}, {line + c + 0.7f, end + 3.4f}, y, crossing);
                    }
            }
        }
}

/// Where the city ends: a pavement along the far side of the outer streets and a
/// low concrete barrier on it, in line with the invisible walls' inner faces, so the
/// hero meets something he can see.
void PaintEdge(const CityMap& map, const Painter& paint, CityMesh& mesh) {
    // Both are measured from the edge walls and not from the streets, so the pavement and the
    // barrier move along when the map sets the walls farther out.
    const float at = map.edge.at, out = at + kEdgePavement;
    const float top = map.kerb, rail = kEdgeBarrierHeight;
    const glm::vec2 kerb = paint.Color("kerb"), pavement = paint.Color("pavement");
    // North and south run over the corners, east and west between them.
    mesh.Box({-out, 0.0f, at}, {out, top, out}, kerb, pavement);
    mesh.Box({-out, 0.0f, -out}, {out, top, -at}, kerb, pavement);
    mesh.Box({at, 0.0f, -at}, {out, top, at}, kerb, pavement);
    mesh.Box({-out, 0.0f, -at}, {-at, top, at}, kerb, pavement);
    const float b = at + kEdgeBarrierDepth;
    // The barrier stands on the pavement, so it starts at the kerb height. It follows the same
    // pattern of two long boxes and two between them, so the corners are closed without overlap.
    mesh.Box({-b, top, at}, {b, top + rail, b}, kerb, paint.Color("crossing"));
    mesh.Box({-b, top, -b}, {b, top + rail, -at}, kerb, paint.Color("crossing"));
    mesh.Box({at, top, -at}, {b, top + rail, at}, kerb, paint.Color("crossing"));
    mesh.Box({-b, top, -at}, {-at, top + rail, at}, kerb, paint.Color("crossing"));
}

void PaintBlockSurface(const CityMap& map, const Painter& paint, const CityBlock& block,
                       CityMesh& mesh) {
    const float h = map.blockSize * 0.5f;
    const float inner = h - map.pavement;
    const glm::vec2 c = block.center;
    mesh.Box({c.x - h, 0.0f, c.y - h}, {c.x + h, map.kerb, c.y + h}, paint.Color("kerb"),
             paint.Color("pavement"));
    // The block's box already ends at map.kerb, so whatever is painted on it starts a centimetre
    // higher. Each further layer adds another centimetre, and that order decides which one shows.
    const float top = map.kerb + 0.01f;
    // A light kerb stone along the edge.
    const glm::vec2 stone = paint.Color("kerb");
    const float s = 0.35f;
    Flat(mesh, {c.x - h, c.y - h}, {c.x + h, c.y - h + s}, top, stone);
    Flat(mesh, {c.x - h, c.y + h - s}, {c.x + h, c.y + h}, top, stone);
    Flat(mesh, {c.x - h, c.y - h + s}, {c.x - h + s, c.y + h - s}, top, stone);
    Flat(mesh, {c.x + h - s, c.y - h + s}, {c.x + h, c.y + h - s}, top, stone);
    // The square inside the pavement. ReadLayouts keeps the buildings within the same square, so
    // the outer ring stays free for walking.
    const glm::vec2 lo = c - glm::vec2(inner), hi = c + glm::vec2(inner);
    const glm::vec3 mid{c.x, top, c.y};
    switch (block.type) {
        case BlockType::Plaza:
            Flat(mesh, lo, hi, top, paint.Color("plaza"));
            // Rings are made by stacking discs: the inlay of 15 m is covered by a plaza disc of
            // 13.2 m a centimetre higher, which leaves a ring 1.8 m wide.
            mesh.Disc(mid + glm::vec3(0, 0.01f, 0), 15.0f, 24, paint.Color("plazaInlay"));
            mesh.Disc(mid + glm::vec3(0, 0.02f, 0), 13.2f, 24, paint.Color("plaza"));
            mesh.Disc(mid + glm::vec3(0, 0.03f, 0), 3.0f, 12, paint.Color("plazaInlay"));
            break;
        case BlockType::Park:
            Flat(mesh, lo, hi, top, paint.Color("grass"));
            // The two paths cross at the same height, which does not show as they have one colour.
            // The round place in the middle lies a centimetre higher and covers the crossing.
            Flat(mesh, {lo.x, c.y - 2.0f}, {hi.x, c.y + 2.0f}, top + 0.01f, paint.Color("path"));
            Flat(mesh, {c.x - 2.0f, lo.y}, {c.x + 2.0f, hi.y}, top + 0.01f, paint.Color("path"));
            mesh.Disc(mid + glm::vec3(0, 0.02f, 0), 7.0f, 16, paint.Color("path"));
            mesh.Disc(mid + glm::vec3(0, 0.03f, 0), 4.5f, 16, paint.Color("grass"));
            mesh.Disc(mid + glm::vec3(0, 0.04f, 0), 2.0f, 10, paint.Color("hydrant"));
            break;
        case BlockType::Market:
            Flat(mesh, lo, hi, top, paint.Color("market"));
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 6; ++j)
                    if ((i + j) % 2 == 0) {
                        // The square is split into 6 by 6 fields, of which every second one gets a
                        // slab set in by 0.2 m. With inner at 18 a field is 6 m and its slab 5.6
                        // m.
                        const glm::vec2 a = lo + glm::vec2(i, j) * (2.0f * inner / 6.0f);
                        Flat(mesh, a + glm::vec2(0.2f), a + glm::vec2(2.0f * inner / 6.0f - 0.2f),
                             top + 0.01f, paint.Color("plaza"));
                    }
            break;
        case BlockType::Buildings:
            break;
    }
}

void BuildSkyline(engine::Engine& engine, const CityMap& map, const Painter& paint,
                  engine::GameObject* parent, const std::shared_ptr<engine::Texture>& texture) {
    const CitySkyline& s = map.skyline;
    // Leaving here for an empty skyline also keeps the modulo below from dividing by an empty
    // facade list.
    if (s.count <= 0) return;
    engine::GameObject* skyline = engine.CreateGameObject("Skyline", parent);
    // The draws come from one sequence in a fixed order, so a seed gives the same skyline each
    // time. An added, removed or reordered draw changes the towers after it.
    engine::Random random(s.seed);
    std::array<CityMesh, 4> quarters;
    for (int i = 0; i < s.count; ++i) {
        // Each tower has its own slice of the circle and strays at most 0.3 of a slice from its
        // start, so two neighbours stay at least 0.4 of a slice apart in angle.
        const float angle = glm::two_pi<float>() * (i + random.Range(-0.3f, 0.3f)) / s.count;
        const float radius = random.Range(s.innerRadius, s.outerRadius);
        const glm::vec2 half{random.Range(9.0f, 20.0f), random.Range(9.0f, 20.0f)};
        // Round a square ring that follows the edge walls: the tower's near side
        // lies `radius` out along the nearer axis, so none stands inside the city.
        const glm::vec2 way{std::sin(angle), std::cos(angle)};
        // Dividing by the longer component moves the direction from the circle onto a square. At
        // angle 0, with radius 300 and halves of 10 and 20, the centre lies 320 out and the near
        // side at 300; at 45 degrees both coordinates become 320.
        const float axis = std::max(std::abs(way.x), std::abs(way.y));
        const glm::vec2 at = way * ((radius + std::max(half.x, half.y)) / axis);
        const float height = random.Range(s.heights.x, s.heights.y);
        const int facade = s.facades[static_cast<size_t>(i) % s.facades.size()];
        // The signs of the centre pick one of four meshes: x adds 1 and z adds 2, so a tower at
        // (-300, 200) goes to mesh 2. A tower across an axis belongs wholly to the side of its
        // centre.
        const int quarter = (at.x >= 0.0f ? 1 : 0) + (at.y >= 0.0f ? 2 : 0);
        paint.Building(quarters[quarter], at - half, at + half, 0.0f, height, facade, false, i,
                       false);
    }
    for (int q = 0; q < 4; ++q)
        Part(engine, "Skyline" + std::to_string(q), skyline, quarters[q].Build("Skyline"), texture);
}

/// The invisible walls closing the city: four tall boxes just beyond the outer
/// streets, nothing to see and nothing to land on (no floor tag); the east and
/// west walls run on past the corners.
void BuildEdge(engine::Engine& engine, const CityMap& map, engine::GameObject& city) {
    const CityEdge& e = map.edge;
    // near is the inner face, where the hero is stopped, and far the outer one. North and south
    // end at near, and east and west reach to far, so the corners have no gap.
    const float near = e.at, far = e.at + e.thickness, top = e.height;
    Solid(engine, city, "Edge North", {-near, 0.0f, near}, {near, top, far});
    Solid(engine, city, "Edge South", {-near, 0.0f, -far}, {near, top, -near});
    Solid(engine, city, "Edge East", {near, 0.0f, -far}, {far, top, far});
    Solid(engine, city, "Edge West", {-far, 0.0f, -far}, {-near, top, far});
}

/// The picture of the city the HUD's minimap shows under its markers.
void BuildMinimapPicture(engine::Engine& engine, const CityMap& map, engine::GameObject& city) {
    auto picture = std::make_shared<const engine::PixelImage>(CityMinimap::Paint(map));
    engine::GameObject* object = engine.CreateGameObject("MinimapPicture", &city);
    auto* ground = object->AddComponent<engine::MinimapGround>();
    ground->picture = std::move(picture);
    // The corners must match the area Paint has drawn, so both come from the same map; otherwise
    // the markers would not lie on their streets.
    const float reach = CityMinimap::Reach(map);
    ground->worldMin = glm::vec2(-reach);
    ground->worldMax = glm::vec2(reach);
}

void SetTheScene(engine::Engine& engine, const CityMap& map, engine::GameObject* city) {
    engine::GameObject* sun = engine.CreateGameObject("Sun", city);
    sun->transform().SetEulerAngles(map.sunEuler);
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->intensity = map.sunIntensity;
    light->color = glm::vec4(map.sunColor, 1.0f);
    auto* render = engine.Service<engine::RenderSystem>();
    // Without a render service the sun still exists, but the sky, the fog and the ground probe are
    // left alone.
    if (!render) return;
    engine::Environment& environment = render->environment;
    environment.ambient = map.ambient;
    environment.skyZenith = map.skyZenith;
    environment.skyHorizon = map.skyHorizon;
    environment.fog = true;
    environment.fogColor = map.fogColor;
    environment.fogStart = map.fogStart;
    environment.fogEnd = map.fogEnd;
    // Blob shadows land on the pavements and roofs while this city stands; once it is
    // gone (another scene) on the plane y = 0, as they do by default.
    auto shared = std::make_shared<CityMap>(map);
    render->SetGroundProbe([shared, alive = engine::Ref<engine::GameObject>(city)](
                               glm::vec3 from) -> std::optional<float> {
        // GroundHeight needs the height it looks down from, so that a shadow under a roof's level
        // falls on the pavement and not on the roof above it.
        if (alive) return shared->GroundHeight({from.x, from.z}, from.y);
        if (from.y < 0.0f) return std::nullopt;
        return 0.0f;
    });
}

}  // namespace

// The numbers follow the bodies Painter::Prop draws, before the yaw is applied: a stall's counter
// of 3.6 by 1.4 m becomes 1.8 and 0.7. A changed prop needs both places changed. Entries without a
// third value keep the default and are solid.
PropShape CityBuilder::ShapeOf(PropType type) {
    switch (type) {
        case PropType::Lamp:
            return {{0.25f, 0.25f}, 5.6f, false};
        case PropType::Tree:
            // Covers the trunk only, so the hero can pass under the crown.
            return {{0.4f, 0.4f}, 3.0f};
        case PropType::Bench:
            return {{1.0f, 0.35f}, 0.9f};
        case PropType::Hydrant:
            return {{0.3f, 0.2f}, 0.8f, false};
        case PropType::Bin:
            return {{0.35f, 0.35f}, 0.95f, false};
        case PropType::Stall:
            return {{1.8f, 0.7f}, 1.1f};
    }
    return {};
}

engine::GameObject* CityBuilder::Build(engine::Engine& engine, const CityMap& map,
                                       engine::GameObject* parent) {
    GameTags::Register(engine.tags());
    const CityAtlas atlas(map);
    // paint and texture refer to the map and the atlas, so the atlas has to live until Build ends.
    const Painter paint(map, atlas);
    const std::shared_ptr<engine::Texture>& texture = atlas.texture();
    engine::GameObject* city = engine.CreateGameObject("City", parent);
    SetTheScene(engine, map, city);

    CityMesh streets;
    PaintStreets(map, paint, streets);
    PaintEdge(map, paint, streets);
    engine::GameObject* ground = Part(engine, "Ground", city, streets.Build("Streets"), texture);
    MakeFloor(*ground);
    auto* floor = ground->AddComponent<engine::BoxCollider>();
    // Half a metre thick and centred a quarter below zero, so its top lies exactly on the asphalt
    // at y = 0.
    floor->center = {0.0f, -0.25f, 0.0f};
    floor->size = {2.0f * kGroundReach, 0.5f, 2.0f * kGroundReach};

    // Runs on through the buildings and props of all blocks and picks their variations, so a
    // building put in early in the map changes the rooftops, tree sizes and awnings after it.
    int number = 0;
    for (const CityBlock& block : map.blocks) {
        CityMesh mesh;
        PaintBlockSurface(map, paint, block, mesh);
        for (const CityBuilding& b : block.buildings)
            paint.Building(mesh, b.min, b.max, map.kerb, b.height, b.facade, true, number++, true);
        std::vector<const CityProp*> solids;
        for (const CityProp& prop : map.props) {
            // BlockAt returns a pointer into map.blocks, so comparing addresses works as long as
            // the loop takes each block by reference; a copy would match no prop.
            if (map.BlockAt(prop.at) != &block) continue;
            paint.Prop(mesh, prop, map.kerb, number++);
            // Props that are not solid are drawn all the same and still block the navigation grid.
            if (ShapeOf(prop.type).solid) solids.push_back(&prop);
        }

        engine::GameObject* object =
            Part(engine, Name("Block", block.center), city, mesh.Build("Block"), texture);
        MakeFloor(*object);
        const float h = map.blockSize * 0.5f;
        // The slab collider fills the block up to the kerb, as the ground collider below ends at y
        // = 0.
        MakeFloor(*Solid(engine, *city, Name("Slab", block.center),
                         {block.center.x - h, 0.0f, block.center.y - h},
                         {block.center.x + h, map.kerb, block.center.y + h}));
        for (const CityBuilding& b : block.buildings)
            MakeFloor(*Solid(engine, *city, Name("Building", block.center),
                             {b.min.x, map.kerb, b.min.y},
                             {b.max.x, map.kerb + b.height, b.max.y}));  // roofs to land on
        for (const CityProp* prop : solids) {
            const PropShape shape = ShapeOf(prop->type);
            // The colliders stay in line with the axes, so the yaw is rounded to quarter turns and
            // an odd one swaps the halves. A bench at 270 gives 3, so 1.0 by 0.35 becomes 0.35 by
            // 1.0. A yaw of -90 leaves a remainder of -1, hence the test against 0 and not 1.
            const bool across = std::lround(prop->yaw / 90.0f) % 2 != 0;
            const glm::vec2 half =
                across ? glm::vec2(shape.halfExtents.y, shape.halfExtents.x) : shape.halfExtents;
            Solid(engine, *city, Name("Prop", prop->at),
                  {prop->at.x - half.x, map.kerb, prop->at.y - half.y},
                  {prop->at.x + half.x, map.kerb + shape.height, prop->at.y + half.y});
        }
    }
    BuildSkyline(engine, map, paint, city, texture);
    BuildEdge(engine, map, *city);
    BuildMinimapPicture(engine, map, *city);
    engine::InstallNavigation(engine, Navigation(map));
    return city;
}

// Works from the map alone and touches no scene object, so the grid can be made without building
// the city.
engine::NavGridSettings CityBuilder::Navigation(const CityMap& map) {
    engine::NavGridSettings settings;
    // The grid ends at the far kerbs, so the pavement and barrier beyond the outer streets are not
    // part of it.
    const float edge = map.StreetEdge();
    settings.groundMin = glm::vec2(-edge);
    settings.groundMax = glm::vec2(edge);
    settings.cellSize = map.navCellSize;
    settings.agentRadius = map.navAgentRadius;
    // The position in this list is the area id used below: 0 road, 1 pavement, 2 plaza, 3 park, 4
    // market. Nothing is pushed for 0, as the road is what the blocks leave over.
    settings.areaNames = {kCityAreaRoad, kCityAreaPavement, kCityAreaPlaza, kCityAreaPark,
                          kCityAreaMarket};
    const float h = map.blockSize * 0.5f;
    const float inner = h - map.pavement;
    for (const CityBlock& block : map.blocks) {
        // The whole block goes in as pavement first, and the smaller square of its surface follows
        // inside it.
        settings.areas.push_back(
            {engine::NavBox::FromCorners(block.center - glm::vec2(h), block.center + glm::vec2(h)),
             1});
        // A block of buildings gets -1 and no second area, so the ground between its houses stays
        // pavement.
        const int area = block.type == BlockType::Plaza    ? 2
                         : block.type == BlockType::Park   ? 3
                         : block.type == BlockType::Market ? 4
                                                           : -1;
        if (area >= 0)
            settings.areas.push_back({engine::NavBox::FromCorners(block.center - glm::vec2(inner),
                                                                  block.center + glm::vec2(inner)),
                                      area});
        for (const CityBuilding& b : block.buildings)
            settings.obstacles.push_back(engine::NavBox::FromCorners(b.min, b.max));
    }
    for (const CityProp& prop : map.props)
        settings.obstacles.push_back({prop.at, ShapeOf(prop.type).halfExtents, prop.yaw});
    return settings;
}
