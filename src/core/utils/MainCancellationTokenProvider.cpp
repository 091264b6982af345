#include "core/utils/MainCancellationTokenProvider.h"

namespace Orvalis::Utils {

void MainCancellationTokenProvider::CancelToken() {
  if (cts && !ct.IsCancellationRequested()) cts->Cancel();
}

Engine::CancellationToken MainCancellationTokenProvider::GetToken() {
  if (!cts || ct.IsCancellationRequested() || cts->IsCancellationRequested()) {
    cts.emplace();  // the replaced source is dropped without further use
    ct = cts->Token();
  }
  return ct;
}

}  // namespace Orvalis::Utils
