/*
 * Keeps the fingers that are down in a short list searched from the front. Acquire adds an entry,
 * Find reads it, and Release removes it, which frees its id for the next finger.
 */
#include "engine/platform/internal/FingerIds.h"

#include <algorithm>

namespace engine::platform {

int FingerIds::Acquire(long browserId) {
    if (std::optional<int> known = Find(browserId)) return *known;
    int id = 1;
    // With ids 1 and 3 held, this stops at 2.
    while (
        std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }))
        ++id;
    entries_.push_back({browserId, id});
    return id;
}

std::optional<int> FingerIds::Find(long browserId) const {
    for (const Entry& entry : entries_)
        if (entry.browserId == browserId) return entry.id;
    return std::nullopt;
}

std::optional<int> FingerIds::Release(long browserId) {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [browserId](const Entry& e) { return e.browserId == browserId; });
    if (found == entries_.end()) return std::nullopt;
    int id = found->id;
    entries_.erase(found);
    return id;
}

}  // namespace engine::platform
