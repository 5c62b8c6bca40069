#pragma once
// Resources: everything loaded by path ("UI/MainPanel", "Sounds/Button",
// "Prefabs/AdCanvas"). Templates (object hierarchies to instantiate) come from
// registered builders or providers (layout files); other assets from typed
// loaders that engine modules register. A missing resource gives nothing,
// logs once, and throws nothing.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Object.h"

namespace engine {

class Engine;
class GameObject;

class Resources {
public:
    /// Builds a template: an object made with Engine::CreateTemplate, outside the world.
    using TemplateBuilder = std::function<GameObject*(Engine&)>;
    /// Builds the template for `path` if it knows the path, else returns nullptr.
    using TemplateProvider = std::function<GameObject*(Engine&, const std::string& path)>;

    explicit Resources(Engine& engine) : engine_(engine) {}

    /// Folder of the content files (the packed content on the web).
    void SetContentRoot(std::string root) { contentRoot_ = std::move(root); }
    const std::string& contentRoot() const { return contentRoot_; }
    /// Bytes of a content file by path relative to the root, or nothing.
    std::optional<std::string> ReadContentFile(std::string_view relativePath) const;
    bool ContentFileExists(std::string_view relativePath) const;

    void RegisterTemplate(std::string path, TemplateBuilder builder);
    void AddTemplateProvider(TemplateProvider provider);
    /// The template for `path` (built once, then cached), or nullptr.
    GameObject* LoadTemplate(const std::string& path);

    template <class T>
    using Loader = std::function<std::shared_ptr<T>(Resources&, const std::string& path)>;

    /// Registers how assets of type T are loaded (one loader per type).
    template <class T>
    void RegisterLoader(Loader<T> loader) {
        loaders_[std::type_index(typeid(T))] = [loader](Resources& r, const std::string& path) {
            return std::static_pointer_cast<void>(loader(r, path));
        };
    }
    /// Loads (once, then cached) the asset of type T at `path`, or nullptr.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path));
    }
    /// Loads in the background: `done` runs on the main thread in a later frame.
    template <class T>
    void LoadAsync(const std::string& path, std::function<void(std::shared_ptr<T>)> done) {
        pending_.push_back({path, [this, path, done] { done(Load<T>(path)); }});
    }
    /// Runs the completions of background loads requested before this frame.
    void CompletePendingLoads();

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(Resources&, const std::string&)>;
    std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path);
    void ReportMissing(const std::string& what);

    struct Pending {
        std::string path;
        std::function<void()> complete;
    };

    Engine& engine_;
    std::string contentRoot_ = "content";
    std::map<std::string, TemplateBuilder, std::less<>> templateBuilders_;
    std::vector<TemplateProvider> templateProviders_;
    std::map<std::string, Ref<GameObject>, std::less<>> templates_;
    std::map<std::type_index, ErasedLoader> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
    std::vector<Pending> pending_;
    std::set<std::string> reportedMissing_;
};

}  // namespace engine
