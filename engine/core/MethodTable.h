#pragma once
// MethodTable: the explicit list of operations a component accepts by name,
// for host messages and animation events. Nothing outside the table can be
// called by name.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class MethodTable {
public:
    using WithArgument = void (T::*)(const std::string&);
    using WithoutArgument = void (T::*)();

    struct Entry {
        std::string_view name;
        WithArgument withArgument = nullptr;
        WithoutArgument withoutArgument = nullptr;
        Entry(std::string_view n, WithArgument f) : name(n), withArgument(f) {}
        Entry(std::string_view n, WithoutArgument f) : name(n), withoutArgument(f) {}
    };

    MethodTable(std::initializer_list<Entry> entries) : entries_(entries) {}

    /// Calls `method` on `target` if the table lists it; returns whether it did.
    bool Call(T& target, std::string_view method, const std::string& argument) const {
        for (const Entry& entry : entries_) {
            if (entry.name != method) continue;
            if (entry.withArgument)
                (target.*entry.withArgument)(argument);
            else
                (target.*entry.withoutArgument)();
            return true;
        }
        return false;
    }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
