// Point storage, lazy rebuilds and the query front of the path.
#include "platform/spline/SplineComputer.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace eng {

// Keeps the control points and a curve that is built from them on demand. Setting points only
// marks the curve dirty, and path queries reach it through curve(), which rebuilds first when
// needed, so several edits in a row cost one rebuild.
void SplineComputer::SetPoints(std::vector<SplinePoint> points) {
  points_ = std::move(points);
  dirty_ = true;
}

void SplineComputer::SetPoint(int index, const SplinePoint& point) {
  if (index < 0) return;
  // An index past the end grows the list: setting point 4 on a list of 2 leaves 5 points, with 2
  // and 3 at their defaults.
  if (index >= pointCount()) points_.resize(static_cast<std::size_t>(index) + 1);
  points_[static_cast<std::size_t>(index)] = point;
  dirty_ = true;
}

SplinePoint SplineComputer::GetPoint(int index) const {
  if (index < 0 || index >= pointCount()) {
    Log::Warning("SplineComputer: no point " + std::to_string(index) + " on " +
                 (gameObject() ? gameObject()->name : std::string("a detached computer")) + " (it has " +
                 std::to_string(pointCount()) + ")");
    return {};
  }
  return points_[static_cast<std::size_t>(index)];
}

void SplineComputer::RebuildImmediate() {
  // Writing type or sampleRate does not mark the curve dirty, so the flag is forced here to make
  // such a change take effect.
  dirty_ = true;
  EnsureBuilt();
}

void SplineComputer::EnsureBuilt() const {
  if (!dirty_) return;
  curve_.Build(points_, type, sampleRate);
  dirty_ = false;
  ++version_;
}

std::uint64_t SplineComputer::version() const {
  // Building first lets a pending edit show up as a new version.
  EnsureBuilt();
  return version_;
}

const SplineCurve& SplineComputer::curve() const {
  EnsureBuilt();
  return curve_;
}

void SplineComputer::Evaluate(double percent, SplineSample& out) const { curve().Evaluate(percent, out); }

SplineSample SplineComputer::Evaluate(double percent) const {
  SplineSample s;
  Evaluate(percent, s);
  return s;
}

void SplineComputer::Project(Vector3 point, SplineSample& out, double from, double to) const {
  curve().Project(point, from, to, out);
}

SplineSample SplineComputer::Project(Vector3 point, double from, double to) const {
  SplineSample s;
  Project(point, s, from, to);
  return s;
}

double SplineComputer::GetPointPercent(int index) const { return curve().PointPercent(index); }

double SplineComputer::CalculateLength(double from, double to) const {
  from = std::clamp(from, 0.0, 1.0);
  to = std::clamp(to, 0.0, 1.0);
  // Putting the ends in order keeps the length from going negative.
  return curve().Distance(std::min(from, to), std::max(from, to));
}

double SplineComputer::Travel(double from, double distance) const {
  double length = curve().length();
  if (length <= 0) return std::clamp(from, 0.0, 1.0);
  // Percent is a share of the length: from 0.25, a distance of 5 on a path of 20 reaches 0.5.
  return std::clamp(from + distance / length, 0.0, 1.0);
}

}  // namespace eng
