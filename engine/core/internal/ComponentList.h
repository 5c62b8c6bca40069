#pragma once
// ComponentList: components in the order they joined, for the frame loop.
// Removing leaves a hole (the loop may be walking the list); Compact closes the
// holes between steps. Each component remembers its place in every list, so
// adding and removing cost O(1).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentList {
public:
    explicit ComponentList(Component::ListId id) : id_(id) {}

    bool Contains(const Component& component) const {
        return component.listSlots_[id_] != Component::kNoSlot;
    }
    void Add(Component& component) {
        if (Contains(component)) return;
        component.listSlots_[id_] = static_cast<uint32_t>(items_.size());
        items_.push_back(&component);
    }
    void Remove(Component& component) {
        uint32_t& slot = component.listSlots_[id_];
        if (slot == Component::kNoSlot) return;
        items_[slot] = nullptr;
        slot = Component::kNoSlot;
        ++holes_;
    }
    /// Closes the holes, keeping the order.
    void Compact() {
        if (holes_ == 0) return;
        size_t kept = 0;
        for (Component* component : items_) {
            if (!component) continue;
            component->listSlots_[id_] = static_cast<uint32_t>(kept);
            items_[kept++] = component;
        }
        items_.resize(kept);
        holes_ = 0;
    }
    /// Removes the first `count` entries (holes included).
    void DropFront(size_t count) {
        for (size_t i = 0; i < count; ++i)
            if (Component* component = items_[i])
                component->listSlots_[id_] = Component::kNoSlot;
            else
                --holes_;
        items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(count));
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i]) items_[i]->listSlots_[id_] = static_cast<uint32_t>(i);
    }
    /// Puts the entries in the order their components joined the world.
    void SortByWorldOrder() {
        Compact();
        std::stable_sort(items_.begin(), items_.end(), [](const Component* a, const Component* b) {
            return a->worldOrder_ < b->worldOrder_;
        });
        for (size_t i = 0; i < items_.size(); ++i)
            items_[i]->listSlots_[id_] = static_cast<uint32_t>(i);
    }
    void Clear() {
        for (Component* component : items_)
            if (component) component->listSlots_[id_] = Component::kNoSlot;
        items_.clear();
        holes_ = 0;
    }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.size() == holes_; }
    /// The entry at `index`, or nullptr for a hole.
    Component* operator[](size_t index) const { return items_[index]; }

private:
    Component::ListId id_;
    std::vector<Component*> items_;
    size_t holes_ = 0;
};

}  // namespace engine
