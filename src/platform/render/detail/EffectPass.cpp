/*
 * Builds particles and light beams into one array of world-space triangles on the CPU, then draws
 * it in slices between other see-through surfaces. Init must succeed first, since it stores the
 * callbacks that Prepare and drawing use. Prepare culls, colours and sorts the effects for one
 * camera and stamps the result with a serial. DrawFartherThan uploads a result when its serial
 * differs from the one in the buffer, draws batches down to a given distance and returns the index
 * to pass in next time.
 */
#include "platform/render/detail/EffectPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VolumetricLightBeam.h"
#include "platform/render/detail/GlMesh.h"

namespace {
// Sides of a beam's cone; each is two triangles, so a beam takes 24 x 6 = 144 vertices.
constexpr int kBeamSides = 24;

// The fog is reckoned at the corners: a particle is small, and its pixels are many.
constexpr const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform int uFogMode;      // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogParams;   // start, end, density
out vec2 vUv;
out vec4 vColor;
out float vVisibility;
void main() {
    vUv = aUv;
    vColor = aColor;
    float distance = length(aPosition - uCameraPosition);
    float f = 1.0;
    if (uFogMode == 1) f = clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 0.0001), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.z * distance);
    else if (uFogMode == 3) { float e = uFogParams.z * distance; f = exp(-e * e); }
    vVisibility = f;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// uMode 0: a soft round spot, full in its middle and gone at its rim; 1: the texture; 2: the colour alone.
// Adding light, the fog takes it away; blended, the fog's colour shows through it.
constexpr const char* kEffectFragment = R"(#version 330 core
uniform sampler2D uTexture;
uniform int uMode;
uniform bool uAdditive;
uniform vec3 uFogColor;
in vec2 vUv;
in vec4 vColor;
in float vVisibility;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uMode == 0) {
        vec2 d = vUv * 2.0 - 1.0;
        float fall = clamp(1.0 - dot(d, d), 0.0, 1.0);
        c.a *= fall * fall;
    } else if (uMode == 1) {
        c *= texture(uTexture, vUv);
    }
    // A quad's corners outside its spot, and faded ends: nothing to blend.
    if (c.a < 0.004) discard;
    if (uAdditive) fragColor = vec4(c.rgb * (c.a * vVisibility), 0.0);
    else fragColor = vec4(mix(uFogColor, c.rgb, vVisibility), c.a);
}
)";

// Decided by the shader's name, case-sensitively. Without a material the particles are blended.
bool Additive(const Material* m) { return m && m->shader.find("Additive") != std::string::npos; }

void Put(std::vector<EffectPass::Vertex>& out, const Vector3& p, float u, float v, const Color& c) {
    out.push_back({p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
}
}  // namespace

EffectPass::~EffectPass() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// A failed build returns before the callbacks are stored or any buffer is made, leaving both ids
// at zero for the destructor to skip.
bool EffectPass::Init(std::string& error, Shared shared) {
    if (!program_.Build(kEffectVertex, kEffectFragment, error)) return false;
    shared_ = std::move(shared);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The attribute numbers match the layout locations in the vertex shader. A vertex is nine
    // floats: position at byte 0, texture coordinates at 12, colour at 20, 36 bytes in all.
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    return true;
}

EffectPass::Effects EffectPass::Prepare(const Camera& camera, const Frustum& frustum) {
    Effects out;
    // Counted up before use, so the first result has serial 1 and differs from the initial
    // uploaded_ of 0, which forces the first upload.
    out.serial = ++prepared_;
    const Transform& eyeAt = camera.transform();
    const Vector3 eye = eyeAt.position(), right = eyeAt.right(), up = eyeAt.up();
    // The mask holds one bit per layer; & 31 keeps the shift within an int's 32 bits. Layer 5
    // tests bit value 32.
    auto shown = [&](const Component& c) { return (camera.cullingMask & (1 << (c.gameObject()->layer & 31))) != 0; };

    struct Placed {
        Vector3 position;
        float half;
        float rotation;
        Color colour;
        float distance;
    };
    std::vector<Placed> placed;
    for (const ParticleSystem* ps : ParticleSystem::enabledSystems()) {
        if (ps->particles().empty() || !ps->renderer.enabled || !shown(*ps)) continue;
        const Material* m = ps->renderer.material.get();
        const Color tint = m ? shared_.surfaceColour(*m) : Color::white();
        placed.clear();
        Vector3 sum = Vector3::zero();
        for (const ParticleSystem::Particle& p : ps->particles()) {
            const Color c = ps->CurrentColor(p);
            const Vector3 at = ps->WorldPosition(p);
            placed.push_back({at, ps->CurrentSize(p) * 0.5f, p.rotation,
                              {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}, Vector3::Distance(at, eye)});
            sum += at;
        }
        // Systems without particles were skipped above, so the divisor is at least one.
        const Vector3 middle = sum / static_cast<float>(placed.size());
        float reach = 0;
        for (const Placed& p : placed) reach = std::max(reach, Vector3::Distance(p.position, middle) + p.half);
        // The system is culled as a whole, before any vertices are written, by a sphere about the
        // mean of its particles' positions.
        if (!frustum.Intersects(middle, reach)) continue;
        Batch batch;
        batch.distance = Vector3::Distance(middle, eye);
        batch.first = out.vertices.size();
        batch.additive = Additive(m);
        // A material without a main texture falls back to the round spot, as does having no
        // material.
        batch.mode = m && !m->mainTexture.empty() ? 1 : 0;
        if (m) batch.texture = m->mainTexture;
        // Blended ones cover each other: the nearest last.
        if (!batch.additive)
            std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.distance > b.distance; });
        const Vector2 scale = m ? m->mainTextureScale : Vector2::one(), offset = m ? m->mainTextureOffset : Vector2::zero();
        for (const Placed& p : placed) {
            const float c = std::cos(p.rotation), s = std::sin(p.rotation);
            // Turns the camera's own axes by the particle's rotation, so the quad stays parallel
            // to the view. At rotation 0, across is right and along is up, each times half the
            // size; a quarter turn makes them up and minus right.
            const Vector3 across = (right * c + up * s) * p.half, along = (up * c - right * s) * p.half;
            auto corner = [&](float sx, float sy) {
                // Corner signs -1 and 1 become texture coordinates 0 and 1 before the material's
                // scale and offset. With scale 2 and offset 0.5 they run from 0.5 to 2.5.
                Put(out.vertices, p.position + across * sx + along * sy, (sx + 1) * 0.5f * scale.x + offset.x,
                    (sy + 1) * 0.5f * scale.y + offset.y, p.colour);
            };
            corner(-1, -1); corner(1, -1); corner(1, 1);
            corner(-1, -1); corner(1, 1); corner(-1, 1);
        }
        batch.count = out.vertices.size() - batch.first;
        out.batches.push_back(std::move(batch));
    }

    for (const VolumetricLightBeam* beam : VolumetricLightBeam::enabledBeams()) {
        if (!shown(*beam) || beam->color.a <= 0 || beam->length <= 0) continue;
        const Transform& t = beam->transform();
        const Vector3 source = t.position(), forward = t.forward(), side = t.right(), over = t.up();
        // Half the opening angle in radians. The clamp keeps it at 89.5 degrees or less, where the
        // tangent below is still finite and positive.
        const float half = Mathf::Clamp(beam->spotAngle, 0.1f, 179.0f) * 0.5f * Mathf::Deg2Rad;
        // The far radius grows with the length: 35 degrees, length 4 and start radius 0.1 give 0.1
        // + tan(17.5°) x 4, about 1.36.
        const float r0 = std::max(beam->startRadius, 0.0f), r1 = r0 + std::tan(half) * beam->length;
        const Vector3 middle = source + forward * (beam->length * 0.5f);
        // The sphere sits halfway along the beam and reaches the far rim, which is never narrower
        // than the near one. With length 4 and far radius 1.36 its radius is sqrt(4 + 1.85), about
        // 2.42.
        if (!frustum.Intersects(middle, std::sqrt(beam->length * beam->length * 0.25f + r1 * r1))) continue;
        Batch batch;
        batch.distance = Vector3::Distance(middle, eye);
        batch.first = out.vertices.size();
        batch.additive = true;
        batch.mode = 2;
        // Each side of the cone glows as much as it faces the eye, so its outline is soft; the light
        // thins out to nothing at its far end.
        auto ring = [&](int i, float radius, float distance) {
            // Index kBeamSides comes round to the angle of index 0, so the last side closes the
            // cone.
            const float a = 2.0f * Mathf::PI * static_cast<float>(i) / kBeamSides;
            const Vector3 outward = side * std::cos(a) + over * std::sin(a);
            // The second value serves as the surface normal. It points straight out from the axis
            // and leaves out the cone's slope.
            return std::pair{source + forward * distance + outward * radius, outward};
        };
        auto put = [&](const std::pair<Vector3, Vector3>& at, float strength) {
            const Vector3 toEye = (eye - at.first).normalized();
            // The absolute value lets the near and far walls glow alike. Squaring it below
            // sharpens the falloff: facing 1 keeps the full strength, 0.5 a quarter, and edge-on
            // nothing.
            const float facing = std::fabs(Vector3::Dot(at.second, toEye));
            Color c = beam->color;
            c.a *= strength * facing * facing;
            Put(out.vertices, at.first, 0, 0, c);
        };
        for (int i = 0; i < kBeamSides; ++i) {
            auto n0 = ring(i, r0, 0), n1 = ring(i + 1, r0, 0);
            auto f0 = ring(i, r1, beam->length), f1 = ring(i + 1, r1, beam->length);
            // Strength is 1 on the source ring and 0 on the far ring; interpolation across the
            // triangles makes the fade along the beam.
            put(n0, 1); put(n1, 1); put(f1, 0);
            put(n0, 1); put(f1, 0); put(f0, 0);
        }
        batch.count = out.vertices.size() - batch.first;
        out.batches.push_back(std::move(batch));
    }
    // Sorts particle systems and beams together by the distance of their middles. Only batches
    // move; their first and count still point to the same vertices. The order of equal distances
    // is unspecified.
    std::sort(out.batches.begin(), out.batches.end(), [](const Batch& a, const Batch& b) { return a.distance > b.distance; });
    return out;
}

// Remembers which result the buffer holds, so the later slices of the same result reuse it.
// Another camera's result has another serial and replaces it.
void EffectPass::Upload(const Effects& effects) {
    uploaded_ = effects.serial;
    Stream(vao_, vbo_, capacity_, effects.vertices.data(), effects.vertices.size() * sizeof(Vertex));
}

size_t EffectPass::DrawFartherThan(const Effects& effects, size_t next, float distance, const glm::mat4& viewProjection,
                                   const Camera& camera) {
    const std::vector<Batch>& batches = effects.batches;
    // Nothing to draw for this slice: returns before any GL state is touched or data uploaded. As
    // batches are sorted farthest first, checking the next one is enough.
    if (next >= batches.size() || (distance >= 0 && batches[next].distance <= distance)) return next;
    if (uploaded_ != effects.serial) Upload(effects);
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The sampler reads texture unit 0, so that unit has to be the active one when a batch's
    // texture is bound below.
    glUniform1i(program_.Uniform("uTexture"), 0);
    shared_.setFog(program_, camera);
    // Both walls of a beam's cone add their light, whichever way their triangles wind.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    // With batches at 30, 20 and 10 metres, next 0 and distance 15, this draws two and returns 2;
    // a following call with a negative distance draws the last.
    for (; next < batches.size() && (distance < 0 || batches[next].distance > distance); ++next) {
        const Batch& b = batches[next];
        // The shader has already multiplied additive colour by alpha and fog, so it is added
        // unscaled, and the target's alpha stays as it was. Blended batches are weighted by their
        // alpha here instead.
        if (b.additive) glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUniform1i(program_.Uniform("uAdditive"), b.additive ? 1 : 0);
        glUniform1i(program_.Uniform("uMode"), b.mode);
        if (b.mode == 1) glBindTexture(GL_TEXTURE_2D, shared_.textureNamed(b.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    }
    glBindVertexArray(0);
    // Sets fixed values rather than restoring saved ones, so callers must expect this blend
    // function and culling switched on. Blending itself is not enabled in this pass.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    return next;
}
