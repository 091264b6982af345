#pragma once
// The game's client of the store's in-app review service: request the review flow, then launch it
// with the information the request answered. Both operations go to the StoreReview installed when
// they are made and complete in later frames; with none installed they complete at once with
// StoreNotFound.
#include <memory>

#include "platform/review/ReviewOperation.h"

namespace Engine {

class ReviewClient {
 public:
  std::shared_ptr<ReviewInfoOperation> RequestReviewFlow();
  // `info` may be null: the store then refuses the launch with InvalidRequest.
  std::shared_ptr<ReviewLaunchOperation> LaunchReviewFlow(std::shared_ptr<ReviewInfo> info);
};

}  // namespace Engine
