#pragma once
// Plays a sequence placed in the level in the running game: switches its object on when it is off
// itself, moves the mixer to cutsceneSnapshot (when set) over 0.5 s, rebinds and plays it, waits its
// duration in game time without a token, then achieves eventToAchieveOnFinish (when named),
// switches the sequence's object off when asked and moves the mixer to gameplaySnapshot (when set).
// Nothing without a sequence.
#include <memory>
#include <string>

#include "platform/async/Task.h"
#include "platform/core/Ref.h"

namespace Engine {
class AudioMixerSnapshot;
class PlayableDirector;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Interaction {

// The services are the scene's and outlive the sequence.
Engine::Task<> PlayPlayable(Engine::Ref<Engine::PlayableDirector> director, std::string eventToAchieveOnFinish,
                            bool disableOnFinish, std::shared_ptr<Engine::AudioMixerSnapshot> cutsceneSnapshot,
                            std::shared_ptr<Engine::AudioMixerSnapshot> gameplaySnapshot, Utils::ITimeAdapter& timeAdapter,
                            CheckableEvents::ICheckableEventsProvider& checkableEventsProvider);

}  // namespace Orvalis::Game::Interaction
