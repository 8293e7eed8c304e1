// Wiring the game manager: scene values, the catalogue, templates, materials and meshes.
#include "content/LevelObjects.h"

#include "content/LevelMaterials.h"
#include "content/LevelMeshes.h"
#include "content/LevelTemplates.h"
#include "content/LevelValues.h"
#include "level/GameManager.h"
#include "level/LevelLoader.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplineMesh.h"

namespace content {

void InstallLevelResources() { InstallLevelResources(std::string(QUORVEL_ASSET_DIR) + "/levels"); }

// The first call decides the folder for the whole process; a later call with another folder is
// ignored. BuildGameScene runs this on every build and ahead of CreateLevel, so the loader and the
// builders are in place before a level needs them.
void InstallLevelResources(const std::string& levelFolder) {
  static bool installed = false;
  if (installed) return;
  installed = true;
  LevelLoader::Install(levelFolder);
  RegisterLayoutBuilders();
}

eng::SplineFollower* CreateRunner() {
  eng::GameObject* go = eng::GameObject::Create("Runner");
  auto* follower = go->AddComponent<eng::SplineFollower>();
  follower->follow = false;
  return follower;
}

// Gathers everything the manager needs on one object and fills in its fields before returning,
// ahead of the level build. Anything added to the manager's inputs belongs here too.
GameManager* CreateLevel(const LevelRefs& refs) {
  eng::GameObject* go = eng::GameObject::Create("Level");
  // The track mesh (the corner pieces) is walkable ground.
  go->tag = "ground";
  go->AddComponent<eng::SplineComputer>();
  auto* mesh = go->AddComponent<eng::SplineMesh>();
  mesh->autoUpdate = false;  // rebuilt by the level build, never after
  go->AddComponent<eng::MeshFilter>();
  go->AddComponent<eng::MeshRenderer>();

  auto* gm = go->AddComponent<GameManager>();
  const LevelValues& v = GameLevelValues();
  gm->followerSpeed = v.followerSpeed;
  gm->upSpeed = v.upSpeed;
  gm->buildDirection = v.buildDirection;
  gm->stairDistanceToStickman = v.stairDistanceToStickman;
  gm->curvePointDistance = v.curvePointDistance;
  gm->dist = v.dist;

  const auto& cubes = CatalogueEndCubes();
  // The end-cube catalogue sets how many levels there are: one entry each, named from 1, so index
  // 0 becomes "Level 1". Every entry gets the same single fallback piece, and only its end cubes
  // differ.
  for (std::size_t i = 0; i < cubes.size(); ++i) {
    GameManager::Level entry;
    entry.level = "Level " + std::to_string(i + 1);
    entry.prefabs = {&FallbackPieceTemplate()};
    entry.endCubes = cubes[i];
    gm->levels.push_back(std::move(entry));
  }

  // References are passed on unchecked, nulls included, so a scene without a figure or win texts
  // can still create the level.
  gm->splineFollower = refs.follower;
  gm->playerScript = refs.player;
  gm->backPack = refs.backPack;
  gm->hand = refs.hand;
  gm->collectedCoinsText = refs.collectedCoinsText;
  gm->multiplicatorText = refs.multiplicatorText;
  gm->sumText = refs.sumText;

  const LevelMaterials& m = LevelMaterials::Get();
  // The manager holds addresses of the templates, not copies, so each template function must
  // return an object that outlives the manager.
  gm->prefStair = &StairTemplate();
  gm->prefBricks = &BrickTemplate();
  gm->prefEnd = &EndBlockTemplate();
  gm->prefEndGround = &EndGroundTemplate();
  gm->prefZiellinie = &FinishLineTemplate();
  gm->endChest = &ChestTemplate();
  // These are the palette's own materials, so recolouring them through LevelMaterials::Get reaches
  // the level as well.
  gm->endCubeMaterial = m.endCubes;
  gm->cubeMesh = StandingCube();
  // Body first, then top surface; exchanging the two would swap the track's colours.
  gm->matGround = {m.ground, m.groundTop};
  return gm;
}

}  // namespace content
