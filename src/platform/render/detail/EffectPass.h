#pragma once
#include <epoxy/gl.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Color.h"
#include "platform/render/detail/GlProgram.h"

class Camera;
class Frustum;
class Material;

// The see-through effects of the world, drawn among the see-through surfaces far to near: each particle
// system's particles as quads facing the camera (soft round spots, or its material's texture), adding
// light or blended by their alpha as its material asks, and the light beams as soft cones adding their
// colour. Fogged like the surfaces. Only inside render/.
class EffectPass {
public:
    EffectPass() = default;
    ~EffectPass();
    EffectPass(const EffectPass&) = delete;
    EffectPass& operator=(const EffectPass&) = delete;

    // What it shares with the surfaces: the GPU texture of a picture, the fog's uniforms for a camera,
    // the colour a material draws with.
    struct Shared {
        std::function<GLuint(const std::string&)> textureNamed;
        std::function<void(GlProgram&, const Camera&)> setFog;
        std::function<Color(const Material&)> surfaceColour;
    };
    // Builds the program and the vertex stream.
    bool Init(std::string& error, Shared shared);

    struct Vertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
    };
    // One system's particles or one beam: where its vertices are and how they blend.
    struct Batch {
        float distance = 0;  // metres from the camera to its middle
        size_t first = 0, count = 0;
        bool additive = false;
        int mode = 0;  // 0 soft spots, 1 the material's texture, 2 the vertices' colour alone (beams)
        std::string texture;
    };
    // What one camera will draw, farthest first: vertices in world space, made without GL.
    struct Effects {
        std::vector<Vertex> vertices;
        std::vector<Batch> batches;
        unsigned serial = 0;  // which Prepare made it
    };
    Effects Prepare(const Camera& camera, const Frustum& frustum);
    // Draws, from batch `next` on, the batches farther than `distance` metres (all of them for a negative
    // distance), and gives the index of the first one left. The see-through surfaces' blending, depth
    // and face culling are as they were afterwards.
    size_t DrawFartherThan(const Effects& effects, size_t next, float distance, const glm::mat4& viewProjection,
                           const Camera& camera);

private:
    void Upload(const Effects& effects);

    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;  // bytes
    unsigned prepared_ = 0, uploaded_ = 0;  // serials
    Shared shared_;
};
