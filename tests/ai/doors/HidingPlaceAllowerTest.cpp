// Which enemy a hiding place lets in: a wardrobe whose door enemies may operate and whose pull-out
// spot sits inside it, with a whole enemy of the test level in the behaviour each case needs.
#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "ai/animation/EnemyDoAnimationOnTriggerEnter.h"
#include "ai/doors/IInteractableByEnemy.h"
#include "interaction/IInteractable.h"
#include "responses/hiding/HideOnEnterPlace.h"
#include "responses/hiding/HidingPlaceEnemyInteractionAllower.h"

namespace Orvalis::Testing {
namespace {

using Game::IA::State;

// Decides by events alone whether a hiding place opens to an enemy. The tests raise the place's
// OnBeginHide and OnExit and the player's OnKilledByEnemy by hand, then read two switches: the
// enabled flag of WardrobeDoor and whether the spot is active. AllowerTest builds the guard and
// the wardrobe, and the behaviour the guard is in when the hide begins settles the answer.
// WardrobeDoor moves nothing; its flag is what counts.
class WardrobeDoor final : public Engine::Component,
                           public Game::Interaction::IInteractable,
                           public Game::IA::IInteractableByEnemy {
 public:
  // Starts as true, so finding it false after one frame shows that the allower switched it off.
  bool enabled = true;
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  bool MetConditions() const override { return true; }
  Engine::Task<bool> Interact(Engine::CancellationToken) override { return Engine::Task<bool>::FromResult(true); }
  Engine::Task<bool> InteractWithoutCondition(Engine::CancellationToken) override {
    return Engine::Task<bool>::FromResult(true);
  }
  void StopInteraction() override {}
  Engine::Task<> InteractByEnemy(glm::vec3, Engine::CancellationToken) override { return {}; }
  glm::vec3 GetClosestPositionToInteract(Game::IA::IEnemyWalker&) override { return glm::vec3(0.0f); }
};

// An aggressive search that is always looking for the player.
class Searching final : public Game::IA::EnemyBehaviour, public Game::IA::IEnemyLookForPlayerBehaviour {
 public:
  // Carries the LookForPlayer state, so ChangeBehaviour with that state has a behaviour to select
  // on this guard.
  Searching() {
    myState = State::LookForPlayer;
    isAgressiveBehaviour = true;
  }
  bool LookingForPlayer() const override { return true; }
};

struct AllowerTest : EnemySceneTest {
  Engine::GameObject& wardrobe = Create("Wardrobe");
  Game::Interaction::HideOnEnterPlace* place = nullptr;
  Game::Interaction::HidingPlaceEnemyInteractionAllower* allower = nullptr;
  WardrobeDoor* door = nullptr;
  Engine::GameObject* spot = nullptr;
  // Filled in the constructor rather than here, because extraParts must be set before MakeEnemy
  // for the guard to receive its Searching behaviour.
  Enemy guard;

  AllowerTest() {
    extraParts = [](Enemy& e) { e.go->AddComponent<Searching>(); };
    guard = MakeEnemy({-3.0f, 0.0f, -3.0f});
    Start(guard);
    Engine::Runtime::ConstructionScope scope(runtime);
    place = &wardrobe.AddComponent<Game::Interaction::HideOnEnterPlace>();
    door = &Create("Door", &wardrobe.transform()).AddComponent<WardrobeDoor>();
    spot = &Create("Spot", &wardrobe.transform());
    spot->AddComponent<Game::IA::EnemyDoAnimationOnTriggerEnter>();
    allower = &wardrobe.AddComponent<Game::Interaction::HidingPlaceEnemyInteractionAllower>();
    allower->Inject(&player, &time);
    allower->SetEnemy(guard.go);
  }
  // Needs both switches, so false may mean that just one is off; tests that expect a full shutdown
  // check each separately.
  bool Admitted() const { return door->enabled && spot->ActiveSelf(); }
};

TEST_F(AllowerTest, nobody_is_let_in_while_nobody_hides) {
  Step();
  EXPECT_FALSE(door->enabled);
  EXPECT_FALSE(spot->ActiveSelf());
}

struct AdmitCase {
  State behaviour;
  bool admitted;
};
struct AdmitTest : AllowerTest, testing::WithParamInterface<AdmitCase> {};

TEST_P(AdmitTest, an_aggressive_enemy_is_let_in_when_the_player_hides_and_a_calm_one_never) {
  Step();
  // The behaviour must change before OnBeginHide, since the answer is read right after that event
  // with no frame in between.
  guard.ai->ChangeBehaviour(GetParam().behaviour);
  place->OnBeginHide.Raise();
  EXPECT_EQ(Admitted(), GetParam().admitted);
  place->OnExit.Raise();
  EXPECT_FALSE(door->enabled);
  EXPECT_FALSE(spot->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Behaviours, AdmitTest,
                         testing::Values(AdmitCase{State::FollowPlayer, true}, AdmitCase{State::Patrol, false}));

TEST_F(AllowerTest, an_enemy_searching_for_the_player_is_let_in_about_one_time_in_ten) {
  Step();
  guard.ai->ChangeBehaviour(State::LookForPlayer);
  int admitted = 0;
  // Every hide is a new draw, and OnExit shuts the place again before the next. At one in ten, 400
  // draws average 40 with a standard deviation of 6, so the limits of 20 and 65 lie more than
  // three deviations away and a chance failure is rare.
  for (int i = 0; i < 400; ++i) {
    place->OnBeginHide.Raise();
    admitted += Admitted() ? 1 : 0;
    place->OnExit.Raise();
  }
  EXPECT_GT(admitted, 20);
  EXPECT_LT(admitted, 65);
}

TEST_F(AllowerTest, a_player_killed_inside_takes_the_place_away_for_eight_seconds) {
  Step();
  // Following the player gets the guard admitted first, so the spot is active before the death and
  // its going inactive means something.
  guard.ai->ChangeBehaviour(State::FollowPlayer);
  place->OnBeginHide.Raise();
  player.OnKilledByEnemy.Raise();
  EXPECT_FALSE(wardrobe.ActiveSelf());
  EXPECT_FALSE(spot->ActiveSelf());
  // The two steps bracket the eight seconds: still gone at 7.9 s, back by 8.1 s.
  StepSeconds(7.9);
  EXPECT_FALSE(wardrobe.ActiveSelf());
  StepSeconds(0.2);
  EXPECT_TRUE(wardrobe.ActiveSelf());
  EXPECT_FALSE(spot->ActiveSelf());  // as when the place first became active

  // Once the player has left, a later death elsewhere takes nothing away.
  place->OnBeginHide.Raise();
  place->OnExit.Raise();
  player.OnKilledByEnemy.Raise();
  EXPECT_TRUE(wardrobe.ActiveSelf());
}

}  // namespace
}  // namespace Orvalis::Testing
