#pragma once
// Each time its event is achieved, plays its level sequence in the running game (neither paused nor
// hidden) and, after the sequence's duration in game time, achieves eventToAchieveOnFinishPlayable and
// switches the sequence off as asked; audio snapshots frame it when set.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
class AudioMixerSnapshot;
class PlayableDirector;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Interaction {

class PlayPlayableOnAchieveCheckableEvent final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<PlayPlayableOnAchieveCheckableEvent>& t);
  void Inject(Engine::Resolver& r) override;

 protected:
  void Start() override;

 private:
  void React();
  std::string eventToCheckName;  // authored
  Engine::Ref<Engine::PlayableDirector> cutsceneAnimation;  // authored
  std::string eventToAchieveOnFinishPlayable;  // authored
  bool disableCutSceneOnFinish = false;  // authored
  std::shared_ptr<Engine::AudioMixerSnapshot> cutsceneSnapshot;  // authored
  std::shared_ptr<Engine::AudioMixerSnapshot> gameplaySnapshot;  // authored
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Subscription subscription;
};

}  // namespace Orvalis::Game::Interaction
