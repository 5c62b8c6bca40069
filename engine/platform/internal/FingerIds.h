#pragma once
// FingerIds: gives each finger a small touch id (1, 2, 3, ...) in place of the
// browser's identifier, which can be any number and may equal the mouse's id 0.
// The smallest id not held by another finger is taken at touch-down.
#include <optional>
#include <vector>

namespace engine::platform {

class FingerIds {
public:
    /// Id for a finger touching down; a finger already known keeps its id.
    int Acquire(long browserId);
    /// Id of a finger that is down, or nothing for an unknown identifier.
    std::optional<int> Find(long browserId) const;
    /// The finger lifted; returns the id it had, or nothing when unknown.
    std::optional<int> Release(long browserId);

private:
    struct Entry {
        long browserId;
        int id;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine::platform
