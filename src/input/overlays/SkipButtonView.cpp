/*
 * Connects a button's click to the Pressed hook of the derived overlay. The bound flag pairs each
 * added listener with one removal, so Unbind can be called from both Hide and OnDestroy, in either
 * order or repeatedly.
 */
#include "input/overlays/SkipButtonView.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"

namespace Orvalis::Game::Input {

Engine::Task<> SkipButtonView::Show(float seconds, Engine::CancellationToken token) {
  co_await View::Show(seconds, token);
  // An overlapping show may have bound the button during the wait; a second listener would call
  // Pressed twice per click.
  if (IsDestroyed() || !Visible() || bound) co_return;
  if (Engine::Button* button = buttonSkip.Get()) {
    press = button->onClick.AddListener([this] { Pressed(); });
    bound = true;
  }
}

Engine::Task<> SkipButtonView::Hide(float seconds, Engine::CancellationToken token) {
  Unbind();
  return View::Hide(seconds, token);
}

void SkipButtonView::Unbind() {
  if (!bound) return;
  if (Engine::Button* button = buttonSkip.Get()) button->onClick.RemoveListener(press);
  bound = false;
}

void SkipButtonView::OnDestroy() {
  Unbind();
  View::OnDestroy();
}

void SkipButtonView::Reflect(Engine::TypeBuilder<SkipButtonView>& t) {
  t.Base<Views::View>().Field("buttonSkip", &SkipButtonView::buttonSkip);
}

}  // namespace Orvalis::Game::Input
