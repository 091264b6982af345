/*
 * Start subscribes to the button named in the authored field, and each click runs OnClick, which
 * finds the view and starts its show. The button is checked once, at Start, and the view at every
 * click, so a view that goes missing later is still reported.
 */
#include "core/ui/ShowViewOnClickButton.h"

#include <fmt/format.h>

#include "core/utils/ICancellationTokenProvider.h"
#include "core/views/View.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"

namespace Orvalis::UI {

void ShowViewOnClickButton::Inject(Engine::Resolver& resolver) {
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void ShowViewOnClickButton::Start() {
  Engine::Button* target = button.Get();
  if (!target) {
    Engine::Debug::LogWarning(fmt::format("{}: 'button' is missing; ShowViewOnClickButton does nothing", Name()));
    return;
  }
  onClick = target->onClick.AddListener([this] { OnClick(); }).ToSubscription();
}

void ShowViewOnClickButton::OnClick() {
  Views::View* view = viewToShow.Get();
  if (!view) {
    Engine::Debug::LogWarning(fmt::format("{}: 'viewToShow' is missing; nothing to show", Name()));
    return;
  }
  // The token is fetched per click and not stored, because the provider hands out a fresh one
  // after CancelToken; one kept from before would already be cancelled.
  view->Show(ctProvider->GetToken()).Forget();
}

void ShowViewOnClickButton::Reflect(Engine::TypeBuilder<ShowViewOnClickButton>& t) {
  t.Field("button", &ShowViewOnClickButton::button).Field("viewToShow", &ShowViewOnClickButton::viewToShow);
}

BRASK_REGISTER_COMPONENT(ShowViewOnClickButton);

}  // namespace Orvalis::UI
