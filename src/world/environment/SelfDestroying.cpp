/*
 * Gathers small components that tie one callback, event or call to the removal of their object.
 * The two impact components share one routine and differ in how they decide whether an effect is
 * left; their hit flag makes later collisions do nothing while the removal is pending. Water is a
 * marker that DestroyOnCollisionWater finds through the IWater interface. The timed components
 * hand their delay to Engine::Destroy and keep no clock of their own.
 */
#include "world/environment/SelfDestroying.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/services/IGameRestarter.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/level/templates/Instantiate.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

namespace {

// A rotation whose forward (+Z) is `direction`.
glm::quat Facing(glm::vec3 direction) {
  // A look rotation needs an up vector that is not parallel to its forward. Within about 2.6
  // degrees of vertical, world Y is too close, so Z takes over: a floor hit with normal (0, 1, 0)
  // gives direction (0, -1, 0), and up becomes (0, 0, 1). `direction` must have unit length for
  // the threshold to hold.
  const glm::vec3 up = std::abs(direction.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  return glm::quatLookAtLH(direction, up);
}

// The shared impact: stop where it hit, leave the effect unless told not to, then vanish.
void Impact(Engine::Component& self, const Engine::Collision& collision, bool leaveEffect,
            const Engine::ObjectTemplate* impactEffect, float destroyOnSeconds) {
  // The object may still exist for a while after the hit, so it is frozen and its collider
  // switched off to keep it from moving on or striking something else.
  if (auto* body = self.GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(true);
  if (auto* collider = self.GetComponent<Engine::Collider>()) collider->SetEnabled(false);
  // The test for contacts also protects the front() call below.
  if (impactEffect && leaveEffect && collision.collider && !collision.contacts.empty()) {
    Engine::GameObject& effect =
        Engine::Instantiate(*impactEffect, self.transform().Position(), self.transform().Rotation());
    // Fixed scenery (a collider without a body) keeps the effect in place; anything with a body
    // carries it along.
    if (collision.collider->AttachedRigidbody()) effect.transform().SetParent(&collision.collider->transform());
    // The pose is set after the parenting, so it has the last word on where the effect sits. A
    // contact at (2, 0, 3) with normal (0, 1, 0) puts it at (2, 0.1, 3), looking down into the
    // floor.
    const Engine::ContactPoint& contact = collision.contacts.front();
    effect.transform().SetPosition(contact.point + contact.normal * 0.1f);
    // A zero normal cannot be normalized; the effect then keeps the object's own rotation, given
    // when it was created.
    if (glm::dot(contact.normal, contact.normal) > 0.0f) effect.transform().SetRotation(Facing(-glm::normalize(contact.normal)));
    // The effect is a separate object with its own timer, so it can outlast the one that hit.
    Engine::Destroy(effect, destroyOnSeconds);
  }
  Engine::Destroy(self.gameObject());
}

}  // namespace

BRASK_REGISTER_COMPONENT(Water);
BRASK_REGISTER_COMPONENT(EnableOnFinalMission);

void DestroyOnCollision::OnCollisionEnter(const Engine::Collision& collision) {
  if (hit) return;
  hit = true;
  // A collision that names no object leaves no effect, but the impact still removes this one.
  const bool leaveEffect = collision.gameObject && !collision.gameObject->CompareTag(otherTag);
  Impact(*this, collision, leaveEffect, impactEffect.Get(), destroyOnSeconds);
}

void DestroyOnCollision::Reflect(Engine::TypeBuilder<DestroyOnCollision>& t) {
  t.Field("otherTag", &DestroyOnCollision::otherTag)
      .Field("destroyOnSeconds", &DestroyOnCollision::destroyOnSeconds)
      .Field("impactEffect", &DestroyOnCollision::impactEffect);
}
BRASK_REGISTER_COMPONENT(DestroyOnCollision);

void DestroyOnCollisionIgnoreTags::OnCollisionEnter(const Engine::Collision& collision) {
  if (hit) return;
  hit = true;
  // With an empty list find returns end() at once, so an object with whatever tag gets the effect.
  const bool leaveEffect =
      collision.gameObject && std::find(ignoreTags.begin(), ignoreTags.end(), collision.gameObject->Tag()) == ignoreTags.end();
  Impact(*this, collision, leaveEffect, impactEffect.Get(), destroyOnSeconds);
}

void DestroyOnCollisionIgnoreTags::Reflect(Engine::TypeBuilder<DestroyOnCollisionIgnoreTags>& t) {
  t.Field("ignoreTags", &DestroyOnCollisionIgnoreTags::ignoreTags)
      .Field("destroyOnSeconds", &DestroyOnCollisionIgnoreTags::destroyOnSeconds)
      .Field("impactEffect", &DestroyOnCollisionIgnoreTags::impactEffect);
}
BRASK_REGISTER_COMPONENT(DestroyOnCollisionIgnoreTags);

void DestroyOnCollisionWater::DoOnCollision(const Engine::Collision& collision) {
  // The lookup goes by interface, so another component that implements IWater counts as water too.
  if (collision.gameObject && collision.gameObject->GetComponent<IWater>()) Engine::Destroy(gameObject());
}
void DestroyOnCollisionWater::Reflect(Engine::TypeBuilder<DestroyOnCollisionWater>& t) {
  t.Base<Interaction::OnCollision>();
}
BRASK_REGISTER_COMPONENT(DestroyOnCollisionWater);

void DestroyOnEndGame::Inject(Engine::Resolver& resolver) { gameRestarter = &resolver.Resolve<IGameRestarter>(); }
void DestroyOnEndGame::Awake() {
  // Inject must come before Awake for this to subscribe; without a restarter the object simply
  // stays.
  if (gameRestarter) onEndGame = gameRestarter->OnEndGame.Add([this] { Engine::Destroy(gameObject()); });
}
// Drops the handler, which captures `this`, before the component is gone.
void DestroyOnEndGame::OnDestroy() { onEndGame.Reset(); }
BRASK_REGISTER_COMPONENT(DestroyOnEndGame);

void DestroyOnFinalMission::SelfDestroyOnFinalMission() { Engine::Destroy(gameObject()); }
void DestroyOnFinalMission::Reflect(Engine::TypeBuilder<DestroyOnFinalMission>&) {}
BRASK_REGISTER_COMPONENT(DestroyOnFinalMission);

// Uses DestroyImmediate where the other components here use Destroy. The component goes with its
// object, so nothing may follow this call.
void DestroyOnStart::Awake() { Engine::DestroyImmediate(gameObject()); }
BRASK_REGISTER_COMPONENT(DestroyOnStart);

void DestroyOnTime::Start() { Engine::Destroy(gameObject(), timeToDestroy); }
void DestroyOnTime::Reflect(Engine::TypeBuilder<DestroyOnTime>& t) { t.Field("timeToDestroy", &DestroyOnTime::timeToDestroy); }
BRASK_REGISTER_COMPONENT(DestroyOnTime);

// Disabling does not withdraw a request. With 0.5 s, enabling at 0 s and again at 0.3 s asks for
// removal at 0.5 s and 0.8 s, and the earlier one takes effect.
void DestroyOnTimeAfterActive::OnEnable() { Engine::Destroy(gameObject(), timeToDestroy); }
void DestroyOnTimeAfterActive::Reflect(Engine::TypeBuilder<DestroyOnTimeAfterActive>& t) {
  t.Field("timeToDestroy", &DestroyOnTimeAfterActive::timeToDestroy);
}
BRASK_REGISTER_COMPONENT(DestroyOnTimeAfterActive);

}  // namespace Orvalis::Game::Environment
