#pragma once
// One request to the store's review service. It completes some frames after it was made, when the
// store steps it (see StoreReview), with a result or an error code; callers poll IsDone once per
// frame. It takes no cancellation token: an abandoned operation simply completes unobserved.
#include <memory>
#include <utility>

#include "platform/review/ReviewErrorCode.h"

namespace Engine {

// What a successful request answers; opaque to the game, handed back to the launch.
struct ReviewInfo {
  int serial = 0;
  bool used = false;
};

// T is the result on success: the review information, or NoResult for a launch.
template <class T>
class ReviewOperation {
 public:
  bool IsDone() const { return done; }
  ReviewErrorCode Error() const { return error; }
  // Meaningful once done without error.
  const T& Result() const { return result; }

 private:
  friend class StoreReview;
  friend class ReviewClient;
  int framesLeft = 1;
  bool done = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
  T result{};
};

struct NoResult {};
using ReviewInfoOperation = ReviewOperation<std::shared_ptr<ReviewInfo>>;
using ReviewLaunchOperation = ReviewOperation<NoResult>;

}  // namespace Engine
