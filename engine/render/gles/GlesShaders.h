#pragma once
// GLSL ES 3.00 programs of the OpenGL ES 3 device (the same text runs on
// desktop GLES 3 and WebGL2).
#include <GLES3/gl3.h>

#include <string>

namespace engine::gles {

// Vertex attribute locations shared by the world programs.
enum Attribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kModel0 = 3,         // 4 columns: 3..6
    kNormalMatrix0 = 7,  // 3 columns: 7..9
    kInstanceColor = 10,
    kUvTransform = 11,
    kEmission = 12,
    kColor = 3,  // effects and 2D: per-vertex colour
};

enum class WorldVariant { Unlit, Lit, LitShadowed };

/// Program source pairs.
struct ShaderSource {
    const char* vertex;
    const char* fragment;
};
ShaderSource WorldShader();
ShaderSource ShadowDepthShader();
ShaderSource SkyShader();
ShaderSource EffectShader();
ShaderSource Overlay2DShader();

/// Compiles and links; `defines` are lines inserted after the version line.
/// Returns 0 and sets `error` on failure.
GLuint BuildProgram(const ShaderSource& source, const std::string& defines, std::string& error);

}  // namespace engine::gles
