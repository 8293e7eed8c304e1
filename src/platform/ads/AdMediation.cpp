// The ad mediation service and the network behind it: units, loads, shows, the banner, and
// the answers they give between frames.
#include "platform/ads/AdMediation.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdScreen.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace eng {
namespace {

// Plays the part of an ad SDK inside the running world. The static calls forward to the current
// world's system, which moves each ad unit between Idle, Loading, Ready and Showing. A request
// mostly sets a state and a due time on the network clock; Advance, run from the input step or the
// held frame, then answers what is due, plays the open ad and hands out the queued answers. Load
// does nothing until Initialize has been called and its delay has passed. The steps share units_,
// showing_ and pending_, so their order inside Advance matters.
AdMediationSystem& Here() { return World::Current().GetSystem<AdMediationSystem>(); }

// Callers pass failed outcomes only, so whatever is not NoFill here is an Error; a Fill would
// wrongly come out as a network error.
int LoadErrorCode(AdLoadOutcome o) { return o == AdLoadOutcome::NoFill ? AdMediation::kNoFill : AdMediation::kNetworkError; }

}  // namespace

Event<>& AdMediation::sdkInitialized() { return Here().sdkInitialized; }
void AdMediation::SetSdkKey(std::string_view key) { Here().SetKey(key); }
void AdMediation::InitializeSdk() { Here().Initialize(); }
bool AdMediation::IsInitialized() { return Here().initialized(); }

AdMediation::FullscreenEvents& AdMediation::interstitial() { return Here().interstitialEvents; }
void AdMediation::LoadInterstitial(std::string_view id) { Here().Load(AdKind::Interstitial, id); }
bool AdMediation::IsInterstitialReady(std::string_view id) { return Here().Ready(AdKind::Interstitial, id); }
void AdMediation::ShowInterstitial(std::string_view id) { Here().Show(AdKind::Interstitial, id); }

AdMediation::FullscreenEvents& AdMediation::rewarded() { return Here().rewardedEvents; }
void AdMediation::LoadRewardedAd(std::string_view id) { Here().Load(AdKind::Rewarded, id); }
bool AdMediation::IsRewardedAdReady(std::string_view id) { return Here().Ready(AdKind::Rewarded, id); }
void AdMediation::ShowRewardedAd(std::string_view id) { Here().Show(AdKind::Rewarded, id); }

AdMediation::BannerEvents& AdMediation::banner() { return Here().bannerEvents; }
void AdMediation::CreateBanner(std::string_view id, BannerPosition position) { Here().CreateBanner(id, position); }
void AdMediation::SetBannerBackgroundColor(std::string_view id, Color color) { Here().SetBannerColor(id, color); }
void AdMediation::ShowBanner(std::string_view id) { Here().SetBannerShown(id, true); }
void AdMediation::HideBanner(std::string_view id) { Here().SetBannerShown(id, false); }

void AdMediation::Configure(const AdNetworkSettings& settings) { Here().Configure(settings); }
const AdNetworkSettings& AdMediation::settings() { return Here().settings(); }
AdMediation::OnScreen AdMediation::onScreen() { return Here().onScreen(); }

// The callback captures this. screen_ is the last member declared, so it is destroyed before the
// banner state that the callback reads.
AdMediationSystem::AdMediationSystem() : screen_(std::make_unique<AdScreen>([this] { ClickBanner(); })) {
  pending_.reserve(16);
  delivering_.reserve(16);
}

// The banner's room goes with the world that showed it.
AdMediationSystem::~AdMediationSystem() { Screen::bottomInset = 0; }

// Reseeding makes the answers repeatable: the same seed and the same order of requests give the
// same rolls. Units keep their request counters, so a new script is entered at the current count,
// not at its start.
void AdMediationSystem::Configure(const AdNetworkSettings& settings) {
  settings_ = settings;
  dice_.Seed(settings.seed);
}

void AdMediationSystem::Initialize() {
  if (init_ != Init::NotStarted) return;
  // A real SDK starts without a key too, but serves nothing a build can be paid for.
  if (key_.empty()) Log::Warning("ads: initialised without an SDK key");
  Log::Info("ads: initialising");
  init_ = Init::Starting;
  initDue_ = clock_ + settings_.initSeconds;
}

// Creates the unit on first use, so asking about an unknown id here adds an Idle entry. The
// reference holds only until the next unit is added, because push_back may move the whole list.
AdMediationSystem::Unit& AdMediationSystem::FindUnit(AdKind kind, std::string_view id) {
  for (Unit& u : units_)
    if (u.kind == kind && u.id == id) return u;
  units_.push_back({std::string(id), kind});
  return units_.back();
}

AdMediation::FullscreenEvents& AdMediationSystem::EventsOf(AdKind kind) {
  return kind == AdKind::Rewarded ? rewardedEvents : interstitialEvents;
}

const AdKindSettings& AdMediationSystem::KindSettings(AdKind kind) const {
  switch (kind) {
    case AdKind::Interstitial: return settings_.interstitial;
    case AdKind::Rewarded: return settings_.rewarded;
    case AdKind::Banner: break;
  }
  return settings_.banner;
}

double AdMediationSystem::LoadTime() { return settings_.latency + settings_.jitter * dice_.Next(); }

// The script first, then the fill rate. The dice roll for every request, scripted or not,
// so a script changes only the answers it names.
AdLoadOutcome AdMediationSystem::DecideLoad(AdKind kind, int index) {
  const AdKindSettings& k = KindSettings(kind);
  const bool fills = dice_.Next() < k.fillRate;
  // The script belongs to the kind but the index counts one unit's own requests, so two units of a
  // kind both start at entry 0. With a script of two entries, indexes 0 and 1 are scripted and
  // index 2 falls back to the fill rate.
  if (index < static_cast<int>(k.loadScript.size())) return k.loadScript[static_cast<std::size_t>(index)];
  return fills ? AdLoadOutcome::Fill : AdLoadOutcome::NoFill;
}

bool AdMediationSystem::DecideDisplayFails(AdKind kind, int index) {
  const AdKindSettings& k = KindSettings(kind);
  const bool fails = dice_.Next() < k.displayFailRate;
  if (index < static_cast<int>(k.displayFailScript.size())) return k.displayFailScript[static_cast<std::size_t>(index)];
  return fails;
}

// An SDK that is not initialised yet takes no requests; the game asks again later.
void AdMediationSystem::Load(AdKind kind, std::string_view id) {
  if (!initialized()) return;
  Unit& unit = FindUnit(kind, id);
  // A unit that is loading, loaded or on screen keeps what it has, as the SDK does.
  if (unit.state != UnitState::Idle) return;
  unit.state = UnitState::Loading;
  unit.due = clock_ + LoadTime();
}

// Searches without FindUnit, so that polling an unknown id leaves the unit list unchanged.
bool AdMediationSystem::Ready(AdKind kind, std::string_view id) {
  for (const Unit& u : units_)
    if (u.kind == kind && u.id == id) return u.state == UnitState::Ready;
  return false;
}

void AdMediationSystem::Show(AdKind kind, std::string_view id) {
  Unit& unit = FindUnit(kind, id);
  const std::string& name = unit.id;
  if (unit.state != UnitState::Ready || showing_.active) {
    // An ad already open takes precedence over the unit's own state when the code is chosen.
    // Neither refusal uses up a display roll or a script entry.
    Queue(kind, Answer::DisplayFailed, name, showing_.active ? AdMediation::kAlreadyShowing : AdMediation::kNotReady);
    return;
  }
  // A failed display uses the ad up, as the SDK's do.
  if (DecideDisplayFails(kind, unit.shows++)) {
    unit.state = UnitState::Idle;
    Queue(kind, Answer::DisplayFailed, name, AdMediation::kDisplayFailed);
    return;
  }
  unit.state = UnitState::Showing;
  // The fields left out fall back to their defaults, which clears the reward flag and the pressed
  // target of the previous ad.
  showing_ = {true, kind, name, 0.0f,
              kind == AdKind::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds};
  screen_->OpenFullscreen(kind);
  Queue(kind, Answer::Displayed, name);
}

void AdMediationSystem::CreateBanner(std::string_view id, BannerPosition position) {
  // There is one banner per world: a second call is ignored, even with another id or position.
  // Creating does not show it; that takes SetBannerShown and a filled load.
  if (banner_.created) return;
  banner_.id = id;
  banner_.created = true;
  banner_.position = position;
  banner_.loading = true;
  banner_.due = clock_ + LoadTime();
}

void AdMediationSystem::SetBannerColor(std::string_view id, Color color) {
  if (banner_.created && banner_.id == id) banner_.background = color;
}

void AdMediationSystem::SetBannerShown(std::string_view id, bool shown) {
  if (banner_.created && banner_.id == id) banner_.shown = shown;
  UpdateInset();
}

void AdMediationSystem::ClickBanner() {
  if (!banner_.created || !banner_.loaded || !banner_.shown) return;
  Device::OpenURL(settings_.clickUrl);
  bannerEvents.clicked.Invoke(banner_.id);
}

void AdMediationSystem::Queue(AdKind kind, Answer answer, const std::string& id, int code) {
  pending_.push_back({kind, answer, id, code});
}

void AdMediationSystem::ReadInput() { Advance(Time::unscaledDeltaTime); }

void AdMediationSystem::HeldFrame(float realDeltaTime) {
  // The ad takes the screen's input; the game never sees these taps.
  World::Current().GetSystem<InputSystem>().TakeQueued([this](const InputEvent& e) { TakeTap(e); });
  Advance(realDeltaTime);
}

void AdMediationSystem::Advance(float dt) {
  clock_ += dt;
  if (init_ == Init::Starting && clock_ >= initDue_) {
    // Done is set before the event goes out, so a handler can already request its first ads; Load
    // would drop them otherwise.
    init_ = Init::Done;
    sdkInitialized.Invoke();
  }
  AnswerLoads();
  AnswerBanner();
  PlayShowing(dt);
  Deliver();
  UpdateInset();
}

void AdMediationSystem::AnswerLoads() {
  // By index: a handler may ask for another unit, which grows the list.
  for (std::size_t i = 0; i < units_.size(); ++i) {
    if (units_[i].state != UnitState::Loading || units_[i].due > clock_) continue;
    const AdLoadOutcome outcome = DecideLoad(units_[i].kind, units_[i].loads++);
    // The new state is stored before the event, so a "loaded" handler can show the ad at once and
    // a "loadFailed" handler can load again.
    units_[i].state = outcome == AdLoadOutcome::Fill ? UnitState::Ready : UnitState::Idle;
    // A copy, because the unit's own string may move when a handler adds a unit.
    const std::string id = units_[i].id;
    AdMediation::FullscreenEvents& events = EventsOf(units_[i].kind);
    if (outcome == AdLoadOutcome::Fill) events.loaded.Invoke(id);
    else events.loadFailed.Invoke(id, LoadErrorCode(outcome));
  }
}

// A banner loads, shows its creative until the refresh, then loads the next one; a failed
// load is tried again at the next refresh.
void AdMediationSystem::AnswerBanner() {
  if (!banner_.created || banner_.due > clock_) return;
  // One due time serves two phases. With a refresh of 30 seconds and a load time of 1, a creative
  // answered at 10 stays until 40, when loading begins, and is replaced at 41. It remains visible
  // while the next one loads.
  if (!banner_.loading) {
    banner_.loading = true;
    banner_.due = clock_ + LoadTime();
    return;
  }
  const AdLoadOutcome outcome = DecideLoad(AdKind::Banner, banner_.loads++);
  banner_.loading = false;
  banner_.loaded = outcome == AdLoadOutcome::Fill;
  banner_.due = clock_ + settings_.bannerRefreshSeconds;
  UpdateInset();
  if (banner_.loaded) bannerEvents.loaded.Invoke(banner_.id);
  else bannerEvents.loadFailed.Invoke(banner_.id, LoadErrorCode(outcome));
}

void AdMediationSystem::PlayShowing(float dt) {
  if (!showing_.active) return;
  // Capping at the length lets the test below be met exactly: at 14.99 of 15 seconds, a step of
  // 0.02 gives 15, not 15.01. The rewarded flag then keeps later frames from paying again.
  showing_.elapsed = std::min(showing_.elapsed + dt, showing_.length);
  if (showing_.kind == AdKind::Rewarded && !showing_.rewarded && showing_.elapsed >= showing_.length) {
    showing_.rewarded = true;
    if (!settings_.rewardAfterHidden) Queue(AdKind::Rewarded, Answer::Reward, showing_.id);
  }
  const AdMediation::OnScreen seen = onScreen();
  screen_->UpdateFullscreen(seen, showing_.rewarded);
}

void AdMediationSystem::TakeTap(const InputEvent& e) {
  if (!showing_.active) return;
  const AdMediation::OnScreen seen = onScreen();
  const int on = seen.closeShown && seen.closeButton.Contains(e.position) ? 1 : seen.creative.Contains(e.position) ? 2 : 0;
  if (e.type == InputEvent::Type::PointerDown) {
    showing_.pressedOn = on;
  } else if (e.type == InputEvent::Type::PointerUp) {
    const int pressed = showing_.pressedOn;
    showing_.pressedOn = 0;
    // A tap counts only if it goes down and comes up on the same target. Sliding from the creative
    // to the close button, or releasing a press that began elsewhere, does nothing.
    if (pressed == 0 || pressed != on) return;
    if (on == 1) {
      Close();
    } else {
      Device::OpenURL(settings_.clickUrl);
      Queue(showing_.kind, Answer::Clicked, showing_.id);
    }
  }
}

void AdMediationSystem::Close() {
  const AdKind kind = showing_.kind;
  const std::string id = showing_.id;
  // The flag is set only at full length, so closing a rewarded video early earns nothing. When the
  // reward is due after closing, it is queued behind Hidden to keep that order.
  const bool lateReward = kind == AdKind::Rewarded && showing_.rewarded && settings_.rewardAfterHidden;
  showing_.active = false;
  // The shown ad is spent, and Idle is the one state from which Load accepts a new request.
  FindUnit(kind, id).state = UnitState::Idle;
  screen_->CloseFullscreen();
  Queue(kind, Answer::Hidden, id);
  if (lateReward) Queue(kind, Answer::Reward, id);
}

// Answers go out in the order they were given; a handler that asks for more (a reload
// after "hidden") is answered in a later frame.
void AdMediationSystem::Deliver() {
  if (pending_.empty()) return;
  // Handlers may queue new answers while this loop runs. They land in the now empty pending_, so
  // the list being walked never grows under the iteration.
  delivering_.swap(pending_);
  for (const Pending& p : delivering_) {
    AdMediation::FullscreenEvents& events = EventsOf(p.kind);
    switch (p.answer) {
      case Answer::Displayed: events.displayed.Invoke(p.id); break;
      case Answer::Clicked: events.clicked.Invoke(p.id); break;
      case Answer::Hidden: events.hidden.Invoke(p.id); break;
      case Answer::Reward: events.rewardReceived.Invoke(p.id); break;
      case Answer::DisplayFailed: events.displayFailed.Invoke(p.id, p.code); break;
    }
  }
  delivering_.clear();
}

void AdMediationSystem::UpdateInset() {
  const bool onBottom = banner_.shown && banner_.loaded && banner_.position == BannerPosition::BottomCenter;
  screen_->SetBanner(banner_.shown && banner_.loaded, banner_.position, banner_.background);
  // Only a visible banner at the bottom takes room from the game; one at the top leaves the inset
  // at 0. The height is rounded to whole pixels, so 149.6 becomes 150.
  Screen::bottomInset = onBottom ? static_cast<int>(std::lround(AdScreen::BannerArea(banner_.position).height)) : 0;
}

AdMediation::OnScreen AdMediationSystem::onScreen() const {
  AdMediation::OnScreen s;
  s.fullscreen = showing_.active;
  s.kind = showing_.kind;
  s.elapsed = showing_.elapsed;
  s.length = showing_.length;
  // The smaller value guarantees that the button appears: with a close delay of 10 seconds and an
  // ad of 5, it shows at 5, since elapsed never passes the length.
  s.closeShown = showing_.active && showing_.elapsed >= std::min(settings_.closeAfterSeconds, showing_.length);
  s.closeButton = AdScreen::CloseArea();
  s.creative = AdScreen::CreativeArea();
  s.banner = banner_.shown && banner_.loaded;
  s.bannerArea = AdScreen::BannerArea(banner_.position);
  return s;
}

}  // namespace eng
