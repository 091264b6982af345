#pragma once
// One authored cutscene: drives its object's sequence director on game or real time and reports
// when the wait for it is over: at a skip, or once at most the fade-out time is left, tested once
// per frame. A skip jumps the sequence to cutsceneDurationSinceSkip before its end (or, with
// skipToEnd off, leaves it to run that much longer) and stops its subtitles. Its begin event is
// raised once the sequence has started; its end event only when its manager finishes a request.
#include <memory>
#include <optional>
#include <string>

#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/cutscenes/ICutscene.h"

namespace Engine {
class PlayableDirector;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game {
class CutsceneSubtitles;
}

namespace Orvalis::Game::Cutscenes {

class Cutscene final : public Engine::Component, public ICutscene {
 public:
  ICutsceneSubtitles* Subtitles() const override;
  Engine::Transform* Transform() const override;
  const std::string& CutSceneName() const override { return cutSceneName; }
  bool IsGamePlayCutScene() const override { return isGamePlayCutScene; }
  bool RestartEnemiesAfterCutscene() const override { return restartEnemiesAfterCutscene; }
  bool CanSkip() const override { return canSkip; }
  bool Skipped() const override { return skipped; }
  bool UseGameTime() const override { return useGameTime; }
  const std::shared_ptr<Engine::Material>& SkyboxMaterial() const override { return skyboxMaterial; }
  Engine::Color SkyboxColor() const override { return skyboxColor; }
  float Duration() const override;
  float CurrentTime() const override;
  float LeftTime() const override;
  bool IsPlaying() const override;
  bool Fog() const override { return fog; }
  Engine::Task<bool> PlayAlternativeCutscene(bool keepActiveOnEnd, bool showGameOnEnd,
                                             Engine::CancellationToken token) override;
  void Skip() override;
  void SetTime(float time) override;
  Engine::Task<> Play(float fadeOutDuration, Engine::CancellationToken token) override;
  void SetCutsceneFinished() override { OnEndCutscene.Raise(); }

  Engine::PlayableDirector* Director() const { return cutsceneAnimation.Get(); }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<Cutscene>& t);

 private:
  Engine::Task<> WaitForEnd(float fadeOutDuration, Engine::TaskCompletionSource<> done);

  // Authored fields.
  Engine::Ref<Engine::PlayableDirector> cutsceneAnimation;
  std::string cutSceneName;
  bool canSkip = false;
  bool skipToEnd = true;
  bool isGamePlayCutScene = false;
  bool restartEnemiesAfterCutscene = false;
  std::shared_ptr<Engine::Material> skyboxMaterial;
  Engine::Color skyboxColor;
  Engine::Ref<CutsceneSubtitles> subtitles;
  bool useGameTime = false;
  bool fog = false;
  float cutsceneDurationSinceSkip = 0.5f;

  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
  bool skipped = false;
  float skippedTime = 0.0f;
  // The wait of the latest Play, while pending.
  std::optional<Engine::TaskCompletionSource<>> tcs;
  unsigned plays = 0;
};

}  // namespace Orvalis::Game::Cutscenes
