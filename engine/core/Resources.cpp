/*
 * Finds things by path and remembers them: templates from builders or providers, other assets from
 * the loader for their type. Failures are not cached, so a later call tries again, though each
 * distinct message is logged once. Background loads are queued closures that run the ordinary Load
 * when CompletePendingLoads is called.
 */
#include "Resources.h"

#include <filesystem>
#include <fstream>

#include "GameObject.h"
#include "Log.h"

namespace engine {

std::optional<std::string> Resources::ReadContentFile(std::string_view relativePath) const {
    const std::filesystem::path path =
        std::filesystem::path(contentRoot_) / std::string(relativePath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    // Opened at the end so that tellg gives the size; binary mode keeps that size equal to the
    // bytes read. An empty file yields an empty string, not nullopt.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // One read of the whole file: copying the stream buffer into a string
    // stream goes a character at a time in the web build's C++ library.
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0)) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

bool Resources::ContentFileExists(std::string_view relativePath) const {
    std::error_code error;
    return std::filesystem::is_regular_file(
        std::filesystem::path(contentRoot_) / std::string(relativePath), error);
}

// A second registration for a path replaces the builder, but a template already cached stays in
// use while it lives.
void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    templateBuilders_[std::move(path)] = std::move(builder);
}

void Resources::AddTemplateProvider(TemplateProvider provider) {
    templateProviders_.push_back(std::move(provider));
}

GameObject* Resources::LoadTemplate(const std::string& path) {
    // The cache holds a Ref, which does not keep the template alive: once it is destroyed the
    // entry tests false and the template is built again.
    if (auto cached = templates_.find(path); cached != templates_.end() && cached->second)
        return cached->second.get();
    GameObject* built = nullptr;
    if (auto builder = templateBuilders_.find(path); builder != templateBuilders_.end())
        built = builder->second(engine_);
    // Providers are asked in the order they were added, and only if no builder produced an object;
    // the first result wins.
    for (size_t i = 0; !built && i < templateProviders_.size(); ++i)
        built = templateProviders_[i](engine_, path);
    if (!built) {
        ReportMissing(path);
        return nullptr;
    }
    templates_[path] = Ref<GameObject>(built);
    return built;
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& path) {
    // The type is part of the key, so one path can hold assets of several types.
    const auto key = std::make_pair(type, path);
    if (auto cached = assets_.find(key); cached != assets_.end()) return cached->second;
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        ReportMissing(path + " (no loader for its type)");
        return nullptr;
    }
    std::shared_ptr<void> asset = loader->second(*this, path);
    if (!asset) {
        ReportMissing(path);
        return nullptr;
    }
    assets_[key] = asset;
    return asset;
}

void Resources::CompletePendingLoads() {
    std::vector<Pending> ready;
    // Emptied before running anything: a completion may call LoadAsync, which would grow the
    // vector being walked. Such new requests wait for the next call.
    ready.swap(pending_);
    for (Pending& load : ready) load.complete();
}

void Resources::ReportMissing(const std::string& what) {
    if (reportedMissing_.insert(what).second) Log::Warn("resource not found: " + what);
}

}  // namespace engine
