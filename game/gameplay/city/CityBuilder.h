#pragma once
// CityBuilder: turns a CityMap into the level's city.
//
//   "City"                       root
//     "Sun"                      directional light (the sky, ambient light and fog
//                                are set on the render service)
//     "Ground"                   streets with lane marks and crossings, the
//                                pavement and low barrier where the city ends, the
//                                land beyond, and its box collider; tag "Floor", layer 10
//     "Block (x, z)" × 25        one merged mesh (pavement, buildings with their
//                                window rows, the plaza / park / market surface and
//                                every prop of the block), tag "Floor", layer 10
//     "Slab (x, z)" × 25,        a box collider each, tag "Floor", layer 10 (roofs
//     "Building (x, z)" × n      are ground to land on)
//     "Prop (x, z)" × n          a box collider per tree, bench and stall
//     "Skyline"                  distant towers around the map, four merged meshes
//     "Edge North" … "Edge West" the invisible walls closing the city (box colliders)
//     "MinimapPicture"           the city from above for the HUD's minimap
//                                (engine MinimapGround)
//
// Everything static samples one CityAtlas texture with one material, so the
// city is about 30 draws before culling. Build also installs the level's
// NavigationWorld (Navigation()) and the blob-shadow ground probe.
#include "engine/navigation/NavGrid.h"
#include "game/gameplay/city/CityMap.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

/// Navigation areas of the city (area ids in this order).
inline constexpr const char* kCityAreaRoad = "Road";
inline constexpr const char* kCityAreaPavement = "Pavement";
inline constexpr const char* kCityAreaPlaza = "Plaza";
inline constexpr const char* kCityAreaPark = "Park";
inline constexpr const char* kCityAreaMarket = "Market";

/// The visible end of the city, on the far side of the outer streets: a pavement
/// of this width (m) from the edge walls' inner faces outward, and on it a low
/// barrier this deep and high (m) in line with those faces.
inline constexpr float kEdgePavement = 4.0f;
inline constexpr float kEdgeBarrierDepth = 0.6f;
inline constexpr float kEdgeBarrierHeight = 1.0f;

/// Footprint of a prop on the ground (half sizes along its own x and z) and its height.
/// Every prop is blocked on the navigation grid; only the solid ones get a collider
/// (the physics syncs every collider each step, so thin street furniture goes without).
struct PropShape {
    glm::vec2 halfExtents{0.5f};
    float height = 1.0f;
    bool solid = true;
};

class CityBuilder {
public:
    /// Builds the city under `parent` (null: the scene root), installs its
    /// navigation world and returns the root.
    static engine::GameObject* Build(engine::Engine& engine, const CityMap& map,
                                     engine::GameObject* parent);
    /// The walkable grid: streets ("Road"), pavements, plaza, park and market
    /// square; buildings and props blocked.
    static engine::NavGridSettings Navigation(const CityMap& map);
    static PropShape ShapeOf(PropType type);
};
