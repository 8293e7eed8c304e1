// What the last rendered frame cost: read by tests and benchmarks.
#pragma once

namespace eng {

struct RenderStats {
  int drawCalls = 0;        // every draw the GPU was given this frame, all passes
  int shadowDrawCalls = 0;  // of which in the shadow map
  int uiDrawCalls = 0;      // of which for canvases
  int instances = 0;        // mesh instances drawn in the main pass
  int triangles = 0;        // triangles in the main pass
  int visibleRenderers = 0;
  int culledRenderers = 0;
};

}  // namespace eng
