// Scattering and turning the cloud ring.
#include "world/CloudScript.h"

#include <cmath>

#include "level/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

// Scatters clouds once and moves them together by turning their parent. The first instance to wake
// registers in scr and survives scene loads; one that wakes while scr is set makes no clouds.
void CloudScript::Awake() {
  // The ring of an earlier load is still turning.
  if (scr) {
    // tr is still null on this path, so Update must not reach Rotate.
    SetEnabled(false);
    return;
  }
  scr = this;
  eng::DontDestroyOnLoad(gameObject());
  tr = transform();
  SpawnClouds();
}

void CloudScript::OnDestroy() {
  if (scr == this) scr = nullptr;
}

void CloudScript::SpawnClouds() {
  if (prefCloud.empty()) return;
  for (int n = 0; n < Settings::cloudCounts; ++n) {
    const eng::Vector2 p = eng::Random::insideUnitCircle() * spawnRadius;
    const float h = eng::Random::Range(minHeight, maxHeight);
    const eng::Template* t = prefCloud[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(prefCloud.size())))];
    // A null entry uses up its turn, leaving one cloud fewer.
    if (!t) continue;
    eng::GameObject* cloud = eng::Instantiate(*t, {p.x, h, p.y}, eng::Quaternion::identity());
    cloud->layer = kCloudLayer;
    cloud->transform().LookAt(tr->position());
    const float s = eng::Random::Range(size, 1.25f * size);
    cloud->transform().SetLocalScale({1.25f * s, s, s});
    cloud->transform().SetParent(tr, true);
    // The cleared middle is a diamond: at radius 400 the limit is about 133, so (100, 30) is
    // hidden and (100, 40) stays.
    if (std::fabs(p.x) + std::fabs(p.y) <= spawnRadius / 3.0f) cloud->SetActive(false);
  }
}

void CloudScript::Rotate() { tr->Rotate({0, 1.5f * eng::Time::deltaTime, 0}); }
