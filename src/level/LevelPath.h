// The path's corner and rounding points for a row of layout pieces, and where each piece sits.
#pragma once

#include <span>
#include <vector>

#include "platform/math/Vector.h"

// The path runs forward, left, forward, left... one straight segment a piece, in the plane
// y = 0. Each corner is rounded by four extra points; the last segment is lengthened so the
// end ground fits on it.
struct LevelPath {
  std::vector<eng::Vector3> mainPoints;   // the corners M0..MN, one more than the pieces
  std::vector<eng::Vector3> curvePoints;  // B, A, C, D for each interior corner
  std::vector<eng::Vector3> allPoints;    // M0, then B A Mi C D per corner, then MN

  // distances: each piece's length; dist: the gap between a piece and a corner it borders;
  // curvePointDistance: how far from a corner the curve starts; endDist: end-ground pieces
  // (3 units each) added to the last segment. Needs at least one piece.
  static LevelPath Generate(std::span<const float> distances, float dist, float curvePointDistance, int endDist);

  // Direction of segment k (1-based): forward for odd k, left for even k.
  static eng::Vector3 SegmentDirection(int k);

  // Where piece j (0-based) starts: M0 for the first, `dist` past its corner for the others.
  eng::Vector3 PieceStart(int j, float dist) const;
  // The direction piece j faces: along its segment.
  eng::Vector3 PieceDirection(int j) const;
};
