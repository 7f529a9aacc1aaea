#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/detail/EffectPass.h"
#include "platform/render/detail/GlMesh.h"
#include "platform/render/detail/GlProgram.h"
#include "platform/render/detail/OcclusionBuffer.h"
#include "platform/render/detail/Shaders.h"
#include "platform/render/detail/StaticLight.h"

class Camera;
class Engine;
class Frustum;
class GlyphAtlas;
class Light;
class LineRenderer;
class TrailRenderer;
class Material;
class MeshRenderer;
struct TriangleMesh;

// What the renderer draws with GL, inside its context: each camera's view of the scenes (the level's
// merged surfaces with the light of the lamps that hold still in their vertices, the lamps that move or
// came later per pixel; everything else lit per pixel by its few nearest lamps that no wall hides; the
// hard shadows of what moves on the floor when the quality level asks for them; then the see-through
// surfaces far to near with the particles and light beams among them, then lines and trails) and the
// interface on top. Only inside render/.
class WorldPass {
public:
    WorldPass();
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    // Builds the programs and the shapes. False with the reason when the context cannot.
    bool Init(std::string& error);
    // Once a frame, before the cameras: gathers the renderers and lights the engine lists as enabled.
    // `now` in seconds of game time (trails age by it).
    void BeginFrame(Engine& engine, float now);
    // One mesh of a renderer to draw, where it is and how far from the camera.
    struct Item {
        const MeshRenderer* renderer;
        const GlMesh* mesh;
        glm::mat4 model;
        Vector3 centre;
        float radius;
        float distance;
        Color colour;
        bool seeThrough;
        Vector3 boxMin, boxMax;  // in world space
    };
    // What one camera will draw into its rectangle of a screen of w x h pixels, chosen and ordered: work
    // that draws nothing, so that it can be done while the previous frame is still being filled.
    // One figure's mesh flattened onto the floor from one lamp.
    struct Shadow {
        const GlMesh* mesh;
        glm::mat4 model;
        const Light* lamp;
        float floor;  // the floor's height
    };
    struct View {
        const Camera* camera = nullptr;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        glm::mat4 viewProjection{1.0f};
        std::vector<Item> opaque, blended;
        std::vector<Shadow> shadows;
        EffectPass::Effects effects;  // particles and beams, drawn among `blended`
    };
    View Prepare(const Camera& camera, int w, int h);
    // Clears the camera's rectangle as it asks and draws what Prepare chose.
    void Draw(const View& view);
    // The interface over everything, in the list's order, blended, each part inside its scissor.
    void DrawInterface(const UiDrawList& list, int w, int h);
    // Objects drawn by the last camera, after culling (benchmarks, tests).
    int drawnLastCamera() const { return drawn_; }
    // Shadows drawn by the last camera (tests).
    int shadowsLastCamera() const { return shadowsDrawn_; }
    // Textures made from the library's pictures and kept for them (tests).
    int texturesHeld() const { return static_cast<int>(textures_.size()); }

private:
    struct Texture {
        GLuint id = 0;
        unsigned version = 0;
        bool cutout = false;  // some texel is clear enough for the lit shader to cut it away
    };
    struct OwnMesh {
        std::weak_ptr<const TriangleMesh> source;
        std::vector<std::unique_ptr<GlMesh>> parts;
        std::vector<const GlMesh*> drawn;  // the same parts
        std::vector<int> lightParts;       // each part's number in staticLight_
    };
    // How a renderer has been placed: where it was first seen, and whether it moves (it has moved since, or
    // it is carried by a body or a character).
    struct Motion {
        Ref<MeshRenderer> renderer;  // an entry left by one that has gone is not another's
        glm::mat4 first;
        bool moved = false;
        unsigned frame = 0;
        // The floor under it, asked for where it was.
        bool floorKnown = false, hasFloor = false;
        glm::vec3 floorFrom{0.0f};
        float floor = 0.0f;
    };
    // Which of the view's figures throw shadows from which lamps onto the floor.
    // Those farther than `shownWithin` metres from the eye throw none that shows.
    void ChooseShadows(View& view, const Frustum& frustum, float shownWithin,
                       const std::vector<std::pair<const MeshRenderer*, glm::mat4>>& movers);
    // Notes where a renderer is now; true for what moves: what has moved since it was first seen, and what
    // a rigid body or a character controller carries.
    bool Moving(const MeshRenderer& renderer, const glm::mat4& model);
    void DrawShadows(const View& view);
    // Which of the frame's lights the merged surfaces take per pixel: those their vertices do not hold.
    void SortPerPixel();
    // The mesh's parts leave the baked light.
    void ForgetLight(OwnMesh& own);
    // Takes out of both lists what lies wholly behind the big solid surfaces the camera sees.
    void LeaveOutHidden(std::vector<Item>& opaque, std::vector<Item>& blended, const glm::mat4& viewProjection,
                        float aspect);
    // The GPU meshes that draw a renderer: its own mesh in parts, or its shape (empty for none).
    const std::vector<const GlMesh*>& MeshesOf(const MeshRenderer& renderer);
    GLuint TextureOf(const Material* material);
    // Whether the material's texture has texels clear enough to be cut away (uploading it if need be).
    bool ClearTexels(const Material* material);
    // The picture of that name on the GPU (uploaded again when it changed); white when there is none.
    GLuint TextureNamed(const std::string& name);
    // The textures of pictures the library let go since the last look go too.
    void ForgetRemovedTextures();
    // The glyph atlas as a one-channel texture, uploaded again when its version changed.
    GLuint AtlasTexture(const GlyphAtlas& atlas);
    void DrawLines(const Camera& camera, const glm::mat4& viewProjection);

    // lit_[c][n] lights with n lights, cutting away clear texels when c is 1.
    GlProgram lit_[2][shaders::kMaxLights + 1];
    GlProgram depth_, depthCutout_, line_, ui_, shadow_;
    std::map<int, std::unique_ptr<GlMesh>> shapes_;  // by ShapeKey: PrimitiveShape and detail grade
    std::map<int, std::vector<const GlMesh*>> shapeLists_;  // the same, each alone in a list
    std::map<const TriangleMesh*, OwnMesh> meshes_;
    std::map<std::string, Texture> textures_;
    unsigned removalsSeen_ = 0;  // the library's removals when textures_ last followed them
    GLuint white_ = 0;
    std::unique_ptr<GlStream> stream_;
    std::unique_ptr<GlUiStream> uiStream_;
    UiMesh uiMesh_;
    GLuint atlas_ = 0, uiSampler_ = 0;
    unsigned atlasVersion_ = 0;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    std::vector<GlStream::Vertex> lineVertices_;
    OcclusionBuffer occlusion_;
    EffectPass effects_;

    // What the frame draws, gathered at its start.
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<LineRenderer*> lineRenderers_;
    std::vector<TrailRenderer*> trailRenderers_;
    std::vector<const Light*> lights_;
    std::vector<StaticLight::Lamp> lamps_;  // the same lights, where they are this frame
    std::vector<const Light*> perPixel_;  // the lights the merged surfaces take per pixel
    int drawn_ = 0, shadowsDrawn_ = 0;
    StaticLight staticLight_;
    std::vector<char> lightChanged_;  // by part number of staticLight_: its light changed since it was sent
    std::unordered_map<const MeshRenderer*, Motion> motion_;
    unsigned frame_ = 0;
};
