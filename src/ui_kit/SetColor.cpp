// Applying a colour set to the image groups.
#include "ui_kit/SetColor.h"

#include "platform/ui/Image.h"

namespace {

void Paint(const SetColor::Group& group, eng::Color c) {
  for (eng::Image* img : group)
    if (img) img->color = c;
}

}  // namespace

void SetColor::Awake() { SetColors(); }

void SetColor::SetColors() { SetColors(color); }

void SetColor::SetColors(UIColors other) {
  // This copy outlives the shared set, which a later GetColors call overwrites.
  colors = Resources::GetColors(other);
  Paint(background, colors[Resources::background]);
  Paint(back, colors[Resources::back]);
  Paint(front, colors[Resources::front]);
  Paint(icon, colors[Resources::icon]);
  Paint(gloss, colors[Resources::gloss]);
}
