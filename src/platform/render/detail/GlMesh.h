#pragma once
#include <epoxy/gl.h>

#include <cstddef>

#include "platform/core/Vector3.h"
#include "platform/render/detail/UiMesh.h"

struct MeshData;

// A mesh on the GPU: positions, normals and texture coordinates (attributes 0, 1, 2) and the triangle
// indices, with the bounding sphere of its local vertices for culling. Only inside render/.
class GlMesh {
public:
    explicit GlMesh(const MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Draw() const;
    Vector3 centre;
    float radius = 0;

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei count_ = 0;
};

// Vertices rebuilt every frame (lines, trails): position and colour (attributes 0 and 3), drawn as
// triangles.
class GlStream {
public:
    struct Vertex {
        float x, y, z;
        float r, g, b, a;
    };
    GlStream();
    ~GlStream();
    GlStream(const GlStream&) = delete;
    GlStream& operator=(const GlStream&) = delete;
    void Draw(const Vertex* vertices, size_t count);

private:
    GLuint vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;  // bytes
};

// The interface's vertices (UiMesh), uploaded once a frame and drawn batch by batch: position,
// texture coordinates and colour (attributes 0, 1, 2).
class GlUiStream {
public:
    GlUiStream();
    ~GlUiStream();
    GlUiStream(const GlUiStream&) = delete;
    GlUiStream& operator=(const GlUiStream&) = delete;
    void Upload(const std::vector<UiMesh::Vertex>& vertices);
    void Draw(size_t first, size_t count) const;

private:
    GLuint vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;  // bytes
};
