/*
 * Shows, hides and swaps the two forms of an enemy's object. Animation events and the chase start
 * reach the shower, which asks the provider for the current form at each call and switches that
 * object's active state. Choosing a form only moves the provider's reference and shows or hides
 * nothing by itself, so the order of switching and showing matters.
 */
#include "ai/reactions/EnemyObjectShowers.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::IA {

// Leaves the current form alone: a hide called right after this still acts on the old object.
void EnemyObjectShowerProvider::ChangeSet(Engine::GameObject* newBasic, Engine::GameObject* newEvolved) {
  basicObject = newBasic;
  evolvedObject = newEvolved;
}

void EnemyObjectShower::ShowObject() {
  if (EnemyObjectShowerProvider* provider = objectsProvider.Get())
    if (Engine::GameObject* shown = provider->CurrentObject()) shown->SetActive(true);
}

// Acts on the form current at the time of the call. If the basic form is shown and the provider
// then evolves, this hides the evolved one and the basic one stays active, so hide before
// switching.
void EnemyObjectShower::HideObject() {
  if (EnemyObjectShowerProvider* provider = objectsProvider.Get())
    if (Engine::GameObject* shown = provider->CurrentObject()) shown->SetActive(false);
}

void EnemyObjectShowerSetter::SetObjectShower() {
  // An unset new form is passed on as null; once it becomes current, showing and hiding do
  // nothing.
  if (EnemyObjectShowerProvider* provider = enemyObjectShowerProvider.Get())
    provider->ChangeSet(newBasicObject.Get(), newEvolvedObject.Get());
}

void HideObjectOnFollowPlayer::DoOnFollowPlayer() {
  if (EnemyObjectShower* shower = enemyObjectShower.Get()) shower->HideObject();
}

void EnemyObjectShowerProvider::Reflect(Engine::TypeBuilder<EnemyObjectShowerProvider>& t) {
  t.Field("basicObject", &EnemyObjectShowerProvider::basicObject)
      .Field("evolvedObject", &EnemyObjectShowerProvider::evolvedObject);
}
void EnemyObjectShower::Reflect(Engine::TypeBuilder<EnemyObjectShower>& t) {
  t.Field("objectsProvider", &EnemyObjectShower::objectsProvider);
}
void EnemyObjectShowerSetter::Reflect(Engine::TypeBuilder<EnemyObjectShowerSetter>& t) {
  t.Field("enemyObjectShowerProvider", &EnemyObjectShowerSetter::enemyObjectShowerProvider)
      .Field("newBasicObject", &EnemyObjectShowerSetter::newBasicObject)
      .Field("newEvolvedObject", &EnemyObjectShowerSetter::newEvolvedObject);
}
void HideObjectOnFollowPlayer::Reflect(Engine::TypeBuilder<HideObjectOnFollowPlayer>& t) {
  t.Field("enemyObjectShower", &HideObjectOnFollowPlayer::enemyObjectShower);
}

BRASK_REGISTER_COMPONENT(EnemyObjectShowerProvider);
BRASK_REGISTER_COMPONENT(EnemyObjectShower);
BRASK_REGISTER_COMPONENT(EnemyObjectShowerSetter);
BRASK_REGISTER_COMPONENT(HideObjectOnFollowPlayer);

// The level's animation events show the object and switch its form.
[[maybe_unused]] static const bool showerEventsRegistered = [] {
  Engine::AnimationEvents::Register<EnemyObjectShower>("ShowObject", &EnemyObjectShower::ShowObject);
  Engine::AnimationEvents::Register<EnemyObjectShower>("HideObject", &EnemyObjectShower::HideObject);
  Engine::AnimationEvents::Register<EnemyObjectShowerProvider>("ResetObjectToShow",
                                                               &EnemyObjectShowerProvider::ResetObjectToShow);
  Engine::AnimationEvents::Register<EnemyObjectShowerProvider>("EvolveObjectToShow",
                                                               &EnemyObjectShowerProvider::EvolveObjectToShow);
  // The value carries no result; it gives the static an initialiser, so that the registrations run
  // during static initialisation.
  return true;
}();

}  // namespace Orvalis::Game::IA
