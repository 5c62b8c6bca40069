#pragma once
// CityMap: the city of every level as plain data, read from content/levels/City.json.
//
// The map is a square grid of blocks (5 x 5, centres 80 m apart, each 60 x 60 m)
// with 20 m streets between and around them. A block is the central plaza, the
// park, the market square or a block of buildings; every block has a raised
// pavement ring, buildings stand on the rest of theirs. Props (lamps, trees,
// benches, hydrants, bins, market stalls) are placed from the file as well, and
// a ring of distant towers (the skyline) closes the view at the edges. The
// city ends at invisible walls just beyond the outer streets (the edge).
//
// Load() checks every value and throws LevelError naming the file and the place
// ("City.json: blocks[3].facades[1]: unknown facade \"sandd\"").
// Coordinates are world metres: x right, z forward, y up; ground at y = 0.
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

enum class BlockType { Plaza, Park, Market, Buildings };

/// "plaza", "park", "market" or "buildings".
std::string_view BlockTypeName(BlockType type);

struct CityFacade {
    std::string name;
    glm::vec3 wall{0.8f};
    glm::vec3 window{0.2f};
    glm::vec3 frame{0.9f};
    glm::vec3 awning{0.8f, 0.3f, 0.2f};  // shop fronts of the ground floor
    glm::vec3 roof{0.6f};
};

struct CityBuilding {
    glm::vec2 min{0.0f};  // world (x, z) footprint corners
    glm::vec2 max{0.0f};
    float height = 10.0f;  // metres above the pavement
    int facade = 0;        // index into CityMap::facades
};

enum class PropType { Lamp, Tree, Bench, Hydrant, Bin, Stall };

struct CityProp {
    PropType type = PropType::Lamp;
    glm::vec2 at{0.0f};  // world (x, z)
    float yaw = 0.0f;    // degrees about +Y
};

struct CityBlock {
    BlockType type = BlockType::Buildings;
    glm::vec2 center{0.0f};
    std::vector<CityBuilding> buildings;
};

struct CitySkyline {
    // Each tower's near side lies between these distances from the map's centre,
    // along the nearer axis (a square ring round the edge walls), metres.
    float innerRadius = 260.0f;
    float outerRadius = 380.0f;
    int count = 0;  // towers around the ring
    glm::vec2 heights{30.0f, 90.0f};
    uint64_t seed = 1;
    std::vector<int> facades;  // indices into CityMap::facades, picked in turn
};

/// The invisible walls that close the city: four boxes whose inner faces make a
/// square of half side `at` round the map's centre.
struct CityEdge {
    float at = 210.0f;        // metres from the centre to the walls' inner faces
    float height = 150.0f;    // metres above the ground
    float thickness = 20.0f;  // metres
};

struct CityMap {
    // Grid.
    int blocksPerSide = 5;
    float pitch = 80.0f;       // block centre to block centre
    float blockSize = 60.0f;   // a block's side
    float pavement = 4.0f;     // width of a block's pavement ring
    float kerb = 0.12f;        // height of the blocks above the streets
    float floorHeight = 3.2f;  // storeys of the buildings (the window rows)
    float bayWidth = 3.6f;     // metres per window column

    // Look.
    std::map<std::string, glm::vec3, std::less<>> colors;  // named colours (see City.json)
    std::vector<CityFacade> facades;
    glm::vec3 skyZenith{0.3f, 0.55f, 0.9f};
    glm::vec3 skyHorizon{0.8f, 0.9f, 0.97f};
    glm::vec3 ambient{0.45f};
    glm::vec3 fogColor{0.8f, 0.9f, 0.97f};
    float fogStart = 120.0f;
    float fogEnd = 420.0f;
    glm::vec3 sunEuler{50.0f, 30.0f, 0.0f};
    glm::vec3 sunColor{1.0f};
    float sunIntensity = 1.1f;

    // Navigation.
    float navCellSize = 1.0f;
    float navAgentRadius = 0.8f;

    std::vector<CityBlock> blocks;  // every grid place once
    std::vector<CityProp> props;
    CitySkyline skyline;
    CityEdge edge;

    /// Reads and checks a City.json text; `file` names it in errors. Throws LevelError.
    static CityMap Load(std::string_view text, const std::string& file);

    /// Half the side of the street grid's outer edge (the map's extent), metres.
    float HalfExtent() const;
    /// Half the side of the square the streets fill (the outer streets' far kerbs), metres.
    float StreetEdge() const;
    /// The highest roof of the map above the ground, metres (the kerb without buildings).
    float HighestRoof() const;
    /// The block whose 60 x 60 square holds the ground point, or null (a street).
    const CityBlock* BlockAt(glm::vec2 point) const;
    /// The first block of a type, or null.
    const CityBlock* FirstOf(BlockType type) const;
    /// Height of the walkable surface under a point seen from `fromHeight`:
    /// a roof below it, a block's pavement, or the street (0).
    float GroundHeight(glm::vec2 point, float fromHeight) const;
    /// The colour of `name`; the map guarantees every colour the builder uses.
    glm::vec3 Color(std::string_view name) const;
};
