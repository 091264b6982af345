/*
 * Ties a view's show to its close button: Show stores the token and adds a listener, and a press
 * comes back through Close, which hides with that token.
 */
#include "core/ui/ClosableOnClickButtonView.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"

namespace Orvalis::UI {

Engine::Task<> ClosableOnClickButtonView::Show(Engine::CancellationToken token) {
  ct = token;
  if (Engine::Button* button = closeButton.Get())
    closeListeners += button->onClick.AddListener([this] { Close(); }).ToSubscription();
  return View::Show(token);
}

void ClosableOnClickButtonView::Close() {
  // Two shows without a press leave two listeners; clearing them before the hide lets one press
  // start one hide.
  closeListeners.Clear();
  Hide(ct).Forget();
}

void ClosableOnClickButtonView::Reflect(Engine::TypeBuilder<ClosableOnClickButtonView>& t) {
  t.Base<View>().Field("closeButton", &ClosableOnClickButtonView::closeButton);
}

BRASK_REGISTER_COMPONENT(ClosableOnClickButtonView);

}  // namespace Orvalis::UI
