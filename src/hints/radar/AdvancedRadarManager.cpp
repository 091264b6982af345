/*
 * Ties the hints screen's advanced radar requests to a path on the ground and a readout in the
 * HUD. Each level start runs InitRadar, which looks up the views again and passes requests to
 * RadarRequested. DoRadar refreshes path and readout for one element, and StopRadar clears both
 * along with the setting. The canvas root, player and radar view are used here but declared in the
 * base class, so the base steps run first.
 */
#include "hints/radar/AdvancedRadarManager.h"

#include <glm/geometric.hpp>

#include "core/data/ISettings.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "core/services/IGameRestarter.h"
#include "hints/IHintsUIView.h"
#include "hints/radar/AdvancedRadarZonesManager.h"
#include "hints/radar/DrawNavmeshPath.h"
#include "hints/solve/ICheatElement.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"
#include "screens/hud/IRadarView.h"

namespace Orvalis::Data::Progression::Cheat {

void AdvancedRadarManager::Inject(Engine::Resolver& resolver) {
  BasicRadarManager::Inject(resolver);
  settings = &resolver.Resolve<ISettings>();
  gameRestarter = &resolver.Resolve<Game::IGameRestarter>();
}

void AdvancedRadarManager::Start() {
  BasicRadarManager::Start();
  onStartLevel = gameRestarter->OnStartLevel.Add([this] { InitRadar(); });
}

void AdvancedRadarManager::OnDestroy() {
  BasicRadarManager::OnDestroy();
  onStartLevel = {};
  onAdvancedRadar = {};
}

void AdvancedRadarManager::InitRadar() {
  // Dropped before the search, so a level without a hints screen keeps no subscription from the
  // previous one.
  onAdvancedRadar = {};
  if (auto* hints = Views::ViewExtensions::GetFirstViewOfType<Views::IHintsUIView>(canvasRoot->GameViews()))
    onAdvancedRadar =
        hints->OnAdvancedRadar.Add([this](const std::string& name, bool enable) { RadarRequested(name, enable); });
  // May be null; DoRadar and StopRadar both check for that.
  radarView = Views::ViewExtensions::GetFirstViewOfType<Views::IRadarView>(canvasRoot->GameViews());
}

void AdvancedRadarManager::DoRadar(ICheatElement& element) {
  const glm::vec3 p = player->PlayerMovement()->CharacterController()->transform().Position();
  const glm::vec3 e = element.ElementPosition();
  const float d = glm::distance(p, e);
  // The comparison is strict: at 0.4 the radar stops, at exactly 0.5 it carries on.
  if (d < 0.5f) {
    StopRadar();
    return;
  }
  // Only the path uses this target. With an element 30 away and a zone destination 5 away, the
  // line leads to the nearer point while the readout still says 30.
  const glm::vec3 aim = zonesManager ? zonesManager->GetRadarDestination(element) : e;
  drawNavmeshPath->ShowPath(aim);
  if (!radarView) return;
  radarView->SetElementName(element.Name());
  radarView->SetDistance(d);
}

void AdvancedRadarManager::StopRadar() {
  radarActive = false;
  if (radarView) radarView->Hide({}).Forget();
  if (auto* path = drawNavmeshPath.Get()) path->HidePath();
  // Cleared here too, so a radar that stops on arrival does not leave the setting switched on.
  settings->SetAdvancedRadarEnable(false);
}

void AdvancedRadarManager::Reflect(Engine::TypeBuilder<AdvancedRadarManager>& t) {
  t.Base<BasicRadarManager>()
      .Field("drawNavmeshPath", &AdvancedRadarManager::drawNavmeshPath)
      .Field("zonesManager", &AdvancedRadarManager::zonesManager);
}

BRASK_REGISTER_COMPONENT(AdvancedRadarManager);

}  // namespace Orvalis::Data::Progression::Cheat
