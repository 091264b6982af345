/*
 * Runs a level sequence as one coroutine: the part up to the wait starts the sequence, the part
 * after it does the finishing steps. The wait is timed from the sequence's duration, not from a
 * signal that it ended.
 */
#include "responses/sequences/PlayPlayable.h"

#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/core/GameObject.h"
#include "platform/sequencer/PlayableDirector.h"

namespace Orvalis::Game::Interaction {

// The reference, name and snapshots are taken by value so that the coroutine owns copies that last
// through the wait, even if the caller's are gone.
Engine::Task<> PlayPlayable(Engine::Ref<Engine::PlayableDirector> director, std::string eventToAchieveOnFinish,
                            bool disableOnFinish, std::shared_ptr<Engine::AudioMixerSnapshot> cutsceneSnapshot,
                            std::shared_ptr<Engine::AudioMixerSnapshot> gameplaySnapshot, Utils::ITimeAdapter& timeAdapter,
                            CheckableEvents::ICheckableEventsProvider& checkableEventsProvider) {
  Engine::PlayableDirector* player = director.Get();
  if (!player) co_return;
  if (!player->gameObject().ActiveSelf()) player->gameObject().SetActive(true);
  if (cutsceneSnapshot) cutsceneSnapshot->TransitionTo(0.5f);
  player->RebindPlayableGraphOutputs();
  player->Play();
  Engine::Task<> wait = timeAdapter.Delay(Utils::TimeSpan(player->duration()));
  co_await wait;
  if (!eventToAchieveOnFinish.empty()) checkableEventsProvider.GetCheckableEvent(eventToAchieveOnFinish)->Achieve();
  // Resolves director again instead of using player, since the sequence may have been destroyed
  // during the wait.
  if (disableOnFinish)
    if (Engine::PlayableDirector* still = director.Get()) still->gameObject().SetActive(false);
  if (gameplaySnapshot) gameplaySnapshot->TransitionTo(0.5f);
}

}  // namespace Orvalis::Game::Interaction
