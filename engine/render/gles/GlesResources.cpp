// GPU copies of meshes and textures, made on first use and dropped once the
// mesh or texture they copy is gone.
#include <algorithm>
#include <cstddef>

#include "engine/render/gles/GlesDevice.h"

namespace engine::gles {

namespace {
// While a buffer is bound to GL_ARRAY_BUFFER, glVertexAttribPointer takes its pointer argument as
// a byte offset into that buffer, hence the cast.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// A cache entry is current when it copies this very object (the address of a
// destroyed one may be reused by a new one).
template <class Entry, class Source>
bool Copies(const Entry& entry, const Source& source) {
    // An entry just created has an empty weak pointer, so lock() gives null and the entry counts
    // as not current.
    const auto owner = entry.owner.lock();
    return owner && owner.get() == &source;
}
}  // namespace

// Returns the cached buffers or fills them from the mesh. A hit binds nothing, while an upload
// leaves the mesh's vertex array bound, so callers must bind the one they draw with. The reference
// survives later insertions into the map, but not the erase in CollectGarbage().
const GlesDevice::GpuMesh& GlesDevice::MeshFor(const Mesh& mesh) {
    GpuMesh& gpu = meshes_[&mesh];
    if (gpu.vao && Copies(gpu, mesh)) return gpu;
    // An entry left by a destroyed mesh at the same address keeps its GL names; the code below
    // just replaces their contents.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertices);
        glGenBuffers(1, &gpu.indices);
    }
    // A weak pointer lets the mesh die while its copy is cached, which is how CollectGarbage()
    // finds it.
    gpu.owner = mesh.weak_from_this();
    gpu.indexCount = static_cast<GLsizei>(mesh.indices().size());

    // The vertex array records the attribute setup and the index buffer binding below, so it has
    // to be bound first.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
    // Instance attributes: pointers are set per batch, the divisors once.
    for (GLuint location = kModel0; location <= kEmission; ++location) {
        // Locations 3 to 12 advance once per instance instead of once per vertex.
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    return gpu;
}

// Uploads when the entry is new, belongs to a destroyed texture or holds another revision. A hit
// leaves the texture bindings alone, so the caller binds the returned name itself.
GLuint GlesDevice::TextureFor(const Texture& texture) {
    GpuTexture& gpu = textures_[&texture];
    if (!gpu.id) glGenTextures(1, &gpu.id);
    if (!Copies(gpu, texture) || gpu.revision != texture.revision()) Upload(gpu, texture);
    return gpu.id;
}

void GlesDevice::Upload(GpuTexture& gpu, const Texture& texture) {
    // Owner and revision are stored together, as TextureFor() compares both. Filter, wrap and
    // mipmap settings are read here as well, so changing them later has no effect until the next
    // upload.
    gpu.owner = texture.weak_from_this();
    gpu.revision = texture.revision();
    // The upload replaces whatever was bound to texture unit 0.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    // Rows are tightly packed. With GL's default alignment of 4, an Alpha8 row 5 pixels wide would
    // be read as 8 bytes and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alpha = texture.format() == TextureFormat::Alpha8;
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, texture.width(), texture.height(), 0,
                 alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture.pixels().data());
    const bool nearest = texture.filter == TextureFilter::Nearest;
    const bool mipmaps = texture.mipmaps && !alpha;
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    const GLint magnify = nearest ? GL_NEAREST : GL_LINEAR;
    // A mipmap filter on a texture without mipmaps makes it incomplete, and GL's default minifying
    // filter is one, so the filter is set in either case.
    const GLint minify =
        mipmaps ? (nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR) : magnify;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// The entries have no destructor that frees GL objects, so the names are deleted before each
// erase. This needs the context to be current.
void GlesDevice::CollectGarbage() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vertices);
        glDeleteBuffers(1, &it->second.indices);
        it = meshes_.erase(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = textures_.erase(it);
    }
}

}  // namespace engine::gles
