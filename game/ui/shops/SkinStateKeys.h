#pragma once
// The saved state of one shop's skins: per skin an int under the shop's prefix
// followed by the skin's id ("RunItemSkin3"), 0 not owned (also when absent),
// 1 owned, 2 owned and in use; and the id of the skin in use under a key of its own.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Settings;
}

struct SkinStateKeys {
    std::string prefix;  // "RunItemSkin", "TavoItemSkin", "GauntlyItemSkin"
    std::string inUse;   // "CurrentSkinNum", "CurrentTavoSkinNum", "CurrentGauntlySkinNum"

    static constexpr int kNotOwned = 0;
    static constexpr int kOwned = 1;
    static constexpr int kInUse = 2;

    std::string StateKey(int id) const { return prefix + std::to_string(id); }
    /// The saved state of skin `id` (0 when absent).
    int State(const engine::Settings& settings, int id) const;
    /// First opening: skin 0 with nothing saved becomes the one in use (state 2,
    /// in-use key 0), saved at once. A skin 0 already owned (1) stays as it is.
    void GiveFirstSkin(engine::Settings& settings) const;
    /// Every skin of the `count` whose state is 2 becomes 1; skin `id` becomes 2
    /// and the in-use key names it; saved at once.
    void PutOn(engine::Settings& settings, int count, int id) const;
    /// Shows each shop entry (missing ones skipped) in its skin's saved state; on the
    /// shop's first opening skin 0 is given first (GiveFirstSkin).
    template <class Item>
    void ShowStates(engine::Settings& settings, const std::vector<engine::Ref<Item>>& items,
                    bool firstOpening) const {
        for (const auto& item : items) {
            if (!item) continue;
            if (firstOpening && item->id == 0) GiveFirstSkin(settings);
            item->UpdateState(State(settings, item->id));
        }
    }
};
