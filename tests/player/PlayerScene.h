#pragma once
// A small level around the demo's player template, on the real physics, tweens and animators:
// a cement floor with a carpet strip at z > 6, a low ceiling over x in [4, 6] (its underside at
// 0.8, room for a crouched player only), a climbing area at x in [-6, -4], and a spawn point.
// Services are real where the player's own rules need them (settings, game-time delays, tokens)
// and recording doubles for sounds and noise.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "ai/senses/ITarget.h"
#include "core/ServiceDoubles.h"
#include "core/data/Settings.h"
#include "core/services/INoiseManager.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "core/utils/TimeAdapter.h"
#include "platform/StandardSystems.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "player/movement/IPlayerMovement.h"
#include "player/Player.h"
#include "player/body/PlayerAnimator.h"
#include "player/camera/PlayerCamera.h"
#include "player/camera/PlayerCameraMovement.h"
#include "support/SceneTest.h"

namespace Orvalis::Testing {

class RecordingNoise final : public Game::Audio::INoiseManager {
 public:
  std::vector<std::pair<glm::vec3, Game::Audio::NoiseIntensity>> noises;
  bool SilentMode() const override { return false; }
  void SetSilentMode(bool) override {}
  void AddNoise(glm::vec3 position, Game::Audio::NoiseIntensity intensity, float) override {
    noises.emplace_back(position, intensity);
  }
  void AddNoise(glm::vec3 position, Game::Audio::NoiseIntensity intensity) override {
    noises.emplace_back(position, intensity);
  }
  void SetToSilence() override {}
};

struct PlayerScene : Engine::Testing::SceneTest {
  Engine::StandardSystems systems{runtime};
  std::shared_ptr<Data::Settings> settings = std::make_shared<Data::Settings>();
  std::shared_ptr<Utils::MainCancellationTokenProvider> tokens =
      std::make_shared<Utils::MainCancellationTokenProvider>();
  std::shared_ptr<FakeAudioProvider> audio = std::make_shared<FakeAudioProvider>();
  std::shared_ptr<RecordingNoise> noise = std::make_shared<RecordingNoise>();
  Utils::TimeAdapter& time = Add<Utils::TimeAdapter>();
  Game::Player::Player* player = nullptr;
  Engine::Transform* spawn = nullptr;
  Engine::Scene* level = nullptr;

  static constexpr const char* Floor = R"(
    {"name": "Cement", "tag": "CementSurface", "position": [0, -0.5, 0], "components": [
      {"type": "BoxCollider", "size": [40, 1, 12]}]},
    {"name": "Carpet", "tag": "CarpetSurface", "position": [0, -0.5, 12], "components": [
      {"type": "BoxCollider", "size": [40, 1, 12]}]},
    {"name": "LowCeiling", "position": [5, 0.9, 0], "components": [{"type": "BoxCollider", "size": [2, 0.2, 4]}]},
    {"name": "ClimbArea", "tag": "Climb", "position": [-5, 3, 0], "components": [
      {"type": "BoxCollider", "size": [2, 6, 4], "isTrigger": true}]},
    {"name": "Spawn", "position": [0, 0.7, 0]})";

  PlayerScene() {
    services.Bind<Data::ISettings>().FromInstance(std::shared_ptr<Data::ISettings>(settings));
    services.Bind<Utils::ITimeAdapter>().FromInstance(static_cast<Utils::ITimeAdapter&>(time));
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(
        std::shared_ptr<Utils::ICancellationTokenProvider>(tokens));
    services.Bind<Game::Audio::IAudioProvider>().FromInstance(std::shared_ptr<Game::Audio::IAudioProvider>(audio));
    services.Bind<Game::Audio::INoiseManager>().FromInstance(std::shared_ptr<Game::Audio::INoiseManager>(noise));
    loader = Engine::LevelLoader::Open(BRASK_SOURCE_DIR "/levels/demo");
    settings->SetDifficultyMode(Data::DifficultyMode::Easy);
  }

  // Loads the level with the player from its template, lets it start, and spawns it standing.
  void Build(std::string_view extra = "") {
    Load(extra);
    ASSERT_NE(player, nullptr) << log.Text();
    Step();
    SpawnAt(*spawn);
  }
  // The level only: the player has not started yet.
  void Load(std::string_view extra = "") {
    level = &LoadSceneJson(fmt::format(
        R"({{"objects": [{}{}, {{"name": "Player", "template": "prefabs/player/Player.json"}}]}})", Floor, extra));
    spawn = &Find("Spawn")->transform();
    player = Find("Player")->GetComponent<Game::Player::Player>();
  }
  Engine::GameObject* Find(std::string_view name) {
    for (Engine::GameObject* root : level->GetRootGameObjects())
      if (root->Name() == name) return root;
    throw std::runtime_error("no object " + std::string(name));
  }

  void SpawnAt(Engine::Transform& where) {
    auto task = player->Spawn(&where, true, {});
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 30));
    player->SetCanMove(true);
    player->SetCanLook(true);
    Step(30);  // settle on the floor
  }

  Engine::CharacterController& Controller() { return *player->PlayerMovement()->CharacterController(); }
  glm::vec3 Body() { return Controller().transform().Position(); }
  Game::Player::PlayerCamera& Camera() { return static_cast<Game::Player::PlayerCamera&>(*player->PlayerCamera()); }
  Game::Player::PlayerCameraMovement& Rig() { return *Camera().Rig(); }
  Engine::Transform& CameraTransform() { return *Camera().Transform(); }

  void Walk(float h, float v) { player->PlayerMovement()->Move({h, v}); }
};

}  // namespace Orvalis::Testing
