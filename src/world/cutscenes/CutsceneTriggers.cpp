/*
 * Turns collider entries into cutscene requests through two components that differ in whom they
 * accept and whether they remember an earlier entry. Each OnTriggerEnter filters the collider,
 * hands a request to the cutscene manager and returns without waiting for it. Inject has to run
 * before the first entry, because the handlers use both injected pointers unchecked.
 */
#include "world/cutscenes/CutsceneTriggers.h"

#include "core/services/ICutsceneManager.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::Cutscenes {

void PlayCutsceneOnPlayerTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  // The controller must be on the collider's own object, so a child collider of the player without
  // one stops here, although the parent search below would accept it.
  if (!other.gameObject().GetComponent<Engine::CharacterController>()) return;
  if (!other.GetComponentInParent<Player::IPlayer>()) return;
  cutsceneManager->PlayCutscene(cutsceneName, 0.0f, keepCutsceneActive, showPlayerAndEnemies, ctProvider->GetToken())
      .Forget();
}

void PlayCutsceneOnPlayerTriggerEnter::Inject(Engine::Resolver& resolver) {
  cutsceneManager = &resolver.Resolve<ICutsceneManager>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void PlayCutsceneOnPlayerTriggerEnter::Reflect(Engine::TypeBuilder<PlayCutsceneOnPlayerTriggerEnter>& t) {
  t.Field("cutsceneName", &PlayCutsceneOnPlayerTriggerEnter::cutsceneName)
      .Field("keepCutsceneActive", &PlayCutsceneOnPlayerTriggerEnter::keepCutsceneActive)
      .Field("showPlayerAndEnemies", &PlayCutsceneOnPlayerTriggerEnter::showPlayerAndEnemies);
}
BRASK_REGISTER_COMPONENT(PlayCutsceneOnPlayerTriggerEnter);

void PlayCutsceneOnTriggerEnterByTag::OnTriggerEnter(Engine::Collider& other) {
  if (played || !other.CompareTag(tagName)) return;
  // Set before the request goes out, so a second tagged collider entering while the cutscene runs
  // is already turned away. While playOnce is off, played stays false.
  if (playOnce) played = true;
  // The manager takes a keep-active flag, the opposite of the field: the default
  // disableCutSceneOnFinish = true is passed as false.
  cutsceneManager->PlayCutscene(cutsceneName, 0.0f, !disableCutSceneOnFinish, showGameOnFinish, ctProvider->GetToken())
      .Forget();
}

void PlayCutsceneOnTriggerEnterByTag::Inject(Engine::Resolver& resolver) {
  cutsceneManager = &resolver.Resolve<ICutsceneManager>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void PlayCutsceneOnTriggerEnterByTag::Reflect(Engine::TypeBuilder<PlayCutsceneOnTriggerEnterByTag>& t) {
  t.Field("tagName", &PlayCutsceneOnTriggerEnterByTag::tagName)
      .Field("cutsceneName", &PlayCutsceneOnTriggerEnterByTag::cutsceneName)
      .Field("disableCutSceneOnFinish", &PlayCutsceneOnTriggerEnterByTag::disableCutSceneOnFinish)
      .Field("showGameOnFinish", &PlayCutsceneOnTriggerEnterByTag::showGameOnFinish)
      .Field("playOnce", &PlayCutsceneOnTriggerEnterByTag::playOnce);
}
BRASK_REGISTER_COMPONENT(PlayCutsceneOnTriggerEnterByTag);

}  // namespace Orvalis::Game::Cutscenes
