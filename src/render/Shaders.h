#pragma once

namespace render {

// GLSL bodies shared by desktop GL 3.3 and GLSL ES 3.0 (GlProgram adds the version line).
// Vertex inputs: 0 position, 1 normal, 2 uv, 3 colour; per instance 4–7 model matrix, 8 colour,
// 9 emission.
namespace shaders {
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kBlobFragment;
extern const char* const kTextVertex;
extern const char* const kTextFragment;
}  // namespace shaders

}  // namespace render
