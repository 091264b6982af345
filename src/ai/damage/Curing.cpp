/*
 * Cure lets one call through and starts DoCure, which runs on by itself: it marks the enemy dead,
 * stops its walker and AI, plays the squash, then puts the replacement in its place and switches
 * the enemy off. The trigger component only forwards to Cure, so the once-only rule lives in one
 * place.
 */
#include "ai/damage/Curing.h"

#include <fmt/format.h>

#include "ai/IAI.h"
#include "ai/damage/IKillable.h"
#include "ai/movement/IEnemyWalker.h"
#include "core/services/IAudioProvider.h"
#include "core/utils/IOrvalisFactory.h"
#include "core/utils/extensions/DOTweenExtensions.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"

namespace Orvalis::Game::IA {

void EnemyCurableReplace::Inject(Engine::Resolver& resolver) {
  Inject(resolver.TryResolve<Utils::IOrvalisFactory>(), resolver.TryResolve<Audio::IAudioProvider>());
}

void EnemyCurableReplace::Inject(Utils::IOrvalisFactory* f, Audio::IAudioProvider* audio) {
  factory = f;
  audioProvider = audio;
}

void EnemyCurableReplace::Cure() {
  if (!canCure) return;
  // Cleared before the coroutine starts, so a second trigger entered during the squash returns at
  // once. Nothing in this class sets it again.
  canCure = false;
  DoCure().Forget();
}

Engine::Task<> EnemyCurableReplace::DoCure() {
  if (auto* killable = GetComponent<IKillable>()) killable->SetIsAlive(false);
  if (auto* walker = GetComponent<IEnemyWalker>()) walker->StopAbility();
  if (auto* ai = GetComponent<IAI>()) ai->StopAI();
  if (audioProvider && !cureAudioName.empty())
    audioProvider->Play3DSoundAtPosition(cureAudioName, transform().Position());
  auto squash = Engine::Sequence::Create();
  // Appended tweens run one after the other: up to 1.2 in 0.1 s, then down to 0.5 in 0.1 s, so the
  // swap comes about 0.2 s after the cure begins.
  squash->Append(Engine::DOScale(transform(), 1.2f, 0.1f)).Append(Engine::DOScale(transform(), 0.5f, 0.1f));
  squash->SetTarget(gameObject());
  Engine::Task<> shrink = Utils::Extensions::DOTweenExtensions::DOAsync(squash);
  co_await shrink;
  // The enemy can be destroyed during the squash; its members and transform must not be touched
  // after that.
  if (IsDestroyed()) co_return;
  if (!factory || !prefabToReplace) {
    Engine::Debug::LogWarning(fmt::format("{}: no 'prefabToReplace' to make; the enemy is only taken out", Name()));
    gameObject().SetActive(false);
    co_return;
  }
  Engine::GameObject& replacement = factory->InstantiatePrefab(*prefabToReplace);
  // Placed while the enemy is still active and before the punch starts. A replacement without a
  // walker stays where the factory made it.
  if (auto* walker = replacement.GetComponent<IEnemyWalker>()) walker->MoveToTransformInstant(transform());
  gameObject().SetActive(false);
  Engine::Task<> punch =
      Utils::Extensions::DOTweenExtensions::DOAsync(Engine::DOPunchScale(replacement.transform(), glm::vec3(0.3f), 0.2f, 10, 1.0f));
  // The punch runs on the replacement, and no member is used after this wait, so it needs no check
  // for destruction.
  co_await punch;
}

void CureEnemyOnTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
  if (auto* curable = other.gameObject().GetComponent<IEnemyCurable>()) curable->Cure();
}

void EnemyCurableReplace::Reflect(Engine::TypeBuilder<EnemyCurableReplace>& t) {
  t.Field("prefabToReplace", &EnemyCurableReplace::prefabToReplace)
      .Field("cureAudioName", &EnemyCurableReplace::cureAudioName).Names(Engine::NameKind::SoundGroup);
}

BRASK_REGISTER_COMPONENT(EnemyCurableReplace);
BRASK_REGISTER_COMPONENT(CureEnemyOnTriggerEnter);

}  // namespace Orvalis::Game::IA
