// A level that places teleport zones, played as the application plays it: a copy of the demo level
// whose player carries a zone detector and whose game scene adds a teleport zones controller (bound for injection by the scene's installer),
// two teleport zones with their arrivals, and a sign that teleports when used. The game sequence
// hands the controller the player's zone detector, so entering a zone teleports, and the
// sign's response receives the controller from the game scene's context.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "DemoSceneTest.h"

#include "core/services/IGameRestarter.h"
#include "interaction/IInteractable.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/events/UiDriver.h"
#include "player/IPlayer.h"
#include "player/movement/IPlayerMovement.h"
#include "world/zones/ITeleportZonesController.h"

namespace {

namespace fs = std::filesystem;

// The porch (west room) leads to the loft (east room) and back; each arrival stands beside its
// zone, so arriving does not enter the zone that leads back.
constexpr const char* TeleportObjects = R"([
  {"name": "Teleports", "id": "teleports", "components": [{"type": "TeleportZonesController"}]},
  {"name": "Porch", "id": "porch", "position": [-7, 1.5, -4], "components": [
    {"type": "BoxCollider", "size": [1.5, 3, 1.5], "isTrigger": true}, {"type": "ZoneTrigger", "location": "Location4"},
    {"type": "TeleportZone", "location": "Location4", "zoneName": "Porch", "zoneToTeleportName": "Loft", "hasMission": true,
     "fadeOutDuration": 0.5, "fadeInDuration": 0.5, "enterPlayAnimation": {"ref": "porchArrival"}}]},
  {"name": "PorchArrival", "id": "porchArrival", "position": [-7, 0.7, -2], "components": [
    {"type": "BasicTeleportAnimation", "usePlayerPosition": false, "startStandup": true, "endStandup": true,
     "unblockPlayerMoveOnEnd": true, "unblockPlayerLookOnEnd": true}]},
  {"name": "Loft", "id": "loft", "position": [8.5, 1.5, -4.5], "components": [
    {"type": "BoxCollider", "size": [1.5, 3, 1.5], "isTrigger": true}, {"type": "ZoneTrigger", "location": "Location5"},
    {"type": "TeleportZone", "location": "Location5", "zoneName": "Loft", "zoneToTeleportName": "Porch", "hasMission": true,
     "fadeOutDuration": 0.5, "fadeInDuration": 0.5, "enterPlayAnimation": {"ref": "loftArrival"}}]},
  {"name": "LoftArrival", "id": "loftArrival", "position": [6.5, 0.7, -4.5], "rotation": [0, -90, 0], "components": [
    {"type": "BasicTeleportAnimation", "usePlayerPosition": false, "startStandup": true, "endStandup": true,
     "unblockPlayerMoveOnEnd": true, "unblockPlayerLookOnEnd": true}]},
  {"name": "LoftSign", "position": [6.5, 1.2, -5.8], "components": [
    {"type": "Interactable"}, {"type": "UseTeleportOnInteract", "teleportZone": {"ref": "loft"}}]}])";

struct TeleportLevelTest : brask::testing::DemoSceneTest {
  Engine::Testing::TempFolder level;
  Orvalis::Game::Player::IPlayer* player = nullptr;

  TeleportLevelTest() {
    fs::copy(DemoFolder(), level.Path(), fs::copy_options::recursive);
    const fs::path game = level / "scenes" / "Game.json";
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(game));
    nlohmann::json& context = scene["objects"][0];
    EXPECT_EQ(context["name"], "Context");
    context["components"].push_back({{"type", "GameSceneModule"}, {"teleportZonesController", {{"ref", "teleports"}}}});
    for (const auto& object : nlohmann::json::parse(TeleportObjects)) scene["objects"].push_back(object);
    std::ofstream(game) << scene.dump(1);

    // The player's body reports the zones it walks into.
    const fs::path prefab = level / "prefabs" / "player" / "Player.json";
    nlohmann::json playerTemplate = nlohmann::json::parse(std::ifstream(prefab));
    nlohmann::json& body = playerTemplate["children"][0];
    EXPECT_EQ(body["id"], "capsule");
    body["components"].push_back({{"type", "ZoneDetector"}});
    for (auto& component : playerTemplate["components"])
      if (component["type"] == "Player") component["zoneDetector"] = {{"ref", "capsule"}};
    std::ofstream(prefab) << playerTemplate.dump(1);
  }

  // From the main menu into the first life, in training so that the guard leaves the player be.
  void PlayFromTheMainMenu() {
    LoadLevel(level.Path());
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Music: playlist 'Menu' plays"); }, 600)) << log.Text();
    player = MainService<Orvalis::Game::Player::IPlayer>();
    auto* restarter = MainService<Orvalis::Game::IGameRestarter>();
    ASSERT_TRUE(player && restarter);
    Engine::UiDriver driver;
    ASSERT_TRUE(StepUntil([&] { return driver.Press("MainMenu/Header/Play"); }, 60 * 5)) << driver.LastFailure();
    ASSERT_TRUE(StepUntil([&] { return driver.Press("PlayMenu/Header/Difficulty/Ghost"); }, 60 * 2))
        << driver.LastFailure();
    Step(10);
    ASSERT_TRUE(driver.Press("PlayMenu/Header/Play")) << driver.LastFailure();
    // The life begins once the introduction has played and the player stands at the first puzzle.
    bool playing = false;
    Engine::Subscription started = restarter->OnStartLevel.Add([&] { playing = true; });
    ASSERT_TRUE(StepUntil([&] { return playing && player->CanMove(); }, 60 * 20)) << log.Text();
  }
  glm::vec3 Feet() { return player->PlayerMovement()->CharacterController()->transform().Position(); }
  size_t Count(const std::string& text) {
    size_t n = 0;
    for (const auto& line : log.Lines()) n += line.text.find(text) != std::string::npos;
    return n;
  }
  // Steps until the n-th teleport has ended and the player may move and look again.
  bool UntilTeleportEnded(size_t n) {
    return StepUntil([&] { return Count("END teleport") >= n && player->CanMove() && player->CanLook(); }, 60 * 15);
  }
};

TEST_F(TeleportLevelTest, entering_a_zone_or_using_the_sign_teleports_the_player_to_the_arrival_with_control_back) {
  PlayFromTheMainMenu();
  auto* teleports = runtime.FindObjectOfType<Orvalis::Game::Environment::ITeleportZonesController>();
  ASSERT_NE(teleports, nullptr);
  Engine::Scene& game = *runtime.GetSceneByName("Game");

  Engine::GameObject& porch = Engine::GameObject::CreateInScene(game, "IntoThePorch");
  porch.transform().SetPosition({-7.0f, 0.7f, -4.0f});
  player->Teleport(&porch.transform());
  ASSERT_TRUE(StepUntil([&] { return teleports->Teleporting(); }, 120)) << log.Text();
  EXPECT_FALSE(player->CanMove());
  ASSERT_TRUE(UntilTeleportEnded(1)) << log.Text();
  EXPECT_TRUE(log.Contains("START teleport from zone 4 to zone 5"));
  EXPECT_TRUE(log.Contains("END teleport from zone 4 to zone 5"));
  EXPECT_NEAR(Feet().x, 6.5f, 0.05f);
  EXPECT_NEAR(Feet().z, -4.5f, 0.05f);

  Engine::GameObject* sign = nullptr;
  for (Engine::GameObject* root : game.GetRootGameObjects())
    if (root->Name() == "LoftSign") sign = root;
  ASSERT_NE(sign, nullptr);
  sign->GetComponent<Orvalis::Game::Interaction::IInteractable>()->Interact({}).Forget();
  ASSERT_TRUE(UntilTeleportEnded(2)) << log.Text();
  EXPECT_TRUE(log.Contains("END teleport from zone 5 to zone 4"));
  EXPECT_NEAR(Feet().x, -7.0f, 0.05f);
  EXPECT_NEAR(Feet().z, -2.0f, 0.05f);
  EXPECT_FALSE(teleports->Teleporting());
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
}

}  // namespace
