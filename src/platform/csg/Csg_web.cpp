// The browser build leaves the CSG cut out (it stands in for Csg.cpp, on CGAL): the cut is a
// developer's tool, and CGAL would add its exact arithmetic to every player's download. The
// developer shortcut that asks for a cut there gets a plain refusal.
#include "platform/csg/Csg.h"

namespace eng::csg {

Result Subtract(const Operand&, const Operand&) {
  Result r;
  r.error = "the browser build has no CSG cut";
  return r;
}

}  // namespace eng::csg
