#pragma once
// Tags and layers: the names through which gameplay objects recognise each
// other. Layers are numbered 0..31; masks are bit sets of layers.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using LayerMask = uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class Tags {
public:
    Tags();

    /// Declares a tag (idempotent). "Untagged" and a few common tags exist from the start.
    void AddTag(std::string_view tag);
    bool HasTag(std::string_view tag) const;
    const std::vector<std::string>& tags() const { return tags_; }

    /// Names layer `index` (0..31); returns false for an index out of range.
    bool SetLayerName(int index, std::string_view name);
    /// The layer's number, or -1 if no layer has that name.
    int NameToLayer(std::string_view name) const;
    std::string LayerToName(int index) const;
    /// Mask of the named layers; unknown names are skipped.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;
    static LayerMask MaskOf(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }

private:
    std::vector<std::string> tags_;
    std::array<std::string, 32> layers_;
};

}  // namespace engine
