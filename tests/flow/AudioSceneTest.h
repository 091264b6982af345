#pragma once
// The scene fixture for the audio parts: the audio package with a few groups and buses, the real
// audio provider and checkable events bound for injection, and scene documents built, injected
// and awoken in one call.
#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/checkable_events/CheckableEventsProvider.h"
#include "flow/audio/MasterAudioProvider.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "support/LevelSceneTest.h"

namespace Orvalis::Testing {

// "Step" (0.5 s) and "Voice" (1 s) on bus "SFX"; "Door" (1 s, group volume 0.8) on bus "World";
// the looping ambients "Wind", "Rain" and "Cave" (group volume 0.6) on bus "Ambient".
class AudioSceneTest : public Engine::Testing::LevelSceneTest {
 public:
  Engine::AudioSystem audio{runtime};
  std::shared_ptr<CheckableEvents::CheckableEventsProvider> events =
      std::make_shared<CheckableEvents::CheckableEventsProvider>();
  Game::Audio::MasterAudioProvider& provider = Add<Game::Audio::MasterAudioProvider>();

  AudioSceneTest() {
    using Engine::AudioClip;
    audio.AddBus({"SFX", 1.0f});
    audio.AddBus({"World", 0.9f});
    audio.AddBus({"Ambient", 1.0f});
    audio.AddSoundGroup({"Step", "SFX", 1.0f, false, {{AudioClip::Create("step", 0.5f)}}});
    audio.AddSoundGroup({"Voice", "SFX", 1.0f, false, {{AudioClip::Create("voice", 1.0f)}}});
    audio.AddSoundGroup({"Door", "World", 0.8f, false, {{AudioClip::Create("door", 1.0f)}}});
    for (const char* ambient : {"Wind", "Rain", "Cave"})
      audio.AddSoundGroup({ambient, "Ambient", 0.6f, true, {{AudioClip::Create(ambient, 10.0f)}}});
    services.Bind<Game::Audio::IAudioProvider>().FromInstance(static_cast<Game::Audio::IAudioProvider&>(provider));
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(
        std::shared_ptr<CheckableEvents::ICheckableEventsProvider>(events));
  }

  // Builds the objects of a scene document, injects them, then lets them awake.
  void BuildInjected(std::string_view json) {
    if (!services.IsBuilt()) services.Build();
    Engine::Runtime::ConstructionScope scope(runtime);
    const size_t before = scene.GetRootGameObjects().size();
    Build(json);
    const auto roots = scene.GetRootGameObjects();
    for (size_t i = before; i < roots.size(); ++i) services.InjectGameObject(*roots[i]);
  }
  // One object named `name` carrying one component given as its JSON body.
  template <class T>
  T& Make(std::string_view name, std::string_view component, std::string_view tag = "Untagged") {
    BuildInjected(fmt::format(R"({{"objects": [{{"name": "{}", "tag": "{}", "components": [{}]}}]}})", name, tag,
                              component));
    return *At(name).GetComponent<T>();
  }
  // The sounds of a group that play now.
  std::vector<Engine::SoundVariation*> Playing(std::string_view group) const {
    std::vector<Engine::SoundVariation*> found;
    for (const auto& s : audio.PlayingSounds())
      if (s->IsPlaying() && s->GroupName() == group) found.push_back(s.get());
    return found;
  }
};

}  // namespace Orvalis::Testing
