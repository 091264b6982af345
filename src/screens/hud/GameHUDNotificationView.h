#pragma once
// The HUD's notification: the panel rises 100 units from `spawnPosition` (from there every time,
// even while a previous rise runs) while the view fades in; at the end the view fades out and the
// panel stays where it is.
#include "platform/tween/Ease.h"
#include "screens/hud/GameNotificationView.h"

namespace Orvalis::Views {

class GameHUDNotificationView final : public GameNotificationView {
 public:
  Engine::Task<> ShowNotification(std::string message, float lifeTime, Engine::CancellationToken token) override;
  Engine::Task<> HideNotification(float hideTime, Engine::CancellationToken token) override;

  static void Reflect(Engine::TypeBuilder<GameHUDNotificationView>& t);

 private:
  // Authored fields.
  Engine::Ref<Engine::RectTransform> spawnPosition;
  Engine::Ease ease = Engine::Ease::OutCirc;
};

}  // namespace Orvalis::Views
