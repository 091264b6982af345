/*
 * Registers with the runtime for its own lifetime, so the runtime must outlive it, and looks the
 * store up afresh on every update.
 */
#include "platform/review/ReviewSystem.h"

#include "platform/review/StoreReview.h"

namespace Engine {

ReviewSystem::ReviewSystem(Runtime& owner) : runtime(owner) { runtime.AddSystem(*this); }

ReviewSystem::~ReviewSystem() { runtime.RemoveSystem(*this); }

void ReviewSystem::FrameUpdate() {
  if (StoreReview* store = StoreReview::Find()) store->Step();
}

}  // namespace Engine
