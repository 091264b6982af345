#pragma once
// A key control of the keyboard-and-mouse scheme: every frame while its object is active (while
// its view is shown), the frame its key goes down raises OnActionBegin, unless CanInteract (false)
// made it unavailable. Takes the first text label below it as updateText when none is set.
#include "input/controls/GameInputControl.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Orvalis::Game::Input {

class GameInputKeyboardView : public GameInputControl {
 public:
  void ChangeIcon(const std::string& iconName) override;
  void ChangeText(const std::string& text) override;
  void CanInteract(bool available) override { canInteract = available; }

  Engine::KeyCode Key() const { return key; }
  static void Reflect(Engine::TypeBuilder<GameInputKeyboardView>& t);

 protected:
  void Start() override;
  void Update() override;

 private:
  Engine::KeyCode key = Engine::KeyCode::None;
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Text> updateText;
  bool canInteract = true;
};

}  // namespace Orvalis::Game::Input
