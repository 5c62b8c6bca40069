/*
 * Holds the GLSL text of the device's programs and turns a source pair into a linked GL program.
 * The small getters hand out the pairs, and BuildProgram() puts the version line and the caller's
 * defines in front of both stages, compiles them and links. One world source thus serves several
 * variants, selected by the LIT and SHADOWS defines. Attribute locations are fixed in the text and
 * have to match the Attribute enum that the vertex setup uses. Failures come back as 0 with the GL
 * log in the error string.
 */
#include "engine/render/gles/GlesShaders.h"

#include <algorithm>
#include <vector>

namespace engine::gles {

namespace {

// Places one instance of a mesh. The model matrix and the normal matrix arrive as columns in
// per-instance attributes, so a batch needs no uniform per object. The UV transform is scale in xy
// and offset in zw: u = 0.5 with scale 0.25 and offset 0.5 gives 0.625. v_shadow is written even
// without SHADOWS, because the fragment stage declares it in every variant.
constexpr const char* kWorldVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_normal0;
layout(location = 8) in vec4 i_normal1;
layout(location = 9) in vec4 i_normal2;
layout(location = 10) in vec4 i_color;
layout(location = 11) in vec4 i_uvTransform;
layout(location = 12) in vec4 i_emission;

uniform mat4 u_viewProjection;
uniform mat4 u_shadowMatrix;
uniform float u_shadowNormalOffset;

out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_emission;
out vec4 v_shadow;

void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(i_normal0.xyz, i_normal1.xyz, i_normal2.xyz) * a_normal;
    v_uv = a_uv * i_uvTransform.xy + i_uvTransform.zw;
    v_color = i_color;
    v_emission = i_emission.rgb;
#ifdef SHADOWS
    // Pushing the lookup out along the normal keeps lit faces free of acne.
    v_shadow = u_shadowMatrix * vec4(world.xyz + normalize(v_normal) * u_shadowNormalOffset, 1.0);
#else
    v_shadow = vec4(0.0);
#endif
    gl_Position = u_viewProjection * world;
}
)";

// Shades the world; SHADOWS has an effect only together with LIT. Points outside the shadow map
// count as sunlit, the 0.0008 bias keeps a surface from shadowing itself, and shadows fade out
// with distance. A point light of range 10 at distance 5 has falloff 0.5, squared to 0.25; the
// 1e-4 floor avoids a division by zero at the light itself. Fog uses a precomputed reciprocal:
// start 10 and end 60 give u_fog = (10, 0.02), so distance 35 is half fogged. Back faces flip
// their normal, so both sides can be lit.
constexpr const char* kWorldFragment = R"(
precision highp float;
precision highp sampler2DShadow;

in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_emission;
in vec4 v_shadow;

uniform sampler2D u_texture;
uniform vec3 u_cameraPosition;
uniform vec3 u_ambient;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform int u_pointCount;
uniform vec4 u_pointPosition[8];  // xyz, range
uniform vec3 u_pointColor[8];     // colour * intensity
uniform vec3 u_fogColor;
uniform vec2 u_fog;  // start, 1 / (end - start)
uniform sampler2DShadow u_shadowMap;
uniform vec2 u_shadowFade;  // start distance, 1 / fade length

out vec4 o_color;

#ifdef SHADOWS
float SunVisibility(float viewDistance) {
    vec3 s = v_shadow.xyz / v_shadow.w * 0.5 + 0.5;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float d = s.z - 0.0008;
    float lit = texture(u_shadowMap, vec3(s.xy, d));
    // One hardware-filtered lookup: a 2x2 percentage-closer filter.
    float fade = clamp((viewDistance - u_shadowFade.x) * u_shadowFade.y, 0.0, 1.0);
    return mix(lit, 1.0, fade);
}
#endif

void main() {
    vec4 base = texture(u_texture, v_uv) * v_color;
    float viewDistance = length(v_world - u_cameraPosition);
#ifdef LIT
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float sun = max(dot(n, -u_sunDirection), 0.0);
#ifdef SHADOWS
    if (sun > 0.0) sun *= SunVisibility(viewDistance);
#endif
    vec3 light = u_ambient + u_sunColor * sun;
    for (int i = 0; i < u_pointCount; ++i) {
        vec3 toLight = u_pointPosition[i].xyz - v_world;
        float distance = length(toLight);
        float falloff = clamp(1.0 - distance / u_pointPosition[i].w, 0.0, 1.0);
        float facing = max(dot(n, toLight / max(distance, 1e-4)), 0.0);
        light += u_pointColor[i] * (falloff * falloff * facing);
    }
    vec3 color = base.rgb * light + v_emission;
#else
    vec3 color = base.rgb + v_emission;
#endif
    float fog = clamp((viewDistance - u_fog.x) * u_fog.y, 0.0, 1.0);
    o_color = vec4(mix(color, u_fogColor, fog), base.a);
}
)";

// Uses the same locations for position and model columns as the world shader, so the vertex arrays
// of MeshFor() serve the shadow pass too. The two must change together.
constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
uniform mat4 u_lightViewProjection;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    gl_Position = u_lightViewProjection * (model * vec4(a_position, 1.0));
}
)";

// The depth is written without any shader output, but OpenGL ES 3.0 still needs a fragment stage
// to link a program.
constexpr const char* kShadowFragment = R"(
precision mediump float;
void main() {}
)";

// Needs no vertex buffer: vertex ids 0, 1 and 2 become the corners (-1,-1), (3,-1) and (-1,3), a
// triangle that covers the screen. Since z equals w, the depth is exactly 1, so a GL_LESS test
// against a buffer cleared to 1 would reject the sky.
constexpr const char* kSkyVertex = R"(
out vec2 v_ndc;
void main() {
    // One triangle over the whole screen, on the far plane.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_ndc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Finds the view direction of a pixel by unprojecting its points on the near and far planes and
// subtracting them. Directions below the horizon clamp to the horizon colour. The square root lets
// the zenith colour come in quickly: a height of 0.25 is already an even mix.
constexpr const char* kSkyFragment = R"(
precision highp float;
in vec2 v_ndc;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
out vec4 o_color;
void main() {
    vec4 far = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
    vec4 near = u_inverseViewProjection * vec4(v_ndc, -1.0, 1.0);
    vec3 direction = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = clamp(direction.y, 0.0, 1.0);
    o_color = vec4(mix(u_horizon, u_zenith, sqrt(up)), 1.0);
}
)";

// Positions are already in world space, so there is no model matrix. The colour sits at location
// 3, where the world shader has its first model column, so effects need a vertex array of their
// own.
constexpr const char* kEffectVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_world;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_world = a_position;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Fog scales alpha alone: alpha 0.8 in half fog becomes 0.4. The fade therefore shows only under
// blending that multiplies by the source alpha.
constexpr const char* kEffectFragment = R"(
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_world;
uniform sampler2D u_texture;
uniform vec3 u_cameraPosition;
uniform vec2 u_fog;
out vec4 o_color;
void main() {
    vec4 color = texture(u_texture, v_uv) * v_color;
    // Effects fade into the fog instead of taking its colour (additive ones would glow).
    float fog = clamp((length(v_world - u_cameraPosition) - u_fog.x) * u_fog.y, 0.0, 1.0);
    o_color = vec4(color.rgb, color.a * (1.0 - fog));
}
)";

// Turns pixels with the origin at the top left and y down into clip space. On an 800 by 600
// screen, (0,0) becomes (-1,1) and (400,150) becomes (0,0.5).
constexpr const char* kOverlayVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position.x / u_screenSize.x * 2.0 - 1.0, 1.0 - a_position.y / u_screenSize.y * 2.0, 0.0, 1.0);
}
)";

// An Alpha8 page is uploaded as GL_R8 and holds its coverage in red. Moving that to alpha over
// white lets the vertex colour tint the glyph.
constexpr const char* kOverlayFragment = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform bool u_alphaTexture;
out vec4 o_color;
void main() {
    vec4 texel = texture(u_texture, v_uv);
    if (u_alphaTexture) texel = vec4(1.0, 1.0, 1.0, texel.r);
    o_color = texel * v_color;
}
)";

// Returns a shader the caller must delete, or 0 with the stage and the log in `error`. On success
// `error` is left untouched.
GLuint Compile(GLenum stage, const std::string& text, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The log length can be 0. One zero-initialised char still gives data() a terminator, so it
    // reads as an empty string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error =
        std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

// Without defines this pair builds the unlit variant.
ShaderSource WorldShader() {
    return {kWorldVertex, kWorldFragment};
}
ShaderSource ShadowDepthShader() {
    return {kShadowVertex, kShadowFragment};
}
ShaderSource SkyShader() {
    return {kSkyVertex, kSkyFragment};
}
ShaderSource EffectShader() {
    return {kEffectVertex, kEffectFragment};
}
ShaderSource Overlay2DShader() {
    return {kOverlayVertex, kOverlayFragment};
}

// GLSL ES 3.00 wants the version directive at the very start, so the defines follow it. Each
// define needs a line of its own; the sources begin with a line break, so the last one is closed
// either way. The caller owns the returned program.
GLuint BuildProgram(const ShaderSource& source, const std::string& defines, std::string& error) {
    const std::string header = "#version 300 es\n" + defines;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, header + source.vertex, error);
    if (!vertex) return 0;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, header + source.fragment, error);
    if (!fragment) {
        // The vertex shader has compiled by now and would leak if only the fragment stage failed.
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader just marks it. GL frees it along with the program, so no later
    // path has to clean up the shaders.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(program);
    return 0;
}

}  // namespace engine::gles
