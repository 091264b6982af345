#pragma once
// The touch look stick: while a finger is down on it, every frame places the knob from the last
// pointer event (input = knob offset / joystickAccuracy) and raises OnActionBegin, even when the
// finger does not move. Releasing the finger stops that and ends the action; the other end
// triggers end the action, and a finger still down resumes it on the next frame.
#include "input/IGameLookInputView.h"
#include "input/controls/TouchStick.h"
#include "platform/ui/events/EventInterfaces.h"

namespace Orvalis::Game::Input {

class GameLookInputMobileJoystick final : public TouchStick,
                                          public virtual IGameLookInputView,
                                          public Engine::IPointerDownHandler,
                                          public Engine::IDragHandler,
                                          public Engine::IPointerUpHandler {
 public:
  Engine::Event<> OnActionEnd;

  bool Visible() const override { return View::Visible(); }
  bool Available() const override { return available; }
  void SetAvailable(bool value) override { available = value; }
  Utils::BidimensionalInput Input() const override { return input; }
  void SetInput(float horizontal, float vertical) override { input = {horizontal, vertical}; }

  using View::Hide;
  using View::Show;
  Engine::Task<> Show(float seconds, Engine::CancellationToken token) override;
  Engine::Task<> Hide(float seconds, Engine::CancellationToken token) override;

  void OnPointerDown(Engine::PointerEventData& eventData) override;
  void OnDrag(Engine::PointerEventData& eventData) override;
  void OnPointerUp(Engine::PointerEventData& eventData) override;

  bool DoInputLook() const { return doInputLook; }
  static void Reflect(Engine::TypeBuilder<GameLookInputMobileJoystick>& t);

 protected:
  void Update() override;
  void OnDestroy() override { doInputLook = false; }
  void RaiseEnd() override { OnActionEnd.Raise(); }

 private:
  bool available = false;
  int joystickAccuracy = 50;
  Utils::BidimensionalInput input;
  bool doInputLook = false;
  glm::vec2 lastEventPosition{0.0f};
};

}  // namespace Orvalis::Game::Input
