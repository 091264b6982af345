#pragma once
// A scene fixture that plays the demo level as `brask play` does: the standard systems, and the
// preferences, advertising, store review and localization tables it needs, on a data folder of its
// own.
#include <string>

#include "platform/StandardSystems.h"
#include "platform/ads/AdMediation.h"
#include "platform/core/Random.h"
#include "platform/localization/LocalizationTables.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/review/StoreReview.h"
#include "support/SceneTest.h"
#include "support/TempFolder.h"

namespace brask::testing {

struct DemoSceneTest : Engine::Testing::SceneTest {
  Engine::Testing::TempFolder data;
  Engine::PreferenceStore prefs{data.Path()};
  Engine::PlayerPrefs::Scope prefsScope{prefs};
  Engine::AdMediation ads;
  Engine::AdMediation::Scope adsScope{ads};
  Engine::StoreReview review;
  Engine::StoreReview::Scope reviewScope{review};
  Engine::LocalizationTables localization;
  Engine::Localization::Scope localizationScope{localization};
  Engine::StandardSystems systems{runtime};

  // Each test draws the random numbers of a fresh `brask play`, whatever ran before it.
  DemoSceneTest() {
    Engine::Random::InitState(0x5EED);
    localization.LoadFolder(DemoFolder());
  }

  static std::string DemoFolder() { return std::string(BRASK_SOURCE_DIR) + "/levels/demo"; }
};

}  // namespace brask::testing
