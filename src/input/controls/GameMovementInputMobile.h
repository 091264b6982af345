#pragma once
// The touch movement stick: every drag places the knob (input = knob offset / 100) and raises
// OnActionBegin; releasing the finger, SetToOrigin and the stick's other end triggers end the
// action.
#include "input/IGameMovementInputView.h"
#include "input/controls/TouchStick.h"
#include "platform/ui/events/EventInterfaces.h"

namespace Orvalis::Game::Input {

class GameMovementInputMobile final : public TouchStick,
                                      public virtual IGameMovementInputView,
                                      public Engine::IPointerDownHandler,
                                      public Engine::IDragHandler,
                                      public Engine::IPointerUpHandler {
 public:
  Engine::RectTransform* RectTransform() const override;
  bool Visible() const override { return View::Visible(); }
  Utils::BidimensionalInput Input() const override { return input; }
  void SetInput(float horizontal, float vertical) override { input = {horizontal, vertical}; }
  void SetToOrigin() override { EndAction(); }

  void OnPointerDown(Engine::PointerEventData&) override {}
  void OnDrag(Engine::PointerEventData& eventData) override;
  void OnPointerUp(Engine::PointerEventData&) override { EndAction(); }

  static void Reflect(Engine::TypeBuilder<GameMovementInputMobile>& t);

 protected:
  void RaiseEnd() override { OnActionEnd.Raise(); }

 private:
  Utils::BidimensionalInput input;
};

}  // namespace Orvalis::Game::Input
