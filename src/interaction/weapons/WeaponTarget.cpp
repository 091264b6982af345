/*
 * Carries a hit from a target to the reactions beside it. WeaponTarget raises OnGetShot, and the
 * reaction base, subscribed in Start, passes it to the virtual GetShot of each subclass. One
 * subclass swaps objects, one checks a board square and one makes sound and noise.
 */
#include "interaction/weapons/WeaponTarget.h"

#include "core/services/IAudioProvider.h"
#include "core/services/INoiseManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "world/puzzles/IBoardSquare.h"

namespace Orvalis::Game::Interaction::Weapons {

BRASK_REGISTER_COMPONENT(WeaponTarget);

void OnGetShotReaction::Start() {
  weaponTarget = GetComponent<IWeaponTarget>();
  if (weaponTarget) onGetShot = weaponTarget->OnGetShot.Add([this] { GetShot(); });
}

void ActiveObjectOnGetShot::GetShot() {
  // The object left on by an earlier shot goes off too, so at most one of the list is on
  // afterwards.
  for (auto& object : objectsToActive)
    if (object) object->SetActive(false);
  if (objectsToActive.empty()) return;
  // Relies on Range excluding its upper bound: for three objects it gets 0 and 3 and must return
  // 0, 1 or 2. An empty slot can be drawn as well, and then all stay off.
  auto& chosen = objectsToActive[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(objectsToActive.size())))];
  if (chosen) chosen->SetActive(true);
}

void ActiveObjectOnGetShot::Reflect(Engine::TypeBuilder<ActiveObjectOnGetShot>& t) {
  t.Field("objectsToActive", &ActiveObjectOnGetShot::objectsToActive);
}

BRASK_REGISTER_COMPONENT(ActiveObjectOnGetShot);

void CheckSquareOnGetShot::GetShot() {
  if (boardSquare) boardSquare->Check();
}

void CheckSquareOnGetShot::Reflect(Engine::TypeBuilder<CheckSquareOnGetShot>& t) {
  t.Field("boardSquare", &CheckSquareOnGetShot::boardSquare);
}

BRASK_REGISTER_COMPONENT(CheckSquareOnGetShot);

void PlaySoundOnGetShot::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
  noiseManager = &resolver.Resolve<Audio::INoiseManager>();
}

void PlaySoundOnGetShot::GetShot() {
  if (playOnce && played) return;
  // Recorded on every shot, but it blocks later ones only with playOnce.
  played = true;
  const glm::vec3 position = transform().Position();
  // A missing name skips only the sound; the noise is still added.
  if (!audioName.empty()) audioProvider->Play3DSoundAtPosition(audioName, position);
  noiseManager->AddNoise(position, noiseIntensity);
}

void PlaySoundOnGetShot::Reflect(Engine::TypeBuilder<PlaySoundOnGetShot>& t) {
  t.Field("audioName", &PlaySoundOnGetShot::audioName).Names(Engine::NameKind::SoundGroup)
      .Field("playOnce", &PlaySoundOnGetShot::playOnce)
      .Field("noiseIntensity", &PlaySoundOnGetShot::noiseIntensity);
}

BRASK_REGISTER_COMPONENT(PlaySoundOnGetShot);

}  // namespace Orvalis::Game::Interaction::Weapons
