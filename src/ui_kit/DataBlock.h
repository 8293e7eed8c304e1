// Five numbers a styled button is drawn from: the corner radii of its layers, or their sizes.
#pragma once

struct DataBlock {
  float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f, e = 0.0f;
};
