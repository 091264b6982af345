/*
 * Polls four movement keys into a two-axis input and reports it through begin and end events, all
 * within Update.
 */
#include "input/controls/GameMovementInputPC.h"

#include "platform/core/GameObject.h"
#include "platform/input/InputDevices.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/layout/RectTransform.h"

namespace Orvalis::Game::Input {

Engine::RectTransform* GameMovementInputPC::RectTransform() const {
  return gameObject().GetComponent<Engine::RectTransform>();
}

void GameMovementInputPC::Update() {
  using Engine::Input;
  using Engine::KeyCode;
  const bool a = Input::GetKey(KeyCode::A), d = Input::GetKey(KeyCode::D);
  const bool s = Input::GetKey(KeyCode::S), w = Input::GetKey(KeyCode::W);
  // With A and D both held, OnActionBegin is raised twice, first with Horizontal at -1 and then at
  // 1, and 1 remains.
  if (a) {
    input.Horizontal = -1.0f;
    OnActionBegin.Raise();
  }
  if (d) {
    input.Horizontal = 1.0f;
    OnActionBegin.Raise();
  }
  if (s) {
    input.Vertical = -1.0f;
    OnActionBegin.Raise();
  }
  if (w) {
    input.Vertical = 1.0f;
    OnActionBegin.Raise();
  }
  // Axes are cleared after the begin events, so in the frame W is let go while D is held, D's
  // listeners still read the earlier Vertical.
  if (!w && !s) input.Vertical = 0.0f;
  if (!a && !d) input.Horizontal = 0.0f;
  // Raised on every idle frame, not just on release, with both axes already 0.
  if (!a && !d && !s && !w) OnActionEnd.Raise();
}

void GameMovementInputPC::Reflect(Engine::TypeBuilder<GameMovementInputPC>& t) { t.Base<Views::View>(); }

BRASK_REGISTER_COMPONENT(GameMovementInputPC);

}  // namespace Orvalis::Game::Input
