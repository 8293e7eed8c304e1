// The path of a level: a list of spline points in world space and the curve through them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/spline/SplineCurve.h"

namespace eng {

class SplineComputer : public Behaviour {
 public:
  using Interpolation = SplineCurve::Interpolation;

  // How the curve runs through the points; a change takes effect at the next rebuild.
  Interpolation type = Interpolation::CatmullRom;
  // Length-table samples per segment: more makes lengths and projections finer.
  int sampleRate = 16;

  // Points are in world space: moving this object does not move the path.
  void SetPoints(std::vector<SplinePoint> points);
  void SetPoint(int index, const SplinePoint& point);
  const std::vector<SplinePoint>& GetPoints() const { return points_; }
  // Point i as it was set; an index out of range gives a default point and a warning.
  SplinePoint GetPoint(int index) const;
  int pointCount() const { return static_cast<int>(points_.size()); }

  // Rebuilds the curve now. Queries rebuild on their own after a change, so this only
  // decides when the work happens.
  void RebuildImmediate();
  // Changes with every rebuild, so users (followers, mesh generators) can tell.
  std::uint64_t version() const;

  SplineSample Evaluate(double percent) const;
  void Evaluate(double percent, SplineSample& out) const;
  Vector3 EvaluatePosition(double percent) const { return Evaluate(percent).position; }
  // The closest place on the path to a world point, searched within [from, to].
  SplineSample Project(Vector3 point, double from = 0.0, double to = 1.0) const;
  void Project(Vector3 point, SplineSample& out, double from = 0.0, double to = 1.0) const;
  // Percent of the place where the curve passes point i.
  double GetPointPercent(int index) const;
  double CalculateLength(double from = 0.0, double to = 1.0) const;
  // The percent reached after travelling distance (negative: backwards) from a percent.
  double Travel(double from, double distance) const;

  const SplineCurve& curve() const;

 private:
  void EnsureBuilt() const;

  std::vector<SplinePoint> points_;
  mutable SplineCurve curve_;
  mutable bool dirty_ = true;
  mutable std::uint64_t version_ = 0;
};

}  // namespace eng
