// Feeds arbitrary bytes to the readers of a level's ads.json and review.json. Whatever they keep
// must be usable: an ad time from 0 to an hour, an operation length of at least one frame, and a
// show that still ends. Anything escaping, or any sanitizer report, is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/ads/AdMediation.h"
#include "platform/core/Debug.h"
#include "platform/review/StoreReview.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    Engine::Debug::SetSink([](Engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const auto document = nlohmann::json::parse(data, data + size, nullptr, false);
  if (document.is_discarded()) return 0;

  Engine::AdMediation mediation;
  mediation.Configure(document, "ads.json");
  const float seconds = mediation.Settings().adSeconds;
  if (!(seconds >= 0.0f && seconds <= 3600.0f)) std::abort();
  mediation.Initialize();
  mediation.Step(0.0f);
  mediation.ShowRewardedAd("Fuzz");
  mediation.Step(seconds + 1.0f);
  if (mediation.ShownAd()) std::abort();

  Engine::StoreReview store;
  store.Configure(document, "review.json");
  if (store.Settings().frames < 1) std::abort();
  return 0;
}
