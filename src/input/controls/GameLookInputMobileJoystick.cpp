/*
 * Keeps look input flowing while a finger rests on the stick. The pointer handlers only record the
 * latest position and whether the finger is down; Update turns that record into input through
 * TouchStick::Place and raises the action.
 */
#include "input/controls/GameLookInputMobileJoystick.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/events/PointerEventData.h"

namespace Orvalis::Game::Input {

Engine::Task<> GameLookInputMobileJoystick::Show(float seconds, Engine::CancellationToken token) {
  available = true;
  return View::Show(seconds, token);
}

Engine::Task<> GameLookInputMobileJoystick::Hide(float seconds, Engine::CancellationToken token) {
  available = false;
  return View::Hide(seconds, token);
}

void GameLookInputMobileJoystick::OnPointerDown(Engine::PointerEventData& eventData) {
  // Stored on the press itself, so the next Update has a position even if no drag follows.
  lastEventPosition = eventData.Position();
  doInputLook = true;
}

void GameLookInputMobileJoystick::OnDrag(Engine::PointerEventData& eventData) { lastEventPosition = eventData.Position(); }

void GameLookInputMobileJoystick::OnPointerUp(Engine::PointerEventData&) {
  // Cleared before the action ends; otherwise the next Update would move the knob back under the
  // last position.
  doInputLook = false;
  EndAction();
}

void GameLookInputMobileJoystick::Update() {
  if (!doInputLook) return;
  // A knob at local (25, -50) with an accuracy of 50 gives (0.5, -1); a larger accuracy gives a
  // smaller input.
  input = Place(lastEventPosition, static_cast<float>(joystickAccuracy));
  OnActionBegin.Raise();
}

void GameLookInputMobileJoystick::Reflect(Engine::TypeBuilder<GameLookInputMobileJoystick>& t) {
  t.Base<TouchStick>().Field("joystickAccuracy", &GameLookInputMobileJoystick::joystickAccuracy);
}

BRASK_REGISTER_COMPONENT(GameLookInputMobileJoystick);

}  // namespace Orvalis::Game::Input
