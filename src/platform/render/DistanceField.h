// Signed distance fields from coverage bitmaps, for glyphs: exact Euclidean distances
// (the separable transform of Felzenszwalb and Huttenlocher), so any outline the
// rasteriser handles, cubic curves included, becomes a clean field.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

// coverage: w x h bytes, rows top first, >= 128 inside. Returns, for each pixel, the
// signed distance in pixels to the outline (positive inside).
std::vector<float> SignedDistance(const std::uint8_t* coverage, int w, int h);

}  // namespace eng
