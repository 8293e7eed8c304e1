// Level construction in its fixed order, the carried-brick stack, progress and the end zone.
#include "level/GameManager.h"

#include <algorithm>

#include "flow/SA.h"
#include "flow/Values.h"
#include "level/BrickScript.h"
#include "level/EndBlock.h"
#include "level/KeptPieces.h"
#include "level/LevelScript.h"
#include "level/Settings.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplineMesh.h"
#include "player/PlayerScript.h"

using eng::GameObject;
using eng::SplinePoint;
using eng::Transform;
using eng::Vector3;

namespace {

// The rounding points carry no colour or size of their own; the hand-over gives them size 1.
SplinePoint RoundingPoint(Vector3 p) {
  SplinePoint s;
  s.type = SplinePoint::Type::SmoothMirrored;
  s.position = p;
  s.color = eng::Color::clear();
  s.normal = Vector3::up();
  s.size = 0.0f;
  s.tangent = s.tangent2 = Vector3::zero();
  return s;
}

void SetText(Transform* t, const std::string& text) {
  if (!t) return;
  if (auto* label = t->gameObject()->GetComponent<eng::TextMesh>()) label->text = text;
}

Transform* ChildOf(Transform* t, int index) {
  return t && index < t->childCount() ? t->GetChild(index) : nullptr;
}

}  // namespace

// ---- the catalogue -------------------------------------------------------------------------

int GameManager::CatalogueIndex(int counter, int catalogueSize, int repeatFrom) {
  if (catalogueSize <= 0) return -1;
  counter = std::max(counter, 0);  // a negative counter can only come from a damaged save
  if (counter < catalogueSize) return counter;
  // Past the end the catalogue repeats from repeatFrom; a repeat point outside the catalogue
  // would index past it, so it is held to the last entry.
  repeatFrom = std::clamp(repeatFrom, 0, catalogueSize - 1);
  int r = counter % catalogueSize;
  return r >= repeatFrom ? r : repeatFrom;
}

std::string GameManager::LevelResourceName(int layout, int piece) {
  return "Level/" + std::to_string(layout) + "_" + std::to_string(piece);
}

void GameManager::SetCurrentStair(int value) { _currentStair = value < static_cast<int>(stairs.size()) ? value : 0; }

// ---- start-up --------------------------------------------------------------------------------

void GameManager::Awake() {
  scr = this;
  RegisterMethod("ActivateEnd", [this] { ActivateEnd(); });
}

void GameManager::OnDestroy() {
  if (scr == this) scr = nullptr;
  brickCount = 0;
  collectedGems = 0;
}

void GameManager::Start() {
  Init();
  GetLevel();
  GetLevelFolder();
  if (currentLevel && !currentLevel->prefabs.empty()) {
    CreatePieces();
    SetMap();
    SpawnLevel();
    SpawnEnd();
    SetClipRange();
  } else {
    eng::Log::Error("GameManager: level " + std::to_string(Values::currentLevel) +
                    " has no layout pieces; the path is not built");
  }
  SpawnStair();
  SpawnBricks();
}

void GameManager::Init() {
  splineComputer = gameObject()->GetComponent<eng::SplineComputer>();
  splineMesh = gameObject()->GetComponent<eng::SplineMesh>();
  if (splineFollower) splineFollower->spline = splineComputer;
  if (!once) {
    eng::Physics::SetGravity(eng::Physics::gravity() * Settings::speed);
    once = true;
  }
  followerSpeed *= Settings::speed;
  upSpeed *= Settings::speed;
  buildDirection *= Settings::speed;
  _followerSpeed = followerSpeed;
  _upSpeed = upSpeed;
  _buildDirection = buildDirection;
  if (splineFollower) splineFollower->followSpeed = followerSpeed;
}

void GameManager::GetLevel() {
  int index = CatalogueIndex(Values::currentLevel, static_cast<int>(levels.size()), Settings::levelWiederholen);
  currentLevel = index >= 0 ? &levels[static_cast<std::size_t>(index)] : nullptr;
}

void GameManager::GetLevelFolder() {
  for (int i = 0; i < 2; ++i) {
    l = std::max(Values::currentLevel, 0) % kLayoutCount;
    if (const eng::Template* t = eng::Resources::Load(LevelResourceName(l, i))) {
      lvl.push_back(t);
      if (currentLevel) currentLevel->prefabs = lvl;
    }
  }
}

// A template can only be read by building it, so the pieces are copied here, one step
// before they are placed, and their LevelScript gives the path its lengths.
void GameManager::CreatePieces() {
  pieces.clear();
  for (const eng::Template* t : currentLevel->prefabs)
    if (t) pieces.push_back(eng::Instantiate(*t));
}

void GameManager::SetMap() {
  std::vector<float> distances;
  for (GameObject* piece : pieces) {
    auto* script = piece->GetComponent<LevelScript>();
    distances.push_back(script ? script->distance : 0.0f);
  }
  path_ = LevelPath::Generate(distances, dist, curvePointDistance, endDist);

  mainPoints.clear();
  curvePoints.clear();
  allPoints.clear();
  for (Vector3 m : path_.mainPoints) mainPoints.emplace_back(m);  // white, size 1, normal up
  for (Vector3 c : path_.curvePoints) curvePoints.push_back(RoundingPoint(c));
  allPoints.push_back(mainPoints.front());
  for (std::size_t i = 1; i + 1 < mainPoints.size(); ++i) {
    const SplinePoint* corner = &curvePoints[4 * (i - 1)];
    allPoints.push_back(corner[0]);
    allPoints.push_back(corner[1]);
    allPoints.push_back(mainPoints[i]);
    allPoints.push_back(corner[2]);
    allPoints.push_back(corner[3]);
  }
  allPoints.push_back(mainPoints.back());
}

void GameManager::SpawnLevel() {
  for (std::size_t j = 0; j < pieces.size(); ++j) {
    Transform& t = pieces[j]->transform();
    Vector3 start = path_.PieceStart(static_cast<int>(j), dist);
    t.SetPosition(start);
    t.LookAt(start + path_.PieceDirection(static_cast<int>(j)));
  }
}

// ---- the end zone ------------------------------------------------------------------------

void GameManager::SpawnEnd() {
  const Vector3 mn = mainPoints.back().position;
  const Vector3 before = mainPoints[mainPoints.size() - 2].position;
  auto* lastScript = pieces.empty() ? nullptr : pieces.back()->GetComponent<LevelScript>();
  const float h = lastScript ? lastScript->height : 0.0f;

  GameObject* root = GameObject::Create("End");
  root->transform().LookAt(mn - before);
  root->transform().SetPosition(mn);
  Transform* end = &root->transform();

  for (int i = -endDist; i <= -1; ++i) SpawnEndGround(end, {0, h + 0.5f, 1.5f + 3.0f * static_cast<float>(i)});

  float topX = mn.x, topZ = mn.z;
  const int cubes = currentLevel->endCubes;
  for (int i = 0; i < cubes && prefEnd; ++i) {
    const std::string label = std::to_string(i + 1) + "x";
    GameObject* block = eng::Instantiate(*prefEnd, end);
    Transform& bt = block->transform();
    bt.SetLocalPosition({0, h - 1.0f + 3.0f * static_cast<float>(i), 1.5f + 3.0f * static_cast<float>(i)});
    topX = bt.position().x;
    topZ = bt.position().z;

    Transform* sign = ChildOf(&bt, 0);
    SetText(ChildOf(sign, 0), label);
    SetText(ChildOf(sign, 1), label);
    if (auto* eb = block->GetComponent<EndBlock>()) eb->multiplicator = i + 1;
    endBlocks.push_back(block);

    Transform* body = ChildOf(&bt, 2);
    auto* renderer = body ? body->gameObject()->GetComponent<eng::MeshRenderer>() : nullptr;
    if (renderer && !endCubeMaterial.empty())
      renderer->SetSharedMaterial(endCubeMaterial[static_cast<std::size_t>(i) % endCubeMaterial.size()]);

    if (i == 0) {
      Transform* alternative = ChildOf(&bt, 1);
      if (alternative) alternative->gameObject()->SetActive(true);
      if (sign) sign->gameObject()->SetActive(false);
      SetText(ChildOf(alternative, 1), label);
    }
    if (i + 1 == cubes) {
      if (endChest) {
        GameObject* chest = eng::Instantiate(*endChest);
        chestTemp = &chest->transform();
        chestTemp->SetParent(&bt);
        chestTemp->SetLocalPosition({0, 2, 1.25f});
        chestTemp->SetLocalRotation(eng::Quaternion::Euler(0, 180, 0));
        chestTemp->SetLocalScale(Vector3::one());
      }
      if (body) body->gameObject()->tag = "EndTop";
    }
  }

  // The path ends over the top block, level with the last corner.
  SplinePoint endPoint;
  endPoint.type = SplinePoint::Type::SmoothMirrored;
  endPoint.position = {topX, mn.y, topZ};
  endPoint.color = eng::Color::clear();
  endPoint.normal = Vector3::zero();
  endPoint.size = 0.0f;
  endPoint.tangent = endPoint.tangent2 = Vector3::zero();
  allPoints.push_back(endPoint);
  BuildMap();
}

void GameManager::SpawnEndGround(Transform* parent, Vector3 pos) {
  if (!prefEndGround) return;
  GameObject* piece = eng::Instantiate(*prefEndGround, parent);
  piece->transform().SetLocalPosition(pos);
  if (only) return;
  if (Settings::activateZielGround) {
    if (Transform* plain = ChildOf(&piece->transform(), 1)) plain->gameObject()->SetActive(false);
    if (Transform* line = ChildOf(&piece->transform(), 2)) line->gameObject()->SetActive(true);
  } else if (prefZiellinie) {
    for (float side : {-7.5f, 7.5f}) {
      GameObject* post = eng::Instantiate(*prefZiellinie, pos, eng::Quaternion::identity());
      post->transform().SetParent(parent, true);
      post->transform().SetLocalPosition(pos + Vector3{side, 0, 0});
    }
  }
  only = true;
}

void GameManager::BuildMap() {
  std::vector<SplinePoint> points = allPoints;
  for (SplinePoint& p : points) {
    p.size = 1.0f;
    p.normal = Vector3::up();
  }
  if (splineComputer) {
    splineComputer->SetPoints(std::move(points));
    splineComputer->RebuildImmediate();
    // Progress runs to the last corner, the second to last point.
    endPercent_ = splineComputer->Project(allPoints[allPoints.size() - 2].position, 0.0, 1.0).percent;
  }
  if (splineMesh) splineMesh->RebuildImmediate();
  // The track mesh becomes solid ground; the collider follows the mesh as it is rebuilt.
  gameObject()->AddComponent<eng::MeshCollider>();
}

void GameManager::SetClipRange() {
  if (!splineComputer || !splineMesh) return;
  const int corners = static_cast<int>(pieces.size()) - 1;
  for (int i = 0; i < corners; ++i) {
    const float h = pieces[static_cast<std::size_t>(i)]->GetComponent<LevelScript>()
                        ? pieces[static_cast<std::size_t>(i)]->GetComponent<LevelScript>()->height
                        : 0.0f;
    Vector3 a = splineComputer->GetPoint(5 * i + 2).position;
    Vector3 m = splineComputer->GetPoint(5 * i + 3).position;
    Vector3 c = splineComputer->GetPoint(5 * i + 4).position;
    double from = splineComputer->Project(a - (m - a).normalized(), splineMesh->clipFrom, splineMesh->clipTo).percent;
    double to = splineComputer->Project(c - (m - c).normalized(), splineMesh->clipFrom, splineMesh->clipTo).percent;
    const std::string name = "Curve " + std::to_string(i);

    auto& body = splineMesh->AddChannel(cubeMesh, name);
    body.GetMesh(0).scale = {3, h + 9.75f, 1};
    body.GetMesh(0).offset = {0, -9.5f, 0};
    body.count = 50;
    body.SetClipRange(from, to);
    body.overrideMaterialID = true;
    body.targetMaterialID = 0;

    auto& top = splineMesh->AddChannel(cubeMesh, name);
    top.GetMesh(0).scale = {3, 0.25f, 1};
    top.GetMesh(0).offset = {0, h + 0.25f, 0};
    top.count = 50;
    top.SetClipRange(from, to);
    top.overrideMaterialID = true;
    top.targetMaterialID = 1;
  }
  if (auto* renderer = gameObject()->GetComponent<eng::MeshRenderer>()) renderer->sharedMaterials = matGround;
  splineMesh->RebuildImmediate();
}

// ---- the stair pool and the brick stack ----------------------------------------------------

// Kept across scene loads (a retry or the next level uses the pieces the last one did) and,
// when first built, switched off: the steps and bricks wake when they are first used, which
// keeps the level build quick.
void GameManager::SpawnStair() {
  stairs.clear();
  if (!prefStair) return;
  stairs = KeptPieces::Of(gameObject()->world()).Lend(*prefStair, stairAmount);
}

// Rows of three, at most kStackRows of them: a revive's fifty bricks would otherwise stand as
// a tower over the figure and hide the path ahead for the rest of the level. The rows past the
// cap fold back down inside the ones shown, from the top (the first brick past the cap pops in
// where the next row would stand), so a hidden row can touch nothing the shown rows do not,
// and a load of hundreds runs off a ledge as safely as a load of twenty. (Laid out as a longer load behind
// the figure instead, the far end caught on every ledge the figure ran off.)
Vector3 GameManager::StackPosition(int i, bool inHand) {
  int row = i / 3;
  if (row >= kStackRows) row = kStackRows - 1 - (row - kStackRows) % kStackRows;
  const float column = static_cast<float>(i % 3), y = static_cast<float>(row);
  if (inHand) return {column * 0.09f - 0.09f, y * 0.0625f - 0.0625f, 0.25f};
  return {0.0f, y * 0.2325f - 0.325f, column * 0.325f - 0.325f};
}

Vector3 GameManager::StackEuler(bool inHand) { return inHand ? Vector3{0, 90, 0} : Vector3::zero(); }

void GameManager::StackBrick(GameObject* brick, int position) const {
  const bool inHand = Settings::holdInHand;
  Transform& t = brick->transform();
  t.SetParent(inHand ? hand : backPack);
  t.SetLocalPositionAndRotation(StackPosition(position, inHand), eng::Quaternion::Euler(StackEuler(inHand)));
}

void GameManager::SpawnBricks() {
  bricks.clear();
  if (prefBricks) {
    bricks = KeptPieces::Of(gameObject()->world()).Lend(*prefBricks, stairAmount);
    for (int i = 0; i < static_cast<int>(bricks.size()); ++i) {
      GameObject* brick = bricks[static_cast<std::size_t>(i)];
      StackBrick(brick, i);
      if (auto* script = brick->GetComponent<BrickScript>()) script->index = i;
    }
  }
  RefreshBricks(0);
}

void GameManager::RefreshBricks(int add) {
  const int total = static_cast<int>(bricks.size());
  // The stack has room for its bricks and no more; a count outside that would index past it.
  brickCount = std::clamp(brickCount + add, 0, total);
  for (int j = 0; j < brickCount; ++j) {
    GameObject* brick = bricks[static_cast<std::size_t>(j)];
    brick->SetActive(true);
    if (auto* script = brick->GetComponent<BrickScript>()) script->Stack();
    StackBrick(brick, j);
  }
  if (add == -Settings::respawnLoseBricks) return;  // those are the bricks a respawn is dropping
  for (int j = brickCount; j < total; ++j) bricks[static_cast<std::size_t>(j)]->SetActive(false);
}

// ---- the run -------------------------------------------------------------------------------

void GameManager::StartGame() {
  if (splineFollower) splineFollower->follow = true;
  if (playerScript && playerScript->stickmanScript) playerScript->stickmanScript->PlayRun();
  SA::SetFill(0.0f);
}

void GameManager::LateUpdate() {
  if (splineFollower && splineFollower->follow) {
    if (reachEnd) {
      ReachEnd();
      return;
    }
    float progress = endPercent_ > 0.0 ? static_cast<float>(splineFollower->percent() / endPercent_) : 1.0f;
    SA::SetFill(progress);
    if (progress >= 1.0f) {
      SA::SetFill(1.0f);
      // A figure put down past the reveal point in one jump (a tool, a test) still finds the
      // blocks going up.
      if (!activated) {
        activated = true;
        ActivateEnd();
      }
      reachEnd = true;
      ReachEnd();
      return;
    }
    if (progress >= Settings::endSpawnTime && !activated) {
      activated = true;
      ActivateEnd();
    }
  } else if (reachEnd) {
    ReachEnd();
  }
}

void GameManager::ReachEnd() {
  delta += eng::Time::unscaledDeltaTime * 0.75f;
  followerSpeed = _followerSpeed * (1.0f + delta);
  upSpeed = _upSpeed * (1.0f + delta);
  buildDirection = _buildDirection * (1.0f + delta);
}

void GameManager::ActivateEnd() {
  if (endBlocks.empty()) return;
  endBlocks.front()->SetActive(true);
  endBlocks.erase(endBlocks.begin());
  Invoke("ActivateEnd", 0.25f);
}
