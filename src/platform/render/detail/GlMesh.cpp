/*
 * Owns the vertex arrays and buffers behind static meshes and behind geometry refilled while
 * running. GlMesh uploads its data once and keeps bounds and a short list of facing planes on the
 * CPU for culling. GlStream and GlUiStream refill one growing buffer through Stream; the first
 * uploads and draws in one call, the second uploads once and then draws ranges. Constructors and
 * destructors call GL directly, so a context must be current for both.
 */
#include "platform/render/detail/GlMesh.h"

#include "platform/render/MeshData.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

// Replaces the buffer's contents from byte 0 and leaves both the vertex array and the buffer
// bound, which callers use to draw at once. The capacity must be the one kept for this buffer,
// starting at 0.
void Stream(GLuint vao, GLuint vbo, size_t& capacity, const void* data, size_t bytes) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    if (bytes > capacity) {
        // Reserves twice the need so that slow growth seldom reallocates: 1000 bytes reserve 2000,
        // and a later 1500 fits. The old contents are lost, but new data follows directly.
        capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

GlMesh::GlMesh(const MeshData& data, bool keepTriangles) {
    data.BoundingSphere(centre, radius);
    if (!data.vertices.empty()) {
        // Starts from a real vertex, so the box never takes in an origin that the mesh doesn't
        // touch. An empty mesh skips this.
        boxMin = boxMax = {data.vertices[0].position.x, data.vertices[0].position.y, data.vertices[0].position.z};
        for (const MeshData::Vertex& v : data.vertices) {
            const glm::vec3 p{v.position.x, v.position.y, v.position.z};
            boxMin = glm::min(boxMin, p);
            boxMax = glm::max(boxMax, p);
            if (keepTriangles) positions.push_back(p);
        }
        if (keepTriangles) indices = data.indices;
    }
    // A mesh with few directions can be tested cheaply against its planes. A cube's 12 triangles
    // share 6 facings; a seventh direction sets facesEverywhere_ and ends the search.
    constexpr size_t kMostFacings = 6;
    // Adding 2 to i, rather than subtracting from the unsigned size, avoids wrapping on an empty
    // list and leaves out an incomplete last triangle.
    for (size_t i = 0; i + 2 < data.indices.size() && !facesEverywhere_; i += 3) {
        const Vector3& a = data.vertices[data.indices[i]].position;
        const Vector3& b = data.vertices[data.indices[i + 1]].position;
        const Vector3& c = data.vertices[data.indices[i + 2]].position;
        // Counter-clockwise seen from the front.
        const glm::vec3 cross = glm::cross(glm::vec3(b.x - a.x, b.y - a.y, b.z - a.z), glm::vec3(c.x - a.x, c.y - a.y, c.z - a.z));
        // The squared length is four times the squared area; skipping tiny values also keeps
        // normalize from dividing by zero.
        if (glm::dot(cross, cross) < 1e-20f) continue;  // no area: faces nothing
        const glm::vec3 n = glm::normalize(cross);
        const float offset = glm::dot(n, glm::vec3(a.x, a.y, a.z));
        // Normals within about a quarter of a degree count as one direction.
        auto same = std::find_if(facings_.begin(), facings_.end(), [&](const Facing& f) { return glm::dot(f.normal, n) > 0.99999f; });
        // Of parallel planes the lowest offset is kept, because a point in front of any of them is
        // in front of that one. With offsets 2 and 5, a point at 3 faces the first triangle, so 2
        // must stay.
        if (same != facings_.end()) same->offset = std::min(same->offset, offset);
        else if (facings_.size() < kMostFacings) facings_.push_back({n, offset});
        else facesEverywhere_ = true;
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshData::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshData::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshData::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshData::Vertex, uv)));
    glGenBuffers(1, &ebo_);
    // The vertex array records this binding, so it must be made while vao_ is bound; Draw then
    // needs to bind only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    count_ = static_cast<GLsizei>(data.indices.size());
    vertices_ = data.vertices.size();
    glBindVertexArray(0);
}

// Takes one colour per vertex, in vertex order; a list of another length is ignored and the
// earlier light stays. The first call creates the buffer and switches on attribute 3. Later calls
// overwrite it in place, which fits because the vertex count never changes.
void GlMesh::SetVertexLight(const std::vector<glm::vec3>& colours) {
    if (colours.size() != vertices_ || vertices_ == 0) return;
    const auto bytes = static_cast<GLsizeiptr>(colours.size() * sizeof(glm::vec3));
    glBindVertexArray(vao_);
    if (!light_) {
        glGenBuffers(1, &light_);
        glBindBuffer(GL_ARRAY_BUFFER, light_);
        glBufferData(GL_ARRAY_BUFFER, bytes, colours.data(), GL_DYNAMIC_DRAW);
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, light_);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, colours.data());
    }
    glBindVertexArray(0);
}

// Tells whether some triangle may show its front to p, which must be in the mesh's own space. It
// can answer true for a hidden side, but a mesh with no facings gives false.
bool GlMesh::FacesPoint(const glm::vec3& p) const {
    if (facesEverywhere_) return true;
    // A little slack, for a point in a triangle's own plane.
    for (const Facing& f : facings_)
        if (glm::dot(f.normal, p) > f.offset - 1e-4f) return true;
    return false;
}

GlMesh::~GlMesh() {
    if (light_) glDeleteBuffers(1, &light_);
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GlMesh::Draw() const {
    if (count_ == 0) return;
    glBindVertexArray(vao_);
    // The null pointer is byte offset 0 in the bound index buffer.
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

GlStream::GlStream() {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    // Colour goes to location 3 with four components, the slot where GlMesh puts its
    // three-component vertex light.
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
}

GlStream::~GlStream() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Each call overwrites the previous vertices, so nothing carries over between draws.
void GlStream::Draw(const Vertex* vertices, size_t count) {
    if (count == 0) return;
    Stream(vao_, vbo_, capacity_, vertices, count * sizeof(Vertex));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
}

GlUiStream::GlUiStream() {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiMesh::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiMesh::Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiMesh::Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiMesh::Vertex, r)));
    glBindVertexArray(0);
}

GlUiStream::~GlUiStream() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GlUiStream::Upload(const std::vector<UiMesh::Vertex>& vertices) {
    Stream(vao_, vbo_, capacity_, vertices.data(), vertices.size() * sizeof(UiMesh::Vertex));
}

// Counts in vertices, not bytes, and reads what the last Upload stored; the range must lie within
// it.
void GlUiStream::Draw(size_t first, size_t count) const {
    if (count == 0) return;
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
}
