// The game scene's teleport zones controller in whole games of the main sequence: each game hands
// the controller of its own game scene the game's services and then the player's zone detector,
// before the player is spawned.
#include <string>

#include <gtest/gtest.h>

#include "MainSequenceFixture.h"
#include "flow/AudioDoubles.h"
#include "platform/reflection/Reflection.h"
#include "world/zones/ITeleportZonesController.h"

namespace Orvalis::Game {
namespace {

using namespace Orvalis::Testing;

// Writes "Init" and "OnStartGame", each saying whether it got what the game should give it.
class FakeTeleports final : public Engine::Component, public Environment::ITeleportZonesController, public Journaling {
 public:
  const void* view = nullptr;
  const void* player = nullptr;
  const void* progress = nullptr;
  const void* detector = nullptr;
  void Init(Views::ISceneTransitionView* v, Player::IPlayer* p, IGameProgressService* g) override {
    Write(v == view && p == player && g == progress ? "Init" : "Init with other services");
  }
  void OnStartGame(IA::IZoneDetector* d) override {
    Write(d == detector ? "OnStartGame" : "OnStartGame with another detector");
  }
  void OnEnterZone(IA::ILocationTrigger*, Engine::CancellationToken) override {}
  bool Teleporting() const override { return false; }
};

class MainSequenceTeleportsTest : public MainSequenceFixture {
 public:
  FakeZoneDetector detector;
  MainSequenceTeleportsTest() {
    player.zoneDetector = &detector;
    alsoInGameScene = [this](Engine::Scene& built) {
      auto& teleports = Engine::GameObject::CreateInScene(built, "Teleports").AddComponent<FakeTeleports>();
      teleports.journal = &journal;
      teleports.who = "Teleports " + std::to_string(gameScenesBuilt);
      teleports.view = static_cast<Views::ISceneTransitionView*>(&transition);
      teleports.player = static_cast<Player::IPlayer*>(&player);
      teleports.progress = static_cast<IGameProgressService*>(gameServices.get());
      teleports.detector = static_cast<IA::IZoneDetector*>(&detector);
    };
  }
};

TEST_F(MainSequenceTeleportsTest, each_game_gives_its_own_controller_the_services_then_the_zone_detector_before_the_spawn) {
  Run({true, true, false});
  UntilLife(1);
  Achieve("GameCompleted");
  UntilLife(2);
  EXPECT_TRUE(InOrder({"Restarter StartGame", "Teleports 1 Init", "Teleports 1 OnStartGame", "Input SpawnPlayer",
                       "Restarter EndGame", "Restarter StartGame", "Teleports 2 Init", "Teleports 2 OnStartGame",
                       "Input SpawnPlayer"}));
  EXPECT_EQ(Count("Teleports 1 Init") + Count("Teleports 2 Init"), 2u) << Joined();
  EXPECT_EQ(Count("Teleports 1 OnStartGame") + Count("Teleports 2 OnStartGame"), 2u);
}

}  // namespace
}  // namespace Orvalis::Game
