/*
 * Lets interaction tests observe game code through its service interfaces: the fixture owns the
 * doubles, binds them by instance, and a call made through an interface changes the very member
 * the test reads. The binding happens in the constructor, so it is done before a test body loads
 * its scene. After loading, tests reach objects and components by name through Find and On, which
 * throw when there is nothing to return.
 */
#pragma once
// The interaction fixture: a scene with the standard systems (physics, navigation, tweens) and
// the services interactables ask for, recorded where a test reads them: sounds and noises, the
// checkable events, the application token. Scenes are built from JSON so authored fields apply.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "core/ServiceDoubles.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/services/INoiseManager.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "platform/StandardSystems.h"
#include "platform/di/BindingBuilder.h"
#include "support/SceneTest.h"

namespace Orvalis::Testing {

// Silent mode is fixed at false, so setting it changes nothing and code that asks always sees
// noise allowed.
class RecordingNoiseManager final : public Game::Audio::INoiseManager {
 public:
  std::vector<std::pair<glm::vec3, Game::Audio::NoiseIntensity>> noises;
  bool SilentMode() const override { return false; }
  void SetSilentMode(bool) override {}
  // The last argument is dropped, so both overloads leave the same kind of entry and a test cannot
  // tell which was called.
  void AddNoise(glm::vec3 position, Game::Audio::NoiseIntensity intensity, float) override {
    noises.emplace_back(position, intensity);
  }
  void AddNoise(glm::vec3 position, Game::Audio::NoiseIntensity intensity) override {
    noises.emplace_back(position, intensity);
  }
  void SetToSilence() override {}
};

// Records the names of the sounds played (and where 3D sounds played), of the 3D sounds stopped at a
// transform, and the objects whose every 3D sound was stopped.
class Recording3DAudio final : public Game::Audio::IAudioProvider {
 public:
  // Gets every named sound, while playedAt grows only for calls that carry a position. Their
  // indexes match only if no other kind of call is mixed in: PlaySound("a") and then
  // Play3DSoundAtPosition("b", p) give played {a, b} but playedAt {p}.
  std::vector<std::string> played;
  std::vector<glm::vec3> playedAt;
  std::vector<std::string> stopped;
  std::vector<std::string> stoppedAllAt;
  using Result = std::shared_ptr<Game::Audio::IAudioResult>;
  Result PlaySound(const std::string& n, float, float, float) override { return Record(n); }
  Result PlaySound(const std::string& n) override { return Record(n); }
  // A null transform is recorded as the origin, so a zero position can mean either.
  Result Play3DSoundAtTransform(const std::string& n, Engine::Transform* t, float, float, float) override {
    return Record(n, t ? t->Position() : glm::vec3(0.0f));
  }
  // Only the name is kept; neither the transform nor its position is recorded for a following
  // sound.
  Result Play3DSoundFollowingTransform(const std::string& n, Engine::Transform*, float, float, float) override {
    return Record(n);
  }
  Result Play3DSoundFollowingTransform(const std::string& n, Engine::Transform*) override { return Record(n); }
  // Records the request as it comes, without checking that such a sound was ever played.
  Result Stop3DSoundOfTransform(const std::string& n, Engine::Transform*) override {
    stopped.push_back(n);
    return nullptr;
  }
  Result Play3DSoundAtTransform(const std::string& n, Engine::Transform* t) override {
    return Record(n, t ? t->Position() : glm::vec3(0.0f));
  }
  Result Play3DSoundAtPosition(const std::string& n, glm::vec3 p, float, float, float) override {
    return Record(n, p);
  }
  Result Play3DSoundAtPosition(const std::string& n, glm::vec3 p) override { return Record(n, p); }
  std::shared_ptr<Game::Audio::IGetMixer> GetSfxMixer() override { return nullptr; }
  std::shared_ptr<Game::Audio::IGetMixer> GetMusicMixer() override { return nullptr; }
  void PauseSound() override {}
  void PauseMusic() override {}
  void UnPauseSound() override {}
  void UnPauseMusic() override {}
  void PauseEverything() override {}
  void UnpauseEverything() override {}
  void StopAll() override {}
  void StopSound(const std::string&) override {}
  void StopSoundWithFade(const std::string&, float) override {}
  // A null transform leaves an empty string, so the call still counts in the list.
  void StopAll3DSoundOfTransform(Engine::Transform* t) override { stoppedAllAt.push_back(t ? t->gameObject().Name() : ""); }
  void SetNormalPostEffects() override {}
  void SetHiddenPostEffects() override {}
  void SetPausedPostEffects() override {}
  void SetNoPausedPostEffects() override {}
  void MuteMusic() override {}
  void UnMuteMusic() override {}
  void MuteSound() override {}
  void UnMuteSound() override {}
  void SetMusicVolume(float) override {}
  void SetSoundVolume(float) override {}

 private:
  // An empty name counts as no sound and leaves no entry. The result is null for every sound, so
  // code under test gets no handle to work with.
  Result Record(const std::string& name) {
    if (!name.empty()) played.push_back(name);
    return nullptr;
  }
  // Skips empty names just as the name-only overload does, so one call adds to both lists or to
  // neither.
  Result Record(const std::string& name, glm::vec3 at) {
    if (!name.empty()) playedAt.push_back(at);
    return Record(name);
  }
};

class InteractionSceneTest : public Engine::Testing::SceneTest {
 public:
  // Built from the runtime of the base class, which the language constructs before this member.
  Engine::StandardSystems systems{runtime};
  Utils::MainCancellationTokenProvider tokens;
  CheckableEvents::CheckableEventsProvider events;
  Recording3DAudio audio;
  RecordingNoiseManager noise;
  FakeCanvasRoot canvasRoot;
  FakeLocalization localization;

  InteractionSceneTest() {
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(tokens);
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    services.Bind<Game::Audio::IAudioProvider>().FromInstance(audio);
    services.Bind<Game::Audio::INoiseManager>().FromInstance(noise);
    services.Bind<Views::ICanvasRoot>().FromInstance(canvasRoot);
    services.Bind<Game::ILocalizationService>().FromInstance(localization);
  }

  // Searches the loaded scenes root by root and returns the first match, so names a test looks up
  // should be unique. Inactive objects are found too, which the checks on ActiveSelf() rely on. A
  // missing name throws and so fails the test.
  Engine::GameObject& Find(const std::string& name) {
    for (Engine::Scene* s : runtime.LoadedScenes())
      for (Engine::GameObject* root : s->GetRootGameObjects()) {
        Engine::GameObject* found = nullptr;
        root->VisitHierarchy([&](Engine::GameObject& go) {
          // The visit goes on after a match, so the check on found keeps a later object of the
          // same name from replacing the first.
          if (!found && go.Name() == name) found = &go;
        });
        if (found) return *found;
      }
    throw std::runtime_error("no object " + name);
  }
  // For components that must be there. Where one may be absent, use Find(name).GetComponent<T>()
  // and test for null.
  template <class T>
  T& On(const std::string& name) {
    T* component = Find(name).GetComponent<T>();
    if (!component) throw std::runtime_error("no such component on " + name);
    return *component;
  }
};

}  // namespace Orvalis::Testing
