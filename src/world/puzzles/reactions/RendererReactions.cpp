/*
 * Carries out what a checkable event does to the scene: an achieve arrives in OnAchieved, a fail
 * in OnFailed for the classes that listen to it, and the override changes its target directly. The
 * effects are immediate except for the material swap, which waits in a coroutine, and the image
 * fade, which runs as a tween. The material and particle reactions also hold subscriptions of
 * their own, so they depend on Inject having run before they bind and on OnDestroy to let go.
 */
#include "world/puzzles/reactions/RendererReactions.h"

#include <cmath>

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/IGameRestarter.h"
#include "core/utils/ITimeAdapter.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/effects/ParticleSystem.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Orvalis::Game::Environment {

void DisableColliderOnAchieveCheckableEvent::OnAchieved() {
  Engine::Collider* collider = colliderToDisable.Get();
  if (!collider) return;
  collider->SetEnabled(false);
  // The body is looked up on the collider's object, which may differ from this component's own. A
  // kinematic body does not answer to gravity or forces, so the object stays in place instead of
  // falling once its collider is off.
  if (auto* body = collider->gameObject().GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(true);
}

void EnableRendererOnAchieveCheckableEvent::Set(bool enabled) {
  if (Engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->SetEnabled(enabled);
}

void ChangeMaterialOnAchieveCheckableEvent::Inject(Engine::Resolver& resolver) {
  CheckableEventReaction::Inject(resolver);
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

void ChangeMaterialOnAchieveCheckableEvent::Awake() {
  // Start is empty in this class, so this is where the configured name gets bound. The subscribed
  // flag prevents a second binding when SetEventToAchieveName has run first.
  if (eventToCheckName.empty() || subscribed || !checkableEventsProvider) return;
  achieve = checkableEventsProvider->GetCheckableEvent(eventToCheckName)->OnAchieve.Add([this] { OnAchieved(); });
  subscribed = true;
}

void ChangeMaterialOnAchieveCheckableEvent::SetEventToAchieveName(const std::string& name) {
  // The old subscription is dropped before the name changes, so an achieve of the previous event
  // no longer reaches OnAchieved.
  if (subscribed) achieve = {};
  eventToCheckName = name;
  subscribed = true;
  if (checkableEventsProvider)
    achieve = checkableEventsProvider->GetCheckableEvent(eventToCheckName)->OnAchieve.Add([this] { OnAchieved(); });
}

void ChangeMaterialOnAchieveCheckableEvent::OnDestroy() { achieve = {}; }

void ChangeMaterialOnAchieveCheckableEvent::OnAchieved() {
  Engine::Debug::Log("Event checkable " + eventToCheckName + " achieved!");
  // Without a renderer no wait is begun. Otherwise each achieve starts its own detached wait, so a
  // second achieve during the delay neither resets nor cancels the first.
  if (!gameObject().GetComponent<Engine::MeshRenderer>()) return;
  ChangeLater().Forget();
}

Engine::Task<> ChangeMaterialOnAchieveCheckableEvent::ChangeLater() {
  // Delay takes whole milliseconds: a delay of 0.25 gives 250, the default 0 gives 0.
  Engine::Task<> wait = timeAdapter->Delay(static_cast<int>(std::lrint(delay * 1000.0f)));
  co_await wait;
  // OnDestroy ends the subscription but not a wait already running, so the component may be gone
  // when the coroutine resumes; this check must come before gameObject() is used. The renderer is
  // looked up again because it may have been removed since OnAchieved saw it.
  if (IsDestroyed()) co_return;
  if (auto* renderer = gameObject().GetComponent<Engine::MeshRenderer>()) renderer->SetSharedMaterial(changeMaterial);
}

void ChangeSpriteOnAchieveCheckableEvent::OnAchieved() {
  if (auto* image = gameObject().GetComponent<Engine::Image>()) image->SetSprite(sprite);
}

void ChangeUIColorOnAchieveCheckableEvent::OnAchieved() {
  if (auto* image = gameObject().GetComponent<Engine::Image>()) image->SetColor(color);
  if (auto* text = gameObject().GetComponent<Engine::Text>()) text->SetColor(color);
}

void FadeImageOnAchieveCheckableEvent::OnAchieved() {
  auto* image = gameObject().GetComponent<Engine::Image>();
  if (!image) return;
  // Setting the colour first fixes where the fade begins: with a startColor alpha of 1 and an
  // endAlpha of 0, the image turns opaque at once and then fades out, even if an earlier achieve
  // had left it invisible.
  image->SetColor(startColor);
  Engine::DOFade(*image, endAlpha, duration);
}

void PlayParticleSystemOnAchieveCheckableEvent::Inject(Engine::Resolver& resolver) {
  CheckableEventReaction::Inject(resolver);
  gameRestarter = &resolver.Resolve<IGameRestarter>();
}

void PlayParticleSystemOnAchieveCheckableEvent::Start() {
  if (subscribeFromStart) {
    CheckableEventReaction::Start();
  } else {
    // The event is looked up inside the handler, not beforehand, because the provider may hold a
    // different object under the same name in a later game. Binding outside would keep listening
    // to the old one.
    gameEvents += gameRestarter->OnStartGame.Add([this] {
      gameEvents += checkableEventsProvider->GetCheckableEvent(eventToCheckName)->OnAchieve.Add([this] { OnAchieved(); });
    });
  }
  // Bound in both modes, since an effect started in either would otherwise play on after the game.
  gameEvents += gameRestarter->OnEndGame.Add([this] {
    if (Engine::ParticleSystem* system = ps.Get(); system && system->IsPlaying()) system->Stop();
  });
}

void PlayParticleSystemOnAchieveCheckableEvent::OnDestroy() {
  // The base clean-up is still needed for the mode in which the base Start did the binding;
  // gameEvents holds just the handlers added in this class.
  CheckableEventReaction::OnDestroy();
  gameEvents.Clear();
}

void PlayParticleSystemOnAchieveCheckableEvent::OnAchieved() {
  if (Engine::ParticleSystem* system = ps.Get(); system && !system->IsPlaying()) system->Play();
}

void EmitParticleSystemOnAchieveOrFailCheckableEvent::Flip() {
  // The new state comes from the current one, not from which event was raised: an achieve followed
  // by a fail, or two achieves, bring emission back to where it began.
  if (Engine::ParticleSystem* system = ps.Get()) system->SetEmissionEnabled(!system->EmissionEnabled());
}

void DisableColliderOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<DisableColliderOnAchieveCheckableEvent>& t) {
  t.Base<CheckableEventReaction>().Field("colliderToDisable", &DisableColliderOnAchieveCheckableEvent::colliderToDisable);
}
void EnableRendererOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<EnableRendererOnAchieveCheckableEvent>& t) {
  t.Base<CheckableEventReaction>().Field("meshRenderer", &EnableRendererOnAchieveCheckableEvent::meshRenderer);
}
void ChangeMaterialOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<ChangeMaterialOnAchieveCheckableEvent>& t) {
  t.Base<CheckableEventReaction>()
      .Field("changeMaterial", &ChangeMaterialOnAchieveCheckableEvent::changeMaterial)
      .Field("delay", &ChangeMaterialOnAchieveCheckableEvent::delay);
}
void ChangeSpriteOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<ChangeSpriteOnAchieveCheckableEvent>& t) {
  t.Base<CheckableEventReaction>().Field("sprite", &ChangeSpriteOnAchieveCheckableEvent::sprite);
}
void ChangeUIColorOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<ChangeUIColorOnAchieveCheckableEvent>& t) {
  t.Base<CheckableEventReaction>().Field("color", &ChangeUIColorOnAchieveCheckableEvent::color);
}
void FadeImageOnAchieveCheckableEvent::Reflect(Engine::TypeBuilder<FadeImageOnAchieveCheckableEvent>& t) {
  t.Base<CheckableEventReaction>()
      .Field("startColor", &FadeImageOnAchieveCheckableEvent::startColor)
      .Field("endAlpha", &FadeImageOnAchieveCheckableEvent::endAlpha)
      .Field("duration", &FadeImageOnAchieveCheckableEvent::duration);
}
void PlayParticleSystemOnAchieveCheckableEvent::Reflect(
    Engine::TypeBuilder<PlayParticleSystemOnAchieveCheckableEvent>& t) {
  t.Base<CheckableEventReaction>()
      .Field("ps", &PlayParticleSystemOnAchieveCheckableEvent::ps)
      .Field("subscribeFromStart", &PlayParticleSystemOnAchieveCheckableEvent::subscribeFromStart);
}
void EmitParticleSystemOnAchieveOrFailCheckableEvent::Reflect(
    Engine::TypeBuilder<EmitParticleSystemOnAchieveOrFailCheckableEvent>& t) {
  t.Base<CheckableEventReaction>().Field("ps", &EmitParticleSystemOnAchieveOrFailCheckableEvent::ps);
}

BRASK_REGISTER_COMPONENT(DisableColliderOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(EnableRendererOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(ChangeMaterialOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(ChangeSpriteOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(ChangeUIColorOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(FadeImageOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(PlayParticleSystemOnAchieveCheckableEvent);
BRASK_REGISTER_COMPONENT(EmitParticleSystemOnAchieveOrFailCheckableEvent);

}  // namespace Orvalis::Game::Environment

void EnableOrDisableCarveOnAchieveOrFailCheckableEvent::Set(bool carve) {
  // The caller has already resolved the value: with setCarveOnAchieve false, an achieve passes
  // false and a fail passes true.
  if (Engine::NavMeshObstacle* target = obstacle.Get()) target->SetCarving(carve);
}
void EnableOrDisableCarveOnAchieveOrFailCheckableEvent::Reflect(
    Engine::TypeBuilder<EnableOrDisableCarveOnAchieveOrFailCheckableEvent>& t) {
  t.Base<Orvalis::Game::Environment::CheckableEventReaction>()
      .Field("obstacle", &EnableOrDisableCarveOnAchieveOrFailCheckableEvent::obstacle)
      .Field("setCarveOnAchieve", &EnableOrDisableCarveOnAchieveOrFailCheckableEvent::setCarveOnAchieve);
}
BRASK_REGISTER_COMPONENT(EnableOrDisableCarveOnAchieveOrFailCheckableEvent);
