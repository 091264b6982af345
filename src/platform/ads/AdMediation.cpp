/*
 * Simulates an ad SDK on a clock of its own. Show decides the outcome at once and queues
 * notifications with due times; Step advances the clock, completes a requested initialization and
 * raises what has come due. A show can therefore succeed only after Initialize and a following
 * Step. Settings come from code or from a level's ads.json, which a reader registered during
 * static initialization applies to the installed instance.
 */
#include "platform/ads/AdMediation.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/level/LevelContext.h"
#include "platform/level/files/LevelManifest.h"
#include "platform/level/files/LevelSettingsFile.h"

namespace Engine {
namespace {

// Holds the installed instance without owning it, and returns a reference so that Scope can
// replace it.
AdMediation*& Installed() {
  static AdMediation* current = nullptr;
  return current;
}

struct FillName {
  AdFill fill;
  const char* name;
};
// Used for both directions of the conversion. A new AdFill value needs a row here: without one,
// NameOf falls back to "fill" and ads.json cannot select it.
constexpr FillName kFillNames[] = {{AdFill::Fill, "fill"},
                                   {AdFill::NoFill, "no-fill"},
                                   {AdFill::Error, "error"},
                                   {AdFill::ClosedEarly, "closed-early"},
                                   {AdFill::Offline, "offline"}};

// Rounding of the summed frame deltas must not hold an ad up one frame longer.
constexpr double kDueSlack = 1e-6;
// Values set from code are clamped to this limit, while larger ones in ads.json are refused.
constexpr float kMaxAdSeconds = 3600.0f;

}  // namespace

const char* NameOf(AdFill fill) {
  for (const auto& entry : kFillNames)
    if (entry.fill == fill) return entry.name;
  return "fill";
}

std::optional<AdFill> AdFillFromName(std::string_view name) {
  for (const auto& entry : kFillNames)
    if (name == entry.name) return entry.fill;
  return std::nullopt;
}

const char* NameOf(AdEventKind kind) {
  switch (kind) {
    case AdEventKind::Opened: return "Opened";
    case AdEventKind::Closed: return "Closed";
    case AdEventKind::RewardEarned: return "RewardEarned";
    case AdEventKind::Error: return "Error";
  }
  return "Error";
}

// Scopes must end in reverse order, since each restores the pointer it found. If an outer one
// ended first, the inner one would later bring back the outer mediation, which may be gone by
// then.
AdMediation::Scope::Scope(AdMediation& mediation) : previous(Installed()) { Installed() = &mediation; }
AdMediation::Scope::~Scope() { Installed() = previous; }

AdMediation* AdMediation::Find() { return Installed(); }

AdMediation& AdMediation::Current() {
  if (!Installed())
    throw std::logic_error(
        "AdMediation: none is installed; make an AdMediation and install it with AdMediation::Scope");
  return *Installed();
}

AdMediation::AdMediation(AdMediationSettings settings) { Configure(settings); }

void AdMediation::Configure(AdMediationSettings value) {
  // The negated comparison also catches NaN, which a plain test for less than zero would let
  // through.
  if (!(value.adSeconds >= 0.0f)) value.adSeconds = 0.0f;
  if (value.adSeconds > kMaxAdSeconds) value.adSeconds = kMaxAdSeconds;
  settings = value;
}

void AdMediation::ReadLevelFile(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "ads.json";
  if (auto document = ReadLevelSettingsFile(file, "advertising keeps its settings")) Configure(*document, file.generic_string());
}

void AdMediation::Configure(const nlohmann::json& document, std::string_view label) {
  if (!document.is_object()) {
    Debug::LogWarning(fmt::format("{}: advertising settings must be an object; ignored", label));
    return;
  }
  // Starting from the current settings keeps the value of each absent or unusable key while good
  // ones still apply: {"fill": 3, "adSeconds": 2} changes only the time.
  AdMediationSettings next = settings;
  for (const auto& [key, value] : document.items()) {
    if (key == "fill") {
      std::optional<AdFill> fill = value.is_string() ? AdFillFromName(value.get<std::string>()) : std::nullopt;
      if (fill) next.fill = *fill;
      else
        Debug::LogWarning(fmt::format(
            "{}: 'fill' must be one of fill, no-fill, error, closed-early, offline; keeping {}", label,
            NameOf(next.fill)));
    } else if (key == "adSeconds") {
      // Bounded, so no value holds an ad up for good.
      if (value.is_number() && value.get<double>() >= 0.0 && value.get<double>() <= kMaxAdSeconds)
        next.adSeconds = value.get<float>();
      else
        Debug::LogWarning(fmt::format("{}: 'adSeconds' must be a number from 0 to {}; keeping {}", label,
                                      kMaxAdSeconds, next.adSeconds));
    } else {
      Debug::LogWarning(fmt::format("{}: '{}' is not an advertising setting; skipped", label, key));
    }
  }
  Configure(next);
}

void AdMediation::Initialize() {
  // Repeated calls do nothing while one is waiting or after success. After an offline failure both
  // flags are false, so another call tries again.
  if (initialized || initializing) return;
  initializing = true;
}

bool AdMediation::Loaded() const {
  return initialized && settings.fill != AdFill::NoFill && settings.fill != AdFill::Offline;
}

NetworkReachability AdMediation::InternetReachability() const {
  return settings.fill == AdFill::Offline ? NetworkReachability::NotReachable
                                          : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void AdMediation::Queue(double due, AdFormat format, AdEventKind kind, const std::string& placement,
                        std::string error) {
  pending.push_back(Pending{due, format, AdNotification{kind, placement, std::move(error)}});
}

void AdMediation::Show(AdFormat format, const std::string& placement) {
  // Recorded before the checks, so refused shows are listed too.
  requested.push_back(placement);
  const char* failure = nullptr;
  // The first matching cause is the one reported, so offline hides the missing initialization that
  // it also brings about.
  if (settings.fill == AdFill::Offline) failure = "No network connection";
  else if (!initialized) failure = "The SDK is not initialized";
  else if (settings.fill == AdFill::NoFill) failure = "No fill";
  else if (settings.fill == AdFill::Error) failure = "The ad failed to display";
  else if (shown) failure = "Another ad is already showing";
  if (failure) {
    Queue(clock, format, AdEventKind::Error, placement, failure);
    return;
  }
  // Set now rather than when Opened is delivered, so a second show before the next Step is already
  // refused.
  shown = AdView{format, placement};
  Queue(clock, format, AdEventKind::Opened, placement);
  if (settings.fill == AdFill::ClosedEarly) {
    // With the default 3 seconds, Closed falls due 1.5 seconds after the show and no reward is
    // queued.
    Queue(clock + settings.adSeconds / 2.0, format, AdEventKind::Closed, placement);
    return;
  }
  const double end = clock + settings.adSeconds;
  // The reward and the close share a due time; queuing the reward first makes it arrive first.
  if (format == AdFormat::Rewarded) Queue(end, format, AdEventKind::RewardEarned, placement);
  Queue(end, format, AdEventKind::Closed, placement);
}

void AdMediation::Step(float unscaledDelta) {
  // A zero or negative delta leaves the clock alone, but notifications already due are still
  // delivered.
  if (unscaledDelta > 0.0f) clock += unscaledDelta;
  if (initializing) {
    // The flags are settled before the callback runs, so it may call Initialize again after a
    // failure or show an ad at once. What such a show queues for the current time goes out later
    // in this same Step.
    initializing = false;
    const bool online = settings.fill != AdFill::Offline;
    initialized = online;
    if (initializationCallback) initializationCallback(online, online ? std::string() : "No network connection");
  }
  // Handlers may show another ad: what they queue waits for a later step.
  std::vector<Pending> due;
  for (auto it = pending.begin(); it != pending.end();) {
    if (it->due <= clock + kDueSlack) {
      due.push_back(std::move(*it));
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
  // Queue order can differ from time order: a show refused at 1.0 stands behind the Closed due at
  // 3.0 of the ad that blocked it, and one long step can release both. The sort must be stable to
  // keep a reward ahead of its close.
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
  for (const Pending& p : due) {
    // What a player would see of the ad, for headless runs.
    const char* format = p.format == AdFormat::Rewarded ? "rewarded video" : "interstitial";
    if (p.notification.kind == AdEventKind::Opened)
      Debug::Log(fmt::format("Ad shown: {} '{}'", format, p.notification.placement));
    if (p.notification.kind == AdEventKind::Closed) {
      // Cleared before the event is raised, so a Closed handler can show the next ad. A reward
      // handler is too early for that, as the ad still counts as shown.
      shown.reset();
      Debug::Log(fmt::format("Ad closed: {} '{}'", format, p.notification.placement));
    }
    auto& event = p.format == AdFormat::Rewarded ? OnRewardedAdEvent : OnInterstitialAdEvent;
    event.Raise(p.notification);
  }
}

namespace {
// The constant exists only so that its initializer registers the section reader at program start.
[[maybe_unused]] const bool adsLevelFileRegistered = [] {
  // The settings live in the level's own ads.json; the reader runs for every level that opens.
  LevelManifest::RegisterSection("ads", [](const nlohmann::json& section, const LevelContext& level) {
    if (!section.is_null())
      Debug::LogWarning(fmt::format("{}: advertising settings belong in ads.json; 'ads' ignored",
                                    (level.Folder() / "level.json").generic_string()));
    // With no mediation installed when the level opens, its ads.json is not read.
    if (AdMediation* mediation = AdMediation::Find()) mediation->ReadLevelFile(level.Folder());
  });
  return true;
}();
}  // namespace

}  // namespace Engine
