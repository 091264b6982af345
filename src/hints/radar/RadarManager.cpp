/*
 * Feeds the radar readout and ties the radar to level, game and cutscene events. At level start
 * InitRadar finds the views and connects the hints view's switch to RadarRequested; from then on
 * the base class's Update calls DoRadar while radarActive is set. The radar setting outlasts a
 * cutscene pause, which clears only radarActive, and so tells OnResumeRadar whether to go on;
 * StopRadar clears both.
 */
#include "hints/radar/RadarManager.h"

#include <glm/geometric.hpp>

#include "core/data/ISettings.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "core/services/IGameRestarter.h"
#include "hints/IHintsUIView.h"
#include "hints/solve/ICheatElement.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"
#include "screens/hud/IRadarView.h"
#include "core/services/ICutsceneManager.h"

namespace Orvalis::Data::Progression::Cheat {

void RadarManager::Inject(Engine::Resolver& resolver) {
  BasicRadarManager::Inject(resolver);
  settings = &resolver.Resolve<ISettings>();
  gameRestarter = &resolver.Resolve<Game::IGameRestarter>();
  // This service may be missing; the pointer is then null and Start makes no cutscene
  // subscriptions.
  cutscenesManager = resolver.TryResolve<Game::Cutscenes::ICutsceneManager>();
}

void RadarManager::Start() {
  BasicRadarManager::Start();
  onStartLevel = gameRestarter->OnStartLevel.Add([this] { InitRadar(); });
  onEndGame = gameRestarter->OnEndGame.Add([this] { StopRadar(); });
  if (cutscenesManager) {
    onCutsceneBegin = cutscenesManager->OnCutsceneBegin.Add([this] { OnPauseRadar(); });
    onCutsceneEnd = cutscenesManager->OnCutsceneEnd.Add([this] { OnResumeRadar(); });
  }
}

void RadarManager::OnDestroy() {
  BasicRadarManager::OnDestroy();
  onStartLevel = {};
  onEndGame = {};
  onCutsceneBegin = {};
  onCutsceneEnd = {};
  onRadar = {};
}

void RadarManager::InitRadar() {
  // Dropping the old subscription first means that a level start without a hints view leaves no
  // handler from the level before.
  onRadar = {};
  if (auto* hints = Views::ViewExtensions::GetFirstViewOfType<Views::IHintsUIView>(canvasRoot->GameViews()))
    onRadar = hints->OnRadar.Add([this](const std::string& name, bool enable) { RadarRequested(name, enable); });
  radarView = Views::ViewExtensions::GetFirstViewOfType<Views::IRadarView>(canvasRoot->GameViews());
}

void RadarManager::DoRadar(ICheatElement& element) {
  const glm::vec3 p = player->PlayerMovement()->CharacterController()->transform().Position();
  const glm::vec3 e = element.ElementPosition();
  // The element is moved to the player's height before measuring. With the player at (0, 0, 0) and
  // the element at (3, 5, 4), the distance is taken to (3, 0, 4) and is 5.
  const float d = glm::distance(p, glm::vec3(e.x, p.y, e.z));
  // This test comes before the view check, so the radar also ends on arrival when there is no
  // readout.
  if (d < 0.5f) {
    StopRadar();
    return;
  }
  if (!radarView) return;
  // The limits differ by direction: with the default values an element 2.5 m above shows no arrow,
  // while one 2.5 m below shows the down icon.
  if (e.y - p.y > highDifferenceToSetUpstairs) radarView->SetUpIcon();
  else if (p.y - e.y > highDifferenceToSetDownstairs) radarView->SetDownIcon();
  else radarView->HideHighIcon();
  radarView->SetDistance(d);
  radarView->SetElementName(element.Name());
}

void RadarManager::OnPauseRadar() {
  if (!settings->RadarEnable()) return;
  // Only the flag is cleared. The element and the setting stay, so the same element is followed
  // after the cutscene.
  radarActive = false;
  if (radarView) radarView->Hide({}).Forget();
}

void RadarManager::OnResumeRadar() {
  // If StopRadar ran during the cutscene, the setting is already false and the radar stays off.
  if (!settings->RadarEnable()) return;
  radarActive = true;
  if (radarView) radarView->Show({}).Forget();
}

void RadarManager::StopRadar() {
  radarActive = false;
  if (radarView) radarView->Hide({}).Forget();
  settings->SetRadarEnable(false);
}

void RadarManager::Reflect(Engine::TypeBuilder<RadarManager>& t) {
  t.Base<BasicRadarManager>()
      .Field("highDifferenceToSetUpstairs", &RadarManager::highDifferenceToSetUpstairs)
      .Field("highDifferenceToSetDownstairs", &RadarManager::highDifferenceToSetDownstairs);
}

BRASK_REGISTER_COMPONENT(RadarManager);

}  // namespace Orvalis::Data::Progression::Cheat
