// Centripetal Catmull-Rom segments, the length table and closest-point projection.
#include "platform/spline/SplineCurve.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

// Builds one polynomial piece per pair of neighbouring points, samples it at equal parameter steps
// and keeps the running arc length at each sample. One index, segment times samplesPerSegment_
// plus step, serves both tables. Evaluate turns a percent into a distance, LocateDistance turns
// that into a segment and parameter, and Fill makes the sample. Project searches the chords
// between samples first, refines the best hit on the piece itself, then converts it back to a
// distance. The work is done in doubles and narrowed to floats in the result.
glm::dvec3 ToD(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 ToF(glm::dvec3 v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }
double Length2(glm::dvec3 v) { return glm::dot(v, v); }

// The fallback is returned as it stands, so it must already have unit length.
glm::dvec3 UnitOr(glm::dvec3 v, glm::dvec3 fallback) {
  double len = glm::length(v);
  return len > 1e-12 ? v / len : fallback;
}

Color LerpColor(Color a, Color b, float t) { return a + (b - a) * t; }

}  // namespace

void SplineCurve::Build(const std::vector<SplinePoint>& points, Interpolation type, int samplesPerSegment) {
  segments_.clear();
  samples_.clear();
  sampleDistance_.clear();
  length_ = 0;
  samplesPerSegment_ = std::max(1, samplesPerSegment);
  pointCount_ = static_cast<int>(points.size());
  if (pointCount_ == 0) return;
  single_ = points[0];
  // A single point has no segments and zero length; queries answer from single_.
  if (pointCount_ == 1) return;

  const int n = pointCount_;
  auto at = [&](int i) { return ToD(points[static_cast<std::size_t>(i)].position); };
  segments_.resize(static_cast<std::size_t>(n - 1));
  for (int i = 0; i + 1 < n; ++i) {
    Segment& s = segments_[static_cast<std::size_t>(i)];
    const SplinePoint& from = points[static_cast<std::size_t>(i)];
    const SplinePoint& to = points[static_cast<std::size_t>(i + 1)];
    s.normal0 = UnitOr(ToD(from.normal), {0, 1, 0});
    s.normal1 = UnitOr(ToD(to.normal), {0, 1, 0});
    s.size0 = from.size;
    s.size1 = to.size;
    s.color0 = from.color;
    s.color1 = to.color;

    glm::dvec3 p1 = at(i), p2 = at(i + 1);
    s.a = p1;
    // The early exits below rely on these zeros: a zero b later marks a segment without a
    // direction.
    s.b = s.c = s.d = glm::dvec3(0);
    double d12 = glm::length(p2 - p1);
    if (d12 < 1e-12) continue;  // two points on top of each other: the segment is a point
    // A straight segment has constant speed, so u is proportional to distance on it.
    if (type == Interpolation::Linear) {
      s.b = p2 - p1;
      continue;
    }
    // Missing neighbours at the ends are mirrored, which keeps the end segments straight.
    glm::dvec3 p0 = i > 0 ? at(i - 1) : 2.0 * p1 - p2;
    glm::dvec3 p3 = i + 2 < n ? at(i + 2) : 2.0 * p2 - p1;
    // Knot steps are square roots of the distances: points 4 apart get knots 2 apart.
    double t01 = std::sqrt(glm::length(p1 - p0)), t12 = std::sqrt(d12), t23 = std::sqrt(glm::length(p3 - p2));
    // Tangents of the non-uniform (centripetal) parameterisation. With four points on a line
    // every term lies on that line, which is why straight runs stay exactly straight; the
    // centripetal knots also keep a short run between long ones from looping or overshooting.
    glm::dvec3 chord = (p2 - p1) / t12;
    // A neighbour lying on the segment's own end gives a zero knot step; the plain chord is used
    // then, which avoids dividing by zero.
    glm::dvec3 m1 = t01 > 1e-9 ? (p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + chord : chord;
    glm::dvec3 m2 = t23 > 1e-9 ? chord - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23 : chord;
    // The tangents are per knot unit; multiplying by t12 makes them per unit of u, as the
    // coefficients below need.
    m1 *= t12;
    m2 *= t12;
    s.b = m1;
    // Hermite form: at u = 1 the position a + b + c + d comes to p2 and the derivative b + 2c + 3d
    // to m2.
    s.c = -3.0 * p1 + 3.0 * p2 - 2.0 * m1 - m2;
    s.d = 2.0 * p1 - 2.0 * p2 + m1 + m2;
  }

  // A segment of zero length borrows the direction of the real one before it (or the first).
  glm::dvec3 last(0, 0, 1);
  // If no segment has a direction, +z remains the fallback for all of them.
  for (const Segment& s : segments_)
    if (Length2(s.b) > 0) {
      last = glm::normalize(s.b);
      break;
    }
  for (Segment& s : segments_) {
    if (Length2(s.b) > 0) last = glm::normalize(s.b);
    s.fallbackForward = last;
  }

  const int k = samplesPerSegment_;
  // Neighbouring segments share the sample at their joint, so only one extra is needed: 3 segments
  // at 16 samples give 49.
  const std::size_t count = segments_.size() * static_cast<std::size_t>(k) + 1;
  samples_.reserve(count);
  sampleDistance_.reserve(count);
  for (const Segment& s : segments_)
    for (int j = 0; j < k; ++j) samples_.push_back(PositionAt(s, static_cast<double>(j) / k));
  samples_.push_back(PositionAt(segments_.back(), 1.0));

  sampleDistance_.push_back(0.0);
  for (std::size_t j = 0; j + 1 < count; ++j) {
    // With 16 samples per segment, interval 35 is step 3 of segment 2 and starts at u = 3/16.
    const Segment& s = segments_[j / static_cast<std::size_t>(k)];
    double u0 = static_cast<double>(j % static_cast<std::size_t>(k)) / k;
    // The running sum never decreases, which the binary search in LocateDistance depends on.
    sampleDistance_.push_back(sampleDistance_.back() + SegmentArc(s, u0, u0 + 1.0 / k));
  }
  length_ = sampleDistance_.back();

  for (std::size_t i = 0; i < segments_.size(); ++i) {
    Segment& s = segments_[i];
    const glm::dvec3* first = &samples_[i * static_cast<std::size_t>(k)];
    glm::dvec3 lo = first[0], hi = first[0];
    // The loop includes step k, the joint with the next segment or the final point, so the bounds
    // cover the whole segment.
    for (int j = 1; j <= k; ++j) {
      lo = glm::min(lo, first[j]);
      hi = glm::max(hi, first[j]);
    }
    s.boundCenter = (lo + hi) * 0.5;
    double r2 = 0;
    // A sphere around all the samples also holds the chords between them, which lets Project skip
    // a segment by its sphere alone.
    for (int j = 0; j <= k; ++j) r2 = std::max(r2, Length2(first[j] - s.boundCenter));
    s.boundRadius = std::sqrt(r2);
  }
}

glm::dvec3 SplineCurve::PositionAt(const Segment& s, double u) const { return s.a + u * (s.b + u * (s.c + u * s.d)); }

glm::dvec3 SplineCurve::DerivativeAt(const Segment& s, double u) const { return s.b + u * (2.0 * s.c + 3.0 * u * s.d); }

double SplineCurve::SegmentArc(const Segment& s, double u0, double u1) const {
  // Five-point Gauss-Legendre: exact for the straight parts, well under 1e-6 on our corners.
  static constexpr double x[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640, 0.9061798459386640};
  static constexpr double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                  0.2369268850561891};
  // The nodes are given for -1..1; half and mid map them onto u0..u1, and half also scales the
  // sum.
  double half = 0.5 * (u1 - u0), mid = 0.5 * (u1 + u0), sum = 0;
  for (int i = 0; i < 5; ++i) sum += w[i] * glm::length(DerivativeAt(s, mid + half * x[i]));
  return sum * half;
}

double SplineCurve::DistanceAt(int segment, double u) const {
  const int k = samplesPerSegment_;
  // The clamp keeps u = 1 in this segment's last interval: with k = 16 it gives 15, not 16. The
  // table then supplies the length up to that interval, and only the rest is integrated.
  int local = std::clamp(static_cast<int>(std::floor(u * k)), 0, k - 1);
  std::size_t j = static_cast<std::size_t>(segment * k + local);
  const Segment& s = segments_[static_cast<std::size_t>(segment)];
  return sampleDistance_[j] + SegmentArc(s, static_cast<double>(local) / k, u);
}

void SplineCurve::LocateDistance(double distance, int& segment, double& u) const {
  const int k = samplesPerSegment_;
  // There must be at least one segment, or this subtraction would wrap round; Evaluate and Project
  // deal with the empty case before calling.
  const std::size_t intervals = sampleDistance_.size() - 1;
  distance = std::clamp(distance, 0.0, length_);
  // Finds the first entry beyond the distance, then steps back one. With entries 0, 2, 5 a
  // distance of 3 gives interval 1; a distance of 5 runs off the end and is brought back to
  // interval 1 as well.
  auto it = std::upper_bound(sampleDistance_.begin(), sampleDistance_.end(), distance);
  std::size_t j = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, (it - sampleDistance_.begin()) - 1));
  j = std::min(j, intervals - 1);
  segment = static_cast<int>(j / static_cast<std::size_t>(k));
  const Segment& s = segments_[static_cast<std::size_t>(segment)];
  const double u0 = static_cast<double>(j % static_cast<std::size_t>(k)) / k, u1 = u0 + 1.0 / k;
  const double target = distance - sampleDistance_[j], span = sampleDistance_[j + 1] - sampleDistance_[j];
  // An interval without length has nothing to solve, and the division below would fail on it.
  if (span <= 0) {
    u = u0;
    return;
  }
  // Within an interval the speed along the cubic is not constant (uneven point spacing makes
  // it speed up and slow down), so the place at a distance is solved for on the arc itself:
  // Newton on arc(u0, u) = target, kept inside the interval.
  double lo = u0, hi = u1;
  // The first guess takes speed as constant within the interval, which is already right on a
  // straight line.
  u = u0 + (u1 - u0) * std::clamp(target / span, 0.0, 1.0);
  for (int i = 0; i < 12; ++i) {
    double error = SegmentArc(s, u0, u) - target;
    if (std::fabs(error) < 1e-12 * std::max(1.0, length_)) break;
    (error > 0 ? hi : lo) = u;
    // Arc length grows with u at the rate of the derivative's length, so that is the Newton
    // divisor.
    double speed = glm::length(DerivativeAt(s, u));
    double next = speed > 1e-12 ? u - error / speed : 0.5 * (lo + hi);
    // A step that leaves the bracket is replaced by its midpoint, so a poor Newton step cannot
    // carry u into another interval.
    u = next > lo && next < hi ? next : 0.5 * (lo + hi);
  }
}

void SplineCurve::Fill(int segment, double u, double distance, SplineSample& out) const {
  const Segment& s = segments_[static_cast<std::size_t>(segment)];
  glm::dvec3 forward = UnitOr(DerivativeAt(s, u), s.fallbackForward);
  glm::dvec3 normal = s.normal0 + (s.normal1 - s.normal0) * u;
  // Taking out the part along forward leaves an up vector square to the curve.
  glm::dvec3 up = normal - forward * glm::dot(normal, forward);
  if (Length2(up) < 1e-18) {
    // The normal lies along the curve: keep the frame square with whatever is left of world up.
    glm::dvec3 w(0, 1, 0);
    up = w - forward * glm::dot(w, forward);
    // On a vertical stretch world up vanishes too; -z is then square to forward, so normalizing up
    // below has a length to work with.
    if (Length2(up) < 1e-18) up = glm::dvec3(0, 0, -1) - forward * glm::dot(glm::dvec3(0, 0, -1), forward);
  }
  out.position = ToF(PositionAt(s, u));
  out.forward = ToF(forward);
  out.up = ToF(glm::normalize(up));
  float t = static_cast<float>(u);
  out.size = s.size0 + (s.size1 - s.size0) * t;
  out.color = LerpColor(s.color0, s.color1, t);
  out.percent = length_ > 0 ? distance / length_ : 0.0;
}

void SplineCurve::Evaluate(double percent, SplineSample& out) const {
  if (pointCount_ == 0) {
    out = SplineSample{};
    return;
  }
  if (segments_.empty()) {
    // Starting from a default sample gives the fields not set below, such as forward, a defined
    // value.
    out = SplineSample{};
    out.position = single_.position;
    // A zero normal has no direction, so world up stands in.
    out.up = single_.normal.sqrMagnitude() > 0 ? single_.normal.normalized() : Vector3::up();
    out.size = single_.size;
    out.color = single_.color;
    return;
  }
  double p = std::clamp(percent, 0.0, 1.0);
  int segment;
  double u;
  LocateDistance(p * length_, segment, u);
  Fill(segment, u, p * length_, out);
  // The clamped request replaces the quotient from Fill, which can differ by rounding and is 0 on
  // a path without length.
  out.percent = p;
}

double SplineCurve::PointPercent(int index) const {
  if (segments_.empty() || length_ <= 0) return 0.0;
  index = std::clamp(index, 0, pointCount_ - 1);
  // Point i is the first sample of segment i, and the last point is the final entry: with 16
  // samples, point 2 reads entry 32.
  return sampleDistance_[static_cast<std::size_t>(index * samplesPerSegment_)] / length_;
}

double SplineCurve::RefineOnSegment(const Segment& s, glm::dvec3 q, double u, double lo, double hi) const {
  // Gauss-Newton on the squared distance, with step halving so it never moves away.
  double best = Length2(PositionAt(s, u) - q);
  for (int it = 0; it < 24; ++it) {
    glm::dvec3 d1 = DerivativeAt(s, u);
    double speed2 = Length2(d1);
    // Without a derivative there is no direction to step in, so the current u stands.
    if (speed2 < 1e-24) break;
    // The step treats the curve as straight near u. On a line from x = 0 to 10, with u = 0.2 and
    // the point at x = 5, it is 30 / 100 = 0.3 and lands on u = 0.5.
    double step = -glm::dot(d1, PositionAt(s, u) - q) / speed2;
    double next = std::clamp(u + step, lo, hi), value = Length2(PositionAt(s, next) - q);
    for (int h = 0; h < 40 && value > best; ++h) {
      step *= 0.5;
      next = std::clamp(u + step, lo, hi);
      value = Length2(PositionAt(s, next) - q);
    }
    // Even the shortest step made the distance worse, so u is kept as the best place found.
    if (value > best) break;
    bool done = std::fabs(next - u) < 1e-15;
    u = next;
    best = value;
    if (done) break;
  }
  return u;
}

void SplineCurve::Project(Vector3 point, double from, double to, SplineSample& out) const {
  if (segments_.empty()) {
    Evaluate(0.0, out);
    return;
  }
  from = std::clamp(from, 0.0, 1.0);
  to = std::clamp(to, 0.0, 1.0);
  // Reversed limits are accepted and mean the same range.
  if (from > to) std::swap(from, to);
  const double dFrom = from * length_, dTo = to * length_;
  const int k = samplesPerSegment_;
  int segFrom, segTo;
  double uFrom, uTo;
  LocateDistance(dFrom, segFrom, uFrom);
  LocateDistance(dTo, segTo, uTo);
  // Converts u to a table interval; the minimum keeps u = 1 in the segment's last one.
  const int jFrom = segFrom * k + std::min(k - 1, static_cast<int>(uFrom * k));
  const int jTo = segTo * k + std::min(k - 1, static_cast<int>(uTo * k));
  const glm::dvec3 q = ToD(point);

  auto lowerBound = [&](int si) {
    const Segment& s = segments_[static_cast<std::size_t>(si)];
    // Distance to the surface of the sphere, or 0 inside it; no chord of the segment can be nearer
    // than this.
    return std::max(0.0, glm::length(q - s.boundCenter) - s.boundRadius);
  };
  double best = std::numeric_limits<double>::infinity();
  int bestSeg = segFrom;
  double bestU = uFrom;
  auto scan = [&](int si) {
    // Only intervals touching the range are scanned. The first and last may stick out of it, which
    // the clamp at the end takes care of.
    for (int j = std::max(si * k, jFrom), end = std::min(si * k + k - 1, jTo); j <= end; ++j) {
      glm::dvec3 p0 = samples_[static_cast<std::size_t>(j)], e = samples_[static_cast<std::size_t>(j) + 1] - p0;
      double ee = Length2(e);
      // The fraction along the chord nearest the point; a chord without length counts as its
      // start.
      double t = ee > 0 ? std::clamp(glm::dot(q - p0, e) / ee, 0.0, 1.0) : 0.0;
      double d2 = Length2(p0 + e * t - q);
      if (d2 < best) {
        best = d2;
        bestSeg = si;
        // Chord fraction to segment parameter: step 3 with t = 0.5 and k = 16 gives 3.5 / 16 =
        // 0.21875.
        bestU = (j - si * k + t) / k;
      }
    }
  };
  // The segment whose bounding sphere is nearest first, then only those that could beat it.
  int first = segFrom;
  double firstBound = std::numeric_limits<double>::infinity();
  for (int si = segFrom; si <= segTo; ++si) {
    double b = lowerBound(si);
    if (b < firstBound) {
      firstBound = b;
      first = si;
    }
  }
  scan(first);
  for (int si = segFrom; si <= segTo; ++si) {
    if (si == first) continue;
    double b = lowerBound(si);
    // The bound is a distance and best is squared, hence the square. A tie is skipped, since scan
    // accepts only a smaller value.
    if (b * b < best) scan(si);
  }

  const Segment& s = segments_[static_cast<std::size_t>(bestSeg)];
  // The chord hit is only approximate, so the refinement may move one interval either way, but not
  // out of the segment.
  double u = RefineOnSegment(s, q, bestU, std::max(0.0, bestU - 1.0 / k), std::min(1.0, bestU + 1.0 / k));
  double distance = DistanceAt(bestSeg, u);
  if (distance < dFrom || distance > dTo) {
    distance = std::clamp(distance, dFrom, dTo);
    // Once the distance is clamped, segment and u must be found again, or the position would not
    // match the percent.
    LocateDistance(distance, bestSeg, u);
  }
  Fill(bestSeg, u, distance, out);
}

}  // namespace eng
