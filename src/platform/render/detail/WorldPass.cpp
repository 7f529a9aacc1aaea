#include "platform/render/detail/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/LightPicker.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/detail/Pixels.h"
#include "platform/render/detail/Shaders.h"
#include "platform/ui/GlyphAtlas.h"

namespace {
constexpr float kCellSize = 8.0f;  // metres: the parts a merged mesh is culled and lit in
constexpr float kLongestEdge = 4.0f;  // metres: longer triangles are cut so that their parts fit cells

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

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The colour a material draws with: its colour times its tint, when it has one.
Color SurfaceColour(const Material& m) {
    Color c = m.color;
    if (m.HasProperty("_TintColor")) {
        Color t = m.GetColor("_TintColor");
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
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

WorldPass::~WorldPass() {
    for (auto& [name, t] : textures_) glDeleteTextures(1, &t.id);
    if (white_) glDeleteTextures(1, &white_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    if (uiSampler_) glDeleteSamplers(1, &uiSampler_);
}

bool WorldPass::Init(std::string& error) {
    if (!lit_.Build(shaders::kLitVertex, shaders::kLitFragment, error)) return false;
    if (!depth_.Build(shaders::kLitVertex, shaders::kDepthFragment, error)) return false;
    if (!depthCutout_.Build(shaders::kLitVertex, shaders::kDepthCutoutFragment, error)) return false;
    if (!line_.Build(shaders::kLineVertex, shaders::kLineFragment, error)) return false;
    if (!ui_.Build(shaders::kUiVertex, shaders::kUiFragment, error)) return false;
    for (PrimitiveShape s : {PrimitiveShape::Cube, PrimitiveShape::Sphere, PrimitiveShape::Capsule, PrimitiveShape::Cylinder,
                             PrimitiveShape::Plane, PrimitiveShape::Quad})
        shapes_[static_cast<int>(s)] = std::make_unique<GlMesh>(MeshData::Primitive(s));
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

void WorldPass::BeginFrame(float now) {
    meshRenderers_.clear();
    lights_.clear();
    for (MeshRenderer* r : GameObject::FindObjectsOfType<MeshRenderer>())
        if (r->isActiveAndEnabled()) meshRenderers_.push_back(r);
    for (Light* l : GameObject::FindObjectsOfType<Light>())
        if (l->isActiveAndEnabled()) lights_.push_back(l);
    for (TrailRenderer* t : GameObject::FindObjectsOfType<TrailRenderer>())
        if (t->isActiveAndEnabled()) t->Sample(now);
    // Meshes whose last holder has gone leave the GPU.
    std::erase_if(meshes_, [](const auto& entry) { return entry.second.source.expired(); });
}

std::vector<const GlMesh*> WorldPass::MeshesOf(const MeshRenderer& r) {
    std::vector<const GlMesh*> out;
    if (const auto& mesh = r.sharedMesh()) {
        OwnMesh& own = meshes_[mesh.get()];
        if (own.source.lock() != mesh) {
            own.source = mesh;
            own.parts.clear();
            for (const MeshData& part : MeshData::FromTriangles(*mesh, kLongestEdge).SplitIntoCells(kCellSize))
                own.parts.push_back(std::make_unique<GlMesh>(part));
        }
        for (const auto& p : own.parts) out.push_back(p.get());
        return out;
    }
    auto it = shapes_.find(static_cast<int>(r.shape));
    if (it != shapes_.end()) out.push_back(it->second.get());
    return out;
}

GLuint WorldPass::TextureOf(const Material* m) { return m ? TextureNamed(m->mainTexture) : white_; }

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

void WorldPass::DrawCamera(const Camera& camera, int w, int h) {
    drawn_ = 0;
    const ViewportRect& r = camera.rect;
    int x0 = static_cast<int>(std::lround(std::clamp(r.x, 0.0f, 1.0f) * static_cast<float>(w)));
    int y0 = static_cast<int>(std::lround(std::clamp(r.y, 0.0f, 1.0f) * static_cast<float>(h)));
    int x1 = static_cast<int>(std::lround(std::clamp(r.x + r.width, 0.0f, 1.0f) * static_cast<float>(w)));
    int y1 = static_cast<int>(std::lround(std::clamp(r.y + r.height, 0.0f, 1.0f) * static_cast<float>(h)));
    if (x1 <= x0 || y1 <= y0) return;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    glScissor(x0, y0, x1 - x0, y1 - y0);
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

    float aspect = static_cast<float>(x1 - x0) / static_cast<float>(y1 - y0);
    float nearClip = std::max(camera.nearClipPlane, 0.001f);
    float farClip = std::max(camera.farClipPlane, nearClip + 0.001f);
    glm::mat4 viewProjection =
        glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 0.01f, 179.0f)), aspect, nearClip, farClip) *
        ViewOf(camera.transform());
    Frustum frustum = Frustum::Of(camera);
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

    struct Item {
        const MeshRenderer* renderer;
        const GlMesh* mesh;
        glm::mat4 model;
        Vector3 centre;
        float radius;
        float distance;
        Color colour;
        bool seeThrough;
    };
    std::vector<Item> opaque, blended;
    for (MeshRenderer* mr : meshRenderers_) {
        if (!(camera.cullingMask & (1 << (mr->gameObject()->layer & 31)))) continue;
        std::vector<const GlMesh*> meshes = MeshesOf(*mr);
        if (meshes.empty()) continue;
        glm::mat4 model = ModelOf(mr->transform());
        Vector3 s = mr->transform().lossyScale();
        float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        const Material* m = mr->material().get();
        Color colour = m ? SurfaceColour(*m) : Color::white();
        bool seeThrough = m && SeeThrough(*m, colour);
        for (const GlMesh* mesh : meshes) {
            glm::vec4 c = model * glm::vec4(V(mesh->centre), 1);
            Vector3 centre{c.x, c.y, c.z};
            float radius = mesh->radius * scale;
            if (!frustum.Intersects(centre, radius)) continue;
            const float distance = Vector3::Distance(centre, eye);
            if (distance - radius > hiddenBeyond) continue;
            Item item{mr, mesh, model, centre, radius, distance, colour, seeThrough};
            (seeThrough ? blended : opaque).push_back(item);
        }
    }
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
    std::sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The game's world is left-handed: seen from the front, its triangles wind clockwise on the screen.
    glFrontFace(GL_CW);
    lit_.Use();
    glUniformMatrix4fv(lit_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(lit_.Uniform("uTexture"), 0);
    const Color& ambient = RenderSettings::ambientLight;
    glUniform3f(lit_.Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    SetFog(lit_, camera);
    glActiveTexture(GL_TEXTURE0);

    auto draw = [&](const Item& item) {
        const Material* m = item.renderer->material().get();
        glUniformMatrix4fv(lit_.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(item.model));
        glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(lit_.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
        Vector2 scale = m ? m->mainTextureScale : Vector2::one(), offset = m ? m->mainTextureOffset : Vector2::zero();
        glUniform4f(lit_.Uniform("uUvScaleOffset"), scale.x, scale.y, offset.x, offset.y);
        glUniform4f(lit_.Uniform("uColor"), item.colour.r, item.colour.g, item.colour.b, item.colour.a);
        Color e = m && m->HasProperty("_EmissionColor") ? m->GetColor("_EmissionColor") : Color::black();
        glUniform3f(lit_.Uniform("uEmission"), e.r, e.g, e.b);
        bool lit = !(m && Unlit(*m));
        glUniform1i(lit_.Uniform("uLit"), lit ? 1 : 0);
        if (lit) {
            glm::vec4 position[shaders::kMaxLights], direction[shaders::kMaxLights], colour[shaders::kMaxLights];
            std::vector<const Light*> chosen = LightPicker::Pick(lights_, item.centre, item.radius, shaders::kMaxLights);
            for (size_t i = 0; i < chosen.size(); ++i) {
                const Light& l = *chosen[i];
                float kind = l.type == LightType::Directional ? 0.0f : (l.type == LightType::Point ? 1.0f : 2.0f);
                position[i] = glm::vec4(V(l.transform().position()), kind);
                float halfCone = std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
                direction[i] = glm::vec4(glm::normalize(V(l.transform().forward())), std::cos(halfCone));
                colour[i] = glm::vec4(l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity,
                                      std::max(l.range, 0.001f));
            }
            auto count = static_cast<GLsizei>(chosen.size());
            glUniform1i(lit_.Uniform("uLightCount"), count);
            if (count > 0) {
                glUniform4fv(lit_.Uniform("uLightPosition"), count, glm::value_ptr(position[0]));
                glUniform4fv(lit_.Uniform("uLightDirection"), count, glm::value_ptr(direction[0]));
                glUniform4fv(lit_.Uniform("uLightColor"), count, glm::value_ptr(colour[0]));
            }
        }
        glBindTexture(GL_TEXTURE_2D, TextureOf(m));
        item.mesh->Draw();
        ++drawn_;
    };

    glDisable(GL_BLEND);
    // Depth first, then light: in a building most of what the frustum holds lies behind a nearer wall, and
    // the software renderer would otherwise light every layer of it before the nearest one covers it.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (GlProgram* program : {&depth_, &depthCutout_}) {
        const bool cutouts = program == &depthCutout_;
        program->Use();
        glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform1i(program->Uniform("uTexture"), 0);
        for (const Item& item : opaque) {
            const Material* m = item.renderer->material().get();
            const GLuint texture = TextureOf(m);
            const std::string* name = m && !m->mainTexture.empty() ? &m->mainTexture : nullptr;
            auto it = name ? textures_.find(*name) : textures_.end();
            if ((it != textures_.end() && it->second.cutout) != cutouts) continue;
            glUniformMatrix4fv(program->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(item.model));
            if (cutouts) {
                Vector2 scale = m->mainTextureScale, offset = m->mainTextureOffset;
                glUniform4f(program->Uniform("uUvScaleOffset"), scale.x, scale.y, offset.x, offset.y);
                glUniform4f(program->Uniform("uColor"), item.colour.r, item.colour.g, item.colour.b, item.colour.a);
                glBindTexture(GL_TEXTURE_2D, texture);
            }
            item.mesh->Draw();
        }
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    lit_.Use();
    for (const Item& item : opaque) draw(item);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& item : blended) draw(item);
    DrawLines(camera, viewProjection);
    glDepthMask(GL_TRUE);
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
    for (LineRenderer* lr : GameObject::FindObjectsOfType<LineRenderer>()) {
        if (!lr->isActiveAndEnabled() || !layerShown(*lr) || lr->positions.size() < 2) continue;
        std::vector<Vector3> points;
        for (const Vector3& p : lr->positions) points.push_back(lr->useWorldSpace ? p : lr->transform().TransformPoint(p));
        if (lr->loop) points.push_back(points.front());
        size_t first = lineVertices_.size();
        ribbon(points, lr->startWidth, lr->endWidth, lr->startColor, lr->endColor);
        batches.push_back({first, lineVertices_.size() - first, tintOf(*lr)});
    }
    for (TrailRenderer* tr : GameObject::FindObjectsOfType<TrailRenderer>()) {
        if (!tr->isActiveAndEnabled() || !layerShown(*tr) || tr->points().size() < 2) continue;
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
