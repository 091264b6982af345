/*
 * Slides a world-space bar between its recorded start and an end transform as a hold progresses.
 * Start must run first, because both the movement and the reset use the position it records.
 */
#include "interaction/kinds/ProgressOnHoldTimeInteraction.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Image.h"

namespace Orvalis::Game::Interaction::Interactables {

void ProgressBarOnHoldTimeInteraction::Start() {
  if (Engine::Transform* bar = progressBarTransform.Get()) startProgressBarPosition = bar->Position();
}

void ProgressBarOnHoldTimeInteraction::UpdateProgress(float progress) {
  Engine::Transform* bar = progressBarTransform.Get();
  Engine::Transform* end = endProgressBarTransform.Get();
  if (!bar || !end) return;
  const float p = std::clamp(progress, 0.0f, 1.0f);
  // Measured from the recorded start, not the current position, so repeated calls do not add up.
  // Example: from x 2 to x 6, progress 0.25 gives 3 and progress 1.5 is clamped to give 6.
  bar->SetPosition(startProgressBarPosition + (end->Position() - startProgressBarPosition) * p);
}

void ProgressBarOnHoldTimeInteraction::OnFinish() {
  if (Engine::Transform* bar = progressBarTransform.Get()) bar->gameObject().SetActive(false);
}

void ProgressBarOnHoldTimeInteraction::OnReset() {
  // Restores the position alone; the active state cleared by OnFinish is not changed here.
  if (Engine::Transform* bar = progressBarTransform.Get()) bar->SetPosition(startProgressBarPosition);
}

void ProgressBarOnHoldTimeInteraction::Reflect(Engine::TypeBuilder<ProgressBarOnHoldTimeInteraction>& t) {
  t.Field("holdingImage", &ProgressBarOnHoldTimeInteraction::holdingImage)
      .Field("progressBarTransform", &ProgressBarOnHoldTimeInteraction::progressBarTransform)
      .Field("endProgressBarTransform", &ProgressBarOnHoldTimeInteraction::endProgressBarTransform);
}

BRASK_REGISTER_COMPONENT(ProgressBarOnHoldTimeInteraction);

}  // namespace Orvalis::Game::Interaction::Interactables
