#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/physics/TriangleMesh.h"
#include "platform/render/MeshRenderer.h"

// Triangles ready for drawing: per-vertex position, normal and texture coordinate, three indices per
// triangle, counter-clockwise seen from the front (the side the normal points to).
struct MeshData {
    struct Vertex {
        Vector3 position;
        Vector3 normal;
        Vector2 uv;
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    // The shapes at unit size, centred on the origin: a cube of side 1; a sphere of diameter 1; a capsule
    // and a cylinder of diameter 1 and height 2 along y; a plane of 10 x 10 facing +y; a quad of 1 x 1
    // facing -z (towards a camera that looks along +z at it). Empty for None. The round ones (sphere,
    // capsule, cylinder) come in kDetailGrades grades, 0 the finest, each coarser one with half as many
    // segments or fewer, for shapes seen small; the others are the same at every grade.
    static constexpr int kDetailGrades = 3;
    static MeshData Primitive(PrimitiveShape shape, int detail = 0);
    // A triangle mesh with flat faces (each triangle its own normal) and its texture laid on by the
    // position on the face's main plane, one texture length per metre, so that merged blocks show their
    // planks and plaster at the same size everywhere. With maxEdge > 0, triangles are halved until no
    // edge is longer, so that a long corridor floor can be lit in parts by the lamps along it.
    static MeshData FromTriangles(const TriangleMesh& mesh, float maxEdge = 0.0f);
    // The same triangles halved until no edge is longer than maxEdge, each part with its triangle's
    // normal and texture coordinates, corners at the same place facing the same way shared: finer
    // vertices to carry light worked out per vertex.
    MeshData Subdivided(float maxEdge) const;

    // The triangles sorted into cubes of `cell` metres by their middle point, one mesh per cube that has
    // any, so that each part of a large merged mesh is culled and lit on its own.
    std::vector<MeshData> SplitIntoCells(float cell) const;
    // The triangles sorted by the way they face and where they lie that way: one mesh for each of the
    // six axis directions their normal lies closest to and each slab, `slab` metres deep along it, that
    // their middle points fall in, for those that have any. A part then is one side of one wall, floor or
    // ceiling, seen only from that side and lit only by the lamps on it.
    std::vector<MeshData> SplitByFacing(float slab) const;

    // The centre and radius of a sphere around every vertex (zero when empty).
    void BoundingSphere(Vector3& centre, float& radius) const;
};
