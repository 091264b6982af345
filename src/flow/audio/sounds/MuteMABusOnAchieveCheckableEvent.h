#pragma once
// Fades the bus that the sound group `soundInDesiredBus` is routed to down to silence over 1 s on
// every achievement of `eventToCheckName`; with `restoreVolumeOnEventFail`, a failure fades it
// back to its configured volume. Destroying the component brings the bus back the same way, so a
// silenced bus returns when its scene unloads. A missing group or bus is reported and nothing is
// subscribed.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
class SoundGroup;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::Environment {

class MuteMABusOnAchieveCheckableEvent final : public Engine::Component {
 public:
  static constexpr float FadeSeconds = 1.0f;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<MuteMABusOnAchieveCheckableEvent>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FadeTo(float volume) const;

  std::string soundInDesiredBus;
  std::string busName;                  // found at start
  Engine::SoundGroup* soundGroup = nullptr;  // found at start
  std::string eventToCheckName;
  bool restoreVolumeOnEventFail = false;
  float busOldVolume = 1.0f;  // found at start
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Audio::IAudioProvider* audioProvider = nullptr;                                // injected, unused
  Engine::Subscription onAchieve;
  Engine::Subscription onFail;
};

}  // namespace Orvalis::Game::Environment
