#pragma once
// Procedural primitives for the flat-shaded low-poly look: every face has its
// own vertices and one normal, so lighting shows the facets. All are centred
// on the origin; sizes in world units (metres).
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

/// Box of the given full size; each face maps the whole texture.
std::shared_ptr<Mesh> MakeBox(glm::vec3 size = glm::vec3(1.0f));

/// Sphere; `segments` around (at least 3, typically 12), `rings` from pole to pole (at least 2,
/// typically 8).
std::shared_ptr<Mesh> MakeSphere(float radius = 0.5f, int segments = 12, int rings = 8);

/// Capsule along Y; `height` is the full height including the round caps
/// (at least 2 * radius); `capRings` rings per cap (at least 1, typically 3).
std::shared_ptr<Mesh> MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 12,
                                  int capRings = 3);

/// Closed cylinder along Y.
std::shared_ptr<Mesh> MakeCylinder(float radius = 0.5f, float height = 2.0f, int segments = 12);

/// Flat ground in the XZ plane facing +Y, split into subdivisions x subdivisions cells.
std::shared_ptr<Mesh> MakePlane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);

/// Quad in the XY plane facing -Z, so a camera looking along +Z sees its front.
std::shared_ptr<Mesh> MakeQuad(float width = 1.0f, float height = 1.0f);

}  // namespace engine
