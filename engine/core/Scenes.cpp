/*
 * Keeps scenes in the order added and finds them by linear search, so the first of two equal names
 * wins.
 */
#include "Scenes.h"

namespace engine {

int Scenes::Add(std::string name, Builder builder) {
    entries_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(entries_.size()) - 1;
}

int Scenes::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
