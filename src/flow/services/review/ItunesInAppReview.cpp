#include "flow/services/review/ItunesInAppReview.h"

#include "flow/services/review/IInAppReviewManager.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Rate {

void ItunesInAppReview::Inject(Engine::Resolver& resolver) {
  inAppReviewManager = resolver.TryResolve<IInAppReviewManager>();
}

// Reported rather than thrown: level data may call it, and bad level data never stops the game.
void ItunesInAppReview::Initialize() {
  Engine::Debug::LogError("ItunesInAppReview: the in-app review is not supported on this store");
}

void ItunesInAppReview::Reflect(Engine::TypeBuilder<ItunesInAppReview>&) {}

BRASK_REGISTER_COMPONENT(ItunesInAppReview);

}  // namespace Orvalis::Rate
