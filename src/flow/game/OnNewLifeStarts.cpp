/*
 * Ties a derived reaction to the progress service: Inject finds the service, then Start
 * subscribes, so injection has to come first.
 */
#include "flow/game/OnNewLifeStarts.h"

#include "flow/progress/IGameProgressService.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void OnNewLifeStarts::Inject(Engine::Resolver& resolver) {
  gameProgressService = &resolver.Resolve<IGameProgressService>();
}

void OnNewLifeStarts::Start() {
  if (!gameProgressService) return;  // never injected: nothing to listen to
  // The call is virtual, so the derived class's reaction runs; the stored subscription keeps it
  // listening.
  subscription = gameProgressService->OnNewLifeStarts.Add([this] { DoOnNewLifeStarts(); });
}

void OnNewLifeStarts::Reflect(Engine::TypeBuilder<OnNewLifeStarts>&) {}

}  // namespace Orvalis::Game
