// Point generation for the level path.
#include "level/LevelPath.h"

eng::Vector3 LevelPath::SegmentDirection(int k) { return k % 2 == 1 ? eng::Vector3::forward() : eng::Vector3::left(); }

LevelPath LevelPath::Generate(std::span<const float> distances, float dist, float curvePointDistance, int endDist) {
  LevelPath p;
  const int n = static_cast<int>(distances.size());
  if (n == 0) return p;

  p.mainPoints.reserve(static_cast<std::size_t>(n) + 1);
  p.mainPoints.push_back(eng::Vector3::zero());
  for (int k = 1; k <= n; ++k) {
    float gap = 0.0f;
    // A middle segment borders two corners, so it gets the gap twice; the first and last get it
    // once, and a lone piece not at all. Distances 10, 20 and 30 with dist 2 and endDist 1 give
    // segments of 12, 24 and 35.
    if (n > 1) gap = (k == 1 || k == n) ? dist : 2.0f * dist;
    float length = distances[static_cast<std::size_t>(k - 1)] + gap;
    if (k == n) length += static_cast<float>(endDist) * 3.0f;
    p.mainPoints.push_back(p.mainPoints.back() + SegmentDirection(k) * length);
  }

  const float c = curvePointDistance;
  for (int i = 1; i < n; ++i) {
    eng::Vector3 m = p.mainPoints[static_cast<std::size_t>(i)];
    // Here u points back along the incoming segment and w on along the outgoing one. With c = 4
    // the points lie 4.5 and 4 before the corner, then 4 and 4.5 after it.
    eng::Vector3 u = (p.mainPoints[static_cast<std::size_t>(i - 1)] - m).normalized();
    eng::Vector3 w = (p.mainPoints[static_cast<std::size_t>(i + 1)] - m).normalized();
    p.curvePoints.push_back(m + u * (c * 1.125f));
    p.curvePoints.push_back(m + u * c);
    p.curvePoints.push_back(m + w * c);
    p.curvePoints.push_back(m + w * (c * 1.125f));
  }

  p.allPoints.reserve(static_cast<std::size_t>(5 * n - 2));
  p.allPoints.push_back(p.mainPoints.front());
  for (int i = 1; i < n; ++i) {
    // Four curve points were stored per corner, so those of corner 2 start at index 4.
    const eng::Vector3* corner = &p.curvePoints[static_cast<std::size_t>(4 * (i - 1))];
    p.allPoints.push_back(corner[0]);
    p.allPoints.push_back(corner[1]);
    p.allPoints.push_back(p.mainPoints[static_cast<std::size_t>(i)]);
    p.allPoints.push_back(corner[2]);
    p.allPoints.push_back(corner[3]);
  }
  p.allPoints.push_back(p.mainPoints.back());
  return p;
}

eng::Vector3 LevelPath::PieceStart(int j, float dist) const {
  eng::Vector3 m = mainPoints[static_cast<std::size_t>(j)];
  // Piece j lies on segment j + 1, as segments count from 1.
  return j == 0 ? m : m + SegmentDirection(j + 1) * dist;
}

eng::Vector3 LevelPath::PieceDirection(int j) const {
  // Not normalised: the result is as long as the whole segment, gaps included.
  return mainPoints[static_cast<std::size_t>(j + 1)] - mainPoints[static_cast<std::size_t>(j)];
}
