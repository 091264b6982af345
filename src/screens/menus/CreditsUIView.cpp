/*
 * Hides the credits when the back button is clicked, reusing the cancellation token that Show
 * stored.
 */
#include "screens/menus/CreditsUIView.h"

#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"

namespace Orvalis::Views {

void CreditsUIView::Start() {
  View::Start();
  ct = Engine::CancellationToken();
  if (Engine::Button* button = backButton.Get())
    backClicked = button->onClick.AddListener([this] { Back(); }).ToSubscription();
}

Engine::Task<> CreditsUIView::Show(Engine::CancellationToken token) {
  // Stored before the base show begins, so a back press during the fade already uses this token.
  ct = token;
  return View::Show(token);
}

void CreditsUIView::Back() { Hide(ct).Forget(); }

void CreditsUIView::Reflect(Engine::TypeBuilder<CreditsUIView>& t) {
  t.Base<View>().Field("backButton", &CreditsUIView::backButton);
}

BRASK_REGISTER_COMPONENT(CreditsUIView);

}  // namespace Orvalis::Views
