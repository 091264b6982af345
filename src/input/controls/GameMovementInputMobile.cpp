/*
 * Turns drags on the stick into movement input: TouchStick::Place moves the knob and computes the
 * value, which is stored before listeners are told.
 */
#include "input/controls/GameMovementInputMobile.h"

#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/layout/RectTransform.h"

namespace Orvalis::Game::Input {

Engine::RectTransform* GameMovementInputMobile::RectTransform() const {
  return gameObject().GetComponent<Engine::RectTransform>();
}

void GameMovementInputMobile::OnDrag(Engine::PointerEventData& eventData) {
  // A knob at local (50, -100) gives (0.5, -1).
  input = Place(eventData.Position(), 100.0f);
  OnActionBegin.Raise();
}

void GameMovementInputMobile::Reflect(Engine::TypeBuilder<GameMovementInputMobile>& t) { t.Base<TouchStick>(); }

BRASK_REGISTER_COMPONENT(GameMovementInputMobile);

}  // namespace Orvalis::Game::Input
