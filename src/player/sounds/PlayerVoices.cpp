/*
 * Connects two triggers, a jump scare and the start of a new life, to different ways of choosing a
 * voice. The bases handle the trigger and call a virtual play method, which the final classes
 * implement. The variants for several characters also hold a CharacterVoices, which tracks the set
 * matching the current player id. An empty set reference means silence.
 */
#include "player/sounds/PlayerVoices.h"

#include "flow/audio/IAudioProvider.h"
#include "flow/audio/sounds/RandomizableSetOfSounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/IPlayerMovement.h"
#include "world/IPlayerSwapper.h"

namespace Orvalis::Game::Player {

void PlayerBasicVoiceOnJumpscare::Inject(Engine::Resolver& resolver) { player = &resolver.Resolve<IPlayer>(); }

void PlayerBasicVoiceOnJumpscare::Start() {
  // The virtual PlayVoice is called through this, so the subclass decides what is heard.
  if (player) subscription = player->OnPlayerJumpscare.Add([this] { PlayVoice(); });
}

void PlayerBasicVoiceOnStartNewDay::DoOnNewLifeStarts() {
  // Called once per new life, because the call itself uses up the first-day flag.
  if (SkipThisDay()) return;
  PlayVoiceOnStartNewDay();
}

// With playFirstDay false the first call returns true and later ones false; with it true every
// call returns false. The flag is cleared either way.
bool PlayerBasicVoiceOnStartNewDay::SkipThisDay() {
  if (!firstDay) return false;
  firstDay = false;
  return !playFirstDay;
}

// Picks the set for the current player at once, then follows swaps. The lambda keeps a reference
// to the vector, so callers pass a member and never a temporary.
void CharacterVoices::Start(IPlayerSwapper* swapper,
                            const std::vector<Engine::Ref<Audio::RandomizableSetOfSounds>>& sets) {
  if (!swapper) return;
  // A negative id becomes a huge size_t and fails the bounds check below, leaving no set chosen.
  const auto id = static_cast<size_t>(swapper->CurrentPlayerID());
  if (id < sets.size()) currentVoices = sets[id];
  // The sets are level data that live as long as the component that holds this.
  subscription = swapper->OnSwapPlayer.Add([this, &sets](std::int32_t swapped) {
    // An id outside the list keeps the previous set: with two sets, swapping to id 2 changes
    // nothing.
    if (swapped >= 0 && static_cast<size_t>(swapped) < sets.size()) currentVoices = sets[static_cast<size_t>(swapped)];
  });
}

void PlayVoiceOnJumpscare::Inject(Engine::Resolver& resolver) {
  // The base call fills in player; without it Start would not subscribe and this voice would never
  // play.
  PlayerBasicVoiceOnJumpscare::Inject(resolver);
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

void PlayVoiceOnJumpscare::PlayVoice() {
  // player needs no check, since the base's Start subscribes this method only when player is set.
  IPlayerMovement* movement = player->PlayerMovement();
  Engine::CharacterController* controller = movement ? movement->CharacterController() : nullptr;
  // The sound follows the controller's transform, or this object's own when there is no movement
  // or controller.
  audioProvider->Play3DSoundFollowingTransform(voiceName, controller ? &controller->transform() : &transform());
}

void PlayerVoicesOnJumpscare::PlayVoice() {
  if (auto* set = randomizableSetOfSounds.Get()) set->PlayRandomSound();
}

void PlayerSeveralCharactersVoicesOnJumpscare::Start() {
  // This override replaces the base's Start, so the base must be called explicitly or the jump
  // scare subscription is lost.
  PlayerBasicVoiceOnJumpscare::Start();
  voices.Start(playerSwapper.Get(), playerCharactersVoices);
}

void PlayerSeveralCharactersVoicesOnJumpscare::PlayVoice() {
  if (auto* set = voices.Current()) set->PlayRandomSound();
}

void PlayerVoicesOnStartNewDay::PlayVoiceOnStartNewDay() {
  if (auto* set = randomizableSetOfSounds.Get()) set->PlayRandomSound();
}

void PlayerSeveralCharactersVoicesOnStartNewDay::Start() {
  // Runs the Start inherited through the new-day base, which this override would otherwise hide.
  PlayerBasicVoiceOnStartNewDay::Start();
  voices.Start(playerSwapper.Get(), playerCharactersVoices);
}

void PlayerSeveralCharactersVoicesOnStartNewDay::PlayVoiceOnStartNewDay() {
  if (auto* set = voices.Current()) set->PlayRandomSound();
}

void PlayVoiceOnJumpscare::Reflect(Engine::TypeBuilder<PlayVoiceOnJumpscare>& t) {
  t.Field("voiceName", &PlayVoiceOnJumpscare::voiceName);
}

void PlayerVoicesOnJumpscare::Reflect(Engine::TypeBuilder<PlayerVoicesOnJumpscare>& t) {
  t.Field("randomizableSetOfSounds", &PlayerVoicesOnJumpscare::randomizableSetOfSounds);
}

void PlayerSeveralCharactersVoicesOnJumpscare::Reflect(Engine::TypeBuilder<PlayerSeveralCharactersVoicesOnJumpscare>& t) {
  t.Field("playerSwapper", &PlayerSeveralCharactersVoicesOnJumpscare::playerSwapper)
      .Field("playerCharactersVoices", &PlayerSeveralCharactersVoicesOnJumpscare::playerCharactersVoices);
}

void PlayerVoicesOnStartNewDay::Reflect(Engine::TypeBuilder<PlayerVoicesOnStartNewDay>& t) {
  t.Field("randomizableSetOfSounds", &PlayerVoicesOnStartNewDay::randomizableSetOfSounds)
      .Field("playFirstDay", &PlayerVoicesOnStartNewDay::playFirstDay);
}

void PlayerSeveralCharactersVoicesOnStartNewDay::Reflect(
    Engine::TypeBuilder<PlayerSeveralCharactersVoicesOnStartNewDay>& t) {
  t.Field("playerSwapper", &PlayerSeveralCharactersVoicesOnStartNewDay::playerSwapper)
      .Field("playerCharactersVoices", &PlayerSeveralCharactersVoicesOnStartNewDay::playerCharactersVoices)
      .Field("playFirstDay", &PlayerSeveralCharactersVoicesOnStartNewDay::playFirstDay);
}

// The concrete classes alone are registered; both bases have a pure virtual play method and cannot
// be instantiated.
BRASK_REGISTER_COMPONENT(PlayVoiceOnJumpscare);
BRASK_REGISTER_COMPONENT(PlayerVoicesOnJumpscare);
BRASK_REGISTER_COMPONENT(PlayerSeveralCharactersVoicesOnJumpscare);
BRASK_REGISTER_COMPONENT(PlayerVoicesOnStartNewDay);
BRASK_REGISTER_COMPONENT(PlayerSeveralCharactersVoicesOnStartNewDay);

}  // namespace Orvalis::Game::Player
