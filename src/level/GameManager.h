// The level: picks the catalogue entry, builds the path, pieces, end zone, track, stair pool
// and carried-brick stack before the first frame, then reports progress and runs the end zone.
#pragma once

#include <string>
#include <vector>

#include "level/LevelPath.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Template.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/spline/SplinePoint.h"

namespace eng {
class SplineComputer;
class SplineFollower;
class SplineMesh;
class Text;
}  // namespace eng

class PlayerScript;

class GameManager : public eng::Behaviour {
 public:
  // One entry of the level catalogue.
  struct Level {
    std::string level;  // a label for the designer
    // The layout pieces in path order; replaced at start-up by the pieces loaded from the
    // resources when there are any. Templates are owned by the resources or the scene.
    std::vector<const eng::Template*> prefabs;
    int endCubes = 0;
  };

  static inline GameManager* scr = nullptr;
  static inline int brickCount = 0;
  static inline int collectedGems = 0;
  // Gravity is scaled by Settings::speed once per process, however often the scene loads.
  static inline bool once = false;

  // Scene values.
  eng::SplineComputer* splineComputer = nullptr;
  eng::SplineMesh* splineMesh = nullptr;
  eng::Vector3 buildDirection;
  eng::Vector3 _buildDirection;
  float upSpeed = 0.0f;
  float _upSpeed = 0.0f;
  float followerSpeed = 0.0f;
  float _followerSpeed = 0.0f;
  float stairDistanceToStickman = 0.0f;
  float curvePointDistance = 0.0f;
  std::vector<Level> levels;
  eng::SplineFollower* splineFollower = nullptr;
  PlayerScript* playerScript = nullptr;
  eng::Text* collectedCoinsText = nullptr;
  eng::Text* multiplicatorText = nullptr;
  eng::Text* sumText = nullptr;

  // The stair pool and the carried bricks.
  int stairAmount = 600;
  std::vector<eng::GameObject*> stairs;
  const eng::Template* prefStair = nullptr;
  std::vector<eng::GameObject*> bricks;
  const eng::Template* prefBricks = nullptr;
  eng::Transform* backPack = nullptr;
  eng::Transform* hand = nullptr;

  // The path.
  std::vector<eng::SplinePoint> mainPoints, curvePoints, allPoints;
  float dist = 0.0f;
  eng::MeshPtr cubeMesh;
  std::vector<eng::MaterialPtr> matGround;

  // The selected entry, an element of levels; null before GetLevel or with no catalogue.
  Level* currentLevel = nullptr;
  int l = 0;
  std::vector<const eng::Template*> lvl;

  // The end zone.
  const eng::Template* prefEnd = nullptr;
  const eng::Template* prefEndGround = nullptr;
  const eng::Template* prefZiellinie = nullptr;
  const eng::Template* endChest = nullptr;
  eng::Transform* chestTemp = nullptr;
  std::vector<eng::MaterialPtr> endCubeMaterial;
  std::vector<eng::GameObject*> endBlocks;
  bool only = false;
  int endDist = 3;
  bool reachEnd = false;
  bool activated = false;
  float delta = 0.0f;

  // The pieces of this level as placed, in path order.
  std::vector<eng::GameObject*> pieces;

  // The index of the next stair step; writing the pool size (or more) wraps to 0.
  int currentStair() const { return _currentStair; }
  void SetCurrentStair(int value);
  // Percent of the last corner along the whole path: where the end zone begins.
  double endPercent() const { return endPercent_; }

  // Starts the run: the follower sets off, the figure runs, the progress bar is at 0.
  void StartGame();
  // Changes the carried count by add and lays the stack out again.
  void RefreshBricks(int add);
  // Reveals the next end block, and the one after it 0.25 s later.
  void ActivateEnd();

  // The catalogue entry for a level counter: the counter itself while it is inside the
  // catalogue, then entries from `repeatFrom` on, round and round.
  static int CatalogueIndex(int counter, int catalogueSize, int repeatFrom);
  // "Level/3_0" for piece 0 of layout 3.
  static std::string LevelResourceName(int layout, int piece);
  static constexpr int kLayoutCount = 29;

  // Where brick i of the stack sits on its attachment point. The stack is at most kStackRows
  // rows high: the rows past that sit inside the ones shown.
  static constexpr int kStackRows = 8;
  static eng::Vector3 StackPosition(int i, bool inHand);
  static eng::Vector3 StackEuler(bool inHand);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Init();
  void GetLevel();
  void GetLevelFolder();
  void CreatePieces();
  void SetMap();
  void SpawnLevel();
  void SpawnEnd();
  void SpawnEndGround(eng::Transform* parent, eng::Vector3 pos);
  void BuildMap();
  void SetClipRange();
  void SpawnStair();
  void SpawnBricks();
  void StackBrick(eng::GameObject* brick, int position) const;
  void ReachEnd();

  int _currentStair = 0;
  LevelPath path_;
  // Percent of the last corner along the whole path: progress is measured against it.
  double endPercent_ = 0.0;
};
