#pragma once
// The placeholder for the other store: it does not listen to the relay, Show does nothing and
// Initialize reports that the store's review is not supported.
#include "flow/services/review/IInAppReview.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Rate {

class IInAppReviewManager;

class ItunesInAppReview final : public Engine::Component, public IInAppReview {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ItunesInAppReview>& t);

  void Initialize() override;
  void Show() override {}

 private:
  IInAppReviewManager* inAppReviewManager = nullptr;  // injected, not used
};

}  // namespace Orvalis::Rate
