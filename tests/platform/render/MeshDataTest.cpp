// The shapes the renderer draws: closed shapes face out everywhere, each triangle winds the way its
// normals face, and merged level meshes keep every triangle when split into parts.
#include "platform/render/MeshData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <algorithm>

namespace {

// How a triangle's texture lies, seen from its front: true when u runs to the viewer's right and v
// up (in the game's left-handed world, Cross(dp/dv, dp/du) points to the viewer).
bool Upright(const MeshData::Vertex& a, const MeshData::Vertex& b, const MeshData::Vertex& c) {
    Vector3 e1 = b.position - a.position, e2 = c.position - a.position;
    float du1 = b.uv.x - a.uv.x, dv1 = b.uv.y - a.uv.y, du2 = c.uv.x - a.uv.x, dv2 = c.uv.y - a.uv.y;
    float det = du1 * dv2 - du2 * dv1;
    if (std::fabs(det) < 1e-9f) return true;  // no texture extent to judge
    Vector3 alongU = (e1 * dv2 - e2 * dv1) / det, alongV = (e2 * du1 - e1 * du2) / det;
    return Vector3::Dot(Vector3::Cross(alongV, alongU), a.normal + b.normal + c.normal) > 0;
}

struct ShapeCase {
    PrimitiveShape shape;
    const char* name;
    Vector3 size;  // extent along x, y, z
    bool closed;
};

TEST(MeshDataTest, PrimitivesHaveTheirSizeAndFaceOutwards) {
    const ShapeCase cases[] = {
        {PrimitiveShape::Cube, "cube", {1, 1, 1}, true},       {PrimitiveShape::Sphere, "sphere", {1, 1, 1}, true},
        {PrimitiveShape::Capsule, "capsule", {1, 2, 1}, true}, {PrimitiveShape::Cylinder, "cylinder", {1, 2, 1}, true},
        {PrimitiveShape::Plane, "plane", {10, 0, 10}, false},  {PrimitiveShape::Quad, "quad", {1, 1, 0}, false},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeshData m = MeshData::Primitive(c.shape);
        ASSERT_FALSE(m.indices.empty());
        Vector3 lo = m.vertices[0].position, hi = lo;
        for (const auto& v : m.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
            EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
            // Closed shapes are centred on the origin: every normal leans away from it.
            if (c.closed) EXPECT_GE(Vector3::Dot(v.normal, v.position), -1e-4f);
        }
        EXPECT_NEAR(hi.x - lo.x, c.size.x, 1e-3f);
        EXPECT_NEAR(hi.y - lo.y, c.size.y, 1e-3f);
        EXPECT_NEAR(hi.z - lo.z, c.size.z, 1e-3f);
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const auto &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &cc = m.vertices[m.indices[i + 2]];
            Vector3 face = Vector3::Cross(b.position - a.position, cc.position - a.position);
            if (face.sqrMagnitude() < 1e-12f) continue;  // the poles' slivers
            EXPECT_GT(Vector3::Dot(face, a.normal + b.normal + cc.normal), 0) << "triangle " << i / 3;
            EXPECT_TRUE(Upright(a, b, cc)) << "triangle " << i / 3;
        }
    }
    EXPECT_TRUE(MeshData::Primitive(PrimitiveShape::None).indices.empty());
    // The plane faces up and the quad faces -z, towards a camera looking along +z at it.
    EXPECT_EQ(MeshData::Primitive(PrimitiveShape::Plane).vertices[0].normal, Vector3::up());
    EXPECT_EQ(MeshData::Primitive(PrimitiveShape::Quad).vertices[0].normal, Vector3::back());
}

TEST(MeshDataTest, AMergedMeshGetsFlatFacesAndSplitsIntoCellsWithoutLosingTriangles) {
    TriangleMesh boxes;
    boxes.AddBox({4, 4, 4}, {2, 2, 2});
    boxes.AddBox({20, 4, 4}, {1, 1, 1});
    boxes.indices.insert(boxes.indices.end(), {0, 0, 1, 0, 1, 999});  // a sliver and a broken index are left out
    MeshData m = MeshData::FromTriangles(boxes);
    ASSERT_EQ(m.indices.size(), 24u * 3);
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const auto& a = m.vertices[m.indices[i]];
        Vector3 centre = a.position.x > 10 ? Vector3{20, 4, 4} : Vector3{4, 4, 4};
        EXPECT_GT(Vector3::Dot(a.normal, a.position - centre), 0);  // boxes face out
        EXPECT_TRUE(Upright(a, m.vertices[m.indices[i + 1]], m.vertices[m.indices[i + 2]])) << "triangle " << i / 3;
    }
    // A texture length per metre on every face.
    const auto& top = m.vertices[m.indices[4 * 3]];  // the first box's +y face
    EXPECT_EQ(top.normal, Vector3::up());
    EXPECT_FLOAT_EQ(std::fabs(top.uv.x), std::fabs(top.position.x));
    EXPECT_FLOAT_EQ(top.uv.y, top.position.z);

    std::vector<MeshData> parts = m.SplitIntoCells(8);
    EXPECT_EQ(parts.size(), 2u);  // one cell holds the first box, another the second
    size_t triangles = 0;
    for (const MeshData& p : parts) triangles += p.indices.size() / 3;
    EXPECT_EQ(triangles, 24u);

    Vector3 centre;
    float radius = 0;
    parts.back().BoundingSphere(centre, radius);
    EXPECT_EQ(centre, Vector3(20, 4, 4));
    EXPECT_NEAR(radius, std::sqrt(0.75f), 1e-4f);
}

TEST(MeshDataTest, LongTrianglesAreCutUntilTheirEdgesFitSoAFloorSplitsIntoItsCells) {
    TriangleMesh corridor;
    corridor.AddBox({0, -0.1f, 20}, {3, 0.2f, 40});  // a floor 40 m long
    float area = 0;
    MeshData m = MeshData::FromTriangles(corridor, 4);
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vector3 &a = m.vertices[m.indices[i]].position, &b = m.vertices[m.indices[i + 1]].position,
                      &c = m.vertices[m.indices[i + 2]].position;
        EXPECT_LE(std::max({Vector3::Distance(a, b), Vector3::Distance(b, c), Vector3::Distance(c, a)}), 4.0f + 1e-4f);
        Vector3 face = Vector3::Cross(b - a, c - a);
        // Cut pieces keep facing the way their triangle faced.
        EXPECT_GT(Vector3::Dot(face, m.vertices[m.indices[i]].normal), 0);
        if (m.vertices[m.indices[i]].normal == Vector3::up()) area += face.magnitude() * 0.5f;
    }
    EXPECT_NEAR(area, 3.0f * 40.0f, 1e-2f);  // nothing lost, nothing doubled
    std::vector<MeshData> parts = m.SplitIntoCells(8);
    EXPECT_GE(parts.size(), 5u);
    for (const MeshData& p : parts) {
        Vector3 centre;
        float radius = 0;
        p.BoundingSphere(centre, radius);
        EXPECT_LT(radius, 8.0f);
    }
}

// A floor cut finer to carry light per vertex: no edge longer than asked, no area lost, each corner where
// the pieces meet one shared vertex, and the texture lying as it lay on the whole triangle.
TEST(MeshDataTest, SubdividedTrianglesShareTheirCornersAndKeepTheirTexture) {
    TriangleMesh floor;
    floor.AddBox({0, -0.1f, 0}, {6, 0.2f, 6});
    const MeshData coarse = MeshData::FromTriangles(floor);
    const MeshData fine = coarse.Subdivided(1.5f);
    float area = 0;
    for (size_t i = 0; i < fine.indices.size(); i += 3) {
        const MeshData::Vertex &a = fine.vertices[fine.indices[i]], &b = fine.vertices[fine.indices[i + 1]],
                               &c = fine.vertices[fine.indices[i + 2]];
        EXPECT_LE(std::max({Vector3::Distance(a.position, b.position), Vector3::Distance(b.position, c.position),
                            Vector3::Distance(c.position, a.position)}),
                  1.5f + 1e-4f);
        const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
        EXPECT_GT(Vector3::Dot(face, a.normal), 0);
        if (a.normal == Vector3::up()) {
            area += face.magnitude() * 0.5f;
            // The top's texture is laid on by position: u along x, v along z, one length per metre.
            for (const MeshData::Vertex* v : {&a, &b, &c}) {
                EXPECT_NEAR(v->uv.x, v->position.x, 1e-4f);
                EXPECT_NEAR(v->uv.y, v->position.z, 1e-4f);
            }
        }
    }
    EXPECT_NEAR(area, 36.0f, 1e-2f);
    // Far fewer vertices than three per triangle: the pieces' corners are shared.
    EXPECT_LT(fine.vertices.size() * 2, fine.indices.size());
    // Nothing to cut: the same triangles.
    EXPECT_EQ(coarse.Subdivided(100.0f).indices.size(), coarse.indices.size());
}

// Each box face is its own part: one per direction it faces and slab it lies in, none lost; two faces
// facing the same way a slab apart stay apart.
TEST(MeshDataTest, SplitByFacingGivesEachSideOfABoxItsOwnPart) {
    TriangleMesh boxes;
    boxes.AddBox({0, 0, 0}, {2, 2, 2});
    boxes.AddBox({0, 5, 0}, {2, 2, 2});  // above: its top and bottom lie in other slabs
    std::vector<MeshData> parts = MeshData::FromTriangles(boxes).SplitByFacing(0.5f);
    EXPECT_EQ(parts.size(), 8u);  // four sides shared by the two boxes' slabs, and four tops and bottoms
    size_t triangles = 0;
    for (const MeshData& p : parts) {
        triangles += p.indices.size() / 3;
        for (const MeshData::Vertex& v : p.vertices) EXPECT_EQ(v.normal, p.vertices[0].normal);
    }
    EXPECT_EQ(triangles, 24u);
}

// The coarser grades of a round shape have fewer triangles and the same size; the others do not change.
TEST(MeshDataTest, CoarserGradesOfRoundShapesHaveFewerTrianglesAndTheSameSize) {
    for (PrimitiveShape shape : {PrimitiveShape::Sphere, PrimitiveShape::Capsule, PrimitiveShape::Cylinder}) {
        size_t last = SIZE_MAX;
        for (int grade = 0; grade < MeshData::kDetailGrades; ++grade) {
            MeshData m = MeshData::Primitive(shape, grade);
            EXPECT_LT(m.indices.size(), last) << static_cast<int>(shape) << " grade " << grade;
            last = m.indices.size();
            Vector3 centre;
            float radius = 0;
            m.BoundingSphere(centre, radius);
            const float expected = shape == PrimitiveShape::Sphere ? 0.5f : (shape == PrimitiveShape::Capsule ? 1.0f : std::sqrt(1.25f));
            EXPECT_NEAR(radius, expected, 0.02f) << static_cast<int>(shape) << " grade " << grade;
        }
    }
    EXPECT_EQ(MeshData::Primitive(PrimitiveShape::Cube, 2).indices, MeshData::Primitive(PrimitiveShape::Cube).indices);
}

}  // namespace
