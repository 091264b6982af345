#pragma once
// The local advertising mediation: a simulated SDK with consent flags, an initialization that
// reports through a callback, interstitial and rewarded videos with readiness flags, and the
// device's network reachability. Nothing leaves the machine: a shown ad is a headless view that
// stays up for `adSeconds` of real time and then closes; its opening and closing are written to the
// developer log, as what a player would see of it.
//
// Reached statically as the SDK it stands for: the application (or a test) makes one and installs
// it with a Scope for as long as it runs. Notifications are queued and delivered on the main
// thread by Step, which AdMediationSystem calls once per frame with the unscaled delta, so an ad
// runs on while the game is paused. What the ad networks answer (`AdFill`) comes from the level's
// `ads.json`, the `--ads` option of `brask play`, or code.
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Event.h"

namespace Engine {

// How the simulated networks answer every request.
enum class AdFill {
  Fill,         // videos are loaded; a shown one opens, earns its reward and closes
  NoFill,       // online, but no network has a video: nothing is ready, a show fails
  Error,        // videos are loaded, but every show fails to display
  ClosedEarly,  // videos are loaded; the player closes each one halfway, before the reward
  Offline,      // the device has no network: initialization fails, nothing is ready
};
// "fill", "no-fill", "error", "closed-early", "offline".
const char* NameOf(AdFill fill);
std::optional<AdFill> AdFillFromName(std::string_view name);

struct AdMediationSettings {
  AdFill fill = AdFill::Fill;
  float adSeconds = 3.0f;  // real time an opened ad stays up
};

enum class AdFormat { Interstitial, Rewarded };
enum class AdEventKind { Opened, Closed, RewardEarned, Error };
const char* NameOf(AdEventKind kind);

struct AdNotification {
  AdEventKind kind = AdEventKind::Opened;
  std::string placement;
  std::string errorDescription;  // empty unless kind is Error
};

// The ad on screen.
struct AdView {
  AdFormat format = AdFormat::Rewarded;
  std::string placement;
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class AdMediation {
 public:
  // Makes `mediation` the current one while it lives; the previous one comes back when it dies.
  class Scope {
   public:
    explicit Scope(AdMediation& mediation);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    AdMediation* previous;
  };
  // Null when none is installed.
  static AdMediation* Find();
  // Throws std::logic_error when none is installed.
  static AdMediation& Current();

  explicit AdMediation(AdMediationSettings settings = {});
  AdMediation(const AdMediation&) = delete;
  AdMediation& operator=(const AdMediation&) = delete;

  const AdMediationSettings& Settings() const { return settings; }
  // Takes effect for the next request; an ad already up plays out as it was scheduled.
  void Configure(AdMediationSettings value);
  void SetFill(AdFill fill) { settings.fill = fill; }
  // Reads `<folder>/ads.json` when there is one ({"fill": "no-fill", "adSeconds": 2}); unusable
  // values are reported and leave the setting as it was.
  void ReadLevelFile(const std::filesystem::path& folder);
  void Configure(const nlohmann::json& document, std::string_view label);

  // Consent flags, kept as given.
  void SetHasUserConsent(bool value) { hasUserConsent = value; }
  bool HasUserConsent() const { return hasUserConsent; }
  void SetIsAgeRestrictedUser(bool value) { ageRestrictedUser = value; }
  bool IsAgeRestrictedUser() const { return ageRestrictedUser; }
  void SetDoNotSell(bool value) { doNotSell = value; }
  bool DoNotSell() const { return doNotSell; }

  // Called once, at the step after Initialize, with the success flag and an error description
  // (empty on success). Offline, initialization fails.
  using InitializationCallback = std::function<void(bool success, const std::string& errorDescription)>;
  void SetInitializationCallback(InitializationCallback callback) { initializationCallback = std::move(callback); }
  void Initialize();
  bool IsInitialized() const { return initialized; }

  // Every notification of each format, in the order the SDK sends them.
  Event<const AdNotification&> OnInterstitialAdEvent;
  Event<const AdNotification&> OnRewardedAdEvent;

  // A video is loaded once initialized, unless no network has one; the next is preloaded while
  // one is shown, so readiness does not drop during a show.
  bool IsInterstitialReady() const { return Loaded(); }
  bool IsRewardedAdReady() const { return Loaded(); }
  // Opens at the next step, or fails there with an Error notification when nothing is loaded,
  // the fill is Error, or another ad is already up.
  void ShowInterstitial(const std::string& placement) { Show(AdFormat::Interstitial, placement); }
  void ShowRewardedAd(const std::string& placement) { Show(AdFormat::Rewarded, placement); }

  NetworkReachability InternetReachability() const;

  // The ad up now, if any.
  const std::optional<AdView>& ShownAd() const { return shown; }
  // Every placement a show was asked for, in order.
  const std::vector<std::string>& RequestedPlacements() const { return requested; }

  // Advances real time by `unscaledDelta` and delivers every notification that is due, in order.
  void Step(float unscaledDelta);

 private:
  struct Pending {
    double due;
    AdFormat format;
    AdNotification notification;
  };
  bool Loaded() const;
  void Show(AdFormat format, const std::string& placement);
  void Queue(double due, AdFormat format, AdEventKind kind, const std::string& placement, std::string error = {});

  AdMediationSettings settings;
  bool hasUserConsent = false;
  bool ageRestrictedUser = false;
  bool doNotSell = false;
  InitializationCallback initializationCallback;
  bool initializing = false;
  bool initialized = false;
  double clock = 0.0;
  std::deque<Pending> pending;
  std::optional<AdView> shown;
  std::vector<std::string> requested;
};

}  // namespace Engine
