#pragma once

// The renderer's GLSL 330 core programs.
namespace shaders {

// Lit surfaces: up to kMaxLights lights per object, per pixel, on top of the light their vertices hold
// (the lamps that hold still, worked out once on the level's merged surfaces); texture, colour, tint,
// emission, fog. What is not merged (furniture, figures, items) takes at most kMovingLights.
constexpr int kMaxLights = 12;
constexpr int kMovingLights = 4;

constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aVertexLight;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvScaleOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vVertexLight;
// The depth pass and the lit pass must reach the very same depths.
invariant gl_Position;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
    vVertexLight = aVertexLight;
    gl_Position = uViewProjection * world;
}
)";

// Depth only: for surfaces whose texture is opaque throughout, nothing to compute.
constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Depth only, with the lit pass's coverage where the texture has see-through texels: the same are cut away.
constexpr const char* kDepthCutoutFragment = R"(#version 330 core
uniform vec4 uColor;
uniform sampler2D uTexture;
in vec2 vUv;
void main() {
    if ((texture(uTexture, vUv) * uColor).a < 0.004) discard;
}
)";

// Built once for each number of lights from 0 to kMaxLights, with LIGHT_COUNT defined to it: a loop of
// a fixed length unrolls, and reads its lights' uniforms straight rather than by a counted index. And
// each once with CUTS 1, cutting away the clear texels, and once with CUTS 0 for surfaces that have
// none: the software renderer then settles a pixel's depth before shading it.
constexpr const char* kLitFragment = R"(#version 330 core
const int MAX_LIGHTS = 12;
uniform vec4 uLightPosition[MAX_LIGHTS];   // xyz; w: 0 directional, 1 point, 2 spot
uniform vec4 uLightDirection[MAX_LIGHTS];  // xyz: the way it shines; w: cosine of half the spot's cone
uniform vec4 uLightColor[MAX_LIGHTS];      // rgb: colour times intensity; a: 1 / range^2, range in metres
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform bool uLit;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform int uFogMode;      // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;   // start, end, density
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vVertexLight;
out vec4 fragColor;

float Visibility(float distance) {
    if (uFogMode == 1) return clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 0.0001), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParams.z * distance);
    if (uFogMode == 3) { float d = uFogParams.z * distance; return exp(-d * d); }
    return 1.0;
}

void main() {
    vec4 albedo = texture(uTexture, vUv) * uColor;
#if CUTS
    if (albedo.a < 0.004) discard;
#endif
    vec3 light = vec3(1.0);
    if (uLit) {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        light = uAmbient + vVertexLight;
        for (int i = 0; i < LIGHT_COUNT; ++i) {
            vec3 toLight;
            float reach = 1.0;
            if (uLightPosition[i].w < 0.5) {
                toLight = -uLightDirection[i].xyz;
            } else {
                vec3 d = uLightPosition[i].xyz - vWorld;
                float square = dot(d, d);
                toLight = d * inversesqrt(max(square, 1e-8));
                // r * r, r the distance over the range (a holds one over the range's square).
                float rr = square * uLightColor[i].a;
                // Bright near the lamp, fading to nothing at its range.
                float edge = clamp(1.0 - rr, 0.0, 1.0);
                reach = edge * edge / (1.0 + 8.0 * rr);
                if (uLightPosition[i].w > 1.5) {
                    float c = dot(-toLight, uLightDirection[i].xyz);
                    float outer = uLightDirection[i].w;
                    reach *= smoothstep(outer, mix(outer, 1.0, 0.25), c);
                }
            }
            light += uLightColor[i].rgb * (max(dot(n, toLight), 0.0) * reach);
        }
    }
    vec3 colour = albedo.rgb * light + uEmission;
    colour = mix(uFogColor, colour, Visibility(length(vWorld - uCameraPosition)));
    fragColor = vec4(colour, albedo.a);
}
)";

// Hard shadows on the floor: a figure's triangles flattened onto the floor's plane along the rays from
// one lamp, drawn black over the lit floor with the share of the lamp's light they take away.
constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec3 uLamp;
uniform float uFloor;  // the floor's height
out vec3 vWorld;
void main() {
    vec3 p = (uModel * vec4(aPosition, 1.0)).xyz;
    // A point at the lamp's height or above it throws no shadow down: it is kept just under the lamp.
    p.y = min(p.y, uLamp.y - 0.05);
    float t = min((uLamp.y - uFloor) / max(uLamp.y - p.y, 0.001), 20.0);
    vWorld = uLamp + (p - uLamp) * t;
    vWorld.y = uFloor;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

constexpr const char* kShadowFragment = R"(#version 330 core
uniform vec3 uLamp;
uniform vec4 uLightColor;  // rgb: colour times intensity; a: 1 / range^2
uniform float uStrength;   // the most a shadow darkens, 0 to 1
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
in vec3 vWorld;
out vec4 fragColor;
void main() {
    vec3 d = uLamp - vWorld;
    float square = dot(d, d);
    float rr = square * uLightColor.a;
    float edge = clamp(1.0 - rr, 0.0, 1.0);
    float reach = edge * edge / (1.0 + 8.0 * rr) * max(d.y * inversesqrt(max(square, 1e-8)), 0.0);
    // The share of the floor's light the lamp gives there, as if the rest of its light came to about
    // half a dim lamp's: a far lamp's shadow is faint, a near one's deep.
    float lamp = dot(uLightColor.rgb, vec3(0.299, 0.587, 0.114)) * reach;
    float taken = lamp / (lamp + 0.15) * uStrength;
    float distance = length(vWorld - uCameraPosition);
    float f = 1.0;
    if (uFogMode == 1) f = clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 0.0001), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.z * distance);
    else if (uFogMode == 3) { float e = uFogParams.z * distance; f = exp(-e * e); }
    fragColor = vec4(0.0, 0.0, 0.0, taken * f);
}
)";

// Lines and trails: world positions with a colour each, fogged like the surfaces.
constexpr const char* kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kLineFragment = R"(#version 330 core
uniform vec4 uColor;
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
void main() {
    vec4 c = vColor * uColor;
    float distance = length(vWorld - uCameraPosition);
    float f = 1.0;
    if (uFogMode == 1) f = clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 0.0001), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.z * distance);
    else if (uFogMode == 3) { float d = uFogParams.z * distance; f = exp(-d * d); }
    fragColor = vec4(mix(uFogColor, c.rgb, f), c.a);
}
)";

// The interface: triangles in pixels from the top-left corner, each vertex with its texture
// coordinates and colour. uCoverage picks what the texture holds: a picture (its colour and alpha
// times the vertex colour) or the glyph atlas (one channel of coverage, times the colour's alpha).
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;   // width, height in pixels
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kUiFragment = R"(#version 330 core
uniform sampler2D uTexture;
uniform bool uCoverage;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = uCoverage ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

}  // namespace shaders
