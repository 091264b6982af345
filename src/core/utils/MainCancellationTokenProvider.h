#pragma once
// The one application token provider (a plain object the game installer binds).
#include <optional>

#include "core/utils/ICancellationTokenProvider.h"

namespace Orvalis::Utils {

class MainCancellationTokenProvider final : public ICancellationTokenProvider {
 public:
  void CancelToken() override;
  Engine::CancellationToken GetToken() override;

 private:
  std::optional<Engine::CancellationTokenSource> cts;  // none until the first GetToken
  Engine::CancellationToken ct;                        // the token last handed out
};

}  // namespace Orvalis::Utils
