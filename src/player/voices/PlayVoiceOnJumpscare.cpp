/*
 * Plays voiceName through the audio provider when the base's jump-scare subscription calls
 * PlayVoice.
 */
#include "player/voices/PlayVoiceOnJumpscare.h"

#include "core/services/IAudioProvider.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"

namespace Orvalis::Game::Player {

void PlayVoiceOnJumpscare::Inject(Engine::Resolver& resolver) {
  // The base resolves player, which PlayVoice uses without a null check, so this call has to stay.
  PlayerBasicVoiceOnJumpscare::Inject(resolver);
  audioProvider = &resolver.Resolve<Audio::IAudioProvider>();
}

void PlayVoiceOnJumpscare::PlayVoice() {
  IPlayerMovement* movement = player->PlayerMovement();
  // Without a movement or a capsule, the sound follows this component's own transform instead.
  Engine::CharacterController* controller = movement ? movement->CharacterController() : nullptr;
  audioProvider->Play3DSoundFollowingTransform(voiceName, controller ? &controller->transform() : &transform());
}

void PlayVoiceOnJumpscare::Reflect(Engine::TypeBuilder<PlayVoiceOnJumpscare>& t) {
  t.Field("voiceName", &PlayVoiceOnJumpscare::voiceName).Names(Engine::NameKind::SoundGroup);
}

BRASK_REGISTER_COMPONENT(PlayVoiceOnJumpscare);

}  // namespace Orvalis::Game::Player
