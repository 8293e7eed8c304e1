// What the player sees of the ads: the test creatives of our ad network, drawn as UI of
// their own above everything the game draws. A full-screen ad (interstitial or rewarded
// video) is a labelled test creative with a progress line and a close button that appears
// after a few seconds; the banner is a strip at the bottom (or top) centre. Layout is in
// screen pixels, scaled from a 360 x 640 phone, so what is drawn and what a tap hits agree.
#pragma once

#include <functional>

#include "platform/ads/AdMediation.h"
#include "platform/core/Object.h"

namespace eng {

class GameObject;
class Image;
class Text;

class AdScreen {
 public:
  explicit AdScreen(std::function<void()> onBannerClick);

  static Rect CloseArea();
  static Rect CreativeArea();
  static Rect BannerArea(BannerPosition position);

  void OpenFullscreen(AdKind kind);
  // One frame of the ad on screen: its progress, the close button, the reward line.
  void UpdateFullscreen(const AdMediation::OnScreen& seen, bool rewarded);
  void CloseFullscreen();
  // Changes the banner only when what is asked differs from what is on screen.
  void SetBanner(bool visible, BannerPosition position, Color background);

 private:
  void BuildFullscreen();
  void BuildBanner();
  void Layout();

  std::function<void()> onBannerClick_;
  Ref<GameObject> fullscreen_, banner_;
  // Parts of the full-screen ad that change while it plays.
  Image* card_ = nullptr;
  Image* progress_ = nullptr;
  Image* closeDisc_ = nullptr;
  Text* title_ = nullptr;
  Text* closeText_ = nullptr;
  Text* caption_ = nullptr;
  Image* bannerStrip_ = nullptr;
  GameObject* bannerObjects_[2] = {};
  AdKind kind_ = AdKind::Interstitial;
  int shownSeconds_ = -1;
  bool shownClose_ = false, shownReward_ = false;
  bool bannerVisible_ = false;
  BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
  Color bannerColor_ = Color::white();
  int laidOutWidth_ = 0, laidOutHeight_ = 0;
  int bannerWidth_ = 0, bannerHeight_ = 0;
};

}  // namespace eng
