/*
 * Forwards both calls to the store installed at that moment. With none, it builds an operation
 * that is already done with StoreNotFound, so callers poll the same way in either case and need no
 * null check.
 */
#include "platform/review/ReviewClient.h"

#include "platform/review/StoreReview.h"

namespace Engine {

std::shared_ptr<ReviewInfoOperation> ReviewClient::RequestReviewFlow() {
  if (StoreReview* store = StoreReview::Find()) return store->Request();
  auto operation = std::make_shared<ReviewInfoOperation>();
  operation->done = true;
  operation->error = ReviewErrorCode::StoreNotFound;
  return operation;
}

std::shared_ptr<ReviewLaunchOperation> ReviewClient::LaunchReviewFlow(std::shared_ptr<ReviewInfo> info) {
  if (StoreReview* store = StoreReview::Find()) return store->Launch(std::move(info));
  auto operation = std::make_shared<ReviewLaunchOperation>();
  operation->done = true;
  operation->error = ReviewErrorCode::StoreNotFound;
  return operation;
}

}  // namespace Engine
