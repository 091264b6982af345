/*
 * Runs a level's swap station to change the played character, then lets a second interactable
 * follow. The two components are joined by the OnCheatSwap event: one raises it after awaiting the
 * station's responses, the other subscribes in Start and reacts without making the step wait. A
 * step that runs before that Start has nobody listening, so its follow-up does not happen.
 */
#include "hints/solve/consequences/SwapPlayerOnCheat.h"

#include "core/utils/ICancellationTokenProvider.h"
#include "interaction/Interactable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/movement/IClimber.h"
#include "player/IPlayer.h"
#include "world/puzzles/swap/PlayerSwapper.h"

namespace Orvalis::Data::Progression::Cheat {

void SwapPlayerOnCheat::Inject(Engine::Resolver& resolver) { player = &resolver.Resolve<Game::Player::IPlayer>(); }

Engine::Task<> SwapPlayerOnCheat::DoOnCheat(Engine::CancellationToken token) {
  Game::Interaction::Interactable& station = *swapInteractable;
  // Leaving here raises no event, so the follow-up is skipped too: with swapToPlayerID 1 and
  // character 1 already playing, neither interactable runs.
  if (playerSwapper->CurrentPlayerID() == swapToPlayerID || !station.gameObject().ActiveInHierarchy() ||
      !station.Enabled())
    co_return;
  // Looked up before the station runs, so it is the outgoing character whose climb ends; one
  // without a climber goes straight on.
  if (auto* climber = player->PlayerTransform()->gameObject().GetComponent<Game::Player::IClimber>();
      climber && climber->Climbing())
    climber->EndClimb();
  co_await station.InteractWithoutCondition(token);
  OnCheatSwap.Raise();
}

void InteractInteractableOnCheatSwap::Inject(Engine::Resolver& resolver) {
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void InteractInteractableOnCheatSwap::Start() {
  swapPlayerOnCheat = GetComponent<SwapPlayerOnCheat>();
  if (swapPlayerOnCheat) subscription = swapPlayerOnCheat->OnCheatSwap.Add([this] { OnCheatSwap(); });
}

void InteractInteractableOnCheatSwap::OnDestroy() { subscription = {}; }

void InteractInteractableOnCheatSwap::OnCheatSwap() {
  Game::Interaction::Interactable* target = interactable.Get();
  if (!target || !target->gameObject().ActiveInHierarchy() || !target->Enabled()) return;
  // The event carries no token, so one is taken from the provider; Forget means nobody awaits
  // these responses.
  target->InteractWithoutCondition(ctProvider->GetToken()).Forget();
}

void SwapPlayerOnCheat::Reflect(Engine::TypeBuilder<SwapPlayerOnCheat>& t) {
  t.Field("swapToPlayerID", &SwapPlayerOnCheat::swapToPlayerID)
      .Field("playerSwapper", &SwapPlayerOnCheat::playerSwapper)
      .Field("swapInteractable", &SwapPlayerOnCheat::swapInteractable);
}

void InteractInteractableOnCheatSwap::Reflect(Engine::TypeBuilder<InteractInteractableOnCheatSwap>& t) {
  t.Field("interactable", &InteractInteractableOnCheatSwap::interactable);
}

BRASK_REGISTER_COMPONENT(SwapPlayerOnCheat);
BRASK_REGISTER_COMPONENT(InteractInteractableOnCheatSwap);

}  // namespace Orvalis::Data::Progression::Cheat
