// The level's palette: bright toon colours that read at arm's length.
#include "content/LevelMaterials.h"

#include "content/LevelMeshes.h"

namespace content {
namespace {

// Each call makes a separate material, so two looks that start with equal colours can still be
// recoloured apart. The name is a label only and need not be unique: the multiplier blocks all
// share "endCube".
eng::MaterialPtr Toon(const char* name, float h, float s, float v) {
  auto m = eng::MakeMaterial("Toon", eng::Color::FromHSVDegrees(h, s, v));
  m->name = name;
  return m;
}

}  // namespace

// The lambda fills the palette once, on the first call. The reference is not const: a colour
// changed through these pointers shows on every object that shares the material.
LevelMaterials& LevelMaterials::Get() {
  static LevelMaterials m = [] {
    LevelMaterials l;
    l.ground = Toon("ground", 265, 70, 65);
    l.groundTop = Toon("groundTop", 265, 55, 95);
    l.main = Toon("main", 330, 72, 96);
    l.mainOutline = Toon("mainOutline", 335, 42, 100);
    // Saturation 0 at value 100 is white, so the base colour adds no tint of its own to the
    // stripes set next.
    l.hazard = Toon("hazard", 0, 0, 100);
    l.hazard->mainTexture = StripeTexture(eng::Color::FromHSVDegrees(2, 80, 95), eng::Color::white());
    // Repeats the stripes three times along u and once along v; this works without a visible seam
    // because StripeTexture tiles.
    l.hazard->mainTextureScale = {3, 1};
    l.rotator = Toon("rotator", 230, 40, 40);
    l.brick = Toon("brick", 28, 85, 100);
    l.stair = Toon("stair", 28, 80, 100);
    l.gem = Toon("gem", 150, 80, 95);
    l.coin = Toon("coin", 46, 88, 100);
    l.magnet = Toon("magnet", 355, 85, 92);
    l.magnetTip = Toon("magnetTip", 210, 8, 92);
    l.ring = Toon("ring", 48, 80, 100);
    l.padSurface = Toon("padSurface", 0, 0, 100);
    l.padSurface->mainTexture = StripeTexture(eng::Color::FromHSVDegrees(200, 75, 100), eng::Color::FromHSVDegrees(50, 80, 100));
    l.padFrame = Toon("padFrame", 225, 30, 35);
    l.spring = Toon("spring", 210, 10, 85);
    l.endGround = Toon("endGround", 265, 35, 100);
    l.finishLine = Toon("finishLine", 0, 0, 100);
    l.finishLine->mainTexture = CheckerTexture(8, 2);
    l.pole = Toon("pole", 0, 0, 96);
    l.sign = Toon("sign", 0, 0, 100);
    // Unlit, so the lettering keeps its dark colour whatever the light does.
    l.signText = eng::MakeMaterial("Unlit", eng::Color::FromHSVDegrees(230, 40, 25));
    l.chestWood = Toon("chestWood", 24, 70, 62);
    l.chestTrim = Toon("chestTrim", 45, 85, 100);
    // The blocks climb through the rainbow, so each multiplier has its own colour.
    const float hues[] = {0, 28, 52, 110, 175, 205, 250, 290, 325};
    // Order matters: the list follows hues from first to last, giving nine materials, and
    // CreateLevel passes it on as it stands.
    for (float h : hues) l.endCubes.push_back(Toon("endCube", h, 62, 98));
    return l;
  }();
  return m;
}

}  // namespace content
