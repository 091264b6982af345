/*
 * Runs the firing, count and loaded-state logic that the kinds of gun share, leaving what a hit
 * does to DoShoot. Awake ties the item's grab and drop, the rewarded video and the action button
 * to handlers, so a click on the button ends in Shoot. Changes to the count pass through
 * SetBullets, which also refreshes the button text. When the gun becomes loaded or runs out, the
 * event named by `rechargedEventName` is achieved or failed first and the grab and drop responses
 * are updated after it.
 */
#include "interaction/weapons/Gun.h"

#include <algorithm>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/IAudioProvider.h"
#include "core/services/IGameMessageView.h"
#include "core/services/ILocalizationService.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "interaction/items/IGrabbable.h"
#include "interaction/items/OnGrabDrop.h"
#include "platform/core/math/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"
#include "responses/IActionButtonOnGrabDrop.h"
#include "responses/IOnGrab.h"
#include "responses/IRewardedVideoButton.h"

namespace Orvalis::Game::Interaction::Weapons {
namespace {
constexpr float ShootRange = 30.0f;
}

// The pointers are borrowed from the resolver and not owned. Start, Shoot and the recharge methods
// use them without a null check, so injection has to come first.
void Gun::Inject(Engine::Resolver& resolver) {
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  localizationService = &resolver.Resolve<ILocalizationService>();
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
  player = &resolver.Resolve<Player::IPlayer>();
}

// The grabbable, the video button and the action button are each optional. The handlers capture
// `this`, so the subscriptions are kept and cleared in OnDestroy.
void Gun::Awake() {
  grabbable = GetComponent<IGrabbable>();
  if (grabbable) {
    subscriptions += grabbable->OnGrab.Add([this] { OnTakeItem(); });
    subscriptions += grabbable->OnDrop.Add([this] { OnDropItem(); });
  }
  if (auto* video = rewardedVideoEvent.Get())
    subscriptions += video->OnRewardedVideoShown.Add([this] { OnRechargeWithVideo(); });
  if (auto* action = actionEvent.Get()) subscriptions += action->OnActionButtonClicked.Add([this] { Shoot(); });
  // The first shot also has to wait `timeBetweenBullets`, counted from here.
  previousShootTime = Engine::Time::RealtimeSinceStartup();
}

void Gun::OnDestroy() { subscriptions.Clear(); }

// With a start amount of zero or less the count stays at its initial 0 and the loaded event is
// left untouched.
void Gun::Start() {
  if (bulletStartAmount <= 0) return;
  checkableEventsProvider->GetCheckableEvent(rechargedEventName)->Achieve();
  SetBullets(bulletStartAmount);
}

// An enable that comes before Start has set the count finds 0 bullets and plays nothing; the null
// check covers an enable before injection.
void Gun::OnEnable() {
  if (bullets <= 0 || !audioProvider) return;
  if (!rechargedSoundName.empty()) audioProvider->Play3DSoundFollowingTransform(rechargedSoundName, &transform());
  if (!rechargedSoundSparksName.empty())
    audioProvider->Play3DSoundFollowingTransform(rechargedSoundSparksName, &transform());
}

void Gun::OnDisable() {
  if (rechargedSoundName.empty() || !audioProvider) return;
  audioProvider->Stop3DSoundOfTransform(rechargedSoundName, &transform());
  audioProvider->Stop3DSoundOfTransform(rechargedSoundSparksName, &transform());
}

void Gun::SetBullets(std::int32_t value) {
  bullets = value;
  UpdateButtonText();
}

void Gun::UpdateButtonText() {
  if (auto* action = actionEvent.Get()) action->UpdateText(std::to_string(bullets));
}

// The action button is held by its interface, so the cast crosses over to its Component side to
// read the enabled state. A missing button, or one that is not a component, counts as disabled.
bool Gun::ActionButtonEnabled() const {
  auto* component = dynamic_cast<Engine::Component*>(actionEvent.Get());
  return component && component->Enabled();
}

void Gun::UpdateResponses() {
  for (OnGrabDrop* response : gameObject().GetComponents<OnGrabDrop>()) response->DoOnUpdate();
}

// The tests run in the order wall, interval, aim. A click that fails one of them costs no bullet
// and does not restart the interval.
void Gun::Shoot() {
  Player::IPlayerCamera* camera = player->PlayerCamera();
  Engine::Transform* eye = camera ? camera->Transform() : nullptr;
  if (!eye) return;
  const glm::vec3 origin = eye->Position();
  const glm::vec3 forward = eye->Forward();
  if (Engine::Physics::Linecast(origin, origin + forward * distanceToWall, layersToCheckCanShoot)) {
    if (auto* view = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot->GameViews()))
      view->ShowMessage(localizationService->GetLocalizedText(cantShootHereText), {}, Engine::Color(0, 0, 0, 0))
          .Forget();
    return;
  }
  shootTime = Engine::Time::RealtimeSinceStartup();
  // With an interval of 0.5 and the last shot at 10.0, a click at 10.4 is dropped and one at 10.5
  // fires, because the dropped click leaves `previousShootTime` at 10.0.
  if (shootTime - previousShootTime < timeBetweenBullets) return;
  Engine::RaycastHit hit;
  if (!Engine::Physics::Raycast(origin, forward, hit, ShootRange, layersToCheckCanShoot)) return;
  DoShoot(hit);
  if (!shootAudioName.empty()) audioProvider->Play3DSoundAtTransform(shootAudioName, &transform());
  // Listeners run before the count drops: with 3 bullets loaded they still read 3 from Bullets().
  OnShoot.Raise();
  SetBullets(bullets - 1);
  // Keeps the count between 0 and the capacity. A gun that started with 5 and has a capacity of 3
  // goes to 4 and is cut to 3 here; one fired at 0 goes to -1 and back to 0.
  SetBullets(std::clamp(bullets, 0, rechargeBulletAmount));
  previousShootTime = shootTime;
  if (bullets > 0) {
    UpdateButtonText();
    return;
  }
  if (!rechargedSoundName.empty()) {
    audioProvider->Stop3DSoundOfTransform(rechargedSoundName, &transform());
    audioProvider->Stop3DSoundOfTransform(rechargedSoundSparksName, &transform());
  }
  checkableEventsProvider->GetCheckableEvent(rechargedEventName)->Fail();
  UpdateResponses();
}

void Gun::OnRechargeWithVideo() { Recharge(rechargeBulletAmount); }

// An empty gun takes the virtual video path, so a derived gun's override runs here too, along with
// the recharge effects. A loaded gun just has its count set, since its event is already achieved;
// this can also lower it, from 5 to a capacity of 3.
void Gun::Recharge() {
  if (bullets == 0) {
    OnRechargeWithVideo();
    return;
  }
  SetBullets(rechargeBulletAmount);
  if (ActionButtonEnabled()) UpdateButtonText();
}

// Never takes bullets away: 2 with an amount of 5 becomes 5, while 4 with an amount of 3 stays 4.
// The effects run in both cases.
void Gun::Recharge(std::int32_t amount) {
  if (bullets < amount) SetBullets(amount);
  RechargeEffects();
}

// The template is ignored at this level; ProjectilGun overrides this overload to adopt it.
void Gun::Recharge(Engine::ObjectTemplate*, std::int32_t amount) { Recharge(amount); }

void Gun::RechargeEffects() {
  checkableEventsProvider->GetCheckableEvent(rechargedEventName)->Achieve();
  UpdateResponses();
  if (ActionButtonEnabled()) UpdateButtonText();
  if (!rechargedSoundName.empty()) audioProvider->Play3DSoundFollowingTransform(rechargedSoundName, &transform());
  if (!rechargedSoundSparksName.empty())
    audioProvider->Play3DSoundFollowingTransform(rechargedSoundSparksName, &transform());
}

void Gun::Empty() {
  SetBullets(0);
  checkableEventsProvider->GetCheckableEvent(rechargedEventName)->Fail();
  UpdateButtonText();
  UpdateResponses();
}

// An override that does not call this one loses the refresh of the button text on pick-up.
void Gun::OnTakeItem() { UpdateButtonText(); }

void Gun::Reflect(Engine::TypeBuilder<Gun>& t) {
  t.Field("shootAudioName", &Gun::shootAudioName).Names(Engine::NameKind::SoundGroup)
      .Field("rechargedEventName", &Gun::rechargedEventName)
      .Field("rechargedSoundName", &Gun::rechargedSoundName).Names(Engine::NameKind::SoundGroup)
      .Field("rechargedSoundSparksName", &Gun::rechargedSoundSparksName).Names(Engine::NameKind::SoundGroup)
      .Field("distanceToWall", &Gun::distanceToWall)
      .Field("cantShootHereText", &Gun::cantShootHereText)
      .Field("layersToCheckCanShoot", &Gun::layersToCheckCanShoot)
      .Field("rewardedVideoEvent", &Gun::rewardedVideoEvent)
      .Field("actionEvent", &Gun::actionEvent)
      .Field("bulletStartAmount", &Gun::bulletStartAmount)
      .Field("rechargeBulletAmount", &Gun::rechargeBulletAmount)
      .Field("timeBetweenBullets", &Gun::timeBetweenBullets);
}

}  // namespace Orvalis::Game::Interaction::Weapons
