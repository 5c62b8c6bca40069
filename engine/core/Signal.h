#pragma once
// Signal: a list of listeners called in the order they were added.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    /// Returns an id for Remove.
    int Add(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAll() { listeners_.clear(); }
    /// Calls a copy of the list, so listeners may add or remove listeners.
    void Invoke(Args... args) const {
        const auto copy = listeners_;
        for (const Entry& entry : copy) entry.listener(args...);
    }
    size_t size() const { return listeners_.size(); }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
