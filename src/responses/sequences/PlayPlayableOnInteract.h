#pragma once
// Plays its level sequence in the running game and holds its object for the sequence's duration in
// game time (a cancelled interaction does not shorten it); then achieves
// eventToAchieveOnFinishPlayable and switches the sequence off as asked. Audio snapshots frame it when
// set.

#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
class AudioMixerSnapshot;
class PlayableDirector;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Interaction {

class PlayPlayableOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<PlayPlayableOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::PlayableDirector> cutsceneAnimation;  // authored
  std::string eventToAchieveOnFinishPlayable;  // authored
  bool disableCutSceneOnFinish = false;  // authored
  std::shared_ptr<Engine::AudioMixerSnapshot> cutsceneSnapshot;  // authored
  std::shared_ptr<Engine::AudioMixerSnapshot> gameplaySnapshot;  // authored
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
