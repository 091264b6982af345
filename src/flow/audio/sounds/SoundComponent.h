#pragma once
// The part the level's sound components share, whatever sets them off (an achieved checkable
// event, a collider entering, the object switched on or off): `SoundComponent` holds the audio
// provider they play and stop through. `PlaySoundOnAchieveBase` adds what the checkable-event ones
// share: `soundName`, played 3D at where the object stands at that moment, or 2D without
// `playIn3D`; which events set it off stays with each component.
#include <string>

#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Audio {

class IAudioProvider;

class SoundComponent : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<SoundComponent>&) {}
  void Inject(Engine::Resolver& resolver) override;

 protected:
  IAudioProvider* audioProvider = nullptr;  // injected
};

class PlaySoundOnAchieveBase : public SoundComponent {
 public:
  static void Reflect(Engine::TypeBuilder<PlaySoundOnAchieveBase>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Play();

  std::string soundName;
  bool playIn3D = true;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Audio
