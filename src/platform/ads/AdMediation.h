// The ad mediation service the game shows its ads through: set the key, initialise, then
// interstitials and rewarded videos (load, ready, show) and a banner (create, colour, show,
// hide), each answering with events. No real network is reachable from the game, so the
// service serves from our own ad network (AdNetwork.h), which behaves like one: answers take
// time, some loads do not fill, some displays fail, banners refresh.
//
// Like a phone SDK it answers between frames, never inside the call that asked: every
// event arrives in the frame's input step (or, while an ad covers the screen, in the held
// frame), on the main thread. A full-screen ad holds the app (World's hold): the game gets
// no frames until the ad is closed. The creatives are drawn by AdScreen.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Event.h"
#include "platform/core/World.h"
#include "platform/math/Color.h"
#include "platform/ui/Rect.h"

namespace eng {

class AdScreen;
struct InputEvent;

enum class AdKind { Interstitial, Rewarded, Banner };
enum class BannerPosition { BottomCenter, TopCenter };

class AdMediation {
 public:
  // The service's error codes, as the SDK numbers them.
  static constexpr int kNoFill = 204;
  static constexpr int kNetworkError = -1000;
  static constexpr int kAlreadyShowing = -23;
  static constexpr int kNotReady = -24;
  static constexpr int kDisplayFailed = -4205;

  // Events of interstitials and rewarded videos, each with its ad unit.
  struct FullscreenEvents {
    Event<std::string> loaded;
    Event<std::string, int> loadFailed;     // with an error code; the unit may be loaded again
    Event<std::string, int> displayFailed;  // with an error code; the ad is used up
    Event<std::string> displayed;
    Event<std::string> clicked;             // every tap on the creative
    Event<std::string> hidden;              // closed; the unit needs a new load
    Event<std::string> rewardReceived;      // rewarded videos only: played to the end
  };
  struct BannerEvents {
    Event<std::string> loaded;  // again for every refreshed creative
    Event<std::string, int> loadFailed;
    Event<std::string> clicked;
  };

  // Start-up.
  static Event<>& sdkInitialized();
  static void SetSdkKey(std::string_view key);
  static void InitializeSdk();
  static bool IsInitialized();

  static FullscreenEvents& interstitial();
  static void LoadInterstitial(std::string_view adUnitId);
  static bool IsInterstitialReady(std::string_view adUnitId);
  static void ShowInterstitial(std::string_view adUnitId);

  static FullscreenEvents& rewarded();
  static void LoadRewardedAd(std::string_view adUnitId);
  static bool IsRewardedAdReady(std::string_view adUnitId);
  static void ShowRewardedAd(std::string_view adUnitId);

  // A banner starts loading when created and refreshes by itself; it is on screen while it
  // is shown and has a creative.
  static BannerEvents& banner();
  static void CreateBanner(std::string_view adUnitId, BannerPosition position);
  static void SetBannerBackgroundColor(std::string_view adUnitId, Color color);
  static void ShowBanner(std::string_view adUnitId);
  static void HideBanner(std::string_view adUnitId);

  // The network's behaviour for the running world; the app sets it from --ads.
  static void Configure(const AdNetworkSettings& settings);
  static const AdNetworkSettings& settings();

  // What a person sees of the ads now, in screen pixels from the bottom left.
  struct OnScreen {
    bool fullscreen = false;
    AdKind kind = AdKind::Interstitial;
    float elapsed = 0.0f, length = 0.0f;  // seconds of the ad played, and its length
    bool closeShown = false;
    Rect closeButton, creative;
    bool banner = false;
    Rect bannerArea;
  };
  static OnScreen onScreen();
};

// The running world's ad units, banner and ad on screen, and the network that answers them.
class AdMediationSystem : public System {
 public:
  AdMediationSystem();
  ~AdMediationSystem() override;

  void ReadInput() override;
  bool HoldsApp() const override { return showing_.active; }
  void HeldFrame(float realDeltaTime) override;

  enum class UnitState { Idle, Loading, Ready, Showing };
  struct Unit {
    std::string id;
    AdKind kind = AdKind::Interstitial;
    UnitState state = UnitState::Idle;
    double due = 0.0;  // network time the load is answered
    int loads = 0, shows = 0;  // requests so far: where the scripts are
  };

  void Configure(const AdNetworkSettings& settings);
  const AdNetworkSettings& settings() const { return settings_; }
  void SetKey(std::string_view key) { key_ = key; }
  void Initialize();
  bool initialized() const { return init_ == Init::Done; }

  void Load(AdKind kind, std::string_view id);
  bool Ready(AdKind kind, std::string_view id);
  void Show(AdKind kind, std::string_view id);

  void CreateBanner(std::string_view id, BannerPosition position);
  void SetBannerColor(std::string_view id, Color color);
  void SetBannerShown(std::string_view id, bool shown);
  // A tap on the banner's creative.
  void ClickBanner();

  AdMediation::OnScreen onScreen() const;

  AdMediation::FullscreenEvents interstitialEvents, rewardedEvents;
  AdMediation::BannerEvents bannerEvents;
  Event<> sdkInitialized;

  // Seconds of the network's own clock: it runs in every frame, held or not.
  double now() const { return clock_; }

 private:
  enum class Init { NotStarted, Starting, Done };
  enum class Answer { Displayed, Clicked, Hidden, Reward, DisplayFailed };
  struct Pending {
    AdKind kind;
    Answer answer;
    std::string id;
    int code;
  };
  struct Showing {
    bool active = false;
    AdKind kind = AdKind::Interstitial;
    std::string id;
    float elapsed = 0.0f, length = 0.0f;
    bool rewarded = false;  // played to its end
    int pressedOn = 0;      // 0 nothing, 1 the close button, 2 the creative
  };
  struct Banner {
    std::string id;
    bool created = false, shown = false, loaded = false, loading = false;
    BannerPosition position = BannerPosition::BottomCenter;
    Color background = Color::white();
    int loads = 0;
    double due = 0.0;  // network time of the next load's answer, or of the next refresh
  };

  Unit& FindUnit(AdKind kind, std::string_view id);
  AdMediation::FullscreenEvents& EventsOf(AdKind kind);
  const AdKindSettings& KindSettings(AdKind kind) const;
  double LoadTime();
  AdLoadOutcome DecideLoad(AdKind kind, int index);
  bool DecideDisplayFails(AdKind kind, int index);
  void Advance(float dt);
  void AnswerLoads();
  void AnswerBanner();
  void PlayShowing(float dt);
  void TakeTap(const InputEvent& e);
  void Close();
  void Deliver();
  void Queue(AdKind kind, Answer answer, const std::string& id, int code = 0);
  void UpdateInset();

  AdNetworkSettings settings_;
  AdDice dice_;
  std::string key_;
  Init init_ = Init::NotStarted;
  double initDue_ = 0.0;
  double clock_ = 0.0;
  std::vector<Unit> units_;
  std::vector<Pending> pending_, delivering_;
  Showing showing_;
  Banner banner_;
  std::unique_ptr<AdScreen> screen_;
};

}  // namespace eng
