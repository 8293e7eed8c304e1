// The block rise: from 20 below back to its place, eased and then stepped, in real time.
#include "level/EndBlock.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

// The first enabling is the block appearing; only a later one (the block shown again) rises.
void EndBlock::OnEnable() {
  if (!firstStart) {
    firstStart = true;
    return;
  }
  eng::Transform* t = transform();
  first = t->localPosition();
  t->SetLocalPosition(first - eng::Vector3{0, 20, 0});
  start = true;
}

void EndBlock::Update() {
  if (!start) return;
  eng::Transform* t = transform();
  const float step = eng::Time::unscaledDeltaTime * 10.0f;
  eng::Vector3 p = eng::Vector3::Lerp(t->localPosition(), first, step);
  p = eng::Vector3::MoveTowards(p, first, step);
  t->SetLocalPosition(p);
  if (p == first) start = false;
}
