#pragma once
// The floating interaction icons of a game. Every anchor registers here and gets an icon view (a
// plain copy of the icon template under the canvas's icons image); the anchors inside the player's
// detection sphere are examined each frame while a life runs and the option is on: an anchor that
// is usable, well inside the viewport and in sight shows its icon at its screen point, faded by
// distance; every other one hides. Stopping, or switching the option off, hides the icons shown.
// At the end of a game every anchor goes.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/core/math/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/widgets/Sprite.h"
#include "player/hands/IItemsInteractorPreview.h"

namespace Engine {
class ObjectTemplate;
class SphereCollider;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Data {
class ISettings;
}
namespace Orvalis::Game {
class IGameRestarter;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Game::Player {

class IPlayer;
class IPlayerCamera;

class ItemsInteractorPreview final : public Engine::Component, public IItemsInteractorPreview {
 public:
  static void Reflect(Engine::TypeBuilder<ItemsInteractorPreview>& t);
  void Inject(Engine::Resolver& resolver) override;

  const std::vector<IInteractableHUD*>& AllInteractableHuds() const override { return allInteractableHuds; }
  const std::vector<IInteractableHUD*>& CurrentInteractableHuds() const override { return currentInteractableHuds; }
  void AddNewInteractable(IInteractableHUD* anchor, Engine::Sprite* icon) override;
  void RemoveInteractable(IInteractableHUD* anchor) override;
  float PreviewDistance() const override;
  void SetPreviewDistance(float value) override;
  void Begin() override;
  void Stop() override;

  Engine::SphereCollider* DetectionCollider() const { return detectionCollider.Get(); }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnEnterZone(IInteractableHUD* anchor);
  void OnExitZone(IInteractableHUD* anchor);
  void OnEndGame();
  bool Usable(IInteractableHUD& anchor) const;
  // Shows and places the icon when the anchor is visible; answers whether it was.
  bool ShowIfVisible(IInteractableHUD& anchor);
  void HideIcon(IInteractableHUD& anchor);
  void HideCurrentIcons();

  // Authored fields.
  std::shared_ptr<Engine::ObjectTemplate> hudPrefab;
  uint32_t checkCollisionLayer = 0xFFFFFFFFu;
  Engine::Sprite defaultIcon;
  Engine::AnimationCurve opacityByDistance = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float defaultPreviewDistance = 5.0f;

  bool canPreview = false;
  bool iconsOn = false;  // the last pass ran with the option on
  Views::ICanvasRoot* canvasRoot = nullptr;               // injected
  IPlayer* player = nullptr;                              // injected
  IPlayerCamera* playerCamera = nullptr;                  // the player's, at injection
  Data::ISettings* settings = nullptr;                    // injected
  IGameRestarter* gameRestarter = nullptr;                // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Engine::Ref<Engine::SphereCollider> detectionCollider;
  std::vector<IInteractableHUD*> allInteractableHuds;
  std::vector<IInteractableHUD*> currentInteractableHuds;
  std::map<IInteractableHUD*, std::vector<Engine::Subscription>> zoneSubscriptions;
  Engine::Subscription onEndGame;
  std::set<IInteractableHUD*> shown;  // whose icon this preview showed and has not hidden since
};

}  // namespace Orvalis::Game::Player
