// The curve through a list of spline points: evaluation by percent of length, and projection.
//
// Between each pair of points the curve is a cubic (centripetal Catmull-Rom, or a straight
// line). Percent is measured along the length, so equal percent steps are equal distances:
// a follower at constant speed advances its percent at a constant rate, and a mesh repeated
// over a percent range gets pieces of equal length. The length table is sampled per segment
// and integrated with Gauss-Legendre, so the lengths are those of the curve, not of chords.
#pragma once

#include <glm/vec3.hpp>

#include <vector>

#include "platform/spline/SplinePoint.h"

namespace eng {

class SplineCurve {
 public:
  enum class Interpolation { CatmullRom, Linear };

  void Build(const std::vector<SplinePoint>& points, Interpolation type, int samplesPerSegment);

  bool empty() const { return pointCount_ == 0; }
  double length() const { return length_; }
  int segmentCount() const { return static_cast<int>(segments_.size()); }

  void Evaluate(double percent, SplineSample& out) const;
  // The closest place on the curve to point with its percent within [from, to].
  void Project(Vector3 point, double from, double to, SplineSample& out) const;
  // The percent at which the curve passes through point i.
  double PointPercent(int index) const;
  // Distance along the curve between two percents.
  double Distance(double from, double to) const { return (to - from) * length_; }

 private:
  struct Segment {
    glm::dvec3 a, b, c, d;  // position = a + b u + c u^2 + d u^3, u in 0..1
    glm::dvec3 normal0, normal1;
    float size0 = 1, size1 = 1;
    Color color0, color1;
    glm::dvec3 fallbackForward{0, 0, 1};  // for segments of zero length
    glm::dvec3 boundCenter{0};            // a sphere holding every sample of the segment
    double boundRadius = 0;
  };

  glm::dvec3 PositionAt(const Segment& s, double u) const;
  glm::dvec3 DerivativeAt(const Segment& s, double u) const;
  void Fill(int segment, double u, double distance, SplineSample& out) const;
  double SegmentArc(const Segment& s, double u0, double u1) const;
  // Distance along the curve of a place on a segment, through the sampled length table.
  double DistanceAt(int segment, double u) const;
  void LocateDistance(double distance, int& segment, double& u) const;
  double RefineOnSegment(const Segment& s, glm::dvec3 q, double u, double lo, double hi) const;

  std::vector<Segment> segments_;
  std::vector<glm::dvec3> samples_;  // samplesPerSegment_ per segment, plus the last point
  std::vector<double> sampleDistance_;
  int samplesPerSegment_ = 16;
  int pointCount_ = 0;
  double length_ = 0;
  SplinePoint single_;  // the whole curve when there is one point
};

}  // namespace eng
