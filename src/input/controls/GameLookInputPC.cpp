/*
 * Polls the mouse axes and publishes their movement as look input. Show and Hide switch the
 * availability that Update checks first, and listeners read the stored input when OnActionBegin is
 * raised.
 */
#include "input/controls/GameLookInputPC.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/input/InputDevices.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Input {
namespace {
// Applied to the mouse axes only; SetInput stores its values unscaled.
constexpr float MouseFactor = 25.0f;
}

void GameLookInputPC::SetInput(float horizontal, float vertical) {
  input = {horizontal, vertical};
  Engine::Debug::Log(fmt::format("New Input Vertical={0}, Horizontal ={1}", vertical, horizontal));
}

Engine::Task<> GameLookInputPC::Show(float seconds, Engine::CancellationToken token) {
  // Set before the view's own show begins, so look input is accepted while the view is still
  // appearing.
  available = true;
  return View::Show(seconds, token);
}

Engine::Task<> GameLookInputPC::Hide(float seconds, Engine::CancellationToken token) {
  available = false;
  return View::Hide(seconds, token);
}

void GameLookInputPC::Update() {
  if (!available) return;
  const float x = Engine::Input::GetAxis("Mouse X");
  const float y = Engine::Input::GetAxis("Mouse Y");
  // A still mouse returns here, so input keeps its last value and no event is raised.
  if (x == 0.0f && y == 0.0f) return;
  // Axes of 0.2 and -0.1 become an input of 5 and -2.5.
  input = {x * MouseFactor, y * MouseFactor};
  OnActionBegin.Raise();
}

void GameLookInputPC::Reflect(Engine::TypeBuilder<GameLookInputPC>& t) { t.Base<Views::View>(); }

BRASK_REGISTER_COMPONENT(GameLookInputPC);

}  // namespace Orvalis::Game::Input
