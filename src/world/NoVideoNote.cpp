// The revive button's line: the offer, or a moment of "no video available".
#include "world/NoVideoNote.h"

#include "flow/SA.h"
#include "platform/ui/Text.h"

void NoVideoNote::OnEnable() {
  if (text) text->text = offer;
}

void NoVideoNote::RevivePressed() {
  // The panel may be gone (a reload) before the answer comes.
  SA::noRewardEvent.AddListener([self = eng::Ref<NoVideoNote>(this)] {
    if (self) self->SayNone();
  });
}

void NoVideoNote::SayNone() {
  if (!text) return;
  text->text = none;
  const int mine = ++shown_;
  WaitRealtime(showSeconds, [this, mine] {
    if (mine == shown_) text->text = offer;
  });
}
