// The test creatives: the full-screen ad and the banner strip.
#include "platform/ads/AdScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/render/Font.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

// Above every canvas of the game.
constexpr int kBannerOrder = 30000;
// One above the banner's order, so a full-screen ad covers the banner as well as the game.
constexpr int kFullscreenOrder = 30001;

const Color kBackdrop{0.06f, 0.07f, 0.10f, 1.0f};
const Color kBadge{1.0f, 0.80f, 0.12f, 1.0f};
const Color kInk{0.10f, 0.11f, 0.15f, 1.0f};
const Color kInterstitialCard{0.13f, 0.52f, 0.96f, 1.0f};
const Color kRewardedCard{0.55f, 0.30f, 0.95f, 1.0f};

// One layout unit: a pixel of a 360 x 640 phone, scaled to this screen.
float U() { return std::min(Screen::width / 360.0f, Screen::height / 640.0f); }
float W() { return static_cast<float>(Screen::width); }
float H() { return static_cast<float>(Screen::height); }

// Measured down from the top edge: on a 360 x 640 screen the badge is 104 x 30 at (16, 594),
// leaving 16 units free above it.
Rect BadgeArea() { return {16 * U(), H() - 16 * U() - 30 * U(), 104 * U(), 30 * U()}; }
// The line spans 64 to 70 units from the bottom. The caption below it ends at 56 and the creative
// above it starts at 96, so changing one of these three areas means checking the other two.
Rect ProgressArea() { return {24 * U(), 64 * U(), W() - 48 * U(), 6 * U()}; }
Rect CaptionArea() { return {24 * U(), 22 * U(), W() - 48 * U(), 34 * U()}; }

// The pointer reaches the banner through the UI's click events.
class BannerClick : public Behaviour, public IPointerClickHandler {
 public:
  std::function<void()> onClick;
  void OnPointerClick(const PointerEventData&) override {
    if (onClick) onClick();
  }
};

// Both anchors and the pivot sit at the parent's bottom left corner. Place depends on this: with
// the anchors together sizeDelta is the plain size, and the anchored position is the offset of the
// bottom left corner.
GameObject* Element(const char* name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->pivot = {0, 0};
  return go;
}

// Places an element of a canvas laid out in pixels from the bottom left.
void Place(GameObject* go, const Rect& r) {
  auto* rt = go->GetComponent<RectTransform>();
  rt->sizeDelta = {r.width, r.height};
  rt->SetAnchoredPosition({r.x, r.y});
}

// Places an element inside another one, in its own pixels.
void PlaceIn(GameObject* go, const Rect& parent, const Rect& r) { Place(go, {r.x - parent.x, r.y - parent.y, r.width, r.height}); }

// Boxes let taps through unless the caller turns raycastTarget back on, as the backdrop and the
// banner strip do. Decoration therefore never takes a tap meant for them.
Image* Box(const char* name, Transform* parent, Color color, float radius) {
  auto* img = Element(name, parent)->AddComponent<Image>();
  img->color = color;
  img->SetCornerRadius(radius);
  img->raycastTarget = false;
  return img;
}

// The text shrinks to fit its box, down to size 8. The upper bound depends on the screen scale, so
// Layout and SetBanner set it along with the box.
Text* Label(const char* name, Transform* parent, const char* text, Color color) {
  auto* t = Element(name, parent)->AddComponent<Text>();
  t->font = Font::Default();
  t->fontStyle = FontStyle::Bold;
  t->text = text;
  t->color = color;
  t->alignment = TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 8;
  return t;
}

// The canvas survives scene loads, so an ad stays up while the game changes scenes. It ignores the
// insets because the areas here are computed from the whole screen's width and height; shifting
// the canvas would part the drawing from those areas.
GameObject* OverlayCanvas(const char* name, int order) {
  GameObject* go = GameObject::Create(name);
  DontDestroyOnLoad(go);
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = order;
  canvas->keepsClearOfInsets = false;
  return go;
}

// The result of Find is dereferenced unchecked, so the name must be one that BuildFullscreen gave
// to a child of the root. Renaming a part there means renaming it in Layout too.
Transform& ChildNamed(GameObject* root, const char* name) { return *root->transform().Find(name); }

}  // namespace

AdScreen::AdScreen(std::function<void()> onBannerClick) : onBannerClick_(std::move(onBannerClick)) {}

// A 44-unit square, 14 units in from the top right corner. At 1080 x 1920 a unit is 3 pixels, so
// the side is 132 and the corner lies at (906, 1746). Layout draws the disc from this same
// rectangle.
Rect AdScreen::CloseArea() {
  const float s = 44 * U();
  return {W() - 14 * U() - s, H() - 14 * U() - s, s, s};
}

// Keeps 96 units free below for the caption and progress line, and 76 above for the badge and
// close button. At 1080 x 1920 this gives 936 x 1404 pixels at (72, 288).
Rect AdScreen::CreativeArea() { return {24 * U(), 96 * U(), W() - 48 * U(), H() - 96 * U() - 76 * U()}; }

Rect AdScreen::BannerArea(BannerPosition position) {
  const float h = std::round(50 * U());
  return {0, position == BannerPosition::TopCenter ? H() - h : 0.0f, W(), h};
}

// Creates the parts from back to front without sizes or positions, which Layout fills in. The raw
// pointers kept here belong to this canvas and are set again whenever it is rebuilt.
void AdScreen::BuildFullscreen() {
  GameObject* root = OverlayCanvas("AdFullscreen", kFullscreenOrder);
  fullscreen_ = root;
  Transform* t = &root->transform();
  auto* back = Box("Backdrop", t, kBackdrop, 0);
  // The backdrop covers the whole screen, so as a raycast target it keeps taps from reaching the
  // game's UI under the ad.
  back->raycastTarget = true;
  Box("Badge", t, kBadge, 15);
  Label("BadgeText", t, "TEST AD", kInk);
  card_ = Box("Creative", t, kInterstitialCard, 22);
  Transform* card = &card_->gameObject()->transform();
  Box("Picture", card, Color{1, 1, 1, 0.22f}, 400);
  Box("PictureCore", card, Color{1, 1, 1, 0.9f}, 400);
  Label("PictureText", card, "AD", kInk);
  title_ = Label("Title", card, "TEST INTERSTITIAL", Color::white());
  Label("Subtitle", card, "A test ad of Quorvel's own ad network", Color{1, 1, 1, 0.85f});
  Box("Action", card, Color::white(), 26);
  Label("ActionText", card, "LEARN MORE", kInk);
  Box("Track", t, Color{1, 1, 1, 0.18f}, 3);
  progress_ = Box("Progress", t, Color::white(), 3);
  progress_->type = Image::Type::Filled;
  progress_->fillMethod = Image::FillMethod::Horizontal;
  progress_->fillOrigin = 0;
  caption_ = Label("Caption", t, "", Color{1, 1, 1, 0.9f});
  closeDisc_ = Box("Close", t, Color{1, 1, 1, 0.25f}, 400);
  closeText_ = Label("CloseText", t, "", Color::white());
  // Makes Layout's size check fail, so the new parts are placed even if the screen has the size of
  // the last layout.
  laidOutWidth_ = 0;
}

// Runs every frame of an ad but works only when the screen size has changed. Children of the card
// go through PlaceIn, which turns screen rectangles into offsets within the card; the root's
// children use screen pixels directly.
void AdScreen::Layout() {
  if (laidOutWidth_ == Screen::width && laidOutHeight_ == Screen::height) return;
  laidOutWidth_ = Screen::width;
  laidOutHeight_ = Screen::height;
  GameObject* root = fullscreen_.get();
  const float u = U();
  Place(ChildNamed(root, "Backdrop").gameObject(), {0, 0, W(), H()});
  Place(ChildNamed(root, "Badge").gameObject(), BadgeArea());
  const Rect badge = BadgeArea();
  Place(ChildNamed(root, "BadgeText").gameObject(), {badge.x + 12 * u, badge.y + 6 * u, badge.width - 24 * u, badge.height - 12 * u});
  const Rect c = CreativeArea();
  Place(card_->gameObject(), c);
  Transform& card = card_->gameObject()->transform();
  const float cx = c.x + c.width * 0.5f, cy = c.y + c.height * 0.58f;
  // The smaller limit wins, so the picture fits both narrow and flat cards. On a 360 x 640 screen
  // the card is 312 x 468, the limits are 171.6 and 177.8, and the disc is 171.6 wide.
  const float disc = std::min(c.width * 0.55f, c.height * 0.38f);
  PlaceIn(card.Find("Picture")->gameObject(), c, {cx - disc * 0.5f, cy - disc * 0.5f, disc, disc});
  PlaceIn(card.Find("PictureCore")->gameObject(), c, {cx - disc * 0.34f, cy - disc * 0.34f, disc * 0.68f, disc * 0.68f});
  PlaceIn(card.Find("PictureText")->gameObject(), c, {cx - disc * 0.3f, cy - disc * 0.15f, disc * 0.6f, disc * 0.3f});
  PlaceIn(title_->gameObject(), c, {c.x + 16 * u, c.y + c.height - 70 * u, c.width - 32 * u, 44 * u});
  PlaceIn(card.Find("Subtitle")->gameObject(), c, {c.x + 16 * u, c.y + 92 * u, c.width - 32 * u, 22 * u});
  const Rect action{cx - 90 * u, c.y + 28 * u, 180 * u, 52 * u};
  PlaceIn(card.Find("Action")->gameObject(), c, action);
  PlaceIn(card.Find("ActionText")->gameObject(), c, {action.x + 16 * u, action.y + 10 * u, action.width - 32 * u, action.height - 20 * u});
  title_->resizeTextMaxSize = 30 * u;
  Place(ChildNamed(root, "Track").gameObject(), ProgressArea());
  Place(progress_->gameObject(), ProgressArea());
  Place(caption_->gameObject(), CaptionArea());
  caption_->resizeTextMaxSize = 16 * u;
  const Rect x = CloseArea();
  Place(closeDisc_->gameObject(), x);
  Place(closeText_->gameObject(), {x.x + x.width * 0.2f, x.y + x.height * 0.2f, x.width * 0.6f, x.height * 0.6f});
  for (const char* name : {"BadgeText", "Subtitle", "ActionText", "PictureText"}) {
    // The string_view makes this compare characters rather than pointers. BadgeText hangs under
    // the root; the other three are children of the card and have to be looked up there.
    Transform* label = name == std::string_view("BadgeText") ? &ChildNamed(root, name) : card.Find(name);
    label->gameObject()->GetComponent<Text>()->resizeTextMaxSize = 100 * u;
  }
  closeText_->resizeTextMaxSize = 100 * u;
}

// Both kinds share one set of objects, so everything the previous ad may have changed is reset
// here. Building comes first, because the lines after it use the part pointers.
void AdScreen::OpenFullscreen(AdKind kind) {
  if (!fullscreen_) BuildFullscreen();
  kind_ = kind;
  // No countdown has this value at the start of an ad, so the first update writes its texts.
  shownSeconds_ = -1;
  shownClose_ = shownReward_ = false;
  const bool rewardedAd = kind == AdKind::Rewarded;
  card_->color = rewardedAd ? kRewardedCard : kInterstitialCard;
  title_->text = rewardedAd ? "TEST REWARDED VIDEO" : "TEST INTERSTITIAL";
  caption_->text.clear();
  closeText_->text.clear();
  closeDisc_->color = Color{1, 1, 1, 0.25f};
  closeText_->color = Color::white();
  progress_->fillAmount = 0.0f;
  fullscreen_->SetActive(true);
  // The screen may have been resized while the ad was hidden, when no updates place the parts.
  Layout();
}

void AdScreen::UpdateFullscreen(const AdMediation::OnScreen& seen, bool rewarded) {
  if (!fullscreen_) return;
  Layout();
  // An ad without length shows a full line instead of dividing by zero. Otherwise 2.5 of 5 seconds
  // gives 0.5, and time past the end stays at 1.
  progress_->fillAmount = seen.length > 0.0f ? std::clamp(seen.elapsed / seen.length, 0.0f, 1.0f) : 1.0f;
  if (seen.closeShown != shownClose_) {
    shownClose_ = seen.closeShown;
    // The close button is a solid disc with a cross; before it, a faint disc counts down.
    closeDisc_->color = shownClose_ ? Color::white() : Color{1, 1, 1, 0.25f};
    closeText_->color = shownClose_ ? kInk : Color::white();
    if (shownClose_) closeText_->text.assign(1, 'X');
  }
  const AdNetworkSettings& s = AdMediation::settings();
  // An ad shorter than the close delay counts down to its own end. With a delay of 3 and a length
  // of 5, 1.2 seconds in leaves 1.8, shown as 2.
  const float untilClose = std::min(s.closeAfterSeconds, seen.length) - seen.elapsed;
  const float untilReward = seen.length - seen.elapsed;
  const int seconds = static_cast<int>(std::ceil(kind_ == AdKind::Rewarded ? untilReward : untilClose));
  if (!shownClose_ && seconds != shownSeconds_) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", std::clamp(static_cast<int>(std::ceil(untilClose)), 1, 3600));
    closeText_->text = buf;
  }
  // Only a rewarded ad has a caption; for an interstitial it stays as OpenFullscreen cleared it.
  // The rewarded flag is compared too, so the line changes even within the same second.
  if (kind_ == AdKind::Rewarded && (seconds != shownSeconds_ || rewarded != shownReward_)) {
    char buf[32];
    if (rewarded) std::snprintf(buf, sizeof buf, "REWARD EARNED");
    else std::snprintf(buf, sizeof buf, "Reward in %d s", std::clamp(seconds, 1, 3600));
    caption_->text = buf;
    shownReward_ = rewarded;
  }
  // Stored last, because both texts above compare against the previous frame's value.
  shownSeconds_ = seconds;
}

// Hides the objects and keeps them for the next OpenFullscreen.
void AdScreen::CloseFullscreen() {
  if (fullscreen_) fullscreen_->SetActive(false);
}

// Needs bannerColor_ to be set already. The canvas is left inactive, so nothing shows before
// SetBanner has placed the parts.
void AdScreen::BuildBanner() {
  GameObject* root = OverlayCanvas("AdBanner", kBannerOrder);
  banner_ = root;
  bannerStrip_ = Box("Strip", &root->transform(), bannerColor_, 0);
  bannerStrip_->raycastTarget = true;
  // Copied, not moved, so the callback is still there if the banner has to be built again.
  bannerStrip_->gameObject()->AddComponent<BannerClick>()->onClick = onBannerClick_;
  Transform* strip = &bannerStrip_->gameObject()->transform();
  bannerObjects_[0] = Box("Badge", strip, kBadge, 6)->gameObject();
  Text* badge = Label("BadgeText", &bannerObjects_[0]->transform(), "AD", kInk);
  badge->rectTransform()->pivot = {0.5f, 0.5f};
  badge->rectTransform()->Stretch();
  badge->rectTransform()->sizeDelta = {-8 * U(), -6 * U()};
  bannerObjects_[1] = Label("Text", strip, "Test banner - tap to visit", kInk)->gameObject();
  root->SetActive(false);
}

void AdScreen::SetBanner(bool visible, BannerPosition position, Color background) {
  // A hidden banner ignores size changes. The stored size stays old meanwhile, so showing it again
  // lays it out for the current screen.
  const bool sameSize = bannerWidth_ == Screen::width && bannerHeight_ == Screen::height;
  if (visible == bannerVisible_ && position == bannerPosition_ && background == bannerColor_ && (!visible || sameSize))
    return;
  bannerVisible_ = visible;
  bannerPosition_ = position;
  bannerColor_ = background;
  // Hiding a banner that was never built only records the request; no canvas is created for it.
  if (!visible && !banner_) return;
  if (!banner_) BuildBanner();
  const Rect area = BannerArea(position);
  const float u = U();
  Place(bannerStrip_->gameObject(), area);
  bannerStrip_->color = background;
  // The creative is a 320 x 50 unit in the middle of the strip, as phone banners are.
  const float cw = std::min(area.width, 320 * u);
  // Relative to the strip, whose children are placed below. At 1920 x 1080 a unit is 1.6875
  // pixels, the creative is 540 wide, and it starts at 690.
  const float left = (area.width - cw) * 0.5f;
  Place(bannerObjects_[0], {left + 8 * u, area.height * 0.5f - 10 * u, 30 * u, 20 * u});
  // Starts 8 units right of the badge's end at 38, and the width leaves 8 units free at the right:
  // 320 - 46 - 8 = 266.
  Place(bannerObjects_[1], {left + 46 * u, area.height * 0.2f, cw - 54 * u, area.height * 0.6f});
  bannerObjects_[1]->GetComponent<Text>()->resizeTextMaxSize = 15 * u;
  bannerObjects_[0]->transform().Find("BadgeText")->gameObject()->GetComponent<Text>()->resizeTextMaxSize = 14 * u;
  bannerWidth_ = Screen::width;
  bannerHeight_ = Screen::height;
  banner_->SetActive(visible);
}

}  // namespace eng
