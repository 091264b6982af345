#pragma once
// An on-screen button of the touch scheme: a click of its button raises OnActionBegin, and every
// drag movement of a finger that went down on it is passed on through OnDragButton, so the look
// area can turn the camera from a drag that starts on a button. Takes the first text label below
// it as updateText when the level data left it empty.
#include "input/controls/GameInputControl.h"
#include "platform/core/Ref.h"
#include "platform/ui/events/EventInterfaces.h"
#include "platform/ui/events/UiEvent.h"

namespace Engine {
class Button;
class PointerEventData;
class Text;
}  // namespace Engine

namespace Orvalis::Game::Input {

class GameInputButtonView : public GameInputControl, public Engine::IDragHandler {
 public:
  Engine::Event<Engine::PointerEventData&> OnDragButton;

  void ChangeIcon(const std::string& icon) override;
  void ChangeText(const std::string& text) override;
  void CanInteract(bool available) override;
  void OnDrag(Engine::PointerEventData& eventData) override { OnDragButton.Raise(eventData); }

  Engine::Button* GetButton() const { return button.Get(); }
  static void Reflect(Engine::TypeBuilder<GameInputButtonView>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::Text> updateText;
  Engine::ListenerHandle click;
};

}  // namespace Orvalis::Game::Input
