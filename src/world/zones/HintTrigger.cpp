/*
 * Relays zone entry and exit to the IOnTrigger components found at the moment of the call,
 * requesting a token for each one.
 */
#include "world/zones/HintTrigger.h"

#include "core/utils/ICancellationTokenProvider.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "world/zones/IOnTrigger.h"

namespace Orvalis::Game::IA {

void HintTrigger::Inject(Engine::Resolver& resolver) { ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>(); }

void HintTrigger::DoOnEnterZone() {
  for (Environment::IOnTrigger* zone : gameObject().GetComponentsInChildren<Environment::IOnTrigger>())
    zone->DoOnTriggerEnter(ctProvider->GetToken()).Forget();
}

// Searches again instead of reusing the zones found on entry, so the two sets can differ if
// objects changed in between.
void HintTrigger::DoOnExitZone() {
  for (Environment::IOnTrigger* zone : gameObject().GetComponentsInChildren<Environment::IOnTrigger>())
    zone->DoOnTriggerExit(ctProvider->GetToken()).Forget();
}

BRASK_REGISTER_COMPONENT(HintTrigger);

}  // namespace Orvalis::Game::IA
