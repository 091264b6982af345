#pragma once
// Hands out the application token: the same one until CancelToken, then a fresh one.
#include "platform/async/CancellationToken.h"

namespace Orvalis::Utils {

class ICancellationTokenProvider {
 public:
  virtual ~ICancellationTokenProvider() = default;
  // Cancels the current source once; does nothing when there is none or it is already cancelled.
  virtual void CancelToken() = 0;
  // The stored token; a new source first when there is none or the last was cancelled.
  virtual Engine::CancellationToken GetToken() = 0;
};

}  // namespace Orvalis::Utils
