// The bundled demo level as the application runs it, with the game scene loaded beside the main
// scene as the game sequence loads it: everything in it is injected from the main scene's services.
#include <gtest/gtest.h>

#include "DemoSceneTest.h"

#include "ai/IAI.h"
#include "ai/behaviours/IEnemyBehaviour.h"
#include "ai/behaviours/IEnemyPatrolBehaviour.h"
#include "ai/senses/ITarget.h"
#include "ai/zones/IZonesDataProvider.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/data/ISettings.h"
#include "core/services/INoiseManager.h"
#include "flow/noise/NoiseManager.h"
#include "game/EnemiesStarter.h"
#include "interaction/IInteractable.h"
#include "interaction/ISelectable.h"
#include "interaction/InteractableOpenClose.h"
#include "interaction/items/GrabbablesContainer.h"
#include "interaction/items/IGrabbable.h"
#include "interaction/items/IItemsFacade.h"
#include "platform/StandardSystems.h"
#include "platform/ads/AdMediation.h"
#include "platform/animation/LookAnimator.h"
#include "platform/core/Debug.h"
#include "platform/core/math/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/review/StoreReview.h"
#include "player/hands/IItemsInteractorPreview.h"
#include "player/IPlayer.h"
#include "player/camera/IPlayerCamera.h"
#include "player/movement/IPlayerMovement.h"
#include "support/SceneTest.h"
#include "support/TempFolder.h"
#include "world/puzzles/IFirstPuzzleManager.h"

namespace {

struct DemoLevelTest : brask::testing::DemoSceneTest {};

TEST_F(DemoLevelTest, the_game_scene_is_injected_from_the_main_scenes_services) {
  LoadLevel(std::string(BRASK_SOURCE_DIR) + "/levels/demo");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Music: playlist 'Menu' plays"); }, 600)) << log.Text();
  runtime.LoadScene("Game", Engine::LoadSceneMode::Additive);
  Step(2);

  ASSERT_NE(runtime.GetSceneByName("Game"), nullptr);
  EXPECT_NE(runtime.FindObjectOfType<Orvalis::Game::EnemiesStarter>(), nullptr);
  for (const auto& line : log.Lines())
    EXPECT_LE(line.level, Engine::LogLevel::Info) << line.text;
}

}  // namespace

namespace {

using Orvalis::Game::Interaction::IGrabbable;
using Orvalis::Game::Interaction::InteractableOpenClose;
using Orvalis::Game::Interaction::ISelectable;

Engine::GameObject* FindInScene(Engine::Scene& scene, const std::string& name) {
  Engine::GameObject* found = nullptr;
  for (Engine::GameObject* root : scene.GetRootGameObjects())
    root->VisitHierarchy([&](Engine::GameObject& go) {
      if (!found && go.Name() == name) found = &go;
    });
  return found;
}

// The player's hands are driven through the contracts: open the door, open the drawer, take the
// fuse the items service placed in it, carry it through the doorway and put it on the shelf.
TEST_F(DemoLevelTest, the_fuse_is_taken_from_the_drawer_and_carried_through_the_door_to_the_shelf) {
  LoadLevel(std::string(BRASK_SOURCE_DIR) + "/levels/demo");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Music: playlist 'Menu' plays"); }, 600)) << log.Text();
  runtime.LoadScene("Game", Engine::LoadSceneMode::Additive);
  Step(2);
  Engine::Scene& game = *runtime.GetSceneByName("Game");
  auto* items = runtime.FindObjectOfType<Orvalis::Game::Scene::Spawn::IItemsFacade>();
  ASSERT_NE(items, nullptr);
  items->OnStartGame();  // as the game sequence does at each start of play
  auto* icons = runtime.FindObjectOfType<Orvalis::Game::Player::IItemsInteractorPreview>();
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(icons->AllInteractableHuds().size(), 10u);  // two doors, the drawer, the gate, its levers and keypad, the wardrobe, the cupboard

  Engine::GameObject* fuse = items->GetGameplayItem("Fuse", false, true);
  ASSERT_NE(fuse, nullptr);
  EXPECT_EQ(fuse->GetScene(), &game);
  EXPECT_EQ(fuse->transform().Parent()->gameObject().Name(), "Inside");

  auto& door = *FindInScene(game, "Door")->GetComponent<InteractableOpenClose>();
  auto& drawer = *FindInScene(game, "Drawer")->GetComponent<InteractableOpenClose>();
  Engine::Task<bool> opening = door.Interact({});
  Engine::Task<bool> pulling = drawer.Interact({});
  StepSeconds(0.6);
  ASSERT_TRUE(opening.IsCompleted() && pulling.IsCompleted());
  EXPECT_TRUE(door.IsOpen() && drawer.IsOpen());
  EXPECT_NEAR(fuse->transform().Position().z, 1.6f, 1e-3f);  // came out with the drawer

  auto* selectable = fuse->GetComponent<ISelectable>();
  ASSERT_NE(selectable, nullptr);
  selectable->Select();
  Engine::Task<bool> taking = selectable->Interactable()->Interact({});
  ASSERT_TRUE(taking.IsCompleted() && taking.Result());
  Engine::GameObject& hand = Engine::GameObject::CreateInScene(game, "Hand");
  hand.transform().SetPosition({-2.0f, 1.5f, 1.0f});
  Engine::Task<> grab = selectable->Grabbable()->ItemToHand(&hand.transform(), false, {});
  StepSeconds(0.3);
  ASSERT_TRUE(grab.IsCompleted());
  selectable->Unselect();

  // Through the open doorway (x = 3, z from -1 to 1), a metre a second.
  for (glm::vec3 at : {glm::vec3{1.0f, 1.5f, 0.0f}, glm::vec3{3.0f, 1.5f, 0.0f}, glm::vec3{5.5f, 1.5f, 0.0f}, glm::vec3{7.5f, 1.5f, 0.0f}}) {
    hand.transform().SetPosition(at);
    Step();
  }
  Engine::GameObject* place = FindInScene(game, "PlaceOnShelf");
  selectable->Grabbable()->Drop(&place->transform(), {0.0f, 0.0f, 0.0f});
  StepSeconds(1.5);
  const glm::vec3 rest = fuse->transform().Position();
  EXPECT_NEAR(rest.x, 8.0f, 0.5f);
  EXPECT_NEAR(rest.y, 1.05f, 0.05f);  // on the shelf's top
  auto* shelf = FindInScene(game, "Shelf")->GetComponent<Orvalis::Game::Interaction::GrabbablesContainer>();
  ASSERT_EQ(shelf->Objects().size(), 1u);
  EXPECT_EQ(shelf->Objects()[0]->ItemIdentifier(), "Fuse");
  EXPECT_FALSE(log.Contains("No se ha encontrado el ItemSpawnerEditor"));
  EXPECT_FALSE(log.Contains("Grab Transform no existe..."));
}

// The way out: the gate stays shut until the fuse is put into the fuse box beside it, its three
// levers are pulled in their order (middle, north, south; a wrong order springs them back) and its
// code is entered. Beyond it, the player's entering the exit achieves the completion of the game.
TEST_F(DemoLevelTest, the_fuse_in_the_fuse_box_powers_the_gate_and_the_exit_beyond_completes_the_game) {
  LoadLevel(std::string(BRASK_SOURCE_DIR) + "/levels/demo");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Music: playlist 'Menu' plays"); }, 600)) << log.Text();
  runtime.LoadScene("Game", Engine::LoadSceneMode::Additive);
  Step(2);
  Engine::Scene& game = *runtime.GetSceneByName("Game");
  auto* items = runtime.FindObjectOfType<Orvalis::Game::Scene::Spawn::IItemsFacade>();
  auto* context = runtime.FindObjectOfType<Engine::SceneContext>();
  auto* events = context ? context->Container()->TryResolve<Orvalis::CheckableEvents::ICheckableEventsProvider>() : nullptr;
  auto* player = runtime.FindObjectOfType<Orvalis::Game::Player::IPlayer>();
  ASSERT_TRUE(items && events && player);
  items->OnStartGame();

  auto& gate = *FindInScene(game, "Gate")->GetComponent<InteractableOpenClose>();
  Engine::Task<bool> refused = gate.Interact({});
  StepSeconds(0.5);
  ASSERT_TRUE(refused.IsCompleted());
  EXPECT_FALSE(refused.Result());
  EXPECT_FALSE(gate.IsOpen());

  Engine::GameObject* fuse = items->GetGameplayItem("Fuse", false, true);
  ASSERT_NE(fuse, nullptr);
  fuse->transform().SetParent(nullptr);
  fuse->transform().SetPosition(FindInScene(game, "FuseBox")->transform().Position() + glm::vec3(0.0f, 0.5f, 0.0f));
  StepSeconds(1.0);
  EXPECT_TRUE(events->GetCheckableEvent("FuseInPlace")->Achieved());
  Engine::Task<bool> barred = gate.Interact({});
  StepSeconds(0.5);
  ASSERT_TRUE(barred.IsCompleted());
  EXPECT_FALSE(barred.Result());
  EXPECT_TRUE(log.Contains("Message: The levers hold the gate shut")) << log.Text();

  auto pull = [&](const std::vector<std::string>& order) {
    for (const std::string& name : order) {
      auto* lever = FindInScene(game, name)->GetComponent<Orvalis::Game::Interaction::IInteractable>();
      ASSERT_NE(lever, nullptr) << name;
      EXPECT_TRUE(lever->Enabled()) << name;
      lever->Interact({}).Forget();
      Step(10);
      EXPECT_FALSE(lever->Enabled()) << name << " is used once an attempt";
    }
  };
  pull({"LeverNorth", "LeverMiddle", "LeverSouth"});
  StepSeconds(2.5);
  EXPECT_TRUE(log.Contains("Message: The levers spring back")) << log.Text();
  EXPECT_FALSE(events->GetCheckableEvent("LeversSet")->Achieved());
  pull({"LeverMiddle", "LeverNorth", "LeverSouth"});
  StepSeconds(1.5);
  EXPECT_TRUE(events->GetCheckableEvent("LeversSet")->Achieved());
  EXPECT_FALSE(FindInScene(game, "LeverPanel")->ActiveSelf()) << "the levers make way to the gate";
  Engine::Task<bool> locked = gate.Interact({});
  StepSeconds(0.5);
  ASSERT_TRUE(locked.IsCompleted());
  EXPECT_FALSE(locked.Result());
  EXPECT_TRUE(log.Contains("Message: The gate's keypad wants its code")) << log.Text();
  events->GetCheckableEvent("GateCodeEntered")->Achieve();  // as the keypad does on its code
  Engine::Task<bool> opening = gate.Interact({});
  StepSeconds(1.0);
  ASSERT_TRUE(opening.IsCompleted());
  EXPECT_TRUE(opening.Result());
  EXPECT_TRUE(gate.IsOpen());

  EXPECT_FALSE(events->GetCheckableEvent("GameCompleted")->Achieved());
  player->PlayerTransform()->gameObject().SetActive(true);
  Engine::Task<> spawn = player->Spawn(&FindInScene(game, "Exit")->transform(), true, {});
  StepSeconds(0.5);
  EXPECT_TRUE(events->GetCheckableEvent("GameCompleted")->Achieved());
}

}  // namespace

namespace {

// The guard of the game scene starts patrolling when the enemies start, as at the start of a
// life, and walks between the waypoints of the west and the east zone while it sees nobody.
TEST_F(DemoLevelTest, the_guard_patrols_the_two_zones_of_the_game_scene) {
  LoadLevel(std::string(BRASK_SOURCE_DIR) + "/levels/demo");
  ASSERT_TRUE(StepUntil([&] { return log.Contains("Music: playlist 'Menu' plays"); }, 600)) << log.Text();
  runtime.LoadScene("Game", Engine::LoadSceneMode::Additive);
  Step(2);
  auto* zones = runtime.FindObjectOfType<Orvalis::Game::IA::IZonesDataProvider>();
  auto* starter = runtime.FindObjectOfType<Orvalis::Game::EnemiesStarter>();
  ASSERT_NE(zones, nullptr);
  ASSERT_NE(starter, nullptr);
  ASSERT_EQ(starter->Enemies().size(), 1u);
  Engine::GameObject& guard = *starter->Enemies()[0];
  auto* patrol = guard.GetComponent<Orvalis::Game::IA::IEnemyPatrolBehaviour>();
  ASSERT_NE(patrol, nullptr);
  std::vector<glm::vec3> stops;
  Engine::Subscription reaching = patrol->OnReachPatrolWaypoint.Add([&] { stops.push_back(guard.transform().Position()); });

  // As at the start of a life: the player is spawned at the first situation before the enemies
  // start (a guard does not walk while the player is dead).
  auto* player = runtime.FindObjectOfType<Orvalis::Game::Player::IPlayer>();
  auto* firstPuzzle = runtime.FindObjectOfType<Orvalis::Game::Environment::IFirstPuzzleManager>();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(firstPuzzle, nullptr);
  firstPuzzle->ShowTutorialPuzzle();
  Engine::CancellationTokenSource life;
  Engine::Task<> spawn = player->Spawn(firstPuzzle->PlayerPuzzleTransform(), true, life.Token());
  ASSERT_TRUE(StepUntil([&] { return spawn.IsCompleted(); }, 120)) << log.Text();
  // Hidden from the guard's sight, so that it only patrols.
  player->TargetBehaviour()->SetIsVisible(false);
  zones->OnStartGame();
  Engine::Task<> start = starter->StartEnemies(life.Token());
  ASSERT_TRUE(StepUntil([&] { return start.IsCompleted(); }, 120)) << log.Text();
  StepSeconds(60.0);
  bool west = false, east = false;
  for (glm::vec3 at : stops) (at.x < 0.0f ? west : east) = true;
  EXPECT_TRUE(west && east) << stops.size() << " stops\n" << log.Text();
  // The enemies say nothing wrong, nor does the first run's language pick late in the run.
  for (const auto& line : log.Lines()) EXPECT_LE(line.level, Engine::LogLevel::Info) << line.text;
  starter->StopEnemies();
  life.Cancel();
}

}  // namespace

namespace {

struct DemoGuardTest : DemoLevelTest {
  Orvalis::Game::EnemiesStarter* starter = nullptr;
  Orvalis::Game::Player::IPlayer* player = nullptr;
  Orvalis::Game::IA::IZonesDataProvider* zones = nullptr;
  Engine::CancellationTokenSource life;
  int deaths = 0;
  Engine::Subscription dying;
  Orvalis::Data::DifficultyMode mode = Orvalis::Data::DifficultyMode::Ghost;

  // The game scene beside the main scene, the player spawned at the first situation.
  void Enter() {
    Engine::Random::InitState(7);  // the guard's patrol draws
    LoadLevel(std::string(BRASK_SOURCE_DIR) + "/levels/demo");
    ASSERT_TRUE(StepUntil([&] { return log.Contains("Music: playlist 'Menu' plays"); }, 600)) << log.Text();
    Orvalis::Data::ISettings* settings = GameSettings();
    ASSERT_NE(settings, nullptr);
    settings->SetDifficultyMode(mode);
    runtime.LoadScene("Game", Engine::LoadSceneMode::Additive);
    Step(2);
    zones = runtime.FindObjectOfType<Orvalis::Game::IA::IZonesDataProvider>();
    starter = runtime.FindObjectOfType<Orvalis::Game::EnemiesStarter>();
    player = runtime.FindObjectOfType<Orvalis::Game::Player::IPlayer>();
    auto* firstPuzzle = runtime.FindObjectOfType<Orvalis::Game::Environment::IFirstPuzzleManager>();
    ASSERT_TRUE(zones && starter && player && firstPuzzle);
    firstPuzzle->ShowTutorialPuzzle();
    dying = starter->OnPlayerIsDead.Add([this] { ++deaths; });
    Engine::Task<> spawn = player->Spawn(firstPuzzle->PlayerPuzzleTransform(), true, life.Token());
    ASSERT_TRUE(StepUntil([&] { return spawn.IsCompleted(); }, 120)) << log.Text();
    player->SetCanMove(true);
    player->SetCanLook(true);
    // Seen as in every mode but Ghost, which the settings start in.
    player->TargetBehaviour()->SetIsVisible(true);
  }
  void StartGuard() {
    zones->OnStartGame();
    Engine::Task<> start = starter->StartEnemies(life.Token());
    ASSERT_TRUE(StepUntil([&] { return start.IsCompleted(); }, 120)) << log.Text();
  }
  void TearDown() override {
    if (starter) starter->StopEnemies();
    life.Cancel();
    DemoLevelTest::TearDown();
  }
};

// A player standing in the open is seen, chased, caught and killed: one death reaches the
// enemies starter, the player is dead and frozen.
TEST_F(DemoGuardTest, the_guard_sees_chases_catches_and_kills_a_player_in_the_open) {
  Enter();
  StartGuard();
  // While it sees the player its head turns to the player's camera.
  Engine::Transform* headObject = starter->Enemies()[0]->transform().Find("Head");
  ASSERT_NE(headObject, nullptr);
  auto* head = headObject->gameObject().GetComponent<Engine::LookAnimator>();
  ASSERT_NE(head, nullptr);
  bool looked = false;
  ASSERT_TRUE(StepUntil([&] {
    looked = looked || (head->Enabled() && head->ObjectToFollow() == player->PlayerCamera()->Transform());
    return deaths > 0;
  }, 60 * 60)) << log.Text();
  EXPECT_TRUE(looked);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(player->Alive());
  EXPECT_FALSE(player->CanMove());
  StepSeconds(3.0);
  EXPECT_EQ(deaths, 1);
}

// A whole life lost to the guard: the hidden player's steps behind it are heard, the guard comes to
// check, then sees the player once it steps out, chases, catches and kills it.
TEST_F(DemoGuardTest, the_guard_hears_the_players_steps_checks_sees_chases_and_kills) {
  mode = Orvalis::Data::DifficultyMode::Easy;
  Enter();
  player->TargetBehaviour()->SetIsVisible(false);
  StartGuard();
  Engine::GameObject& guard = *starter->Enemies()[0];
  auto* ai = guard.GetComponent<Orvalis::Game::IA::IAI>();
  std::vector<Orvalis::Game::IA::State> states;
  auto record = [&] {
    const Orvalis::Game::IA::State now = ai->EnemyBehaviour()->MyState();
    if (states.empty() || states.back() != now) states.push_back(now);
  };
  // Walking back and forth close behind the guard (brought back behind it every 2 s) on the cement
  // floor: its own weak steps, a tenth of the threshold each, are heard within a third of 15 m
  // once they add up. Beside it, not behind, when behind is the climbing wall, where a player
  // climbs in silence.
  Engine::GameObject& near = Engine::GameObject::CreateInScene(*runtime.GetSceneByName("Game"), "BehindTheGuard");
  auto onTheFloor = [](glm::vec3 p) { return std::abs(p.z) < 5.0f && !(std::abs(p.x + 5.0f) < 1.8f && std::abs(p.z) < 2.8f); };
  int frame = 0;
  ASSERT_TRUE(StepUntil([&] {
    if (frame % 120 == 0) {
      const Engine::Transform& g = guard.transform();
      glm::vec3 at = g.Position() - 2.5f * g.Forward();
      if (!onTheFloor(at)) at = g.Position() + 2.5f * g.Right();
      if (!onTheFloor(at)) at = g.Position() - 2.5f * g.Right();
      near.transform().SetPosition({at.x, 0.7f, at.z});
      player->Teleport(&near.transform());
    }
    player->PlayerMovement()->Move({0.0f, (frame++ / 30) % 2 ? -1.0f : 1.0f});
    record();
    return ai->EnemyBehaviour()->MyState() == Orvalis::Game::IA::State::GoToCheckLocation;
  }, 60 * 30)) << log.Text();
  player->PlayerMovement()->Move({0.0f, 0.0f});
  // It steps out into the open, 2 m ahead of the guard.
  const glm::vec3 ahead = guard.transform().Position() + 2.0f * guard.transform().Forward();
  near.transform().SetPosition({ahead.x, 0.7f, ahead.z});
  player->Teleport(&near.transform());
  player->TargetBehaviour()->SetIsVisible(true);
  ASSERT_TRUE(StepUntil([&] {
    record();
    return deaths > 0;
  }, 60 * 30)) << log.Text();
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(player->Alive());
  using Orvalis::Game::IA::State;
  ASSERT_GE(states.size(), 3u);
  EXPECT_EQ(states[0], State::Patrol);
  EXPECT_EQ(states[1], State::GoToCheckLocation);
  EXPECT_EQ(states.back(), State::FollowPlayer) << "the chase ends in the kill";
}

// The player's steps on the cement floor make noise in every mode but Ghost. The mode is the one
// the game's own options hold, which the menus write and the step sounds read.
struct StepNoiseCase {
  Orvalis::Data::DifficultyMode mode;
  bool noisy;
};
class DemoStepNoiseTest : public DemoGuardTest, public testing::WithParamInterface<StepNoiseCase> {};

TEST_P(DemoStepNoiseTest, walking_on_cement_makes_step_noise_except_in_ghost_mode) {
  mode = GetParam().mode;
  Enter();
  auto* noise = dynamic_cast<Orvalis::Game::Audio::NoiseManager*>(
      runtime.FindObjectOfType<Orvalis::Game::Audio::INoiseManager>());
  ASSERT_NE(noise, nullptr);
  float loudest = 0.0f;
  for (int frame = 0; frame < 80; ++frame) {  // ahead, up to the carpet's edge
    player->PlayerMovement()->Move({0.0f, 1.0f});
    Step();
    loudest = std::max(loudest, noise->NoiseCurrentLevel());
  }
  if (GetParam().noisy) EXPECT_GE(loudest, 2.0f) << "at least two weak steps";
  else EXPECT_EQ(loudest, 0.0f);
}
INSTANTIATE_TEST_SUITE_P(Modes, DemoStepNoiseTest,
                         testing::Values(StepNoiseCase{Orvalis::Data::DifficultyMode::Ghost, false},
                                         StepNoiseCase{Orvalis::Data::DifficultyMode::Easy, true}));

// A player hidden from enemies is never caught, however long the guard patrols.
TEST_F(DemoGuardTest, a_hidden_player_loses_no_life) {
  Enter();
  player->TargetBehaviour()->SetIsVisible(false);
  StartGuard();
  StepSeconds(60.0);
  EXPECT_EQ(deaths, 0);
  EXPECT_TRUE(player->Alive());
}

}  // namespace

