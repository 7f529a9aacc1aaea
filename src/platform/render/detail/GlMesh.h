#pragma once
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Vector3.h"
#include "platform/render/detail/UiMesh.h"

struct MeshData;

// A mesh on the GPU: positions, normals and texture coordinates (attributes 0, 1, 2) and the triangle
// indices, with the bounding sphere and box of its local vertices for culling. With `keepTriangles`,
// its positions and indices stay on the CPU as well, to hide what lies behind it. Only inside render/.
class GlMesh {
public:
    explicit GlMesh(const MeshData& data, bool keepTriangles = false);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void Draw() const;
    GLsizei count() const { return count_; }
    // The light each vertex holds already (attribute 3; black until set), one colour per vertex.
    void SetVertexLight(const std::vector<glm::vec3>& colours);
    int lightPart = -1;  // the number its vertex light is kept under, -1 for none
    Vector3 centre;
    float radius = 0;
    glm::vec3 boxMin{0.0f}, boxMax{0.0f};
    // Whether some triangle has the point (in the mesh's own space) on its front side: whether an eye
    // there could see any of it, or a lamp there light any of it.
    bool FacesPoint(const glm::vec3& p) const;
    // Kept only with keepTriangles.
    std::vector<glm::vec3> positions;
    std::vector<uint32_t> indices;
    // The same surface in fewer, larger triangles, when it has them: for the depth pass, which needs no
    // vertices to carry light.
    std::unique_ptr<GlMesh> coarse;

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0, light_ = 0;
    GLsizei count_ = 0;
    size_t vertices_ = 0;
    // The planes of the triangles, one per direction they face, at the offset of the one farthest back;
    // none kept when there are more than a few directions (then it faces every point).
    struct Facing {
        glm::vec3 normal;
        float offset;
    };
    std::vector<Facing> facings_;
    bool facesEverywhere_ = false;
};

// Puts a frame's vertices into a streamed buffer (binding its vertex array), growing it to twice what
// is asked when they do not fit. `capacity` in bytes.
void Stream(GLuint vao, GLuint vbo, size_t& capacity, const void* data, size_t bytes);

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
