#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/render/TextureLibrary.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/detail/GlMesh.h"
#include "platform/render/detail/GlProgram.h"

class Camera;
class GlyphAtlas;
class Light;
class Material;
class MeshRenderer;
struct TriangleMesh;

// What the renderer draws with GL, inside its context: each camera's view of the scenes (surfaces
// lit per pixel, then the see-through ones far to near, then lines and trails) and the interface on
// top. Only inside render/.
class WorldPass {
public:
    WorldPass() = default;
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    // Builds the programs and the shapes. False with the reason when the context cannot.
    bool Init(std::string& error);
    // Once a frame, before the cameras: gathers the scene's renderers and lights. `now` in seconds of
    // game time (trails age by it).
    void BeginFrame(float now);
    // One camera into its rectangle of a screen of w x h pixels.
    void DrawCamera(const Camera& camera, int w, int h);
    // The interface over everything, in the list's order, blended, each part inside its scissor.
    void DrawInterface(const UiDrawList& list, int w, int h);
    // Objects drawn by the last camera, after culling (benchmarks, tests).
    int drawnLastCamera() const { return drawn_; }

private:
    struct Texture {
        GLuint id = 0;
        unsigned version = 0;
        bool cutout = false;  // some texel is clear enough for the lit shader to cut it away
    };
    struct OwnMesh {
        std::weak_ptr<const TriangleMesh> source;
        std::vector<std::unique_ptr<GlMesh>> parts;
    };
    // The GPU meshes that draw a renderer: its own mesh in parts, or its shape (empty for none).
    std::vector<const GlMesh*> MeshesOf(const MeshRenderer& renderer);
    GLuint TextureOf(const Material* material);
    // The picture of that name on the GPU (uploaded again when it changed); white when there is none.
    GLuint TextureNamed(const std::string& name);
    // The glyph atlas as a one-channel texture, uploaded again when its version changed.
    GLuint AtlasTexture(const GlyphAtlas& atlas);
    void DrawLines(const Camera& camera, const glm::mat4& viewProjection);

    GlProgram lit_, depth_, depthCutout_, line_, ui_;
    std::map<int, std::unique_ptr<GlMesh>> shapes_;  // by PrimitiveShape
    std::map<const TriangleMesh*, OwnMesh> meshes_;
    std::map<std::string, Texture> textures_;
    GLuint white_ = 0;
    std::unique_ptr<GlStream> stream_;
    std::unique_ptr<GlUiStream> uiStream_;
    UiMesh uiMesh_;
    GLuint atlas_ = 0, uiSampler_ = 0;
    unsigned atlasVersion_ = 0;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    std::vector<GlStream::Vertex> lineVertices_;

    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<const Light*> lights_;
    int drawn_ = 0;
};
