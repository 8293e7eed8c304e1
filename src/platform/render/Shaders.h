// GLSL ES 3.00 sources of the renderer's programs.
#pragma once

namespace eng::ShaderSource {

// Vertex layout of meshes: 0 position, 1 normal, 2 uv, 3 colour; 4..7 the instance's
// model matrix columns.
extern const char* const kLitVertex;
extern const char* const kLitFragment;  // compiled with MODEL_TOON, MODEL_STANDARD or MODEL_UNLIT
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// World-space quads (particles, 3D text): 0 position, 1 uv, 2 colour.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;  // compiled with or without SDF_TEXT
// Screen-space UI: see UIVertex in ui/UIMesh.h for the layout.
extern const char* const kUIVertex;
extern const char* const kUIFragment;  // with HAS_TEXT, HAS_SHAPE, HAS_PICTURE, HAS_RADIAL, HAS_BAR
extern const char* const kUIPlainFragment;  // with kUIVertex

}  // namespace eng::ShaderSource
