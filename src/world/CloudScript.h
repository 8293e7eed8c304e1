// The ring of clouds round the world: scattered once per run, kept across scene loads, and
// turning slowly about its own vertical axis.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Template.h"

class CloudScript : public eng::Behaviour {
 public:
  static inline CloudScript* scr = nullptr;
  // Clouds live on their own layer, so a camera can leave them out.
  static constexpr int kCloudLayer = 8;

  eng::Transform* tr = nullptr;
  float spawnRadius = 400.0f;
  // Kept from an older ring that turned at its own speed; the ring turns at 1.5 degrees a second.
  float speed = 2.0f;
  float size = 0.08f;
  float minHeight = 5.0f;
  float maxHeight = 20.0f;
  std::vector<const eng::Template*> prefCloud;

  void Awake() override;
  void Update() override { Rotate(); }
  void OnDestroy() override;

  // Settings::cloudCounts clouds at random points of the ring's disc, facing its middle;
  // those near the middle are made but left inactive, so the track stays clear.
  void SpawnClouds();
  void Rotate();
};
