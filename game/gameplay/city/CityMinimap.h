#pragma once
// CityMinimap: the city seen from above as a small picture for the HUD's
// minimap, painted once when the level is built: the land beyond the streets,
// the asphalt with its centre lines, every block's pavement ring, the plaza
// with its inlay, the park with its paths and trees, the market square and the
// buildings in their roof colours, each with a darker rim so neighbours stay
// apart. The picture reaches a little beyond the edge walls, so the end of the
// city shows on the map.
#include <glm/glm.hpp>

#include "engine/render/Image.h"
#include "game/gameplay/city/CityMap.h"

class CityMinimap {
public:
    /// Pixels per metre of the picture (the minimap shows about 2 to 4 pixels a
    /// metre on a phone, so the texture filter does the rest).
    static constexpr float kPixelsPerMetre = 2.0f;
    /// Metres of land shown beyond the edge walls' inner faces.
    static constexpr float kBeyondEdge = 12.0f;

    /// Half the side of the square the picture covers round the map's centre, metres.
    static float Reach(const CityMap& map);
    /// The picture: rows from world +Z (top) to -Z, columns from -X to +X.
    static engine::Image Paint(const CityMap& map);
    /// The picture's pixel over a world ground point (x, z).
    static glm::ivec2 PixelOf(const CityMap& map, glm::vec2 point);
};
