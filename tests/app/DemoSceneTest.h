#pragma once
// A scene fixture that plays the demo level as `brask play` does: the standard systems, and the
// preferences, localization tables, advertising and store review it needs, on a data folder of
// its own. The tables ignore the machine's locale, so every run starts in the first language.
#include <functional>
#include <string>

#include "app/ScriptPlayer.h"
#include "core/data/ISettings.h"
#include "platform/StandardSystems.h"
#include "platform/ads/AdMediation.h"
#include "platform/core/GameObject.h"
#include "platform/di/DiContainer.h"
#include "platform/di/SceneContext.h"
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
  Engine::LocalizationTables localization;
  Engine::Localization::Scope localizationScope{localization};
  Engine::AdMediation ads;
  Engine::AdMediation::Scope adsScope{ads};
  Engine::StoreReview review;
  Engine::StoreReview::Scope reviewScope{review};
  Engine::StandardSystems systems{runtime};

  DemoSceneTest() {
    localization.SetSystemLocale("C");
    localization.LoadFolder(DemoFolder());
  }

  static std::string DemoFolder() { return std::string(BRASK_SOURCE_DIR) + "/levels/demo"; }
  // The level PlayScript plays; a fixture of another level sets it and loads its tables.
  std::string levelFolder = DemoFolder();

  // A service of the Main scene's context, which the menus, the game sequence and every game
  // component are injected from; the game's options are its own, not the application context's.
  template <class T>
  T* MainService() {
    Engine::Scene* main = runtime.GetSceneByName("Main");
    if (!main) return nullptr;
    for (Engine::GameObject* root : main->GetRootGameObjects())
      if (auto* context = root->GetComponent<Engine::SceneContext>())
        if (Engine::DiContainer* container = context->Container()) return container->TryResolve<T>();
    return nullptr;
  }
  Orvalis::Data::ISettings* GameSettings() { return MainService<Orvalis::Data::ISettings>(); }

  // Plays a walkthrough of the level as `brask play --script` does, calling `eachFrame` after every
  // frame; answers whether the script ran to its end before the application quit.
  ::testing::AssertionResult PlayWalkthrough(const std::string& file, const std::function<void()>& eachFrame = {}) {
    return PlayScript(levelFolder + "/walkthroughs/" + file, eachFrame);
  }
  ::testing::AssertionResult PlayScript(const std::string& path, const std::function<void()>& eachFrame = {}) {
    std::string error;
    auto script = brask::app::ScriptPlayer::Load(path, runtime.Options().frameDelta, error);
    if (!script) return ::testing::AssertionFailure() << error;
    LoadLevel(levelFolder);
    while (!runtime.QuitRequested() && script->BeforeFrame() && !script->Finished()) {
      Step();
      if (eachFrame) eachFrame();
    }
    if (!script->Finished()) return ::testing::AssertionFailure() << "the run ended before its script\n" << log.Text();
    return ::testing::AssertionSuccess();
  }
  // The position in the log of the first line from `from` on that holds `text`; npos when none does.
  size_t FindLine(const std::string& text, size_t from = 0) const {
    const auto& lines = log.Lines();
    for (size_t i = from; i < lines.size(); ++i)
      if (lines[i].text.find(text) != std::string::npos) return i;
    return std::string::npos;
  }
};

}  // namespace brask::testing
