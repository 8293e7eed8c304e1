// Stage point templates and the row.
#include "content/ui/StageRow.h"

#include "ui_kit/EditionLooks.h"
#include "ui_kit/UiBuild.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui_kit/AnimationPopup.h"
#include "ui_kit/AnimationPopupList.h"
#include "ui_kit/StageScript.h"

namespace content {
namespace {

using eng::GameObject;

// Assembles the stage row and gives its StageScript pointers to one point template per edition;
// the row itself starts without points. A template's function fills a slot object with a rim and
// two fills, and records the fills in a StagePointScript so they can be switched. RowLayout
// watches the row's child count, so slots can be added without any call to it.
constexpr float kPoint = 40.0f;
constexpr float kSpacing = 58.0f;

// Lays the row's slots out side by side around its centre whenever their number changes.
class RowLayout : public eng::Behaviour {
 public:
  void LateUpdate() override {
    const int n = transform()->childCount();
    if (n == laidOut_) return;
    laidOut_ = n;
    for (int i = 0; i < n; ++i) {
      // Centres the row on x = 0: three slots land at -58, 0 and 58, four at -87, -29, 29 and 87.
      const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(n - 1)) * kSpacing;
      transform()->GetChild(i)->SetLocalPosition({x, 0, 0});
    }
  }

 private:
  // No child count equals -1, so the first LateUpdate always runs the layout.
  int laidOut_ = -1;
};

eng::Image* Rounded(const char* name, eng::Transform* parent, eng::Vector2 size, eng::Color color) {
  eng::Image* img = UiImage(name, parent, {0, 0}, size, color, 0);
  img->gameObject()->AddComponent<eng::RoundedCorners>();
  return img;
}

// A slot holding the point: a white rim, and inside it the lit and the unlit fill.
eng::Template PointTemplate(Version edition) {
  const EditionLook& look = LookOf(edition);
  // Capturing look by value copies the EditionLook itself, so the stored function does not lean on
  // this call's local reference.
  return {std::string("StagePoint_") + EditionName(edition), [look](GameObject& root) {
            root.AddComponent<eng::RectTransform>()->sizeDelta = {kPoint, kPoint};
            eng::Image* rim = Rounded("Point", &root.transform(), {kPoint, kPoint}, eng::Color::white());
            GameObject* point = rim->gameObject();
            point->AddComponent<AnimationPopup>();
            auto* script = point->AddComponent<StagePointScript>();
            // Both fills are 28 wide inside the 40 wide rim, which leaves 6 of white showing on
            // each side.
            script->stageON = Rounded("On", rim->transform(), {kPoint - 12, kPoint - 12}, look.gem)->gameObject();
            script->stageOFF = Rounded("Off", rim->transform(), {kPoint - 12, kPoint - 12}, look.dim)->gameObject();
            script->stageON->SetActive(false);
          }};
}

}  // namespace

StageScript* BuildStageRow(eng::Transform* parent, eng::Vector2 position) {
  // The templates live for the process, as assets do.
  static const eng::Template vandor = PointTemplate(Version::vandor), quillet = PointTemplate(Version::quillet),
                             maro = PointTemplate(Version::maro), zephra = PointTemplate(Version::zephra);
  GameObject* row = UiObject("StageRow", parent, position, {kSpacing * 10, kPoint + 12});
  row->AddComponent<AnimationPopupList>();
  row->AddComponent<RowLayout>();
  auto* stages = row->AddComponent<StageScript>();
  // These are addresses of function-local statics, so they stay valid after the return and every
  // row shares them.
  stages->vandorStagePoint = &vandor;
  stages->quilletStagePoint = &quillet;
  stages->maroStagePoint = &maro;
  stages->zephraStagePoint = &zephra;
  return stages;
}

}  // namespace content
