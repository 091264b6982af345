#pragma once
// A notification whose panel slides to the world position of `showPosition`, stays for its
// lifetime of game time, slides back to `hidePosition` and fades the view out. The first hide
// that finds a notification up ends it; a later one does nothing.
#include <string>

#include "core/views/View.h"
#include "platform/core/Ref.h"
#include "screens/hud/IGameNotificationView.h"

namespace Engine {
class RectTransform;
class Text;
class Transform;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Views {

class GameNotificationView : public View, public virtual IGameNotificationView {
 public:
  void SetNotificationMessage(std::string value) override;
  Engine::Task<> ShowNotification(std::string message, float lifeTime, Engine::CancellationToken token) override;
  Engine::Task<> HideNotification(float hideTime, Engine::CancellationToken token) override;

  bool Showing() const { return showing; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<GameNotificationView>& t);

 protected:
  // Authored fields.
  Engine::Ref<Engine::Text> textMesh;
  Engine::Ref<Engine::RectTransform> notification;
  Engine::Ref<Engine::Transform> showPosition;
  float showDuration = 0.5f;
  Engine::Ref<Engine::Transform> hidePosition;
  float hideDuration = 0.5f;

  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
  bool showing = false;
};

}  // namespace Orvalis::Views
