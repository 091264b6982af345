#pragma once
// Drives the store's two-step review flow when the relay asks: Initialize makes a new review
// client and requests the review information; Show launches the flow with it and forgets it, so
// every launch needs a new Initialize. Both steps are stepped frame by frame. Store errors are
// only logged with the error code's name; a Show before any Initialize launches nothing.
#include <memory>

#include "flow/services/review/IInAppReview.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
class ReviewClient;
struct ReviewInfo;
}  // namespace Engine

namespace Orvalis::Rate {

class IInAppReviewManager;

class GPInAppReview : public Engine::Component, public IInAppReview {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<GPInAppReview>& t);

  void Initialize() override;
  void Show() override;

  bool HasReviewClient() const { return _reviewManager != nullptr; }
  bool HasReviewInfo() const { return _playReviewInfo != nullptr; }

 protected:
  void Start() override;

 private:
  Engine::Task<> RequestReview(std::shared_ptr<Engine::ReviewClient> client);
  Engine::Task<> LaunchReview(std::shared_ptr<Engine::ReviewClient> client);

  std::shared_ptr<Engine::ReviewClient> _reviewManager;
  std::shared_ptr<Engine::ReviewInfo> _playReviewInfo;
  IInAppReviewManager* inAppReviewManager = nullptr;  // injected

  Engine::Subscription onInitialize;
  Engine::Subscription onShow;
};

}  // namespace Orvalis::Rate
