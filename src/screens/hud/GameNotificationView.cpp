/*
 * Runs one notification from start to end: the view fades in while the panel slides into place,
 * the text stays for its lifetime on the time adapter, then the panel slides out and the view
 * fades. ShowNotification drives that path and finishes through HideNotification, which a caller
 * may also use to end it early. The showing flag links the two. Inject has to run before a
 * notification is shown, because the stay needs the time adapter.
 */
#include "screens/hud/GameNotificationView.h"

#include <fmt/format.h>

#include "core/utils/ITimeAdapter.h"
#include "core/utils/extensions/DOTweenExtensions.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Views {

using Engine::CancellationToken;
using Engine::Task;
using Utils::Extensions::DOTweenExtensions;

void GameNotificationView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

void GameNotificationView::SetNotificationMessage(std::string value) {
  if (Engine::Text* label = textMesh.Get()) label->SetText(std::move(value));
}

Task<> GameNotificationView::ShowNotification(std::string message, float lifeTime, CancellationToken token) {
  showing = true;
  // Not awaited, so the fade runs alongside the slide below.
  Show(token).Forget();
  // Logged first, because the next line moves the text away.
  Engine::Debug::Log(fmt::format("{}: {}", Name(), message));
  SetNotificationMessage(std::move(message));
  Engine::RectTransform* panel = notification.Get();
  Engine::Transform* target = showPosition.Get();
  // Without a panel or a target the slide is skipped and the stay starts at once.
  if (panel && target) {
    Task<> moved = DOTweenExtensions::DOAsync(Engine::DOMove(panel->transform(), target->Position(), showDuration), token);
    co_await moved;
    // The view can be destroyed during an await, so this is checked before its members are touched
    // again.
    if (IsDestroyed()) co_return;
  }
  Task<> stay = timeAdapter->Delay(Utils::TimeSpan(lifeTime), token);
  co_await stay;
  if (IsDestroyed()) co_return;
  // Returns at once if a caller has already hidden the notification during the stay.
  Task<> hidden = HideNotification(hideDuration, token);
  co_await hidden;
}

Task<> GameNotificationView::HideNotification(float hideTime, CancellationToken token) {
  if (!showing) co_return;
  // Cleared before the first await, so a second hide that arrives during the slide finds nothing
  // to do.
  showing = false;
  Engine::RectTransform* panel = notification.Get();
  Engine::Transform* target = hidePosition.Get();
  if (panel && target) {
    Task<> moved = DOTweenExtensions::DOAsync(Engine::DOMove(panel->transform(), target->Position(), hideTime), token);
    co_await moved;
    if (IsDestroyed()) co_return;
  }
  Task<> hidden = Hide(token);
  co_await hidden;
}

void GameNotificationView::Reflect(Engine::TypeBuilder<GameNotificationView>& t) {
  t.Base<View>()
      .Field("textMesh", &GameNotificationView::textMesh)
      .Field("notification", &GameNotificationView::notification)
      .Field("showPosition", &GameNotificationView::showPosition)
      .Field("showDuration", &GameNotificationView::showDuration)
      .Field("hidePosition", &GameNotificationView::hidePosition)
      .Field("hideDuration", &GameNotificationView::hideDuration);
}

BRASK_REGISTER_COMPONENT(GameNotificationView);

}  // namespace Orvalis::Views
