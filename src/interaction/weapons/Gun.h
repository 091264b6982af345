#pragma once
// A carried gun, fired by its item's action button and loaded by rewarded videos, ammunition
// boxes and the player's weapons recharger. A shot is refused with a message when a wall stands
// within `distanceToWall` of the camera, and dropped silently when it comes sooner than
// `timeBetweenBullets` after the last one or aims at nothing within 30 units. Shoot never looks at
// the count: whether the button is offered follows the loaded event `rechargedEventName`, which
// fails when the last bullet goes. The count never rises above `rechargeBulletAmount` by a shot.
#include <cstdint>
#include <memory>
#include <string>

#include "interaction/weapons/IRechargable.h"
#include "interaction/weapons/IShootable.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
struct RaycastHit;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Game::Interaction {
class IActionButtonOnGrabDrop;
class IGrabbable;
class IRewardedVideoButton;
}  // namespace Orvalis::Game::Interaction

namespace Orvalis::Game::Interaction::Weapons {

class Gun : public Engine::Component, public IShootable, public IRechargable {
 public:
  static void Reflect(Engine::TypeBuilder<Gun>& t);
  void Inject(Engine::Resolver& resolver) override;

  std::int32_t Bullets() const override { return bullets; }
  // Also writes the count on the action button.
  void SetBullets(std::int32_t value) override;
  void Shoot() override;
  void Empty() override;
  void Recharge() override;
  void Recharge(std::int32_t amount) override;
  void Recharge(Engine::ObjectTemplate* bulletTemplate, std::int32_t amount) override;
  // A completed rewarded video: the standard amount.
  virtual void OnRechargeWithVideo();

  std::int32_t RechargeBulletAmount() const { return rechargeBulletAmount; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  virtual void DoShoot(const Engine::RaycastHit& hit) = 0;
  virtual void OnTakeItem();
  virtual void OnDropItem() {}

  // Authored fields shared with the kinds of gun.
  std::int32_t bulletStartAmount = 1;
  std::int32_t rechargeBulletAmount = 3;
  float timeBetweenBullets = 0.0f;

 private:
  void RechargeEffects();
  void UpdateResponses();
  void UpdateButtonText();
  bool ActionButtonEnabled() const;

  // Authored fields.
  std::string shootAudioName;
  std::string rechargedEventName;
  std::string rechargedSoundName;
  std::string rechargedSoundSparksName;
  float distanceToWall = 0.5f;
  std::string cantShootHereText;
  std::uint32_t layersToCheckCanShoot = 0xFFFFFFFFu;
  Engine::Ref<IRewardedVideoButton> rewardedVideoEvent;
  Engine::Ref<IActionButtonOnGrabDrop> actionEvent;

  Audio::IAudioProvider* audioProvider = nullptr;                                // injected
  Player::IPlayer* player = nullptr;                                             // injected
  ILocalizationService* localizationService = nullptr;                           // injected
  Views::ICanvasRoot* canvasRoot = nullptr;                                      // injected
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected

  IGrabbable* grabbable = nullptr;
  std::int32_t bullets = 0;
  double previousShootTime = 0.0;
  double shootTime = 0.0;
  Engine::Subscriptions subscriptions;
};

}  // namespace Orvalis::Game::Interaction::Weapons
