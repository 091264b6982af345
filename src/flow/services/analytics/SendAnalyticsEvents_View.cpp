/*
 * Resolves the analytics service, then in Awake hooks two handlers to the view found on the same
 * object; each handler sends an event without parameters. OnDestroy ends both subscriptions.
 */
#include "flow/services/analytics/SendAnalyticsEvents_View.h"

#include "core/views/View.h"
#include "flow/services/analytics/IAnalyticsService.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Analytics {

void SendAnalyticsEvents_View::Inject(Engine::Resolver& resolver) {
  analytics = &resolver.Resolve<IAnalyticsService>();
}

void SendAnalyticsEvents_View::Awake() {
  view = GetComponent<Views::View>();
  // isEnabled is read only here, so a later change neither starts nor stops the reporting.
  if (!view || !isEnabled) return;
  // The name is joined when the view is shown: a viewName of "Shop" sends "ShowView_Shop".
  onShow = view->OnShow.Add([this] { analytics->SimpleEvent("ShowView_" + viewName); });
  onHide = view->OnHide.Add([this] { analytics->SimpleEvent("HideView_" + viewName); });
}

void SendAnalyticsEvents_View::OnDestroy() {
  onShow.Reset();
  onHide.Reset();
}

void SendAnalyticsEvents_View::Reflect(Engine::TypeBuilder<SendAnalyticsEvents_View>& t) {
  t.Field("viewName", &SendAnalyticsEvents_View::viewName).Field("isEnabled", &SendAnalyticsEvents_View::isEnabled);
}

BRASK_REGISTER_COMPONENT(SendAnalyticsEvents_View);

}  // namespace Orvalis::Analytics
