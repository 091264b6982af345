#pragma once
// The screens' scene fixture: the game-flow services plus the pause, audio, restarter,
// localization and canvas root that views use, with tweens playing. Objects are found by path.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/ServiceDoubles.h"
#include "core/data/SaveLoadService.h"
#include "core/views/ICanvasRoot.h"
#include "flow/FlowSceneTest.h"
#include "support/ComponentAt.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/events/EventSystem.h"
#include "support/TempFolder.h"

namespace Orvalis::Testing {

class ScreensSceneTest : public FlowSceneTest {
 public:
  Engine::TweenSystem tweens{runtime};
  std::shared_ptr<FakePauseController> pause = std::make_shared<FakePauseController>();
  std::shared_ptr<FakeAudioProvider> audio = std::make_shared<FakeAudioProvider>();
  std::shared_ptr<FakeGameRestarter> restarter = std::make_shared<FakeGameRestarter>();
  std::shared_ptr<FakeLocalization> localization = std::make_shared<FakeLocalization>();
  std::shared_ptr<FakeCanvasRoot> canvas = std::make_shared<FakeCanvasRoot>();

  ScreensSceneTest() {
    container.Bind<Game::IPauseController>().FromInstance(std::shared_ptr<Game::IPauseController>(pause));
    container.Bind<Game::Audio::IAudioProvider>().FromInstance(std::shared_ptr<Game::Audio::IAudioProvider>(audio));
    container.Bind<Game::IGameRestarter>().FromInstance(std::shared_ptr<Game::IGameRestarter>(restarter));
    container.Bind<Game::ILocalizationService>().FromInstance(
        std::shared_ptr<Game::ILocalizationService>(localization));
    container.Bind<Views::ICanvasRoot>().FromInstance(std::shared_ptr<Views::ICanvasRoot>(canvas));
  }

  // The first T on the object at a path, inactive objects included.
  template <class T>
  T& Get(std::string_view path) {
    return Engine::Testing::ComponentAt<T>(path);
  }
};

// Screens whose option widgets load and save their values: a store on a data folder of its own,
// the save service over it, and the input manager whose scheme a stick-size option resizes.
class OptionsSceneTest : public ScreensSceneTest {
 public:
  Engine::Testing::TempFolder data;
  Engine::PreferenceStore store{data.Path()};
  Engine::PlayerPrefs::Scope storeScope{store};
  Data::SaveLoadService& save = Create("SaveLoad").AddComponent<Data::SaveLoadService>("");
  std::shared_ptr<FakeGameInputControllerManager> input = std::make_shared<FakeGameInputControllerManager>();

  OptionsSceneTest() {
    container.Bind<Data::ISaveLoadService>().FromInstance(static_cast<Data::ISaveLoadService&>(save));
    container.Bind<Game::Input::IGameInputControllerManager>().FromInstance(
        std::shared_ptr<Game::Input::IGameInputControllerManager>(input));
  }
};

}  // namespace Orvalis::Testing
