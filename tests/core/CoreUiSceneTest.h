#pragma once
// The user-interface scene fixture with the core's services bound in one container: level data
// built with Build() is injected before it awakes, as a scene context does. Tweens play; pause,
// audio and the player are stand-ins.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ServiceDoubles.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/data/Settings.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "platform/core/Runtime.h"
#include "platform/di/DiContainer.h"
#include "platform/level/LevelLoader.h"
#include "platform/tween/TweenSystem.h"
#include "support/ComponentAt.h"
#include "support/UiSceneTest.h"

namespace Orvalis::Testing {

class CoreUiSceneTest : public Engine::Testing::UiSceneTest {
 public:
  Engine::TweenSystem tweens{runtime};
  std::shared_ptr<FakePauseController> pause = std::make_shared<FakePauseController>();
  std::shared_ptr<Data::Settings> settings = std::make_shared<Data::Settings>();
  std::shared_ptr<CheckableEvents::CheckableEventsProvider> events =
      std::make_shared<CheckableEvents::CheckableEventsProvider>();
  std::shared_ptr<CheckableEvents::AssetEventsProvider> assetEvents =
      std::make_shared<CheckableEvents::AssetEventsProvider>();
  std::shared_ptr<FakeAudioProvider> audio = std::make_shared<FakeAudioProvider>();
  std::shared_ptr<Utils::MainCancellationTokenProvider> tokens =
      std::make_shared<Utils::MainCancellationTokenProvider>();
  std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
  Engine::DiContainer container{"Test"};
  Engine::LevelLoader level;

  CoreUiSceneTest() {
    container.Bind<Game::IPauseController>().FromInstance(std::shared_ptr<Game::IPauseController>(pause));
    container.Bind<Data::ISettings>().FromInstance(std::shared_ptr<Data::ISettings>(settings));
    container.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(
        std::shared_ptr<CheckableEvents::ICheckableEventsProvider>(events));
    container.Bind<CheckableEvents::ICheckableTypedEventsProvider<Scriptables::IAssetData*>>().FromInstance(
        std::shared_ptr<CheckableEvents::ICheckableTypedEventsProvider<Scriptables::IAssetData*>>(assetEvents));
    container.Bind<Game::Audio::IAudioProvider>().FromInstance(std::shared_ptr<Game::Audio::IAudioProvider>(audio));
    container.Bind<Utils::ICancellationTokenProvider>().FromInstance(
        std::shared_ptr<Utils::ICancellationTokenProvider>(tokens));
    container.Bind<Game::Player::IPlayer>().FromInstance(std::shared_ptr<Game::Player::IPlayer>(player));
    container.Build();
  }

  // Builds the objects of a scene document, injects them, then lets them awake.
  void Build(std::string_view json) {
    Engine::Runtime::ConstructionScope scope(runtime);
    level.BuildSceneFromString(scene, json, "views.json");
    for (Engine::GameObject* root : scene.GetRootGameObjects()) container.InjectGameObject(*root);
  }

  // The first T on the object at a path, inactive objects included.
  template <class T>
  T& At(std::string_view path) {
    return Engine::Testing::ComponentAt<T>(path);
  }
};

}  // namespace Orvalis::Testing
