#pragma once
// Static glTF 2.0 models (.glb, or .gltf with embedded or side-by-side
// buffers): every triangle primitive of the default scene becomes a part with
// its node transforms baked in, converted to our left-handed axes (glTF's +X
// becomes -X, so a model facing glTF +Z faces our +Z). Skins and animations
// are ignored.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

struct ModelPart {
    std::shared_ptr<Mesh> mesh;
    Material material;  // base colour (factor and texture), emission, blend, sides, unlit
};

struct Model {
    std::vector<ModelPart> parts;
    Bounds bounds;  // of every part
};

struct ModelResult {
    std::shared_ptr<Model> model;
    std::string error;    // empty on success
    std::string warning;  // what was ignored, for the log

    bool ok() const { return model != nullptr; }
};

/// Reads a file next to the model (buffers, images) by its relative path.
using ModelFileReader = std::function<std::optional<std::vector<uint8_t>>(const std::string& path)>;

/// Loads a .glb or .gltf from its bytes. Meshes without normals get flat normals.
ModelResult LoadGltfModel(std::span<const uint8_t> bytes, const ModelFileReader& readFile = {});

}  // namespace engine
