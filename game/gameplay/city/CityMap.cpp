/*
 * Reads the city's JSON into a CityMap, refusing bad values with a message that names their place,
 * and answers questions about the finished map, such as which block or roof lies at a point. Load
 * runs the readers in an order they depend on: the grid gives the measures, the look gives the
 * facades, blocks need both, props need the blocks, the edge needs the roofs and the skyline needs
 * the edge. The readers rely on Fail not returning, as the code after it uses the value just
 * checked.
 */
#include "game/gameplay/city/CityMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "game/framework/LevelEntry.h"

namespace {

// Every colour the builder paints with; the file must name each one.
constexpr std::array<const char*, 21> kColorNames = {
    "asphalt",  "lane",     "crossing", "pavement", "kerb",  "plaza",  "plazaInlay",
    "grass",    "path",     "market",   "ground",   "trunk", "leaves", "leavesLight",
    "lampPole", "lampHead", "bench",    "hydrant",  "bin",   "stall",  "rooftop"};

/// The object `key` of the file's top level, named "City.json: key" in errors.
LevelEntry Section(const LevelEntry& root, std::string_view key) {
    // This has to come before the lookup below, since operator[] of nlohmann's json does not
    // report an absent key as an error.
    root.Object(key);  // present and an object
    return LevelEntry(root.Json()[std::string(key)], root.Where() + ": " + std::string(key));
}

/// Element `index` of the top-level list `key`, named "City.json: key[index]".
LevelEntry Item(const LevelEntry& root, std::string_view key, std::size_t index) {
    root.Element(key, index);  // present and an object
    return LevelEntry(root.Json()[std::string(key)][index],
                      root.Where() + ": " + std::string(key) + "[" + std::to_string(index) + "]");
}

// The buildings of one layout as two lists in step: the same index means the same building.
// Centres are relative to the middle of the block, so one layout can serve many blocks.
struct Layout {
    std::vector<glm::vec2> centers;
    std::vector<glm::vec2> sizes;
};

// Gives 0 to 15, or -1 for anything that is not a hex digit, which ReadColor turns into an error.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

glm::vec3 ReadColor(const LevelEntry& entry, std::string_view key) {
    const std::string text = entry.String(key);
    // The length is checked first, as the loop below reads up to text[6].
    if (text.size() != 7 || text[0] != '#')
        entry.Fail("\"" + std::string(key) + "\" must be a colour \"#RRGGBB\"");
    glm::vec3 color{0.0f};
    for (int k = 0; k < 3; ++k) {
        // Pair k starts at character 1 + 2k. For "#FF8000" and k = 1 these are '8' and '0', so 8 *
        // 16 + 0 = 128, and 128 / 255 is about 0.502.
        const int high = HexDigit(text[1 + 2 * k]);
        const int low = HexDigit(text[2 + 2 * k]);
        if (high < 0 || low < 0)
            entry.Fail("\"" + std::string(key) + "\" must be a colour \"#RRGGBB\"");
        color[k] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return color;
}

float Positive(const LevelEntry& entry, std::string_view key, float fallback) {
    const float value = entry.NumberOr(key, fallback);
    // Written as a negated comparison so that NaN fails too. The fallback goes through the same
    // test as a value from the file.
    if (!(value > 0.0f)) entry.Fail("\"" + std::string(key) + "\" must be above 0");
    return value;
}

BlockType ReadBlockType(const LevelEntry& entry) {
    const std::string name = entry.String("type");
    // The names come from BlockTypeName, so reading and printing cannot drift apart. A new type
    // has to be added to this list to be readable.
    for (BlockType type :
         {BlockType::Plaza, BlockType::Park, BlockType::Market, BlockType::Buildings})
        if (BlockTypeName(type) == name) return type;
    entry.Fail("unknown block type \"" + name + "\" (plaza, park, market or buildings)");
}

PropType ReadPropType(const LevelEntry& entry) {
    static const std::array<std::pair<const char*, PropType>, 6> names = {
        {{"lamp", PropType::Lamp},
         {"tree", PropType::Tree},
         {"bench", PropType::Bench},
         {"hydrant", PropType::Hydrant},
         {"bin", PropType::Bin},
         {"stall", PropType::Stall}}};
    const std::string name = entry.String("type");
    for (const auto& [text, type] : names)
        if (name == text) return type;
    entry.Fail("unknown prop type \"" + name + "\" (lamp, tree, bench, hydrant, bin or stall)");
}

// Buildings and the skyline store this index and not the name, so map.facades must be complete
// before the first call and keep its order afterwards.
int FacadeIndex(const CityMap& map, const LevelEntry& entry, const std::string& name,
                const std::string& place) {
    for (size_t i = 0; i < map.facades.size(); ++i)
        if (map.facades[i].name == name) return static_cast<int>(i);
    entry.Fail(place + ": unknown facade \"" + name + "\"");
}

/// A list of texts under `key` of `entry`.
std::vector<std::string> ReadNames(const LevelEntry& entry, std::string_view key) {
    std::vector<std::string> names;
    const std::size_t count = entry.Count(key);
    // Returns before at() below, which throws when the key is absent.
    if (count == 0) return names;
    const nlohmann::json& list = entry.Json().at(std::string(key));
    for (std::size_t i = 0; i < count; ++i) {
        if (!list[i].is_string())
            entry.Fail("\"" + std::string(key) + "\"[" + std::to_string(i) + "] must be a text");
        names.push_back(list[i].get<std::string>());
    }
    return names;
}

void ReadGrid(CityMap& map, const LevelEntry& root) {
    const LevelEntry grid = Section(root, "grid");
    map.blocksPerSide = grid.Int("blocks");
    // An odd number puts a block centre on the origin: with 5, half is 2 and the centres run from
    // -2 to 2 pitches. HalfExtent and StreetLines rest on this as well.
    if (map.blocksPerSide < 1 || map.blocksPerSide % 2 == 0 || map.blocksPerSide > 15)
        grid.Fail("\"blocks\" must be an odd number from 1 to 15 (the plaza is the middle block)");
    map.pitch = Positive(grid, "pitch", map.pitch);
    map.blockSize = Positive(grid, "block", map.blockSize);
    // What remains of the pitch is the width of the street, so it must stay above 0.
    if (map.blockSize >= map.pitch) grid.Fail("\"block\" must be smaller than \"pitch\"");
    map.pavement = Positive(grid, "pavement", map.pavement);
    // Leaves a square inside the pavement for buildings and surfaces; ReadLayouts and Navigation
    // both take half the block less the pavement as its half size.
    if (map.pavement * 2.0f >= map.blockSize)
        grid.Fail("\"pavement\" must be less than half of \"block\"");
    // Not read with Positive, because a kerb of 0 is allowed.
    map.kerb = grid.NumberOr("kerb", map.kerb);
    if (map.kerb < 0.0f || map.kerb > 0.3f) grid.Fail("\"kerb\" must be from 0 to 0.3");
    map.floorHeight = Positive(grid, "floor", map.floorHeight);
    map.bayWidth = Positive(grid, "bay", map.bayWidth);
}

void ReadLook(CityMap& map, const LevelEntry& root) {
    const LevelEntry sky = Section(root, "sky");
    map.skyZenith = ReadColor(sky, "zenith");
    map.skyHorizon = ReadColor(sky, "horizon");
    map.ambient = ReadColor(sky, "ambient");
    const LevelEntry fog = Section(root, "fog");
    map.fogColor = ReadColor(fog, "color");
    map.fogStart = fog.Number("start");
    map.fogEnd = fog.Number("end");
    // The end must lie beyond the start so that the fog has a range to thicken over.
    if (map.fogStart < 0.0f || map.fogEnd <= map.fogStart)
        fog.Fail("\"start\" must be at least 0 and below \"end\"");
    const LevelEntry sun = Section(root, "sun");
    map.sunEuler = sun.Point("euler");
    map.sunColor = ReadColor(sun, "color");
    map.sunIntensity = sun.Number("intensity");

    const LevelEntry colors = Section(root, "colors");
    // Each name in kColorNames is required, so a colour missing from the file is an error at load
    // and does not wait for CityMap::Color to meet it.
    for (const char* name : kColorNames) map.colors[name] = ReadColor(colors, name);

    const LevelEntry facades = Section(root, "facades");
    // nlohmann's default object keeps its keys sorted, so facade indices follow the names and not
    // the order in the file. A new facade early in the alphabet shifts the later indices and the
    // awnings picked by number.
    for (const auto& [name, value] : facades.Json().items()) {
        const LevelEntry facade(value, facades.Where() + "." + name);
        CityFacade f;
        f.name = name;
        f.wall = ReadColor(facade, "wall");
        f.window = ReadColor(facade, "window");
        f.frame = ReadColor(facade, "frame");
        f.awning = ReadColor(facade, "awning");
        f.roof = ReadColor(facade, "roof");
        map.facades.push_back(f);
    }
    if (map.facades.empty()) facades.Fail("no facade");
    if (map.facades.size() > 12) facades.Fail("at most 12 facades");
}

std::map<std::string, Layout, std::less<>> ReadLayouts(const CityMap& map, const LevelEntry& root) {
    std::map<std::string, Layout, std::less<>> layouts;
    const LevelEntry list = Section(root, "layouts");
    // With a block of 50 and a pavement of 5 this is 20. A building 16 wide at 12 reaches exactly
    // 20 and passes; the slack of a millimetre absorbs rounding.
    const float inner = map.blockSize * 0.5f - map.pavement;
    for (const auto& [name, value] : list.Json().items()) {
        // An empty list is refused, so a block of buildings has at least one.
        if (!value.is_array() || value.empty())
            list.Fail("\"" + name + "\" must be a list of buildings");
        Layout layout;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const LevelEntry building(value[i],
                                      list.Where() + "." + name + "[" + std::to_string(i) + "]");
            const glm::vec3 at = building.Point("at");
            const glm::vec2 size = building.Vec2("size");
            const glm::vec2 center{at.x, at.z};
            if (size.x <= 0.0f || size.y <= 0.0f) building.Fail("\"size\" must be above 0");
            const glm::vec2 lo = center - size * 0.5f;
            const glm::vec2 hi = center + size * 0.5f;
            const float slack = 1e-3f;
            if (lo.x < -inner - slack || lo.y < -inner - slack || hi.x > inner + slack ||
                hi.y > inner + slack)
                building.Fail("the building leaves the block inside its pavement (±" +
                              std::to_string(static_cast<int>(inner)) + " m)");
            layout.centers.push_back(center);
            layout.sizes.push_back(size);
        }
        layouts[name] = std::move(layout);
    }
    return layouts;
}

void ReadBlocks(CityMap& map, const LevelEntry& root,
                const std::map<std::string, Layout, std::less<>>& layouts) {
    const int n = map.blocksPerSide;
    const int half = n / 2;
    // Grid places already taken. Together with the range check and the count at the end this
    // proves that each place is filled exactly once.
    std::set<std::pair<int, int>> seen;
    const std::size_t count = root.Count("blocks");
    for (std::size_t i = 0; i < count; ++i) {
        const LevelEntry entry = Item(root, "blocks", i);
        const glm::vec3 at = entry.Point("at");
        // Finds the nearest grid place, then the test below asks whether the point really lies on
        // it. With a pitch of 64, 100 rounds to place 2 at 128, which is 28 off and refused, while
        // -128 gives -2 and fits.
        const int gx = static_cast<int>(std::lround(at.x / map.pitch));
        const int gz = static_cast<int>(std::lround(at.z / map.pitch));
        if (std::fabs(at.x - gx * map.pitch) > 1e-3f || std::fabs(at.z - gz * map.pitch) > 1e-3f ||
            std::abs(gx) > half || std::abs(gz) > half)
            entry.Fail("\"at\" is not a block centre of the grid (multiples of " +
                       std::to_string(static_cast<int>(map.pitch)) + " up to ±" +
                       std::to_string(static_cast<int>(half * map.pitch)) + ")");
        if (!seen.insert({gx, gz}).second) entry.Fail("a second block at the same place");
        CityBlock block;
        // Computed from the grid numbers and not copied from the file. BlockAt builds its centre
        // with the same expression and compares with ==, so a value off by a rounding error would
        // never be found.
        block.center = {gx * map.pitch, gz * map.pitch};
        block.type = ReadBlockType(entry);
        if (block.type == BlockType::Buildings) {
            const std::string name = entry.String("layout");
            const auto layout = layouts.find(name);
            if (layout == layouts.end()) entry.Fail("unknown layout \"" + name + "\"");
            const std::size_t buildings = layout->second.centers.size();
            // Both lists must match the layout before the loop below indexes them.
            if (entry.Count("heights") != buildings || entry.Count("facades") != buildings)
                entry.Fail("layout \"" + name + "\" needs " + std::to_string(buildings) +
                           " \"heights\" and " + std::to_string(buildings) + " \"facades\"");
            const std::vector<std::string> facades = ReadNames(entry, "facades");
            for (std::size_t b = 0; b < buildings; ++b) {
                const nlohmann::json& h = entry.Json()["heights"][b];
                const std::string place = "\"heights\"[" + std::to_string(b) + "]";
                // is_number comes first, as get<double> throws nlohmann's own error on another
                // type, without the place in the file.
                if (!h.is_number() || !(h.get<double>() >= 3.0 && h.get<double>() <= 300.0))
                    entry.Fail(place + " must be a height from 3 to 300 m");
                CityBuilding building;
                // The layout's centre is moved to this block, so the stored corners are in world
                // coordinates, as GroundHeight and the builder use them.
                const glm::vec2 c = block.center + layout->second.centers[b];
                building.min = c - layout->second.sizes[b] * 0.5f;
                building.max = c + layout->second.sizes[b] * 0.5f;
                building.height = h.get<float>();
                building.facade =
                    FacadeIndex(map, entry, facades[b], "\"facades\"[" + std::to_string(b) + "]");
                block.buildings.push_back(building);
            }
        }
        map.blocks.push_back(std::move(block));
    }
    // No place can appear twice and none lies outside the grid, so the right count means none is
    // missing.
    if (static_cast<int>(map.blocks.size()) != n * n)
        root.Fail("\"blocks\" must list all " + std::to_string(n * n) + " blocks of the grid (" +
                  std::to_string(map.blocks.size()) + " listed)");
}

/// A prop at `origin` + its "at", standing on a block and not inside a building.
CityProp ReadProp(const CityMap& map, const LevelEntry& entry, glm::vec2 origin) {
    CityProp prop;
    prop.type = ReadPropType(entry);
    const glm::vec3 at = entry.Point("at");
    // The point's x and z become x and y of the flat vector; its height is ignored, as props stand
    // on the kerb.
    prop.at = origin + glm::vec2(at.x, at.z);
    prop.yaw = entry.NumberOr("yaw", 0.0f);
    const CityBlock* block = map.BlockAt(prop.at);
    if (!block) entry.Fail("\"at\" is on a street; props stand on the blocks");
    // The comparisons are strict, so a prop exactly on a wall's line is accepted.
    for (const CityBuilding& b : block->buildings)
        if (prop.at.x > b.min.x && prop.at.x < b.max.x && prop.at.y > b.min.y &&
            prop.at.y < b.max.y)
            entry.Fail("\"at\" is inside a building");
    return prop;
}

/// Lamps along every block's pavement, facing the street.
void PlaceLamps(CityMap& map, const LevelEntry& root) {
    if (!root.Has("lamps")) return;
    const LevelEntry lamps = Section(root, "lamps");
    const float spacing = Positive(lamps, "spacing", 28.0f);
    const float inset = lamps.NumberOr("inset", 1.0f);
    const float edge = map.blockSize * 0.5f - inset;
    if (inset <= 0.0f || inset >= map.pavement) lamps.Fail("\"inset\" must be within the pavement");
    // Rounding down keeps the lamps at least the asked spacing apart, unless the side is shorter
    // and gets its single lamp. With a block of 60, inset 1 and spacing 28, edge is 29 and 58 / 28
    // gives 2, so the step is 29 and the block gets 8 lamps.
    const int perSide = std::max(1, static_cast<int>(std::floor(2.0f * edge / spacing)));
    const float step = 2.0f * edge / perSide;
    // k stops short of the side's end, so no corner gets two lamps: side 0 runs toward (edge,
    // edge), and side 1 starts there with along at -edge.
    for (const CityBlock& block : map.blocks)
        for (int side = 0; side < 4; ++side)
            for (int k = 0; k < perSide; ++k) {
                // Walk each side from one corner; the next side starts at the next corner.
                const float along = -edge + k * step;
                glm::vec2 local;
                float yaw = 0.0f;  // the lamp's arm reaches along its +Z, over the street
                switch (side) {
                    case 0:
                        local = {along, edge};
                        yaw = 0.0f;
                        break;
                    case 1:
                        local = {edge, -along};
                        yaw = 90.0f;
                        break;
                    case 2:
                        local = {-along, -edge};
                        yaw = 180.0f;
                        break;
                    default:
                        local = {-edge, along};
                        yaw = 270.0f;
                        break;
                }
                // Lamps skip the checks in ReadProp; the inset keeps them on the pavement, where
                // no building can stand.
                map.props.push_back({PropType::Lamp, block.center + local, yaw});
            }
}

void ReadProps(CityMap& map, const LevelEntry& root) {
    // Lamps come first in map.props, and the builder numbers props in list order, so changing this
    // order changes tree sizes and awnings.
    PlaceLamps(map, root);
    for (std::size_t i = 0; i < root.Count("streetProps"); ++i) {
        const LevelEntry entry = Item(root, "streetProps", i);
        // A street prop is given relative to a block's centre and repeated on each block of
        // buildings: 3 entries and 20 such blocks make 60 props.
        for (const CityBlock& block : map.blocks)
            if (block.type == BlockType::Buildings)
                map.props.push_back(ReadProp(map, entry, block.center));
    }
    // These stand at world positions, hence the origin of zero.
    for (std::size_t i = 0; i < root.Count("props"); ++i)
        map.props.push_back(ReadProp(map, Item(root, "props", i), glm::vec2(0.0f)));
}

/// The walls round the city: by default right at the outer streets' far kerbs, higher
/// than any flight and any roof.
void ReadEdge(CityMap& map, const LevelEntry& root) {
    CityEdge& edge = map.edge;
    edge.at = map.StreetEdge();
    // Needs the finished blocks, since it takes the highest roof plus 30 m where the default
    // height is lower.
    edge.height = std::max(edge.height, map.HighestRoof() + 30.0f);
    if (!root.Has("edge")) return;
    const LevelEntry entry = Section(root, "edge");
    const float streets = map.StreetEdge();
    edge.at = entry.NumberOr("at", edge.at);
    // The walls may move outward by up to one pitch but not into the street. The millimetre of
    // slack lets a file name the kerb itself despite rounding.
    if (!(edge.at >= streets - 1e-3f && edge.at <= streets + map.pitch))
        entry.Fail("\"at\" must be from " + std::to_string(static_cast<int>(streets)) + " to " +
                   std::to_string(static_cast<int>(streets + map.pitch)) +
                   " m (the walls stand beyond the outer streets)");
    edge.height = entry.NumberOr("height", edge.height);
    const float roof = map.HighestRoof();
    if (!(edge.height > roof && edge.height <= 2000.0f))
        entry.Fail("\"height\" must be above the highest roof (" +
                   std::to_string(static_cast<int>(std::ceil(roof))) + " m) and at most 2000 m");
    edge.thickness = entry.NumberOr("thickness", edge.thickness);
    if (!(edge.thickness >= 1.0f && edge.thickness <= 200.0f))
        entry.Fail("\"thickness\" must be from 1 to 200 m");
}

void ReadSkyline(CityMap& map, const LevelEntry& root) {
    if (!root.Has("skyline")) return;
    const LevelEntry entry = Section(root, "skyline");
    CitySkyline& s = map.skyline;
    s.innerRadius = entry.Number("inner");
    s.outerRadius = entry.Number("outer");
    // The outer faces of the walls, so ReadEdge must have run. BuildSkyline keeps each tower's
    // near side at least the inner radius out, which puts the towers clear of the walls.
    const float walls = map.edge.at + map.edge.thickness;
    if (!(s.innerRadius > walls) || !(s.outerRadius > s.innerRadius))
        entry.Fail("\"inner\" must lie beyond the streets and the edge walls (" +
                   std::to_string(static_cast<int>(walls)) + " m) and below \"outer\"");
    s.count = entry.Int("count");
    if (s.count < 0 || s.count > 400) entry.Fail("\"count\" must be from 0 to 400");
    s.heights = entry.Vec2("heights");
    if (s.heights.x < 3.0f || s.heights.y < s.heights.x)
        entry.Fail("\"heights\" must be [low, high] with 3 <= low <= high");
    s.seed = static_cast<uint64_t>(entry.IntOr("seed", 1));
    const std::vector<std::string> names = ReadNames(entry, "facades");
    // Needed even with a count of 0. The builder picks facades modulo the length of this list, and
    // a longer list than towers does no harm.
    if (names.empty()) entry.Fail("\"facades\" must name at least one facade");
    for (std::size_t i = 0; i < names.size(); ++i)
        s.facades.push_back(
            FacadeIndex(map, entry, names[i], "\"facades\"[" + std::to_string(i) + "]"));
}

}  // namespace

// The spelling used in the map file, as ReadBlockType compares against it; changing a word here
// changes what files may say.
std::string_view BlockTypeName(BlockType type) {
    switch (type) {
        case BlockType::Plaza:
            return "plaza";
        case BlockType::Park:
            return "park";
        case BlockType::Market:
            return "market";
        case BlockType::Buildings:
            return "buildings";
    }
    return "buildings";
}

CityMap CityMap::Load(std::string_view text, const std::string& file) {
    // The last argument turns exceptions off: bad text gives a discarded value, reported below as
    // a LevelError with the file's name.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) throw LevelError(file + ": not valid JSON");
    const LevelEntry root(json, file);
    CityMap map;
    ReadGrid(map, root);
    ReadLook(map, root);
    if (root.Has("navigation")) {
        const LevelEntry nav = Section(root, "navigation");
        map.navCellSize = Positive(nav, "cell", map.navCellSize);
        if (map.navCellSize < 0.25f || map.navCellSize > 4.0f)
            nav.Fail("\"cell\" must be from 0.25 to 4 m");
        map.navAgentRadius = nav.NumberOr("agentRadius", map.navAgentRadius);
        if (map.navAgentRadius < 0.0f || map.navAgentRadius > 3.0f)
            nav.Fail("\"agentRadius\" must be from 0 to 3 m");
    }
    // The layouts are needed only while the blocks are read, as each building gets its own world
    // corners; the temporary ends with this statement.
    ReadBlocks(map, root, ReadLayouts(map, root));
    // middle cannot be null here, because ReadBlocks has made sure that each grid place holds a
    // block.
    if (const CityBlock* middle = map.BlockAt({0.0f, 0.0f}); middle->type != BlockType::Plaza)
        root.Fail("the middle block (0, 0) must be the plaza: the hero starts there");
    ReadProps(map, root);
    ReadEdge(map, root);
    ReadSkyline(map, root);
    return map;
}

float CityMap::HalfExtent() const {
    // The division is between integers: with 5 blocks and a pitch of 64 it is 2 * 64 + 32 = 160,
    // the centre line of the outer streets and not their far kerb.
    return (blocksPerSide / 2) * pitch + pitch * 0.5f;
}

float CityMap::StreetEdge() const {
    // With blocks of 50 in the same grid this adds half the street of 14 and gives 167.
    return HalfExtent() + (pitch - blockSize) * 0.5f;
}

float CityMap::HighestRoof() const {
    // Starts at the kerb, so a map without buildings still has a usable height.
    float roof = kerb;
    for (const CityBlock& block : blocks)
        for (const CityBuilding& b : block.buildings) roof = std::max(roof, kerb + b.height);
    return roof;
}

const CityBlock* CityMap::BlockAt(glm::vec2 point) const {
    const int half = blocksPerSide / 2;
    // Rounds to the nearest block, then checks that the point is on it. With a pitch of 64 and
    // blocks of 50, x = 40 gives block 1, 24 from its centre and inside; x = 30 gives block 0, 30
    // away and so on the street.
    const int gx = static_cast<int>(std::lround(point.x / pitch));
    const int gz = static_cast<int>(std::lround(point.y / pitch));
    if (std::abs(gx) > half || std::abs(gz) > half) return nullptr;
    const glm::vec2 center{gx * pitch, gz * pitch};
    const float h = blockSize * 0.5f;
    if (std::fabs(point.x - center.x) > h || std::fabs(point.y - center.y) > h) return nullptr;
    // The pointer leads into blocks and holds only while the map lives and the list is unchanged.
    for (const CityBlock& block : blocks)
        if (block.center == center) return &block;
    return nullptr;
}

// First in file order, or null when the map has no such block.
const CityBlock* CityMap::FirstOf(BlockType type) const {
    for (const CityBlock& block : blocks)
        if (block.type == type) return &block;
    return nullptr;
}

// Looks down from fromHeight and skips roofs above it. With a kerb of 0.15 and a roof at 30.15, a
// start at 40 gives 30.15 and a start at 5 gives 0.15. The centimetre of tolerance keeps someone
// standing on the roof from falling through by rounding. Props are not considered.
float CityMap::GroundHeight(glm::vec2 point, float fromHeight) const {
    const CityBlock* block = BlockAt(point);
    if (!block) return 0.0f;
    float ground = kerb;
    for (const CityBuilding& b : block->buildings) {
        const float roof = kerb + b.height;
        if (point.x >= b.min.x && point.x <= b.max.x && point.y >= b.min.y && point.y <= b.max.y &&
            roof <= fromHeight + 0.01f)
            ground = std::max(ground, roof);
    }
    return ground;
}

glm::vec3 CityMap::Color(std::string_view name) const {
    const auto found = colors.find(name);
    // An unknown name gives bright magenta, which stands out in the picture instead of stopping
    // the game.
    return found == colors.end() ? glm::vec3(1.0f, 0.0f, 1.0f) : found->second;
}
