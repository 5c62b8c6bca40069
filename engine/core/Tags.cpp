/*
 * Keeps the list of declared tags and the 32 layer names, and turns layer names into numbers and
 * masks by linear search.
 */
#include "Tags.h"

#include <algorithm>

namespace engine {

Tags::Tags() {
    for (const char* tag :
         {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"})
        tags_.emplace_back(tag);
    layers_[0] = "Default";
    layers_[1] = "TransparentFX";
    layers_[2] = "Ignore Raycast";
    layers_[4] = "Water";
    layers_[5] = "UI";
}

void Tags::AddTag(std::string_view tag) {
    if (!HasTag(tag)) tags_.emplace_back(tag);
}

bool Tags::HasTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

bool Tags::SetLayerName(int index, std::string_view name) {
    if (index < 0 || index >= 32) return false;
    layers_[index] = std::string(name);
    return true;
}

int Tags::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this test an empty name would match layer 3 at
    // first.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (layers_[i] == name) return i;
    return -1;
}

std::string Tags::LayerToName(int index) const {
    return (index >= 0 && index < 32) ? layers_[index] : std::string();
}

LayerMask Tags::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = 0;
    // An unknown name gives -1, for which MaskOf adds no bit. "Water" and "UI" give 16 | 32 = 48.
    for (std::string_view name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

}  // namespace engine
