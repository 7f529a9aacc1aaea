#include "platform/render/detail/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/LightPicker.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/detail/Pixels.h"
#include "platform/render/detail/Shaders.h"
#include "platform/ui/GlyphAtlas.h"

namespace {
constexpr float kCellSize = 8.0f;  // metres: the parts a merged mesh is culled and lit in
constexpr int kDrawsPerFlush = 30;  // lit surfaces sent between flushes
constexpr float kSlab = 0.5f;  // metres: the depth of the slabs a part's triangles lie in, facing one way
constexpr float kLongestEdge = 4.0f;  // metres: longer triangles are cut so that their parts fit cells
constexpr float kLitEdge = 1.5f;      // metres: and cut again to this for the light their vertices hold
constexpr int kShadowLamps = 2;       // the nearest lamps a figure throws shadows from
constexpr float kShadowStrength = 0.8f;  // the most of a lamp's light a shadow takes away
constexpr float kFloorSearch = 1.5f;  // metres below a figure's lowest point its floor may lie
constexpr unsigned kForgetMotionAfter = 300;  // frames

glm::vec3 V(const Vector3& v) { return {v.x, v.y, v.z}; }

glm::mat4 ModelOf(const Transform& t) {
    Quaternion q = t.rotation();
    Vector3 s = t.lossyScale(), p = t.position();
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(V(q * Vector3::right()) * s.x, 0);
    m[1] = glm::vec4(V(q * Vector3::up()) * s.y, 0);
    m[2] = glm::vec4(V(q * Vector3::forward()) * s.z, 0);
    m[3] = glm::vec4(V(p), 1);
    return m;
}

// GL looks down -z; the game's cameras look along +z.
glm::mat4 ViewOf(const Transform& t) {
    Quaternion q = t.rotation();
    glm::mat4 world(1.0f);
    world[0] = glm::vec4(V(q * Vector3::right()), 0);
    world[1] = glm::vec4(V(q * Vector3::up()), 0);
    world[2] = glm::vec4(-V(q * Vector3::forward()), 0);
    world[3] = glm::vec4(V(t.position()), 1);
    return glm::inverse(world);
}

// The box in world space around a box of a mesh's own space placed by `model`.
void WorldBox(const glm::vec3& min, const glm::vec3& max, const glm::mat4& model, Vector3& worldMin, Vector3& worldMax) {
    glm::vec3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner{i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
        const glm::vec3 p = glm::vec3(model * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    worldMin = {lo.x, lo.y, lo.z};
    worldMax = {hi.x, hi.y, hi.z};
}

int ShapeKey(PrimitiveShape shape, int grade) { return static_cast<int>(shape) * MeshData::kDetailGrades + grade; }

// The grade a round shape is drawn at for the radius in pixels of its bounding sphere on the screen: the
// finest from 30 pixels up, the coarsest below 10, where its outline's corners are too small to tell.
int DetailGrade(float pixelRadius) { return pixelRadius >= 30.0f ? 0 : (pixelRadius >= 10.0f ? 1 : 2); }

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The colour a material draws with: its colour times its tint, when it has one, and its opacity times
// its "_Alpha", when it has one (a fading material).
Color SurfaceColour(const Material& m) {
    Color c = m.color;
    if (m.HasProperty("_TintColor")) {
        Color t = m.GetColor("_TintColor");
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
    if (m.HasProperty("_Alpha")) c.a *= m.GetFloat("_Alpha");
    return c;
}

bool SeeThrough(const Material& m, const Color& c) {
    return c.a < 0.999f || Contains(m.shader, "Transparent") || Contains(m.shader, "Fade") ||
           Contains(m.shader, "Particles") || Contains(m.shader, "Sprites");
}

bool Unlit(const Material& m) { return m.shader.starts_with("Unlit") || Contains(m.shader, "Particles"); }

void SetFog(GlProgram& p, const Camera& camera) {
    int mode = 0;
    if (RenderSettings::fog) mode = 1 + static_cast<int>(RenderSettings::fogMode);
    glUniform1i(p.Uniform("uFogMode"), mode);
    const Color& f = RenderSettings::fogColor;
    glUniform3f(p.Uniform("uFogColor"), f.r, f.g, f.b);
    glUniform3f(p.Uniform("uFogParams"), RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                RenderSettings::fogDensity);
    Vector3 eye = camera.transform().position();
    glUniform3f(p.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
}
}  // namespace

WorldPass::WorldPass()
    : staticLight_([](const Collider& c) {
          // What stops light is the level's merged geometry: a mesh collider drawn as its own object's mesh.
          const auto* collider = dynamic_cast<const MeshCollider*>(&c);
          if (!collider || !collider->sharedMesh()) return false;
          const auto* renderer = c.gameObject()->GetComponent<MeshRenderer>();
          return renderer && renderer->sharedMesh() == collider->sharedMesh();
      }) {}

WorldPass::~WorldPass() {
    for (auto& [name, t] : textures_) glDeleteTextures(1, &t.id);
    if (white_) glDeleteTextures(1, &white_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    if (uiSampler_) glDeleteSamplers(1, &uiSampler_);
}

bool WorldPass::Init(std::string& error) {
    for (int cuts = 0; cuts < 2; ++cuts)
        for (int count = 0; count <= shaders::kMaxLights; ++count) {
            std::string source = shaders::kLitFragment;
            const std::string version = "#version 330 core\n";
            source.insert(version.size(), "#define LIGHT_COUNT " + std::to_string(count) + "\n#define CUTS " +
                                              std::to_string(cuts) + "\n");
            if (!lit_[cuts][count].Build(shaders::kLitVertex, source.c_str(), error)) return false;
        }
    if (!depth_.Build(shaders::kLitVertex, shaders::kDepthFragment, error)) return false;
    if (!depthCutout_.Build(shaders::kLitVertex, shaders::kDepthCutoutFragment, error)) return false;
    if (!line_.Build(shaders::kLineVertex, shaders::kLineFragment, error)) return false;
    if (!ui_.Build(shaders::kUiVertex, shaders::kUiFragment, error)) return false;
    if (!shadow_.Build(shaders::kShadowVertex, shaders::kShadowFragment, error)) return false;
    // What has no vertex light of its own (the shapes) holds none.
    glVertexAttrib3f(3, 0.0f, 0.0f, 0.0f);
    if (!effects_.Init(error, {[this](const std::string& name) { return TextureNamed(name); }, SetFog, SurfaceColour}))
        return false;
    for (PrimitiveShape s : {PrimitiveShape::Cube, PrimitiveShape::Sphere, PrimitiveShape::Capsule, PrimitiveShape::Cylinder,
                             PrimitiveShape::Plane, PrimitiveShape::Quad})
        for (int grade = 0; grade < MeshData::kDetailGrades; ++grade) {
            shapes_[ShapeKey(s, grade)] = std::make_unique<GlMesh>(MeshData::Primitive(s, grade));
            shapeLists_[ShapeKey(s, grade)] = {shapes_[ShapeKey(s, grade)].get()};
        }
    stream_ = std::make_unique<GlStream>();
    uiStream_ = std::make_unique<GlUiStream>();
    // Interface pictures are smoothed and never repeat at their edges, whatever a material asked of
    // the same texture.
    glGenSamplers(1, &uiSampler_);
    glSamplerParameteri(uiSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(uiSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(uiSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(uiSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

namespace {
// The enabled members of a roster on objects that are not on their way out, in scene order.
template <class T, class Out>
void Gather(Engine& engine, std::vector<Out*>& out) {
    out.clear();
    for (Component* c : engine.Enabled<T>())
        if (c->enabled() && !c->gameObject()->IsDestroying()) out.push_back(static_cast<T*>(c));
}
}  // namespace

void WorldPass::BeginFrame(Engine& engine, float now) {
    // The engine's lists of what is enabled on active objects: nothing else in the scene is looked at.
    Gather<MeshRenderer>(engine, meshRenderers_);
    Gather<Light>(engine, lights_);
    lamps_.clear();
    for (const Light* l : lights_) lamps_.emplace_back(*l);
    Gather<LineRenderer>(engine, lineRenderers_);
    Gather<TrailRenderer>(engine, trailRenderers_);
    for (TrailRenderer* t : trailRenderers_) t->Sample(now);
    ++frame_;
    // Meshes whose last holder has gone leave the GPU.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        ForgetLight(it->second);
        it = meshes_.erase(it);
    }
    // The baked lamps that flickered, went out or came on again.
    for (int part : staticLight_.Follow(lights_))
        lightChanged_[static_cast<size_t>(part)] = 1;  // sent when next drawn
    SortPerPixel();
    if (frame_ % kForgetMotionAfter == 0)
        std::erase_if(motion_, [&](const auto& entry) { return frame_ - entry.second.frame > kForgetMotionAfter; });
}

void WorldPass::SortPerPixel() {
    perPixel_.clear();
    for (const Light* l : lights_)
        if (!staticLight_.Holds(l)) perPixel_.push_back(l);
}

void WorldPass::ForgetLight(OwnMesh& own) {
    for (int part : own.lightParts) {
        staticLight_.Forget(part);
        lightChanged_[static_cast<size_t>(part)] = 0;
    }
    own.lightParts.clear();
}

const std::vector<const GlMesh*>& WorldPass::MeshesOf(const MeshRenderer& r) {
    static const std::vector<const GlMesh*> kNone;
    if (const auto& mesh = r.sharedMesh()) {
        OwnMesh& own = meshes_[mesh.get()];
        if (own.source.lock() != mesh) {
            ForgetLight(own);
            own.source = mesh;
            own.parts.clear();
            own.drawn.clear();
            // The merged geometry holds still: the lamps that do too are worked out into its vertices once,
            // here, where it is placed now.
            const glm::mat4 model = ModelOf(r.transform());
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
            std::vector<glm::vec3> positions, normals;
            for (const MeshData& cell : MeshData::FromTriangles(*mesh, kLongestEdge).SplitIntoCells(kCellSize))
                for (const MeshData& part : cell.SplitByFacing(kSlab)) {
                    // Cut finer only where some lamp reaches: elsewhere the coarse triangles hold no light.
                    Vector3 lo, hi;
                    glm::vec3 partMin(std::numeric_limits<float>::infinity()), partMax(-std::numeric_limits<float>::infinity());
                    for (const MeshData::Vertex& v : part.vertices) {
                        partMin = glm::min(partMin, V(v.position));
                        partMax = glm::max(partMax, V(v.position));
                    }
                    WorldBox(partMin, partMax, model, lo, hi);
                    const bool lit = std::any_of(lamps_.begin(), lamps_.end(), [&](const StaticLight::Lamp& l) {
                        return l.type != LightType::Directional && StaticLight::InRange(l, V(lo), V(hi));
                    });
                    const MeshData fine = lit ? part.Subdivided(kLitEdge) : part;
                    auto gl = std::make_unique<GlMesh>(fine);
                    if (lit) gl->coarse = std::make_unique<GlMesh>(part);
                    // What lies behind is hidden with the coarse triangles: fewer to fill on the CPU.
                    for (const MeshData::Vertex& v : part.vertices) gl->positions.push_back(V(v.position));
                    gl->indices = part.indices;
                    positions.clear();
                    normals.clear();
                    for (const MeshData::Vertex& v : fine.vertices) {
                        positions.push_back(glm::vec3(model * glm::vec4(V(v.position), 1.0f)));
                        normals.push_back(glm::normalize(normalMatrix * V(v.normal)));
                    }
                    const int number = staticLight_.Bake(positions, normals, lights_);
                    gl->SetVertexLight(staticLight_.Colours(number));
                    gl->lightPart = number;
                    if (lightChanged_.size() <= static_cast<size_t>(number)) lightChanged_.resize(static_cast<size_t>(number) + 1, 0);
                    own.lightParts.push_back(number);
                    own.parts.push_back(std::move(gl));
                    own.drawn.push_back(own.parts.back().get());
                }
            SortPerPixel();
        }
        return own.drawn;
    }
    auto it = shapeLists_.find(ShapeKey(r.shape, 0));
    return it != shapeLists_.end() ? it->second : kNone;
}

GLuint WorldPass::TextureOf(const Material* m) { return m ? TextureNamed(m->mainTexture) : white_; }

bool WorldPass::ClearTexels(const Material* m) {
    if (!m || m->mainTexture.empty()) return false;
    TextureOf(m);
    auto it = textures_.find(m->mainTexture);
    return it != textures_.end() && it->second.cutout;
}

GLuint WorldPass::TextureNamed(const std::string& name) {
    if (name.empty()) return white_;
    auto picture = TextureLibrary::Find(name);
    if (!picture) return white_;
    Texture& t = textures_[name];
    if (t.id && t.version == picture->version) return t.id;
    if (!t.id) glGenTextures(1, &t.id);
    t.version = picture->version;
    t.cutout = false;
    for (size_t i = 3; i < picture->rgba.size() && !t.cutout; i += 4) t.cutout = picture->rgba[i] < 2;
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Texture coordinates start at the picture's bottom-left corner (sprite sheets count their cells
    // so), and GL's first row is v = 0: upload the rows bottom first.
    std::vector<uint8_t> bottomUp = FlippedRows(picture->rgba.data(), picture->width, picture->height);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomUp.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, picture->smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, picture->smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t.id;
}

void WorldPass::ForgetRemovedTextures() {
    if (TextureLibrary::Removals() == removalsSeen_) return;
    removalsSeen_ = TextureLibrary::Removals();
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (TextureLibrary::Holds(it->first)) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = textures_.erase(it);
    }
}

WorldPass::View WorldPass::Prepare(const Camera& camera, int w, int h) {
    ForgetRemovedTextures();
    View view;
    view.camera = &camera;
    const ViewportRect& r = camera.rect;
    int x0 = static_cast<int>(std::lround(std::clamp(r.x, 0.0f, 1.0f) * static_cast<float>(w)));
    int y0 = static_cast<int>(std::lround(std::clamp(r.y, 0.0f, 1.0f) * static_cast<float>(h)));
    int x1 = static_cast<int>(std::lround(std::clamp(r.x + r.width, 0.0f, 1.0f) * static_cast<float>(w)));
    int y1 = static_cast<int>(std::lround(std::clamp(r.y + r.height, 0.0f, 1.0f) * static_cast<float>(h)));
    view.x0 = x0;
    view.y0 = y0;
    view.x1 = x1;
    view.y1 = y1;
    if (x1 <= x0 || y1 <= y0) return view;

    float aspect = static_cast<float>(x1 - x0) / static_cast<float>(y1 - y0);
    float nearClip = std::max(camera.nearClipPlane, 0.001f);
    float farClip = std::max(camera.farClipPlane, nearClip + 0.001f);
    glm::mat4 viewProjection =
        glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 0.01f, 179.0f)), aspect, nearClip, farClip) *
        ViewOf(camera.transform());
    Frustum frustum = Frustum::Of(camera);
    // Pixels across the screen's height that one metre spans at one metre's distance.
    const float focalPixels = static_cast<float>(y1 - y0) * 0.5f /
                              std::tan(glm::radians(std::clamp(camera.fieldOfView, 0.01f, 179.0f)) * 0.5f);
    Vector3 eye = camera.transform().position();
    // Past the end of linear fog everything is the fog's colour; when the camera clears to that colour as
    // well, what lies wholly beyond it looks the same undrawn. A school's far rooms behind the walls are
    // most of what the frustum holds.
    const Color& fogColour = RenderSettings::fogColor;
    const bool fogHides = RenderSettings::fog && RenderSettings::fogMode == FogMode::Linear &&
                          camera.clearFlags == CameraClearFlags::SolidColor &&
                          std::fabs(camera.backgroundColor.r - fogColour.r) < 0.5f / 255 &&
                          std::fabs(camera.backgroundColor.g - fogColour.g) < 0.5f / 255 &&
                          std::fabs(camera.backgroundColor.b - fogColour.b) < 0.5f / 255;
    const float hiddenBeyond = fogHides ? RenderSettings::fogEndDistance : std::numeric_limits<float>::infinity();

    std::vector<Item>& opaque = view.opaque;
    std::vector<Item>& blended = view.blended;
    view.viewProjection = viewProjection;
    const bool shadows = QualitySettings::shadows() != ShadowQuality::Disable;
    std::vector<std::pair<const MeshRenderer*, glm::mat4>> movers;
    for (MeshRenderer* mr : meshRenderers_) {
        if (!(camera.cullingMask & (1 << (mr->gameObject()->layer & 31)))) continue;
        const std::vector<const GlMesh*>& meshes = MeshesOf(*mr);
        if (meshes.empty()) continue;
        glm::mat4 model = ModelOf(mr->transform());
        if (shadows && !mr->sharedMesh() && mr->castShadows && Moving(*mr, model)) movers.push_back({mr, model});
        // Where the eye is in the mesh's own space, to leave out the parts that all face away from it.
        const glm::vec3 eyeInMesh = mr->sharedMesh() ? glm::vec3(glm::inverse(model) * glm::vec4(V(eye), 1.0f)) : glm::vec3(0.0f);
        const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                      glm::length(glm::vec3(model[2]))});
        // The material is read only for a renderer that shows.
        bool known = false, seeThrough = false;
        Color colour = Color::white();
        for (const GlMesh* mesh : meshes) {
            if (mr->sharedMesh() && !mesh->FacesPoint(eyeInMesh)) continue;
            glm::vec4 c = model * glm::vec4(V(mesh->centre), 1);
            Vector3 centre{c.x, c.y, c.z};
            float radius = mesh->radius * scale;
            if (!frustum.Intersects(centre, radius)) continue;
            const float distance = Vector3::Distance(centre, eye);
            if (distance - radius > hiddenBeyond) continue;
            if (!mr->sharedMesh()) {
                const float pixelRadius = radius * focalPixels / std::max(distance - radius, nearClip);
                mesh = shapes_[ShapeKey(mr->shape, DetailGrade(pixelRadius))].get();
            }
            if (!known) {
                const Material* m = mr->material().get();
                colour = m ? SurfaceColour(*m) : Color::white();
                seeThrough = m && SeeThrough(*m, colour);
                known = true;
            }
            Item item{mr, mesh, model, centre, radius, distance, colour, seeThrough, {}, {}};
            WorldBox(mesh->boxMin, mesh->boxMax, model, item.boxMin, item.boxMax);
            (seeThrough ? blended : opaque).push_back(item);
        }
    }
    if (camera.useOcclusionCulling) LeaveOutHidden(opaque, blended, viewProjection, aspect);
    if (shadows) ChooseShadows(view, frustum, std::min(hiddenBeyond, farClip), movers);
    view.effects = effects_.Prepare(camera, frustum);
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
    std::sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
    return view;
}

void WorldPass::Draw(const View& view) {
    drawn_ = 0;
    if (!view.camera || view.x1 <= view.x0 || view.y1 <= view.y0) return;
    const Camera& camera = *view.camera;
    const glm::mat4& viewProjection = view.viewProjection;
    const std::vector<Item>& opaque = view.opaque;
    const std::vector<Item>& blended = view.blended;
    glViewport(view.x0, view.y0, view.x1 - view.x0, view.y1 - view.y0);
    glScissor(view.x0, view.y0, view.x1 - view.x0, view.y1 - view.y0);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Color& bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
    }
    glDisable(GL_SCISSOR_TEST);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The game's world is left-handed: seen from the front, its triangles wind clockwise on the screen.
    glFrontFace(GL_CW);
    for (auto& family : lit_)
        for (GlProgram& program : family) {
            program.Use();
            glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
            glUniform1i(program.Uniform("uTexture"), 0);
            const Color& ambient = RenderSettings::ambientLight;
            glUniform3f(program.Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
            SetFog(program, camera);
        }
    glActiveTexture(GL_TEXTURE0);

    // The lights of an item: a merged mesh's part is lit only by the lamps on the side it faces.
    auto lightsOf = [&](const Item& item) {
        const Material* m = item.renderer->material().get();
        if (m && Unlit(*m)) return std::vector<const Light*>{};
        if (item.renderer->sharedMesh()) {
            const glm::mat4 toMesh = glm::inverse(item.model);
            return LightPicker::PickForBox(perPixel_, item.boxMin, item.boxMax, shaders::kMaxLights, [&](const Light& l) {
                return item.mesh->FacesPoint(glm::vec3(toMesh * glm::vec4(V(l.transform().position()), 1.0f)));
            });
        }
        // Everything else: its nearest few lamps whose light no wall stops.
        return LightPicker::PickForBox(lights_, item.boxMin, item.boxMax, shaders::kMovingLights, [&](const Light& l) {
            return staticLight_.Reaches(item.renderer, l, V(item.boxMin), V(item.boxMax));
        });
    };
    auto draw = [&](const Item& item, const std::vector<const Light*>& chosen) {
        const Material* m = item.renderer->material().get();
        const bool lit = !(m && Unlit(*m));
        glm::vec4 position[shaders::kMaxLights], direction[shaders::kMaxLights], colour[shaders::kMaxLights];
        for (size_t i = 0; i < chosen.size(); ++i) {
            const Light& l = *chosen[i];
            float kind = l.type == LightType::Directional ? 0.0f : (l.type == LightType::Point ? 1.0f : 2.0f);
            position[i] = glm::vec4(V(l.transform().position()), kind);
            float halfCone = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
            direction[i] = glm::vec4(glm::normalize(V(l.transform().forward())), std::cos(halfCone));
            const float range = std::max(l.range, 0.001f);
            colour[i] = glm::vec4(l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity,
                                  1.0f / (range * range));
        }
        const auto count = static_cast<GLsizei>(chosen.size());
        GlProgram& program = lit_[item.colour.a < 0.999f || ClearTexels(m) ? 1 : 0][count];
        program.Use();
        glUniformMatrix4fv(program.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(item.model));
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(program.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
        Vector2 scale = m ? m->mainTextureScale : Vector2::one(), offset = m ? m->mainTextureOffset : Vector2::zero();
        glUniform4f(program.Uniform("uUvScaleOffset"), scale.x, scale.y, offset.x, offset.y);
        glUniform4f(program.Uniform("uColor"), item.colour.r, item.colour.g, item.colour.b, item.colour.a);
        Color e = m && m->HasProperty("_EmissionColor") ? m->GetColor("_EmissionColor") : Color::black();
        glUniform3f(program.Uniform("uEmission"), e.r, e.g, e.b);
        glUniform1i(program.Uniform("uLit"), lit ? 1 : 0);
        if (count > 0) {
            glUniform4fv(program.Uniform("uLightPosition"), count, glm::value_ptr(position[0]));
            glUniform4fv(program.Uniform("uLightDirection"), count, glm::value_ptr(direction[0]));
            glUniform4fv(program.Uniform("uLightColor"), count, glm::value_ptr(colour[0]));
        }
        glBindTexture(GL_TEXTURE_2D, TextureOf(m));
        if (item.mesh->lightPart >= 0 && lightChanged_[static_cast<size_t>(item.mesh->lightPart)]) {
            lightChanged_[static_cast<size_t>(item.mesh->lightPart)] = 0;
            const_cast<GlMesh*>(item.mesh)->SetVertexLight(staticLight_.Colours(item.mesh->lightPart));
        }
        item.mesh->Draw();
        ++drawn_;
    };

    glDisable(GL_BLEND);
    // Depth first, then light: in a building most of what the frustum holds lies behind a nearer wall, and
    // the software renderer would otherwise light every layer of it before the nearest one covers it.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // A merged surface's depth comes from its coarse triangles, a rounding apart from its fine ones: held
    // a hair farther, so that the lit pass's own surface always passes.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 2.0f);
    for (GlProgram* program : {&depth_, &depthCutout_}) {
        const bool cutouts = program == &depthCutout_;
        program->Use();
        glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform1i(program->Uniform("uTexture"), 0);
        for (const Item& item : opaque) {
            const Material* m = item.renderer->material().get();
            const GLuint texture = TextureOf(m);
            if (ClearTexels(m) != cutouts) continue;
            glUniformMatrix4fv(program->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(item.model));
            if (cutouts) {
                Vector2 scale = m->mainTextureScale, offset = m->mainTextureOffset;
                glUniform4f(program->Uniform("uUvScaleOffset"), scale.x, scale.y, offset.x, offset.y);
                glUniform4f(program->Uniform("uColor"), item.colour.r, item.colour.g, item.colour.b, item.colour.a);
                glBindTexture(GL_TEXTURE_2D, texture);
            }
            (item.mesh->coarse ? *item.mesh->coarse : *item.mesh).Draw();
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The software renderer fills pixels only once what it was sent is flushed to it: handing over the
    // depth pass, then the lit surfaces a batch at a time, lets its threads fill while the rest of the
    // frame is still being prepared and sent.
    glFlush();
    int sent = 0;
    for (const Item& item : opaque) {
        draw(item, lightsOf(item));
        if (++sent % kDrawsPerFlush == 0) glFlush();
    }
    DrawShadows(view);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    size_t effect = 0;  // the particles and beams go among the see-through surfaces, far to near
    for (const Item& item : blended) {
        effect = effects_.DrawFartherThan(view.effects, effect, item.distance, viewProjection, camera);
        draw(item, lightsOf(item));
    }
    effects_.DrawFartherThan(view.effects, effect, -1.0f, viewProjection, camera);
    DrawLines(camera, viewProjection);
    glDepthMask(GL_TRUE);
}

bool WorldPass::Moving(const MeshRenderer& renderer, const glm::mat4& model) {
    auto [it, fresh] = motion_.try_emplace(&renderer);
    Motion& m = it->second;
    if (fresh || m.renderer.get() != &renderer) {
        m = Motion{Ref<MeshRenderer>(const_cast<MeshRenderer*>(&renderer)), model};
        fresh = true;
    }
    m.frame = frame_;
    // What a body or a character carries moves, even while it stands still.
    if (fresh)
        m.moved = renderer.gameObject()->GetComponentInParent<Rigidbody>() ||
                  renderer.gameObject()->GetComponentInParent<CharacterController>();
    if (!fresh && !m.moved)
        for (int c = 0; c < 4 && !m.moved; ++c)
            for (int r = 0; r < 3 && !m.moved; ++r) m.moved = std::fabs(m.first[c][r] - model[c][r]) > 1e-3f;
    return m.moved;
}

void WorldPass::ChooseShadows(View& view, const Frustum& frustum, float shownWithin,
                              const std::vector<std::pair<const MeshRenderer*, glm::mat4>>& movers) {
    const Vector3 eye = view.camera->transform().position();
    // Shadows fall on the level's floors: a view that draws none of it has nowhere to show them.
    if (movers.empty() ||
        std::none_of(view.opaque.begin(), view.opaque.end(), [](const Item& i) { return i.renderer->sharedMesh() != nullptr; }))
        return;
    std::vector<std::pair<float, const Light*>> near;
    for (const auto& [renderer, model] : movers) {
        const Material* m = renderer->material().get();
        if (m && (Unlit(*m) || SeeThrough(*m, SurfaceColour(*m)))) continue;
        auto shape = shapes_.find(ShapeKey(renderer->shape, 1));
        if (shape == shapes_.end()) continue;
        const GlMesh* mesh = shape->second.get();
        Vector3 lo, hi;
        WorldBox(mesh->boxMin, mesh->boxMax, model, lo, hi);
        const Vector3 centre = (lo + hi) * 0.5f;
        // A shadow lies near what throws it: a figure a little outside the view may throw one into it, one
        // lost in the fog throws none that shows.
        const float reach = (hi - lo).magnitude() * 0.5f + 2.0f;
        if (!frustum.Intersects(centre, reach) || Vector3::Distance(centre, eye) - reach > shownWithin) continue;
        float floor = 0.0f;
        // The floor it stands over, from its top down (none for what lies under a floor); asked again once
        // it has moved.
        Motion& motion = motion_[renderer];
        if (!motion.floorKnown || glm::distance(motion.floorFrom, V(centre)) > 0.02f) {
            motion.floorKnown = true;
            motion.floorFrom = V(centre);
            motion.hasFloor = staticLight_.FloorBelow({centre.x, hi.y, centre.z}, hi.y - lo.y + kFloorSearch, motion.floor);
        }
        if (!motion.hasFloor) continue;
        floor = motion.floor;
        near.clear();
        for (size_t i = 0; i < lights_.size(); ++i) {
            const StaticLight::Lamp& lamp = lamps_[i];
            if (lamp.type != LightType::Point) continue;
            if (lamp.position.y < hi.y + 0.05f || StaticLight::Falloff(lamp, V(centre)) <= 0.01f) continue;
            near.push_back({glm::distance(lamp.position, V(centre)), lights_[i]});
        }
        std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        int taken = 0;
        for (const auto& [distance, l] : near) {
            if (taken == kShadowLamps) break;
            if (!staticLight_.Reaches(renderer, *l, V(lo), V(hi))) continue;
            view.shadows.push_back({mesh, model, l, floor});
            ++taken;
        }
    }
    // One lamp's shadows together.
    std::stable_sort(view.shadows.begin(), view.shadows.end(), [](const Shadow& a, const Shadow& b) { return a.lamp < b.lamp; });
}

void WorldPass::DrawShadows(const View& view) {
    shadowsDrawn_ = 0;
    if (view.shadows.empty()) return;
    shadow_.Use();
    glUniformMatrix4fv(shadow_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform1f(shadow_.Uniform("uStrength"), kShadowStrength);
    SetFog(shadow_, *view.camera);
    // Over the lit floor, never twice from one lamp where a figure's shadows overlap: the stencil counts
    // the lamps, each lamp's shadow darkening only where the earlier lamps' left it at a lower count.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glEnable(GL_SCISSOR_TEST);
    glScissor(view.x0, view.y0, view.x1 - view.x0, view.y1 - view.y0);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    const Light* lamp = nullptr;
    int count = 0;
    for (const Shadow& s : view.shadows) {
        if (s.lamp != lamp) {
            lamp = s.lamp;
            count = std::min(count + 1, 255);
            glStencilFunc(GL_GREATER, count, 0xff);
            const Vector3 p = lamp->transform().position();
            glUniform3f(shadow_.Uniform("uLamp"), p.x, p.y, p.z);
            const float range = std::max(lamp->range, 0.001f);
            glUniform4f(shadow_.Uniform("uLightColor"), lamp->color.r * lamp->intensity, lamp->color.g * lamp->intensity,
                        lamp->color.b * lamp->intensity, 1.0f / (range * range));
        }
        glUniform1f(shadow_.Uniform("uFloor"), s.floor);
        glUniformMatrix4fv(shadow_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(s.model));
        s.mesh->Draw();
        ++shadowsDrawn_;
    }
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void WorldPass::LeaveOutHidden(std::vector<Item>& opaque, std::vector<Item>& blended, const glm::mat4& viewProjection,
                               float aspect) {
    occlusion_.Begin(viewProjection, aspect);
    // The big solid surfaces hide what lies behind them: a merged mesh, opaque, with no see-through
    // texels. Drawn nearest first, each only when what is drawn already leaves some of it in sight (a
    // hidden one could hide nothing more).
    std::vector<Item*> occluders;
    for (Item& item : opaque) {
        if (!item.renderer->sharedMesh() || item.mesh->positions.empty()) continue;
        if (ClearTexels(item.renderer->material().get())) continue;
        occluders.push_back(&item);
    }
    std::sort(occluders.begin(), occluders.end(),
              [](const Item* a, const Item* b) { return a->distance - a->radius < b->distance - b->radius; });
    for (Item* item : occluders)
        if (occlusion_.MayBeVisible(item->mesh->boxMin, item->mesh->boxMax, item->model))
            occlusion_.AddOccluder(item->mesh->positions, item->mesh->indices, item->model);
    // Everything, the occluders too, against the finished picture.
    auto hidden = [&](const Item& item) { return !occlusion_.MayBeVisible(item.mesh->boxMin, item.mesh->boxMax, item.model); };
    std::erase_if(opaque, hidden);
    std::erase_if(blended, hidden);
}

void WorldPass::DrawLines(const Camera& camera, const glm::mat4& viewProjection) {
    lineVertices_.clear();
    Vector3 eye = camera.transform().position();
    // A ribbon through the points, turned to face the camera; widths and colours run from the first
    // point to the last.
    auto ribbon = [&](const std::vector<Vector3>& points, float w0, float w1, const Color& c0, const Color& c1) {
        const size_t n = points.size();
        for (size_t i = 0; i + 1 < n; ++i) {
            const Vector3 &a = points[i], &b = points[i + 1];
            Vector3 along = b - a;
            if (along.sqrMagnitude() < 1e-12f) continue;
            float ta = static_cast<float>(i) / static_cast<float>(n - 1), tb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            auto sideAt = [&](const Vector3& p, float t) {
                Vector3 side = Vector3::Cross(along, eye - p);
                if (side.sqrMagnitude() < 1e-12f) side = Vector3::Cross(along, Vector3::up());
                return side.normalized() * ((w0 + (w1 - w0) * t) * 0.5f);
            };
            Vector3 sa = sideAt(a, ta), sb = sideAt(b, tb);
            Color ca = Color::Lerp(c0, c1, ta), cb = Color::Lerp(c0, c1, tb);
            auto put = [&](const Vector3& p, const Color& c) { lineVertices_.push_back({p.x, p.y, p.z, c.r, c.g, c.b, c.a}); };
            put(a - sa, ca); put(a + sa, ca); put(b + sb, cb);
            put(a - sa, ca); put(b + sb, cb); put(b - sb, cb);
        }
    };
    struct Batch {
        size_t first, count;
        Color tint;
    };
    std::vector<Batch> batches;
    auto layerShown = [&](const Renderer& r) { return (camera.cullingMask & (1 << (r.gameObject()->layer & 31))) != 0; };
    auto tintOf = [](const Renderer& r) { return r.material() ? SurfaceColour(*r.material()) : Color::white(); };
    for (const LineRenderer* lr : lineRenderers_) {
        if (!layerShown(*lr) || lr->positions.size() < 2) continue;
        std::vector<Vector3> points;
        for (const Vector3& p : lr->positions) points.push_back(lr->useWorldSpace ? p : lr->transform().TransformPoint(p));
        if (lr->loop) points.push_back(points.front());
        size_t first = lineVertices_.size();
        ribbon(points, lr->startWidth, lr->endWidth, lr->startColor, lr->endColor);
        batches.push_back({first, lineVertices_.size() - first, tintOf(*lr)});
    }
    for (const TrailRenderer* tr : trailRenderers_) {
        if (!layerShown(*tr) || tr->points().size() < 2) continue;
        // Newest point first, as the trail's start.
        std::vector<Vector3> points;
        for (auto it = tr->points().rbegin(); it != tr->points().rend(); ++it) points.push_back(it->position);
        size_t first = lineVertices_.size();
        ribbon(points, tr->startWidth, tr->endWidth, tr->startColor, tr->endColor);
        batches.push_back({first, lineVertices_.size() - first, tintOf(*tr)});
    }
    if (lineVertices_.empty()) return;
    glDisable(GL_CULL_FACE);
    line_.Use();
    glUniformMatrix4fv(line_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    SetFog(line_, camera);
    for (const Batch& b : batches) {
        glUniform4f(line_.Uniform("uColor"), b.tint.r, b.tint.g, b.tint.b, b.tint.a);
        stream_->Draw(lineVertices_.data() + b.first, b.count);
    }
    glEnable(GL_CULL_FACE);
}

GLuint WorldPass::AtlasTexture(const GlyphAtlas& atlas) {
    if (!atlas_) {
        glGenTextures(1, &atlas_);
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        atlasVersion_ = ~atlas.version();
    }
    glBindTexture(GL_TEXTURE_2D, atlas_);
    if (atlasVersion_ == atlas.version() && atlasWidth_ == atlas.width() && atlasHeight_ == atlas.height()) return atlas_;
    // Rows as the atlas keeps them, top first: a glyph's texture coordinates count from its top row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    atlasVersion_ = atlas.version();
    atlasWidth_ = atlas.width();
    atlasHeight_ = atlas.height();
    return atlas_;
}

void WorldPass::DrawInterface(const UiDrawList& list, int w, int h) {
    if (list.quads.empty()) return;
    uiMesh_.Build(list, [](const std::string& name) {
        UiMesh::SpriteInfo info;
        if (auto picture = TextureLibrary::Find(name)) info = {true, picture->width, picture->height, picture->border};
        return info;
    });
    if (uiMesh_.batches.empty()) return;
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui_.Use();
    glUniform2f(ui_.Uniform("uScreen"), static_cast<float>(w), static_cast<float>(h));
    glUniform1i(ui_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, uiSampler_);
    uiStream_->Upload(uiMesh_.vertices);
    for (const UiMesh::Batch& b : uiMesh_.batches) {
        GLuint texture = white_;
        if (b.source == UiMesh::Source::Atlas) texture = AtlasTexture(*list.atlas);
        else if (b.source == UiMesh::Source::Sprite) texture = TextureNamed(b.sprite);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(ui_.Uniform("uCoverage"), b.source == UiMesh::Source::Atlas ? 1 : 0);
        if (b.clipped) {
            // GL counts the scissor's rows from the bottom of the screen.
            int x0 = static_cast<int>(std::lround(b.clip.x)), x1 = static_cast<int>(std::lround(b.clip.xMax()));
            int y0 = static_cast<int>(std::lround(b.clip.y)), y1 = static_cast<int>(std::lround(b.clip.yMax()));
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, h - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        uiStream_->Draw(b.first, b.count);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindSampler(0, 0);
    glDepthMask(GL_TRUE);
}
