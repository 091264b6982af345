// One frame of the player walking and looking around on the demo level's floor (cement and
// carpet, the low passage): the demo's player template with its movement, camera rig, followers,
// body animator, floor detector and footsteps, the whole frame including physics, tweens and
// animators, plus one selection ray from the camera as the crosshair casts it. Beside it, one raw
// Bullet convex sweep of the same capsule over the same floor: the ratio is what our layers add
// around the controller's sweeps.
#include <benchmark/benchmark.h>

#include <memory>

#include <btBulletCollisionCommon.h>
#include <fmt/format.h>

#include "core/ServiceDoubles.h"
#include "core/data/Settings.h"
#include "core/services/INoiseManager.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "core/utils/TimeAdapter.h"
#include "platform/StandardSystems.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/di/DiContainer.h"
#include "platform/level/LevelLoader.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "player/camera/IPlayerCamera.h"
#include "player/movement/IPlayerMovement.h"
#include "player/Player.h"

namespace {

class QuietNoise final : public Orvalis::Game::Audio::INoiseManager {
 public:
  int noises = 0;
  bool SilentMode() const override { return false; }
  void SetSilentMode(bool) override {}
  void AddNoise(glm::vec3, Orvalis::Game::Audio::NoiseIntensity, float) override { ++noises; }
  void AddNoise(glm::vec3, Orvalis::Game::Audio::NoiseIntensity) override { ++noises; }
  void SetToSilence() override {}
};

constexpr const char* DemoFloor = R"({"objects": [
  {"name": "CementFloor", "tag": "CementSurface", "position": [0, -0.5, 0], "components": [
    {"type": "BoxCollider", "size": [40, 1, 12]}]},
  {"name": "CarpetFloor", "tag": "CarpetSurface", "position": [0, -0.5, 12], "components": [
    {"type": "BoxCollider", "size": [40, 1, 12]}]},
  {"name": "LowPassage", "position": [5, 0.9, 0], "components": [{"type": "BoxCollider", "size": [2, 0.2, 4]}]},
  {"name": "Spawn", "position": [0, 0.7, 0]},
  {"name": "Player", "template": "prefabs/player/Player.json"}]})";

struct PlayerLevel {
  Engine::LogCapture log;
  Engine::Runtime runtime;
  Engine::StandardSystems systems{runtime};
  Engine::Scene& scene = runtime.CreateScene("Game");
  Engine::LevelLoader loader = Engine::LevelLoader::Open(BRASK_SOURCE_DIR "/levels/demo");
  Engine::DiContainer services{"Bench"};
  std::shared_ptr<Orvalis::Data::Settings> settings = std::make_shared<Orvalis::Data::Settings>();
  std::shared_ptr<Orvalis::Utils::MainCancellationTokenProvider> tokens =
      std::make_shared<Orvalis::Utils::MainCancellationTokenProvider>();
  std::shared_ptr<Orvalis::Testing::FakeAudioProvider> audio = std::make_shared<Orvalis::Testing::FakeAudioProvider>();
  std::shared_ptr<QuietNoise> noise = std::make_shared<QuietNoise>();
  Orvalis::Game::Player::Player* player = nullptr;

  PlayerLevel() {
    Build();
    runtime.Step();
    player->Spawn(spawn, true, {}).Forget();
    runtime.RunFrames(30);
    player->SetCanMove(true);
    player->SetCanLook(true);
    runtime.RunFrames(30);
  }
  Engine::Transform* spawn = nullptr;

  void Build() {
    Engine::Runtime::ConstructionScope scope(runtime);
    auto& time = Engine::GameObject::CreateInScene(scene, "Time").AddComponent<Orvalis::Utils::TimeAdapter>();
    services.Bind<Orvalis::Data::ISettings>().FromInstance(std::shared_ptr<Orvalis::Data::ISettings>(settings));
    services.Bind<Orvalis::Utils::ITimeAdapter>().FromInstance(static_cast<Orvalis::Utils::ITimeAdapter&>(time));
    services.Bind<Orvalis::Utils::ICancellationTokenProvider>().FromInstance(
        std::shared_ptr<Orvalis::Utils::ICancellationTokenProvider>(tokens));
    services.Bind<Orvalis::Game::Audio::IAudioProvider>().FromInstance(
        std::shared_ptr<Orvalis::Game::Audio::IAudioProvider>(audio));
    services.Bind<Orvalis::Game::Audio::INoiseManager>().FromInstance(
        std::shared_ptr<Orvalis::Game::Audio::INoiseManager>(noise));
    services.Build();
    Engine::Scene& level = runtime.CreateScene("Level");
    loader.BuildSceneFromString(level, DemoFloor, "Level.json");
    for (Engine::GameObject* root : level.GetRootGameObjects()) {
      services.InjectGameObject(*root);
      if (root->Name() == "Spawn") spawn = &root->transform();
      if (auto* found = root->GetComponent<Orvalis::Game::Player::Player>()) player = found;
    }
  }
};

// A walk in wide circles: forward with a steady turn, looking a little up and down.
void BM_PlayerFrame(benchmark::State& state) {
  PlayerLevel level;
  Orvalis::Game::Player::IPlayerMovement* movement = level.player->PlayerMovement();
  Orvalis::Game::Player::IPlayerCamera* camera = level.player->PlayerCamera();
  movement->Move({0.0f, 1.0f});
  int frame = 0;
  int hits = 0;
  for (auto _ : state) {
    const float v = (frame++ / 60) % 2 == 0 ? 4.0f : -4.0f;
    camera->MoveCamera({12.0f, v});
    Engine::Transform* eye = camera->Transform();
    if (Engine::Physics::Raycast(eye->Position(), eye->Forward(), 2.5f)) ++hits;
    level.runtime.Step();
  }
  state.counters["steps"] = static_cast<double>(level.audio->played.size());
  // Distance from the spawn point: the circles stay within a couple of metres of it.
  state.counters["fromSpawn"] = static_cast<double>(glm::length(movement->CharacterController()->transform().Position()));
  // Anything written to the developer log while walking is a fault of the set-up.
  if (!level.log.Lines().empty()) state.SkipWithError(level.log.Lines().front().text.c_str());
  state.counters["rayHits"] = static_cast<double>(hits);
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

// The raw library: one convex sweep of the player's capsule (radius 0.2, height 1.2) a frame's
// walk along the demo floor.
void BM_RawBulletCapsuleSweep(benchmark::State& state) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  btBoxShape cement(btVector3(20.0f, 0.5f, 6.0f));
  btBoxShape carpet(btVector3(20.0f, 0.5f, 6.0f));
  btBoxShape passage(btVector3(1.0f, 0.1f, 2.0f));
  btCollisionObject floors[3];
  floors[0].setCollisionShape(&cement);
  floors[0].getWorldTransform().setOrigin(btVector3(0.0f, -0.5f, 0.0f));
  floors[1].setCollisionShape(&carpet);
  floors[1].getWorldTransform().setOrigin(btVector3(0.0f, -0.5f, 12.0f));
  floors[2].setCollisionShape(&passage);
  floors[2].getWorldTransform().setOrigin(btVector3(5.0f, 0.9f, 0.0f));
  for (auto& f : floors) world.addCollisionObject(&f);
  world.updateAabbs();
  btCapsuleShape capsule(0.2f, 0.8f);
  btTransform from(btQuaternion::getIdentity(), btVector3(0.0f, 0.62f, 0.0f));
  btTransform to(btQuaternion::getIdentity(), btVector3(0.0f, 0.47f, 0.0667f));
  int hits = 0;
  for (auto _ : state) {
    btCollisionWorld::ClosestConvexResultCallback callback(from.getOrigin(), to.getOrigin());
    world.convexSweepTest(&capsule, from, to, callback);
    if (callback.hasHit()) ++hits;
    benchmark::DoNotOptimize(callback.m_closestHitFraction);
  }
  for (auto& f : floors) world.removeCollisionObject(&f);
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_RawBulletCapsuleSweep)->Unit(benchmark::kMicrosecond);

}  // namespace
