/*
 * Looks for the copy maker once, at start, and keeps the subscription in a member because its
 * handler captures this.
 */
#include "core/utils/OnCopied.h"

#include "platform/core/GameObject.h"

namespace Orvalis::Utils {

void OnCopied::Start() {
  copyMaker = GetComponent<ICopyMaker>();
  if (!copyMaker) return;
  copiedSubscription = copyMaker->OnCopied.Add([this] { DoOnCopied(); });
}

}  // namespace Orvalis::Utils
