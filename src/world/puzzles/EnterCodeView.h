#pragma once
// The code-entry view: a row of digit wheels and a cancel button. Every turn of any wheel raises
// CodeEntered with all the wheels' digits, left to right (a leading 0 included); showing the view
// raises nothing, so wheels already showing the right code open nothing until one is turned.
#include <string>
#include <vector>

#include "core/views/View.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "world/puzzles/IEnterCodeView.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Orvalis::Game::Puzzles {

// One digit wheel. Its first digit is drawn from 0 to 8 when it first becomes active; up turns 9
// to 0 and down 0 to 9; it keeps its digit between openings of the view.
class KeyCodeInput final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<KeyCodeInput>& t);
  int Value() const { return value; }
  void UpValue();
  void DownValue();

  Engine::Event<> OnInput;

 protected:
  void Start() override;

 private:
  void Show();

  Engine::Ref<Engine::Button> upValueButton;    // authored
  Engine::Ref<Engine::Text> valueText;          // authored
  Engine::Ref<Engine::Button> downValueButton;  // authored
  int value = 0;
  Engine::Subscription onUp, onDown;
};

class EnterCodeView final : public Views::View, public IEnterCodeView {
 public:
  static void Reflect(Engine::TypeBuilder<EnterCodeView>& t);

 protected:
  void Start() override;

 private:
  void EnterCode();
  void CancelCode() { CancelEnterCode.Raise(); }

  std::vector<Engine::Ref<KeyCodeInput>> keyCodeInputs;  // authored, left to right
  Engine::Ref<Engine::Button> cancelButton;              // authored
  std::vector<Engine::Subscription> onInputs;
  Engine::Subscription onCancel;
};

}  // namespace Orvalis::Game::Puzzles
