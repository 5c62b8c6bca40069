#pragma once
// Scenes: the build list. A scene is a name, a build index (its position in
// the list) and a builder that creates its objects (in code or from a content
// file). Engine::LoadScene switches scenes at the end of the frame.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class Scenes {
public:
    using Builder = std::function<void(Engine&)>;

    /// Appends a scene; returns its build index.
    int Add(std::string name, Builder builder);
    /// Build index of the named scene, or -1.
    int IndexOf(std::string_view name) const;
    bool Has(std::string_view name) const { return IndexOf(name) >= 0; }
    int count() const { return static_cast<int>(entries_.size()); }
    const std::string& NameOf(int index) const { return entries_.at(index).name; }
    const Builder& BuilderOf(int index) const { return entries_.at(index).builder; }

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
