#pragma once
// Stand-ins of the demo level for the game-wide services and scene parts that are not built yet,
// so that the real game sequence finds everything it asks for. Each does nothing, or completes at
// once, and says on the developer log only what a player would notice.
#include <string>
#include <vector>

#include "hints/IHintsService.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/IPlayer.h"
#include "player/IPlayerChaseDetector.h"
#include "world/cutscenes/ICutscene.h"
#include "world/cutscenes/ICutsceneManager.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace brask::demo {

// No cutscenes: each one asked for is over at once.
class DemoCutsceneManager final : public Engine::Component, public Orvalis::Game::Cutscenes::ICutsceneManager {
 public:
  DemoCutsceneManager() { cutscenes.push_back(&introduction); }
  const std::vector<Orvalis::Game::Cutscenes::ICutscene*>& Cutscenes() const override { return cutscenes; }
  Engine::Task<> PlayCutscene(std::string name, float fadeOutTime, bool keepActiveOnEnd, bool showGameOnEnd,
                              Engine::CancellationToken token) override;
  bool IsPlaying() const override { return false; }
  void StopCutscene(const std::string&) override {}
  void StopCutscenes() override {}
  const std::string& LastCutscenePlayedName() const override { return lastPlayed; }

  static void Reflect(Engine::TypeBuilder<DemoCutsceneManager>&) {}

 private:
  // The introduction the game sequence asks for, over at once, so a game reaches its first life.
  struct Introduction final : Orvalis::Game::Cutscenes::ICutscene {
    const std::string& CutSceneName() const override { return name; }
    Engine::Transform* Transform() const override { return nullptr; }
    float LeftTime() const override { return 1.0f; }
    std::string name = "Introduction";
  };
  Introduction introduction;
  std::vector<Orvalis::Game::Cutscenes::ICutscene*> cutscenes;
  std::string lastPlayed;
};

// No hints screen: opening it closes it at once.
class DemoHintsService final : public Engine::Component, public Orvalis::Game::Hints::IHintsService {
 public:
  Engine::Task<> OpenHintsView(Engine::CancellationToken token) override;

  static void Reflect(Engine::TypeBuilder<DemoHintsService>&) {}
};

}  // namespace brask::demo
