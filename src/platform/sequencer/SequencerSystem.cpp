/*
 * Keeps the enabled directors in a list and, each frame, advances those that are playing by the
 * delta their update mode picks. Each director stores its own slot index, so removal blanks the
 * slot in constant time, and the list is compacted only after the walk.
 */
#include "platform/sequencer/SequencerSystem.h"

#include <stdexcept>

#include "platform/sequencer/PlayableDirector.h"

namespace Engine {

SequencerSystem::SequencerSystem(Runtime& owner) : runtime(owner) {
  if (runtime.FindSystem<SequencerSystem>()) throw std::logic_error("SequencerSystem: the runtime already has one");
  directors.reserve(16);
  runtime.AddSystem(*this);
}

SequencerSystem::~SequencerSystem() {
  runtime.RemoveSystem(*this);
  for (PlayableDirector* d : directors)
    if (d) {
      d->system = nullptr;
      d->systemIndex = -1;
    }
}

SequencerSystem* SequencerSystem::Find() {
  return Runtime::HasCurrent() ? Runtime::Current().FindSystem<SequencerSystem>() : nullptr;
}

void SequencerSystem::Add(PlayableDirector& d) {
  if (d.system == this) return;
  d.system = this;
  d.systemIndex = static_cast<int>(directors.size());
  directors.push_back(&d);
}

// Leaves a null in the slot instead of erasing it, so the other directors' indices and a walk in
// progress stay valid.
void SequencerSystem::Remove(PlayableDirector& d) {
  if (d.system != this) return;
  directors[static_cast<size_t>(d.systemIndex)] = nullptr;
  ++holes;
  d.system = nullptr;
  d.systemIndex = -1;
}

void SequencerSystem::FrameUpdate() {
  const TimeState& clock = runtime.Clock();
  walking = true;
  // The count is fixed first: a director added during the walk waits for the next frame.
  const size_t count = directors.size();
  for (size_t i = 0; i < count; ++i) {
    PlayableDirector* d = directors[i];
    if (!d || d->state() != PlayState::Playing) continue;
    switch (d->timeUpdateMode()) {
      case DirectorUpdateMode::GameTime: d->Advance(clock.deltaTime); break;
      case DirectorUpdateMode::DSPClock:
      case DirectorUpdateMode::UnscaledGameTime: d->Advance(clock.unscaledDeltaTime); break;
      case DirectorUpdateMode::Manual: break;
    }
  }
  walking = false;
  if (holes == 0) return;
  // Closes the gaps in order: [A, null, C] becomes [A, C], and C's index goes from 2 to 1.
  size_t out = 0;
  for (PlayableDirector* d : directors) {
    if (!d) continue;
    d->systemIndex = static_cast<int>(out);
    directors[out++] = d;
  }
  directors.resize(out);
  holes = 0;
}

}  // namespace Engine
