/*
 * Ties the view's fades to the two chase events and keeps no chase state of its own. The fades are
 * not awaited, so the detector is not held up, and the subscriptions are members because their
 * handlers capture the view.
 */
#include "screens/hud/ChaseVignetteView.h"

#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "player/chase/IPlayerChaseDetector.h"

namespace Orvalis::Views {

void ChaseVignetteView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  chaseDetector = &resolver.Resolve<Game::Player::IPlayerChaseDetector>();
  onStartChase = chaseDetector->OnStartChase.Add([this] { Show(Engine::CancellationToken{}).Forget(); });
  onEndChase = chaseDetector->OnEndChase.Add([this] { Hide(Engine::CancellationToken{}).Forget(); });
}

void ChaseVignetteView::Reflect(Engine::TypeBuilder<ChaseVignetteView>& t) { t.Base<View>(); }

BRASK_REGISTER_COMPONENT(ChaseVignetteView);

}  // namespace Orvalis::Views
