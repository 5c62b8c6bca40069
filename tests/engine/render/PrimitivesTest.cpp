/*
 * Builds each primitive from a table of expected values and checks its counts, bounds, normals and
 * winding. Both looping tests run over every row, so a new shape is covered by adding one. Faces
 * do not share vertices, which is what keeps them flat shaded and why the expected vertex counts
 * are corners per face times faces.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Primitives.h"

using engine::Mesh;

namespace {

// The mesh is made through a function, so it is built inside the test and not during static
// initialisation. Flat sheets must set closed to false: they pass through the origin, so the test
// for facing away from it would yield 0.
struct PrimitiveCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    size_t triangles;
    size_t vertices;
    glm::vec3 halfSize;  // expected bounds around the origin
    bool closed = true;  // a solid around the origin
};

// The box has 6 faces of 2 triangles and 4 vertices, giving 12 and 24. The capsule's height of 2
// includes its caps, hence a half height of 1.0 and not 1.5.
const PrimitiveCase kCases[] = {
    {"box", [] { return engine::MakeBox(glm::vec3(2, 3, 4)); }, 12, 24, {1, 1.5f, 2}},
    // 12 segments, 8 rings: triangles at the poles, quads between.
    {"sphere",
     [] { return engine::MakeSphere(0.5f, 12, 8); },
     2 * 12 + 6 * 12 * 2,
     2 * 12 * 3 + 6 * 12 * 4,
     {0.5f, 0.5f, 0.5f}},
    // Caps of 3 rings each (one triangle band, two quad bands) and the straight side.
    {"capsule",
     [] { return engine::MakeCapsule(0.5f, 2.0f, 12, 3); },
     2 * 12 + 5 * 12 * 2,
     2 * 12 * 3 + 5 * 12 * 4,
     {0.5f, 1.0f, 0.5f}},
    // Two triangle-fan caps and a band of quads.
    {"cylinder",
     [] { return engine::MakeCylinder(0.5f, 2.0f, 12); },
     2 * 12 + 12 * 2,
     2 * 12 * 3 + 12 * 4,
     {0.5f, 1.0f, 0.5f}},
    {"plane",
     [] { return engine::MakePlane(10.0f, 6.0f, 3); },
     3 * 3 * 2,
     3 * 3 * 4,
     {5, 0, 3},
     false},
    {"quad", [] { return engine::MakeQuad(2.0f, 1.0f); }, 2, 4, {1, 0.5f, 0}, false},
};

// Our front faces wind counter-clockwise seen from outside: cross(b - a, c - a) points inside.
glm::vec3 OutwardOf(const Mesh& mesh, size_t triangle) {
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    const glm::vec3 a = v[i[triangle * 3]].position;
    const glm::vec3 b = v[i[triangle * 3 + 1]].position;
    const glm::vec3 c = v[i[triangle * 3 + 2]].position;
    // Swapping the operands flips the inward cross product. A triangle without area yields NaN
    // here, which fails the comparisons made with it.
    return glm::normalize(glm::cross(c - a, b - a));
}

}  // namespace

TEST(Primitives, CountsAndBounds) {
    for (const PrimitiveCase& c : kCases) {
        const auto mesh = c.make();
        EXPECT_EQ(mesh->triangleCount(), c.triangles) << c.name;
        EXPECT_EQ(mesh->vertices().size(), c.vertices) << c.name;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh->bounds().max[axis], c.halfSize[axis], 1e-5f)
                << c.name << " axis " << axis;
            EXPECT_NEAR(mesh->bounds().min[axis], -c.halfSize[axis], 1e-5f)
                << c.name << " axis " << axis;
        }
    }
}

TEST(Primitives, FlatUnitNormalsMatchTheWindingAndFaceOutwards) {
    for (const PrimitiveCase& c : kCases) {
        const auto mesh = c.make();
        for (const auto& vertex : mesh->vertices()) {
            ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-5f) << c.name;
            ASSERT_GE(vertex.uv.x, 0.0f) << c.name;
            ASSERT_LE(vertex.uv.y, 1.0f) << c.name;
        }
        for (size_t t = 0; t < mesh->triangleCount(); ++t) {
            const glm::vec3 outward = OutwardOf(*mesh, t);
            for (int corner = 0; corner < 3; ++corner) {
                const auto& vertex = mesh->vertices()[mesh->indices()[t * 3 + corner]];
                // The limit allows about 2.5 degrees. Smooth normals on a 12-sided cylinder would
                // lean 15 degrees from the face, a dot product of 0.966, and fail.
                ASSERT_GT(glm::dot(vertex.normal, outward), 0.999f)
                    << c.name << " triangle " << t << " is not flat";
            }
            const auto& v = mesh->vertices();
            const auto& i = mesh->indices();
            const glm::vec3 centroid =
                (v[i[t * 3]].position + v[i[t * 3 + 1]].position + v[i[t * 3 + 2]].position) / 3.0f;
            if (c.closed) {
                // These solids are convex around the origin, so the direction to a triangle's
                // centre also points out of the shape.
                ASSERT_GT(glm::dot(outward, centroid), 0.0f)
                    << c.name << " triangle " << t << " faces inwards";
            }
        }
    }
}

TEST(Primitives, OpenShapesFaceTheirDocumentedSide) {
    // A sheet has no inside to compare with, so its facing is fixed here: the plane looks up, the
    // quad towards -Z.
    EXPECT_EQ(engine::MakePlane()->vertices()[0].normal, glm::vec3(0, 1, 0));
    EXPECT_EQ(engine::MakeQuad()->vertices()[0].normal, glm::vec3(0, 0, -1));
}

TEST(Primitives, SphereCornersLieOnItsRadius) {
    const auto sphere = engine::MakeSphere(2.0f, 10, 6);
    // The bounds check only sees the outermost points; this one catches a single corner off the
    // surface.
    for (const auto& vertex : sphere->vertices())
        EXPECT_NEAR(glm::length(vertex.position), 2.0f, 1e-4f);
}
