/*
 * Runs one notification from fade-in through its stay to fade-out, with the panel's rise
 * alongside. The showing flag links the two methods: the first of a direct hide and the timed one
 * clears it, and the other then does nothing.
 */
#include "screens/hud/GameHUDNotificationView.h"

#include <fmt/format.h>

#include "core/utils/ITimeAdapter.h"
#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/layout/RectTransform.h"

namespace Orvalis::Views {

using Engine::CancellationToken;
using Engine::Task;

Task<> GameHUDNotificationView::ShowNotification(std::string message, float lifeTime, CancellationToken token) {
  showing = true;
  Show(showDuration, token).Forget();
  // Logged before the next line moves the message away.
  Engine::Debug::Log(fmt::format("{}: {}", Name(), message));
  SetNotificationMessage(std::move(message));
  Engine::RectTransform* panel = notification.Get();
  Engine::RectTransform* spawn = spawnPosition.Get();
  if (panel && spawn) {
    // A rise still running would go on writing the position and pull the panel off its new start.
    Engine::KillTweensOf(*panel);
    const glm::vec2 start = spawn->AnchoredPosition();
    panel->SetAnchoredPosition(start);
    // With a spawn height of -40 the panel ends at 60.
    Engine::DOAnchorPosY(*panel, start.y + 100.0f, showDuration)->SetEase(ease);
  }
  Task<> stay = timeAdapter->Delay(Utils::TimeSpan(lifeTime), token);
  co_await stay;
  // The view may have been destroyed during the stay, so this test comes before any member is used
  // again.
  if (IsDestroyed()) co_return;
  Task<> hidden = HideNotification(hideDuration, token);
  co_await hidden;
}

Task<> GameHUDNotificationView::HideNotification(float, CancellationToken token) {
  if (!showing) return Task<>::CompletedTask();
  showing = false;
  return Hide(token);
}

void GameHUDNotificationView::Reflect(Engine::TypeBuilder<GameHUDNotificationView>& t) {
  t.Base<GameNotificationView>()
      .Field("spawnPosition", &GameHUDNotificationView::spawnPosition)
      .Field("ease", &GameHUDNotificationView::ease);
}

BRASK_REGISTER_COMPONENT(GameHUDNotificationView);

}  // namespace Orvalis::Views
