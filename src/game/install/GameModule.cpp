#include "game/install/GameModule.h"

#include "ai/zones/ILocationsManager.h"
#include "ai/zones/IZonesDataProvider.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/data/IHintsMediator.h"
#include "core/data/ISaveLoadService.h"
#include "core/data/Settings.h"
#include "core/scriptables/IAssetData.h"
#include "core/services/IAudioProvider.h"
#include "core/services/ICutsceneManager.h"
#include "core/services/IGameRestarter.h"
#include "core/services/IHintsService.h"
#include "core/services/ILocalizationService.h"
#include "core/services/INoiseManager.h"
#include "core/utils/FactoryDI.h"
#include "core/utils/ITimeAdapter.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "flow/audio/IMusicController.h"
#include "flow/pause/PauseViewController.h"
#include "flow/progress/IGameProgressService.h"
#include "flow/scenes/SceneLoaderService.h"
#include "flow/services/ads/IAdsService.h"
#include "flow/services/analytics/IAnalyticsService.h"
#include "flow/services/review/IInAppReviewManager.h"
#include "game/install/TemplateBinding.h"
#include "input/IGameInputControllerManager.h"
#include "interaction/codes/PasswordsProvider.h"
#include "interaction/items/IItemsFacade.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "player/hands/IItemsInteractorPreview.h"
#include "player/IPlayer.h"
#include "player/chase/IPlayerChaseDetector.h"

namespace Orvalis::Game {

namespace {

template <class T>
void BindTypedEventsProvider(Engine::DiContainer& container) {
  container.Bind<CheckableEvents::ICheckableTypedEventsProvider<T>>()
      .template To<CheckableEvents::CheckableTypedEventsProvider<T>>()
      .AsSingle();
}

}  // namespace

void GameModule::InstallBindings(Engine::DiContainer& c) {
  constexpr std::string_view self = "GameModule";
  constexpr Creation lazy = Creation::OnFirstUse;
  BindFromTemplate<Data::ISaveLoadService>(c, self, "saveLoadService", saveLoadService, lazy);
  BindFromTemplate<Player::IPlayer>(c, self, "player", player, lazy);
  BindFromTemplate<ILocalizationService>(c, self, "localizationService", localizationService, lazy);
  BindFromTemplate<Audio::IAudioProvider>(c, self, "audioProvider", audioProvider, lazy);
  BindFromTemplate<Monetization::Ads::IAdsService>(c, self, "adsService", adsService, lazy);
  BindFromTemplate<Audio::IMusicController>(c, self, "musicController", musicController, lazy);
  BindFromTemplate<Scene::Spawn::IItemsFacade>(c, self, "itemsService", itemsService, lazy);
  BindFromTemplate<Data::IHintsMediator>(c, self, "hintsMediator", hintsMediator, lazy);
  BindFromTemplate<Input::IGameInputControllerManager>(c, self, "gameInputControllerManager",
                                                       gameInputControllerManager, lazy);
  BindFromTemplate<IA::IZonesDataProvider>(c, self, "zonesDataProvider", zonesDataProvider, lazy);
  BindFromTemplate<IA::ILocationsManager>(c, self, "locationsManager", locationsManager, lazy);
  BindFromTemplate<Audio::INoiseManager>(c, self, "noiseManager", noiseManager, lazy);
  BindFromTemplate<IGameRestarter>(c, self, "gameRestarter", gameRestarter, lazy);
  BindFromTemplate<Hints::IHintsService>(c, self, "hintsService", hintsService, lazy);
  BindFromTemplate<Rate::IInAppReviewManager>(c, self, "inAppReviewManager", inAppReviewManager, lazy);
  BindFromTemplate<Utils::ITimeAdapter>(c, self, "timeAdapter", timeAdapter, lazy);
  BindFromTemplate<Analytics::IAnalyticsService>(c, self, "analyticsService", analyticsService, lazy);
  BindFromTemplate<Player::IPlayerChaseDetector>(c, self, "chaseAudioBehaviour", chaseAudioBehaviour, lazy);
  BindFromTemplate<Player::IItemsInteractorPreview>(c, self, "itemsInteractorPreview", itemsInteractorPreview,
                                                    lazy);
  BindFromTemplate<IGameProgressService>(c, self, "gameProgressService", gameProgressService, lazy);
  BindFromTemplate<Cutscenes::ICutsceneManager>(c, self, "cutsceneManager", cutsceneManager, lazy);

  c.Bind<ISceneLoaderService>().To<SceneLoaderService>().AsSingle().NonLazy();
  c.Bind<Data::ISettings>().To<Data::Settings>().AsSingle();
  c.Bind<Interaction::IPasswordsProvider>().To<Interaction::PasswordsProvider>().AsSingle().NonLazy();
  c.Bind<IPauseController>().To<PauseViewController>().AsSingle();
  c.Bind<Utils::IOrvalisFactory>().To<Utils::FactoryDI>().AsSingle();
  c.Bind<Utils::ICancellationTokenProvider>().To<Utils::MainCancellationTokenProvider>().AsSingle();
  c.Bind<CheckableEvents::ICheckableEventsProvider>()
      .To<CheckableEvents::CheckableEventsProvider>()
      .AsSingle()
      .NonLazy();
  BindTypedEventsProvider<std::int32_t>(c);
  BindTypedEventsProvider<float>(c);
  BindTypedEventsProvider<bool>(c);
  BindTypedEventsProvider<Engine::GameObject*>(c);
  BindTypedEventsProvider<Scriptables::IAssetData*>(c);
}

void GameModule::Reflect(Engine::TypeBuilder<GameModule>& t) {
  t.Field("gameInputControllerManager", &GameModule::gameInputControllerManager)
      .Field("player", &GameModule::player)
      .Field("audioProvider", &GameModule::audioProvider)
      .Field("musicController", &GameModule::musicController)
      .Field("zonesDataProvider", &GameModule::zonesDataProvider)
      .Field("chaseAudioBehaviour", &GameModule::chaseAudioBehaviour)
      .Field("localizationService", &GameModule::localizationService)
      .Field("saveLoadService", &GameModule::saveLoadService)
      .Field("locationsManager", &GameModule::locationsManager)
      .Field("noiseManager", &GameModule::noiseManager)
      .Field("adsService", &GameModule::adsService)
      .Field("gameRestarter", &GameModule::gameRestarter)
      .Field("timeAdapter", &GameModule::timeAdapter)
      .Field("analyticsService", &GameModule::analyticsService)
      .Field("itemsInteractorPreview", &GameModule::itemsInteractorPreview)
      .Field("hintsService", &GameModule::hintsService)
      .Field("itemsService", &GameModule::itemsService)
      .Field("hintsMediator", &GameModule::hintsMediator)
      .Field("inAppReviewManager", &GameModule::inAppReviewManager)
      .Field("gameProgressService", &GameModule::gameProgressService)
      .Field("cutsceneManager", &GameModule::cutsceneManager);
}

BRASK_REGISTER_COMPONENT(GameModule);

}  // namespace Orvalis::Game
