/*
 * Links a win condition's event to the derived class's reaction and provides the wait that delayed
 * reactions share. Inject must run before WaitDelay, which uses both services without a check.
 */
#include "flow/score/OnWinCondition.h"

#include "core/utils/ICancellationTokenProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "flow/score/IGameScoreWinCondition.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void OnWinCondition::Inject(Engine::Resolver& resolver) {
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
  tokenProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void OnWinCondition::Start() {
  // Found by interface, so the reaction does not depend on which kind of condition the object
  // carries.
  winCondition = GetComponent<IGameScoreWinCondition>();
  if (!winCondition) return;
  onWin = winCondition->OnWin.Add([this] { DoOnWinCondition(); });
}

Engine::Task<> OnWinCondition::WaitDelay() {
  const Utils::TimeSpan span(delaySeconds);
  // The token is asked for at each wait rather than kept from Inject.
  co_await timeAdapter->Delay(span, tokenProvider->GetToken());
}

void OnWinCondition::Reflect(Engine::TypeBuilder<OnWinCondition>& t) {
  t.Field("delaySeconds", &OnWinCondition::delaySeconds);
}

}  // namespace Orvalis::Game
