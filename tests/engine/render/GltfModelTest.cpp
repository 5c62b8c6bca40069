/*
 * Builds a one-triangle glTF model in memory and checks what LoadGltfModel makes of it.
 * TriangleBuffer supplies the raw vertex and index bytes, and TriangleJson writes the document
 * that describes them by fixed offsets, so the two must change together. The bytes then reach the
 * loader in three ways: as a base64 data URI, as the binary chunk that Glb packs, or through a
 * reader callback. The tests compare positions, normals, material and bounds with hand-computed
 * values, and check the error text for bad input.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/GltfModel.h"

using engine::LoadGltfModel;

namespace {

// Takes three bytes at a time as a 24-bit number and emits four 6-bit digits. A short last group
// is padded with '=': the 80-byte triangle buffer leaves two bytes over, so its text ends in one
// '='.
std::string Base64(const std::vector<uint8_t>& bytes) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t chunk = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                               (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kDigits[(chunk >> 18) & 63];
        out += kDigits[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[chunk & 63] : '=';
    }
    return out;
}

// Copies the values in host byte order, which matches glTF only on a little-endian machine.
// Callers name T explicitly because it sets the element size: plain integer literals would
// otherwise be stored as int.
template <class T>
void Append(std::vector<uint8_t>& out, std::initializer_list<T> values) {
    const size_t at = out.size();
    out.resize(at + values.size() * sizeof(T));
    std::memcpy(out.data() + at, values.begin(), values.size() * sizeof(T));
}

// One triangle, counter-clockwise seen from glTF's +Z, moved 5 along Z by its node.
// Bytes 0..35 positions, 36..71 normals (+X, to see the mirror), 72..77 indices.
std::vector<uint8_t> TriangleBuffer() {
    std::vector<uint8_t> buffer;
    Append<float>(buffer, {0, 0, 0, 1, 0, 0, 0, 1, 0});
    Append<float>(buffer, {1, 0, 0, 1, 0, 0, 1, 0, 0});
    // The fourth index is padding: it brings the buffer to 36 + 36 + 8 = 80 bytes, the byteLength
    // in the JSON, while the index view covers only the first 6 of the last 8.
    Append<uint16_t>(buffer, {0, 1, 2, 0});
    return buffer;
}

// With an empty bufferUri the buffer gets no "uri" key, which in a binary glTF means its data is
// the BIN chunk. Accessor 1 stays in the document even when withNormals is false; the primitive
// just doesn't refer to it.
std::string TriangleJson(bool withNormals, const std::string& bufferUri) {
    const std::string attributes =
        withNormals ? R"("POSITION": 0, "NORMAL": 1)" : R"("POSITION": 0)";
    return R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": [{"mesh": 0, "translation": [0, 0, 5]}],
  "meshes": [{"name": "tri", "primitives": [{"attributes": {)" +
           attributes + R"(}, "indices": 2, "material": 0}]}],
  "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0.5, 0, 1]}, "doubleSided": true, "alphaMode": "BLEND"}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
    {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
    {"bufferView": 2, "componentType": 5123, "count": 3, "type": "SCALAR"}
  ],
  "bufferViews": [
    {"buffer": 0, "byteOffset": 0, "byteLength": 36},
    {"buffer": 0, "byteOffset": 36, "byteLength": 36},
    {"buffer": 0, "byteOffset": 72, "byteLength": 6}
  ],
  "buffers": [{"byteLength": 80)" +
           (bufferUri.empty() ? std::string() : R"(, "uri": ")" + bufferUri + "\"") + "}]\n}";
}

std::vector<uint8_t> BytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// The JSON chunk is padded with spaces to a multiple of 4, as the format demands. The bin data is
// not padded here, so callers must pass a length divisible by 4.
std::vector<uint8_t> Glb(std::string json, const std::vector<uint8_t>& bin) {
    while (json.size() % 4) json += ' ';
    std::vector<uint8_t> out = BytesOf("glTF");
    // Version 2, then the total length: a 12-byte file header plus an 8-byte header before each of
    // the two chunks.
    Append<uint32_t>(out, {2, static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size())});
    Append<uint32_t>(out, {static_cast<uint32_t>(json.size()), 0x4E4F534A});  // "JSON"
    out.insert(out.end(), json.begin(), json.end());
    Append<uint32_t>(out, {static_cast<uint32_t>(bin.size()), 0x004E4942});  // "BIN"
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

}  // namespace

TEST(GltfModel, EmbeddedTriangleIsMirroredIntoOurAxesWithFlatNormals) {
    const std::string json =
        TriangleJson(false, "data:application/octet-stream;base64," + Base64(TriangleBuffer()));
    const auto result = LoadGltfModel(BytesOf(json));
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.model->parts.size(), 1u);
    const engine::Mesh& mesh = *result.model->parts[0].mesh;
    ASSERT_EQ(mesh.triangleCount(), 1u);
    EXPECT_EQ(mesh.vertices()[1].position, glm::vec3(-1, 0, 5))
        << "x mirrored, node translation applied";
    // After mirroring, the edges from vertex 0 are (-1, 0, 0) and (0, 1, 0), whose plain cross
    // product points to -Z. Expecting +Z therefore checks that the reversed winding is accounted
    // for.
    for (const auto& vertex : mesh.vertices()) {
        EXPECT_NEAR(glm::distance(vertex.normal, glm::vec3(0, 0, 1)), 0.0f, 1e-5f)
            << "the face keeps facing +Z";
    }
    const engine::Material& material = result.model->parts[0].material;
    EXPECT_EQ(material.color, glm::vec4(1, 0.5f, 0, 1));
    EXPECT_TRUE(material.doubleSided);
    EXPECT_EQ(material.blend, engine::BlendMode::Alpha);
    EXPECT_EQ(result.model->bounds.min, glm::vec3(-1, 0, 5));
}

TEST(GltfModel, BinaryModelKeepsAuthoredNormals) {
    const auto result = LoadGltfModel(Glb(TriangleJson(true, ""), TriangleBuffer()));
    ASSERT_TRUE(result.ok()) << result.error;
    const engine::Mesh& mesh = *result.model->parts[0].mesh;
    EXPECT_EQ(mesh.vertices().size(), 3u);
    EXPECT_EQ(mesh.vertices()[0].normal, glm::vec3(-1, 0, 0))
        << "normals are mirrored with the positions";
}

TEST(GltfModel, SideFilesComeThroughTheReader) {
    const std::string json = TriangleJson(false, "tri.bin");
    std::vector<std::string> asked;
    // The callback records each path it is asked for, so the comparison below also proves that the
    // file is requested exactly once and under the name written in the JSON.
    const auto result = LoadGltfModel(BytesOf(json), [&](const std::string& path) {
        asked.push_back(path);
        return std::optional<std::vector<uint8_t>>(TriangleBuffer());
    });
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(asked, (std::vector<std::string>{"tri.bin"}));

    // With no reader the same document must fail, and the error must name the file that could not
    // be had.
    const auto missing = LoadGltfModel(BytesOf(json));
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("tri.bin"), std::string::npos) << missing.error;
}

TEST(GltfModel, BadInputGivesAnError) {
    EXPECT_FALSE(LoadGltfModel({}).ok());
    const auto text = LoadGltfModel(BytesOf("this is not json"));
    EXPECT_FALSE(text.ok());
    EXPECT_NE(text.error.find("not a glTF model"), std::string::npos) << text.error;
    // Valid JSON whose index points past the vertices.
    std::vector<uint8_t> buffer = TriangleBuffer();
    // Byte 76 is the low byte of the third index, so the triangle becomes 0, 1, 9 with only three
    // vertices.
    buffer[72 + 4] = 9;
    const auto broken = LoadGltfModel(
        BytesOf(TriangleJson(false, "data:application/octet-stream;base64," + Base64(buffer))));
    EXPECT_FALSE(broken.ok());
    EXPECT_NE(broken.error.find("index"), std::string::npos) << broken.error;
}
