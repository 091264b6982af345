#pragma once
// An overlay with one skip button: the button reaches Pressed only between the end of a show's
// fade-in and the start of the next hide. A show cut short by a hide binds nothing.
#include "core/views/View.h"
#include "platform/core/Ref.h"
#include "platform/ui/events/UiEvent.h"

namespace Engine {
class Button;
}

namespace Orvalis::Game::Input {

class SkipButtonView : public Views::View {
 public:
  using View::Hide;
  using View::Show;
  Engine::Task<> Show(float seconds, Engine::CancellationToken token) override;
  Engine::Task<> Hide(float seconds, Engine::CancellationToken token) override;

  static void Reflect(Engine::TypeBuilder<SkipButtonView>& t);

 protected:
  virtual void Pressed() = 0;
  void OnDestroy() override;

 private:
  void Unbind();

  Engine::Ref<Engine::Button> buttonSkip;
  Engine::ListenerHandle press;
  bool bound = false;
};

}  // namespace Orvalis::Game::Input
