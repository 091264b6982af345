/*
 * Turns the relay's two events into coroutines that wait for the store's answers. The review
 * information passes between them through _playReviewInfo: RequestReview stores it on success,
 * LaunchReview hands it to the client and then clears it. Injection must come before Start, which
 * subscribes through the injected relay without a null check.
 */
#include "flow/services/review/GPInAppReview.h"

#include "flow/services/review/IInAppReviewManager.h"
#include "platform/async/FrameScheduler.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/review/ReviewClient.h"

namespace Orvalis::Rate {

void GPInAppReview::Inject(Engine::Resolver& resolver) {
  inAppReviewManager = &resolver.Resolve<IInAppReviewManager>();
}

void GPInAppReview::Start() {
  onInitialize = inAppReviewManager->OnInitialize.Add([this] { Initialize(); });
  onShow = inAppReviewManager->OnShowEvent.Add([this] { Show(); });
}

void GPInAppReview::Initialize() {
  _reviewManager = std::make_shared<Engine::ReviewClient>();
  RequestReview(_reviewManager).Forget();
}

void GPInAppReview::Show() {
  if (!_reviewManager) return;
  LaunchReview(_reviewManager).Forget();
}

// The client comes in by value as a shared_ptr, so the coroutine keeps it alive across its waits
// even if another Initialize replaces _reviewManager.
Engine::Task<> GPInAppReview::RequestReview(std::shared_ptr<Engine::ReviewClient> client) {
  co_await Engine::NextFrame();
  auto request = client->RequestReviewFlow();
  auto done = [request] { return request->IsDone(); };
  co_await Engine::WaitUntil(done);
  if (request->Error() != Engine::ReviewErrorCode::NoError) {
    Engine::Debug::Log(std::string("errror de request ") + Engine::NameOf(request->Error()));
    co_return;
  }
  _playReviewInfo = request->Result();
}

Engine::Task<> GPInAppReview::LaunchReview(std::shared_ptr<Engine::ReviewClient> client) {
  auto launch = client->LaunchReviewFlow(_playReviewInfo);
  auto done = [launch] { return launch->IsDone(); };
  co_await Engine::WaitUntil(done);
  // Cleared before the error test, so a failed launch uses up the information as well.
  _playReviewInfo = nullptr;
  if (launch->Error() != Engine::ReviewErrorCode::NoError) {
    Engine::Debug::Log(std::string("errror de Show ") + Engine::NameOf(launch->Error()));
    co_return;
  }
  co_await Engine::NextFrame();
}

void GPInAppReview::Reflect(Engine::TypeBuilder<GPInAppReview>&) {}

BRASK_REGISTER_COMPONENT(GPInAppReview);

}  // namespace Orvalis::Rate
