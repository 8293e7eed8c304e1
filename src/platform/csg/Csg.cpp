// Subtraction through CGAL's corefinement, with each face's material carried through the cut.
#include "platform/csg/Csg.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/corefinement.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Polygon_mesh_processing/orientation.h>
#include <CGAL/Surface_mesh.h>

#include <cmath>
#include <map>
#include <tuple>

namespace eng::csg {
namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_3;
using Solid = CGAL::Surface_mesh<Point>;
using Face = Solid::Face_index;
using MaterialMap = Solid::Property_map<Face, int>;
namespace PMP = CGAL::Polygon_mesh_processing;

// Builds the solid of an operand in world space, joining vertices that sit at the same place
// (to a millionth), and labels every face with its material.
Solid ToSolid(const Operand& op, MaterialMap& materials) {
  Solid solid;
  materials = solid.add_property_map<Face, int>("f:material", 0).first;
  // Meshes often repeat a vertex for each face that meets there, which would leave every edge
  // open. Joining by rounded position restores the shared edges: x of 0.5000001 and 0.5000003 both
  // give the key 500000, and the first one's position is kept.
  std::map<std::tuple<long long, long long, long long>, Solid::Vertex_index> joined;
  std::vector<Solid::Vertex_index> index(op.mesh->vertices.size());
  for (std::size_t i = 0; i < op.mesh->vertices.size(); ++i) {
    const Vector3 p = op.localToWorld.MultiplyPoint3x4(op.mesh->vertices[i]);
    const auto key = std::make_tuple(std::llround(p.x * 1e6), std::llround(p.y * 1e6), std::llround(p.z * 1e6));
    auto [it, added] = joined.try_emplace(key);
    if (added) it->second = solid.add_vertex(Point(p.x, p.y, p.z));
    index[i] = it->second;
  }
  for (int s = 0; s < op.mesh->subMeshCount(); ++s) {
    const auto& tris = op.mesh->triangles(s);
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
      Solid::Vertex_index a = index[tris[t]], b = index[tris[t + 1]], c = index[tris[t + 2]];
      // Joining can collapse a very thin triangle onto an edge or a point; such a face is dropped.
      if (a == b || b == c || a == c) continue;
      const Face f = solid.add_face(a, b, c);
      // add_face gives the null face when the triangle would break the surface's structure, and
      // then there is nothing to label. With firstMaterial 2, submesh 1 gets material 3.
      if (f != Solid::null_face()) materials[f] = op.firstMaterial + s;
    }
  }
  return solid;
}

// Keeps each face's material as the cut splits faces and copies them between the solids.
// CGAL copies visitors, so the state lives outside.
struct MaterialTracker : PMP::Corefinement::Default_visitor<Solid> {
  struct State {
    const Solid* a = nullptr;
    const Solid* b = nullptr;
    MaterialMap ma, mb;
    // Material of the face being split, held from before_subface_creations until its pieces have
    // been made.
    int splitting = 0;
  };
  State* state;

  explicit MaterialTracker(State* s) : state(s) {}
  // Solids are told apart by address, so a and b must point to the very objects handed to CGAL.
  MaterialMap& Of(const Solid& tm) const { return &tm == state->a ? state->ma : state->mb; }

  // CGAL calls these by name through the template, not as virtual functions: one with another name
  // or signature would leave the empty default in place.
  void before_subface_creations(Face split, Solid& tm) { state->splitting = Of(tm)[split]; }
  void after_subface_created(Face made, Solid& tm) { Of(tm)[made] = state->splitting; }
  void after_face_copy(Face from, const Solid& source, Face made, Solid& target) { Of(target)[made] = Of(source)[from]; }
};

// An empty solid has no open edge and would pass as closed, so it is refused first.
bool Closed(const Solid& s) { return !s.is_empty() && CGAL::is_closed(s) && CGAL::is_triangle_mesh(s); }

// Each face gets three vertices of its own, which gives flat normals and hard edges. The three
// corners below rely on the solid having triangles only.
MeshPtr ToMesh(const Solid& solid, const MaterialMap& materials) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "cut";
  std::vector<std::vector<std::uint32_t>> subs;
  for (Face f : solid.faces()) {
    Vector3 corner[3];
    int k = 0;
    for (auto v : CGAL::vertices_around_face(solid.halfedge(f), solid)) {
      const Point& p = solid.point(v);
      corner[k++] = {static_cast<float>(p.x()), static_cast<float>(p.y()), static_cast<float>(p.z())};
    }
    // Cuts along the shapes' own faces can leave slivers of no area: nothing to draw.
    const Vector3 cross = Vector3::Cross(corner[1] - corner[0], corner[2] - corner[0]);
    // The cross product is twice the area, so this limit on its square drops triangles below about
    // 5e-8 square units.
    if (cross.sqrMagnitude() < 1e-14f) continue;
    const Vector3 n = cross.normalized();
    const auto m = static_cast<std::size_t>(std::max(0, materials[f]));
    // Submesh number equals material number. If only materials 0 and 2 occur, submesh 1 is kept
    // but empty.
    if (subs.size() <= m) subs.resize(m + 1);
    for (const Vector3& c : corner) {
      subs[m].push_back(static_cast<std::uint32_t>(mesh->vertices.size()));
      mesh->vertices.push_back(c);
      mesh->normals.push_back(n);
      mesh->uv.push_back({0, 0});
    }
  }
  for (std::size_t m = 0; m < subs.size(); ++m) mesh->SetTriangles(std::move(subs[m]), static_cast<int>(m));
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

Result Subtract(const Operand& a, const Operand& b) {
  Result r;
  if (!a.mesh || !b.mesh) {
    r.error = "nothing to cut";
    return r;
  }
  // Must outlive the cut, as the visitor's copies all point to it.
  MaterialTracker::State state;
  Solid sa = ToSolid(a, state.ma), sb = ToSolid(b, state.mb);
  // Closed comes first because the volume test expects a closed triangle mesh. It also refuses
  // surfaces whose faces are turned the wrong way.
  if (!Closed(sa) || !Closed(sb) || !PMP::does_bound_a_volume(sa) || !PMP::does_bound_a_volume(sb)) {
    r.error = "both shapes must be closed surfaces that bound a volume";
    return r;
  }
  state.a = &sa;
  state.b = &sb;
  // The result replaces a; faces from b's surface are copied into it, reversed.
  const bool done = PMP::corefine_and_compute_difference(sa, sb, sa, PMP::parameters::visitor(MaterialTracker(&state)));
  if (!done) {
    r.error = "the cut would not give a closed surface";
    return r;
  }
  r.mesh = ToMesh(sa, state.ma);
  r.ok = true;
  return r;
}

double Volume(const Mesh& mesh) {
  Operand op{&mesh};
  MaterialMap unused;
  Solid s = ToSolid(op, unused);
  // An open surface yields 0. The volume is signed: a closed surface with its faces turned inward
  // gives a negative number.
  return Closed(s) ? PMP::volume(s) : 0.0;
}

bool IsClosed(const Mesh& mesh) {
  Operand op{&mesh};
  MaterialMap unused;
  // Tested after joining, so a cube stored with 24 vertices, four per side, becomes 8 shared
  // corners and counts as closed.
  return Closed(ToSolid(op, unused));
}

}  // namespace eng::csg
