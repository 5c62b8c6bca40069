/*
 * Parses glTF bytes with tiny_gltf and flattens one scene into a Model whose vertices are already
 * in their final place. LoadGltfModel hooks image decoding and file access into the loader, then
 * hands the parsed source to ModelBuilder, which walks the node tree, multiplies the matrices on
 * the way down and turns triangle primitives into parts. Vertex and index data pass through
 * FloatReader and ReadIndices, which check an accessor's extent before reading elements. Messages
 * gather in strings: a non-empty error ends the build, while a warning only records what was left
 * out.
 */
#include "engine/render/GltfModel.h"

#include <cctype>
#include <cstring>
#include <fstream>  // tiny_gltf's writer needs it even with TINYGLTF_NO_FS
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

namespace engine {

namespace {

// Takes the place of the stb decoder that the defines above compile out. On failure the reason is
// appended to the loader's error text.
bool DecodeGltfImage(tinygltf::Image* image, const int /*index*/, std::string* error,
                     std::string* /*warning*/, int /*wantedWidth*/, int /*wantedHeight*/,
                     const unsigned char* bytes, int size, void*) {
    ImageResult decoded = DecodeImage({bytes, static_cast<size_t>(size)});
    if (!decoded.ok()) {
        if (error) *error += decoded.error + "\n";
        return false;
    }
    image->width = decoded.image.width;
    image->height = decoded.image.height;
    // TextureOf accepts an image only with 4 components of 8 bits, so these values must match the
    // RGBA bytes stored below.
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(decoded.image.rgba);
    return true;
}

// Says yes to every path, since only the caller's reader can tell whether a file is there; a
// missing one shows up as a failed read instead.
bool AlwaysExists(const std::string&, void*) {
    return true;
}
std::string KeepPath(const std::string& path, void*) {
    return path;
}
// `user` is the ModelFileReader that LoadGltfModel passes to SetFsCallbacks.
bool ReadThroughReader(std::vector<unsigned char>* out, std::string* error, const std::string& path,
                       void* user) {
    const auto& reader = *static_cast<const ModelFileReader*>(user);
    // Calling an empty std::function throws, so a missing reader is turned into nullopt and
    // reported like a file that cannot be read.
    std::optional<std::vector<uint8_t>> bytes = reader ? reader(path) : std::nullopt;
    if (!bytes) {
        if (error) *error += "cannot read " + path + "\n";
        return false;
    }
    *out = std::move(*bytes);
    return true;
}
bool RefuseWrite(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
    if (error) *error += "writing is not supported\n";
    return false;
}

// Reads element `index` of a float accessor with `count` components.
class FloatReader {
public:
    // An index out of range leaves the reader invalid without an error, which is how a missing
    // attribute (-1) passes; an unusable layout sets `error`. Otherwise data_ points into the
    // model's buffer, so the model must outlive the reader.
    FloatReader(const tinygltf::Model& model, int accessorIndex, int components,
                std::string& error) {
        if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) return;
        const tinygltf::Accessor& accessor = model.accessors[accessorIndex];
        if (accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
            tinygltf::GetNumComponentsInType(accessor.type) != components ||
            accessor.sparse.isSparse || accessor.bufferView < 0) {
            error = "unsupported vertex data (floats with " + std::to_string(components) +
                    " components expected)";
            return;
        }
        const tinygltf::BufferView& view = model.bufferViews[accessor.bufferView];
        const tinygltf::Buffer& buffer = model.buffers[view.buffer];
        // A byteStride of 0 means tightly packed elements, so three floats give a stride of 12.
        const size_t stride = view.byteStride ? view.byteStride : sizeof(float) * components;
        const size_t start = view.byteOffset + accessor.byteOffset;
        // The last element needs its own bytes only, not a full stride: 10 positions at stride 32
        // from offset 0 need 32 * 9 + 12 = 300 bytes. Testing the count first keeps count - 1 from
        // wrapping round at 0.
        if (accessor.count > 0 &&
            start + stride * (accessor.count - 1) + sizeof(float) * components >
                buffer.data.size()) {
            error = "an accessor reaches past its buffer";
            return;
        }
        data_ = buffer.data.data() + start;
        stride_ = stride;
        count_ = accessor.count;
        components_ = components;
    }
    size_t count() const { return count_; }
    bool valid() const { return data_ != nullptr; }
    // Components the accessor lacks stay 0, so a UV comes back as (u, v, 0, 0). `index` must be
    // below count(); memcpy copes with data that is not aligned for floats.
    glm::vec4 At(size_t index) const {
        glm::vec4 value(0.0f);
        std::memcpy(&value, data_ + stride_ * index, sizeof(float) * components_);
        return value;
    }

private:
    const unsigned char* data_ = nullptr;
    size_t stride_ = 0;
    size_t count_ = 0;
    int components_ = 0;
};

// Widens indices of 1, 2 or 4 bytes to uint32_t, so the rest of the build handles one type.
// Whether an index names an existing vertex is checked in AddPrimitive, which knows the vertex
// count.
bool ReadIndices(const tinygltf::Model& model, int accessorIndex, std::vector<uint32_t>& out,
                 std::string& error) {
    const tinygltf::Accessor& accessor = model.accessors[accessorIndex];
    if (accessor.bufferView < 0 || accessor.sparse.isSparse) {
        error = "unsupported index data";
        return false;
    }
    const tinygltf::BufferView& view = model.bufferViews[accessor.bufferView];
    const tinygltf::Buffer& buffer = model.buffers[view.buffer];
    const size_t size =
        static_cast<size_t>(tinygltf::GetComponentSizeInBytes(accessor.componentType));
    const size_t stride = view.byteStride ? view.byteStride : size;
    const size_t start = view.byteOffset + accessor.byteOffset;
    if (accessor.count > 0 && start + stride * (accessor.count - 1) + size > buffer.data.size()) {
        error = "an index accessor reaches past its buffer";
        return false;
    }
    out.resize(accessor.count);
    for (size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* at = buffer.data.data() + start + stride * i;
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                out[i] = *at;
                break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t value;
                std::memcpy(&value, at, sizeof value);
                out[i] = value;
                break;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
                std::memcpy(&out[i], at, sizeof(uint32_t));
                break;
            default:
                error = "unsupported index type";
                return false;
        }
    }
    return true;
}

// The transform relative to the parent. A full matrix wins; otherwise translation, rotation and
// scale are multiplied in that order, so a point is scaled first and moved last: scale 2 with
// translation (1, 0, 0) takes x = 3 to 7. An absent piece counts as identity.
glm::mat4 NodeMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::dmat4 m = glm::make_mat4(node.matrix.data());
        return glm::mat4(m);
    }
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3) {
        m = glm::translate(
            m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    }
    if (node.rotation.size() == 4) {
        // glTF stores x, y, z, w but this constructor takes w first, hence element 3 in front.
        const glm::quat q(
            static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
            static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
        m *= glm::mat4_cast(q);
    }
    if (node.scale.size() == 3)
        m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// Collects the parts of one Model. Call AddNode for each root, then look at `error` before using
// `model`, which after a failure holds just the parts added so far. The source is kept by
// reference and must outlive the builder.
class ModelBuilder {
public:
    explicit ModelBuilder(const tinygltf::Model& source) : source_(source) {}

    // Adds the node's primitives, then its children with the accumulated matrix. A bad index or a
    // depth above 64 is skipped and still returns true; the limit also bounds the recursion if
    // nodes refer to each other in a circle. False means a primitive set `error`.
    bool AddNode(int nodeIndex, const glm::mat4& parent, int depth) {
        if (nodeIndex < 0 || nodeIndex >= static_cast<int>(source_.nodes.size()) || depth > 64)
            return true;
        const tinygltf::Node& node = source_.nodes[nodeIndex];
        const glm::mat4 world = parent * NodeMatrix(node);
        if (node.mesh >= 0 && node.mesh < static_cast<int>(source_.meshes.size())) {
            for (const tinygltf::Primitive& primitive : source_.meshes[node.mesh].primitives) {
                if (!AddPrimitive(primitive, world, source_.meshes[node.mesh].name)) return false;
            }
        }
        // The skinned mesh has been added all the same, placed by its node's transform alone.
        if (node.skin >= 0) warning += "skin ignored; ";
        for (int child : node.children) {
            if (!AddNode(child, world, depth + 1)) return false;
        }
        return true;
    }

    std::string error;
    std::string warning;
    Model model;

private:
    // Turns one primitive into a part. True may also mean it was skipped with a warning; false
    // means `error` is set and the whole load fails.
    bool AddPrimitive(const tinygltf::Primitive& primitive, const glm::mat4& world,
                      const std::string& name) {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES) {
            warning += "a primitive that is not triangles was skipped; ";
            return true;
        }
        const auto attribute = [&](const char* key) {
            auto found = primitive.attributes.find(key);
            return found == primitive.attributes.end() ? -1 : found->second;
        };
        const FloatReader positions(source_, attribute("POSITION"), 3, error);
        const FloatReader normals(source_, attribute("NORMAL"), 3, error);
        const FloatReader uvs(source_, attribute("TEXCOORD_0"), 2, error);
        // One test covers all three readers: they share `error`, which is empty on entry because
        // the first error stops the walk.
        if (!error.empty()) return false;
        if (!positions.valid()) {
            warning += "a primitive without positions was skipped; ";
            return true;
        }
        std::vector<uint32_t> indices;
        if (primitive.indices >= 0) {
            if (!ReadIndices(source_, primitive.indices, indices, error)) return false;
        } else {
            // Without indices the vertices are taken in order, so the code below has a single case
            // to handle.
            indices.resize(positions.count());
            for (uint32_t i = 0; i < indices.size(); ++i) indices[i] = i;
        }
        // Checked once here, so vertexAt can read any indexed position without a test of its own.
        for (uint32_t index : indices) {
            if (index >= positions.count()) {
                error = "an index points past the vertices";
                return false;
            }
        }

        // Mirroring X turns glTF's right-handed space into ours; the mirror also
        // flips the sense of the winding, so the triangle order stays.
        const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
        // The mirror stands on the left and so acts after all node transforms: a world position of
        // (2, 1, 3) ends at (-2, 1, 3).
        const glm::mat4 toOurs = mirror * world;
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale:
        // with scale (2, 1, 1) and the mirror, (1, 1, 0) becomes (-0.5, 1, 0). Lengths change, so
        // vertexAt normalises the result.
        const glm::mat3 normalToOurs = glm::transpose(glm::inverse(glm::mat3(toOurs)));
        std::vector<MeshVertex> vertices;
        std::vector<uint32_t> triangles;
        // Normals are paired with positions by index, so a set of a different size is treated as
        // missing.
        const bool flat = !normals.valid() || normals.count() != positions.count();
        const auto vertexAt = [&](uint32_t index) {
            MeshVertex vertex;
            vertex.position = glm::vec3(toOurs * glm::vec4(glm::vec3(positions.At(index)), 1.0f));
            if (!flat) vertex.normal = glm::normalize(normalToOurs * glm::vec3(normals.At(index)));
            if (uvs.valid() && index < uvs.count()) vertex.uv = glm::vec2(uvs.At(index));
            return vertex;
        };
        if (flat) {
            // Each triangle gets three vertices of its own, as neighbours cannot share a face
            // normal: a quad of 4 vertices and 6 indices becomes 6 vertices. An incomplete
            // triangle at the end is dropped.
            for (size_t t = 0; t + 2 < indices.size(); t += 3) {
                MeshVertex corner[3] = {vertexAt(indices[t]), vertexAt(indices[t + 1]),
                                        vertexAt(indices[t + 2])};
                // Our front faces wind counter-clockwise seen from outside, which
                // puts cross(b - a, c - a) inside.
                const glm::vec3 n = glm::cross(corner[2].position - corner[0].position,
                                               corner[1].position - corner[0].position);
                const float length = glm::length(n);
                for (MeshVertex& vertex : corner) {
                    // A triangle without area has a zero cross product, and dividing by its length
                    // would give NaN, so it gets an upward normal.
                    vertex.normal = length > 0.0f ? n / length : glm::vec3(0, 1, 0);
                    triangles.push_back(static_cast<uint32_t>(vertices.size()));
                    vertices.push_back(vertex);
                }
            }
        } else {
            vertices.reserve(positions.count());
            for (uint32_t i = 0; i < positions.count(); ++i) vertices.push_back(vertexAt(i));
            triangles = std::move(indices);
            // Integer division drops an incomplete last triangle: 8 indices become 6.
            triangles.resize(triangles.size() / 3 * 3);
        }

        ModelPart part;
        part.mesh = std::make_shared<Mesh>(std::move(vertices), std::move(triangles), name);
        part.material = MaterialOf(primitive.material);
        // The first part sets the box outright, so nothing from the default Bounds enters the
        // merge.
        if (model.parts.empty()) {
            model.bounds = part.mesh->bounds();
        } else {
            model.bounds.min = glm::min(model.bounds.min, part.mesh->bounds().min);
            model.bounds.max = glm::max(model.bounds.max, part.mesh->bounds().max);
        }
        model.parts.push_back(std::move(part));
        return true;
    }

    // An index out of range, such as the -1 of a primitive without a material, gives the default
    // Material.
    Material MaterialOf(int index) {
        Material material;
        if (index < 0 || index >= static_cast<int>(source_.materials.size())) return material;
        const tinygltf::Material& source = source_.materials[index];
        const auto& factor = source.pbrMetallicRoughness.baseColorFactor;
        if (factor.size() == 4)
            material.color = glm::vec4(factor[0], factor[1], factor[2], factor[3]);
        if (source.emissiveFactor.size() == 3) {
            material.emission = glm::vec3(source.emissiveFactor[0], source.emissiveFactor[1],
                                          source.emissiveFactor[2]);
        }
        // Only BLEND turns blending on; a MASK material is drawn as opaque.
        material.blend = source.alphaMode == "BLEND" ? BlendMode::Alpha : BlendMode::Opaque;
        material.doubleSided = source.doubleSided;
        material.lit = source.extensions.find("KHR_materials_unlit") == source.extensions.end();
        material.texture = TextureOf(source.pbrMetallicRoughness.baseColorTexture.index);
        return material;
    }

    // Cached by image rather than by texture index, so glTF textures that use the same image share
    // one Texture. Null leaves the material untextured.
    std::shared_ptr<Texture> TextureOf(int textureIndex) {
        if (textureIndex < 0 || textureIndex >= static_cast<int>(source_.textures.size()))
            return nullptr;
        const int imageIndex = source_.textures[textureIndex].source;
        if (imageIndex < 0 || imageIndex >= static_cast<int>(source_.images.size())) return nullptr;
        if (auto found = textures_.find(imageIndex); found != textures_.end()) return found->second;
        const tinygltf::Image& image = source_.images[imageIndex];
        // Rejected images are not cached, so the warning repeats for each material that uses one.
        if (image.component != 4 || image.bits != 8 || image.image.empty()) {
            warning += "an image that could not be decoded was skipped; ";
            return nullptr;
        }
        Image pixels;
        pixels.width = image.width;
        pixels.height = image.height;
        pixels.rgba = image.image;
        auto texture = Texture::FromImage(pixels);
        texture->name = image.name.empty() ? image.uri : image.name;
        textures_[imageIndex] = texture;
        return texture;
    }

    const tinygltf::Model& source_;
    std::map<int, std::shared_ptr<Texture>> textures_;
};

}  // namespace

// The result holds either a model or an error, and `warning` is filled only on success.
ModelResult LoadGltfModel(std::span<const uint8_t> bytes, const ModelFileReader& readFile) {
    ModelResult result;
    if (bytes.empty()) {
        result.error = "not a glTF model: no bytes";
        return result;
    }
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(DecodeGltfImage, nullptr);
    // The callbacks carry a plain void*, hence the const_cast; ReadThroughReader casts back to
    // const. `readFile` is only borrowed and outlives the loader.
    loader.SetFsCallbacks({AlwaysExists, KeepPath, ReadThroughReader, RefuseWrite,
                           const_cast<ModelFileReader*>(&readFile)});
    tinygltf::Model source;
    std::string error;
    std::string warning;
    // A .glb starts with the four bytes "glTF"; anything else is parsed as JSON text. The size
    // test keeps memcmp inside the data.
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    const auto length = static_cast<unsigned int>(bytes.size());
    const bool loaded =
        binary
            ? loader.LoadBinaryFromMemory(&source, &error, &warning, bytes.data(), length, "")
            : loader.LoadASCIIFromString(&source, &error, &warning,
                                         reinterpret_cast<const char*>(bytes.data()), length, "");
    if (!loaded) {
        // The callbacks above end their messages with a newline, which is trimmed before the text
        // goes into the result.
        while (!error.empty() && std::isspace(static_cast<unsigned char>(error.back())))
            error.pop_back();
        result.error = "not a glTF model: " + (error.empty() ? std::string("unreadable") : error);
        return result;
    }

    ModelBuilder builder(source);
    std::vector<int> roots;
    // A missing or invalid default scene falls back to the first one. With no scenes at all,
    // `roots` stays empty and the load ends in the "no triangles" error.
    if (source.defaultScene >= 0 && source.defaultScene < static_cast<int>(source.scenes.size())) {
        roots = source.scenes[source.defaultScene].nodes;
    } else if (!source.scenes.empty()) {
        roots = source.scenes.front().nodes;
    }
    for (int root : roots) {
        if (!builder.AddNode(root, glm::mat4(1.0f), 0)) break;
    }
    if (!builder.error.empty()) {
        result.error = "bad glTF model: " + builder.error;
        return result;
    }
    if (builder.model.parts.empty()) {
        result.error = "the glTF model has no triangles";
        return result;
    }
    result.warning = warning + builder.warning;
    result.model = std::make_shared<Model>(std::move(builder.model));
    return result;
}

}  // namespace engine
