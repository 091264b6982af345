/*
 * Runs the life cycle that concrete radars share. A request stores the element and sets
 * radarActive, Update hands the element to DoRadar each frame while the flag is set, and the
 * subscriptions made in Start lead to the subclass's StopRadar. Inject has to come before Start,
 * which uses the injected player and events provider.
 */
#include "hints/radar/BasicRadarManager.h"

#include <exception>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/views/ICanvasRoot.h"
#include "hints/solve/CheaterManager.h"
#include "hints/solve/ICheatElement.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "screens/hud/IRadarView.h"

namespace Orvalis::Data::Progression::Cheat {

void BasicRadarManager::Inject(Engine::Resolver& resolver) {
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  player = &resolver.Resolve<Game::Player::IPlayer>();
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void BasicRadarManager::Start() {
  onKilled = player->OnKilledByEnemy.Add([this] { StopRadar(); });
  for (const std::string& name : eventsToStopRadar)
    onStopEvents.push_back(checkableEventsProvider->GetCheckableEvent(name)->OnAchieve.Add([this] { StopRadar(); }));
}

void BasicRadarManager::Update() {
  ICheatElement* element = elementOnRadar.Get();
  // An empty reference only skips the frame; radarActive keeps its value.
  if (!radarActive || !element) return;
  try {
    DoRadar(*element);
  } catch (const std::exception& error) {
    // An element that cannot be located now (its item gone from the level) would fail every frame.
    Engine::Debug::LogError(Name() + ": " + error.what());
    StopRadar();
  }
}

void BasicRadarManager::RadarRequested(const std::string& elementName, bool enable) {
  if (!enable) {
    StopRadar();
    return;
  }
  // The view is shown and the flag set before the lookup, so that when the lookup throws,
  // StopRadar runs last and can undo both.
  if (radarView) radarView->Show({}).Forget();
  radarActive = true;
  try {
    elementOnRadar = &cheaterManager->GetCheatElement(elementName);
  } catch (const std::exception& error) {
    Engine::Debug::LogError(Name() + ": " + error.what());
    StopRadar();
  }
}

void BasicRadarManager::OnDestroy() {
  radarActive = false;
  // The handlers capture this, so their subscriptions must not outlive the component.
  onKilled = {};
  onStopEvents.clear();
}

void BasicRadarManager::Reflect(Engine::TypeBuilder<BasicRadarManager>& t) {
  t.Field("cheaterManager", &BasicRadarManager::cheaterManager)
      .Field("eventsToStopRadar", &BasicRadarManager::eventsToStopRadar);
}

BRASK_REGISTER_COMPONENT(BasicRadarManager);

}  // namespace Orvalis::Data::Progression::Cheat
