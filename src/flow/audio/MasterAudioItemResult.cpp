/*
 * Wraps the sound instance of one successful play and forwards its state, source and group name,
 * sharing ownership so the instance outlives the play.
 */
#include "flow/audio/MasterAudioItemResult.h"

#include <stdexcept>

#include "platform/audio/SoundVariation.h"

namespace Orvalis::Game::Audio {

MasterAudioItemResult::MasterAudioItemResult(std::shared_ptr<Engine::SoundVariation> playSoundResult)
    : playSoundResult(std::move(playSoundResult)) {
  // A result exists only for a play that happened.
  if (!this->playSoundResult) throw std::invalid_argument("MasterAudioItemResult needs a playing sound");
}

bool MasterAudioItemResult::IsPlaying() const { return playSoundResult && playSoundResult->IsPlaying(); }

Engine::AudioSource* MasterAudioItemResult::Source() const { return playSoundResult->Source(); }

const std::string& MasterAudioItemResult::SoundName() const { return playSoundResult->GroupName(); }

}  // namespace Orvalis::Game::Audio
