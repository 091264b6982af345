/*
 * Keeps one completion source for the wait in progress. Done offers it true and EndTutorial false;
 * the first to arrive decides, since TrySetResult leaves a completed source unchanged.
 */
#include "hints/tutorial/ControlsTutorial.h"

#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::Tutorial {

void ControlsTutorial::Inject(Engine::Resolver& resolver) { player = &resolver.Resolve<Player::IPlayer>(); }

void ControlsTutorial::Start() { onKilled = player->OnKilledByEnemy.Add([this] { EndTutorial(); }); }

void ControlsTutorial::OnDestroy() { onKilled = {}; }

void ControlsTutorial::EndTutorial() {
  onKilled = {};
  if (tcs) tcs->TrySetResult(false);
}

Engine::TaskCompletionSource<bool> ControlsTutorial::NewWait() {
  // Replaces the previous source, so Done and EndTutorial reach only the newest wait.
  tcs.emplace();
  return *tcs;
}

void ControlsTutorial::Done() {
  if (tcs) tcs->TrySetResult(true);
}

BRASK_REGISTER_COMPONENT(ControlsTutorial);

}  // namespace Orvalis::Game::Tutorial
