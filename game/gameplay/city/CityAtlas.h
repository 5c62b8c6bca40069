#pragma once
// CityAtlas: the one texture every static surface of the city samples, painted
// from the map's colours, so the whole city draws with one material (one draw
// per merged block mesh).
//
// Layout, top to bottom: per facade two bands 64 px high spanning the width —
// an upper storey (a row of framed windows, kBaysPerWidth bays across) and a
// ground storey (an awning over shop windows and a door every fourth bay) —
// then a grid of flat colour swatches (the map's named colours and each
// facade's wall and roof). Bands repeat across U only, so a wall maps one band
// per storey with u running in whole bays.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "game/gameplay/city/CityMap.h"

class CityAtlas {
public:
    static constexpr int kWidth = 512;
    static constexpr int kBandHeight = 64;
    static constexpr int kBaysPerWidth = 8;
    static constexpr int kSwatch = 32;

    explicit CityAtlas(const CityMap& map);

    const std::shared_ptr<engine::Texture>& texture() const { return texture_; }
    /// UV of the middle of a colour swatch: a named colour of the map,
    /// "wall:<facade>", "roof:<facade>" or "awning:<facade>". Unknown names give the first swatch.
    glm::vec2 Swatch(std::string_view name) const;
    /// V range (top, bottom) of a facade's band, inset by half a texel.
    glm::vec2 Band(int facade, bool groundFloor) const;

private:
    void PaintBands(const CityFacade& facade, int top);
    void PaintSwatch(int index, glm::vec3 color);
    void Fill(int x0, int y0, int x1, int y1, glm::vec3 color);

    int height_ = 0;
    int swatchTop_ = 0;
    std::shared_ptr<engine::Texture> texture_;
    std::map<std::string, int, std::less<>> swatches_;
};
