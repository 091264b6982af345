/*
 * Registers Initialize and Show as signal reactions from inside Reflect, so level data can reach
 * them by name only once the type's reflection has run.
 */
#include "flow/services/review/InAppReviewManager.h"

#include "platform/reflection/Reflection.h"
#include "platform/sequencer/SignalReactions.h"

namespace Orvalis::Rate {

void InAppReviewManager::Reflect(Engine::TypeBuilder<InAppReviewManager>&) {
  Engine::SignalReactions::Register<InAppReviewManager>("Initialize", &InAppReviewManager::Initialize);
  Engine::SignalReactions::Register<InAppReviewManager>("Show", &InAppReviewManager::Show);
}

BRASK_REGISTER_COMPONENT(InAppReviewManager);

}  // namespace Orvalis::Rate
