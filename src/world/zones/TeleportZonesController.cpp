/*
 * Reacts to zone entries and runs the resulting teleport as a coroutine. OnEnterZone picks origin
 * and destination and starts Teleport, which wraps TeleportSteps and gives control back to the
 * player when the steps are cancelled or throw. The teleporting flag is the guard they share: the
 * steps set it, and either their end or the recovery path clears it. OnStartGame has to run first,
 * because it gathers the zones in which a destination is looked up.
 */
#include "world/zones/TeleportZonesController.h"

#include <exception>

#include <fmt/format.h>

#include "ai/zones/ILocationTrigger.h"
#include "ai/zones/IZoneDetector.h"
#include "core/utils/ITimeAdapter.h"
#include "flow/progress/IGameProgressItem.h"
#include "flow/progress/IGameProgressService.h"
#include "platform/async/WhenAll.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/animations/IPlayAnimation.h"
#include "player/IPlayer.h"
#include "core/services/ISceneTransitionView.h"
#include "world/zones/TeleportZone.h"

namespace Orvalis::Game::Environment {

namespace {
// A location without a case here prints as its number, so log lines stay usable for values that
// have no name in this list.
std::string LocationName(IA::Location location) {
  switch (location) {
    case IA::Location::None: return "None";
    case IA::Location::Initial: return "Initial";
    case IA::Location::SilentLocation: return "SilentLocation";
  }
  return std::to_string(static_cast<int>(location));
}
}  // namespace

void TeleportZonesController::Inject(Engine::Resolver& resolver) { timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>(); }

void TeleportZonesController::Init(Views::ISceneTransitionView* view, Player::IPlayer* playerToMove,
                                   IGameProgressService* progress) {
  sceneTransitionView = view;
  player = playerToMove;
  gameProgressService = progress;
}

// The list is rebuilt on each start, so zones of an earlier game drop out. It is filled only here:
// a zone created later can't be a destination until the next start. A null detector leaves the
// controller without a subscription.
void TeleportZonesController::OnStartGame(IA::IZoneDetector* zoneDetector) {
  currentLocation = IA::Location::Initial;
  zones.clear();
  for (TeleportZone* zone : Engine::FindObjectsOfType<TeleportZone>()) zones.push_back(zone);
  // One subscription, whichever game it is: a second start replaces the first.
  enterZone = {};
  if (zoneDetector)
    enterZone = zoneDetector->OnEnterZone.Add(
        [this](IA::ILocationTrigger* zone, Engine::CancellationToken token) { OnEnterZone(zone, token); });
}

// A missing service or game counts as false. TeleportSteps relies on this: after a true result it
// uses gameProgressService without a null check.
bool TeleportZonesController::StartsAtInitial() const {
  if (!gameProgressService) return false;
  IGameProgressItem* game = gameProgressService->CurrentGame();
  return game && game->StartLocation() == IA::Location::Initial;
}

void TeleportZonesController::OnEnterZone(IA::ILocationTrigger* zone, Engine::CancellationToken token) {
  if (teleporting || !zone) return;
  ITeleportZone* origin = zone->TeleportZone();
  if (!origin) return;
  // This refusal comes before the name lookup, so it ends without an error in the log.
  if (StartsAtInitial() && !origin->HasMission()) return;
  ITeleportZone* destination = nullptr;
  // The first match wins, so when two zones share a name the one gathered earlier is the
  // destination.
  for (ITeleportZone* candidate : zones)
    if (candidate->ZoneName() == origin->ZoneToTeleportName()) {
      destination = candidate;
      break;
    }
  if (!destination) {
    Engine::Debug::LogError("No hay una zona con ese nombre");
    return;
  }
  // The teleport runs detached; the handler returns without waiting for it, and later entries are
  // held off by the flag.
  Teleport(origin, destination, token).Forget();
}

void TeleportZonesController::SetTeleporting(bool value) {
  teleporting = value;
  Engine::Debug::Log(std::string("Teleporting is ") + (value ? "True" : "False"));
}

// Keeps recovery in one place for both ways the steps can break off. A cancellation ends quietly
// after the cleanup, while another exception is stored, the cleanup runs, and only then is it
// rethrown.
Engine::Task<> TeleportZonesController::Teleport(ITeleportZone* origin, ITeleportZone* destination,
                                                 Engine::CancellationToken token) {
  std::exception_ptr failure;
  bool canceled = false;
  try {
    Engine::Task<> steps = TeleportSteps(origin, destination, token);
    co_await steps;
  } catch (const Engine::OperationCanceled&) {
    canceled = true;
  } catch (...) {
    failure = std::current_exception();
  }
  // The component can be destroyed while the steps are suspended, so this check must stay ahead of
  // the cleanup, which uses its members.
  if (IsDestroyed()) co_return;
  if (canceled || failure) {
    // Never leave the player frozen behind a shown view.
    SetTeleporting(false);
    if (player) {
      player->SetCanMove(true);
      player->SetCanLook(true);
    }
    // The empty token keeps this fade independent of the caller's token, which may be the very one
    // that was just cancelled.
    if (sceneTransitionView) sceneTransitionView->Hide(destination->FadeInDuration(), {}).Forget();
  }
  if (failure) std::rethrow_exception(failure);
}

// Works in two phases, each collecting tasks and joining them with WhenAll, so arriving starts
// only when all of leaving is done. With an exit animation in a game that starts at the initial
// location, the waits add up: 1 s, then 5 s, so the enter animation begins after 6 s at the
// earliest and the view starts to hide after 7 s.
Engine::Task<> TeleportZonesController::TeleportSteps(ITeleportZone* origin, ITeleportZone* destination,
                                                      Engine::CancellationToken token) {
  Engine::Debug::Log(fmt::format("START teleport from zone {0} to zone {1}", LocationName(origin->Location()),
                                 LocationName(destination->Location())));
  SetTeleporting(true);
  std::vector<Engine::Task<>> leaving;
  if (sceneTransitionView) leaving.push_back(sceneTransitionView->Show(origin->FadeOutDuration(), token));
  if (player) {
    player->SetCanLook(false);
    player->SetCanMove(false);
  }
  if (Player::IPlayAnimation* exit = origin->ExitPlayAnimation()) {
    leaving.push_back(exit->Play(token));
    // Awaited here and not added to the list, so the mission start below comes after this second
    // has passed. An origin without an exit animation skips the wait.
    Engine::Task<> settle = timeAdapter->Delay(1000);
    co_await settle;
  }
  if (StartsAtInitial()) {
    Engine::Debug::Log("Start mission...");
    // Detached, so the teleport waits for the fixed delay on the next line and not for the mission
    // start to finish.
    gameProgressService->OnStartLocation(destination->Location(), token).Forget();
    leaving.push_back(timeAdapter->Delay(5000, token));
  }
  Engine::Task<> left = Engine::WhenAll(std::move(leaving));
  co_await left;
  std::vector<Engine::Task<>> arriving;
  // Kept for the end as well, where its absence decides whether this method unlocks the player.
  Player::IPlayAnimation* enter = destination->EnterPlayAnimation();
  if (enter) {
    Engine::Debug::Log("Play enter animation of Location " + LocationName(destination->Location()));
    arriving.push_back(enter->Play(token));
  }
  Engine::Task<> beforeFade = timeAdapter->Delay(1000, token);
  co_await beforeFade;
  // The empty token means that cancelling the teleport does not cancel the uncovering of the
  // screen.
  if (sceneTransitionView) arriving.push_back(sceneTransitionView->Hide(destination->FadeInDuration(), {}));
  Engine::Task<> arrived = Engine::WhenAll(std::move(arriving));
  co_await arrived;
  if (!enter && player) {
    player->SetCanMove(true);
    player->SetCanLook(true);
  }
  // Assigned after the last wait, so a teleport that breaks off leaves the earlier location
  // current.
  currentLocation = destination->Location();
  teleporting = false;
  Engine::Debug::Log("Teleporting is False");
  Engine::Debug::Log(fmt::format("END teleport from zone {0} to zone {1}", LocationName(origin->Location()),
                                 LocationName(destination->Location())));
}

BRASK_REGISTER_COMPONENT(TeleportZonesController);

}  // namespace Orvalis::Game::Environment
