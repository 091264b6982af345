// The enemy that shoots instead of chasing: a whole enemy of the test level that sees the player,
// stands, turns to the player's feet and plays its shoot clip again and again, each clip's
// animation event firing the enemy weapon, until the player can no longer move.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "ai/episode/EnemyFollowPlayerShooterBehaviour.h"
#include "ai/reactions/LevelReactions.h"
#include "ai/reactions/ReactionSceneTest.h"
#include "ai/senses/ITarget.h"
#include "interaction/weapons/EnemyWeapon.h"
#include "platform/animation/AnimationClip.h"

namespace Orvalis::Testing {
namespace {

using namespace Game::IA;

class StandingTarget final : public ITarget {
 public:
  Engine::Transform* feet = nullptr;
  bool IsVisible() const override { return true; }
  void SetIsVisible(bool) override {}
  int MaskedToEnemiesWithLevel() const override { return 0; }
  void SetMaskedToEnemiesWithLevel(int) override {}
  Engine::Transform* CheckPosition() const override { return feet; }
  Engine::Transform* FeetPosition() const override { return feet; }
  Engine::Collider* Collider() const override { return nullptr; }
  Engine::Transform* Transform() const override { return feet; }
};

// The enemy controller's states with a "Shoot" clip whose event at 0.25 s fires the weapon.
std::string ShooterController() {
  std::string json = EnemyController;
  json.insert(json.rfind("]}]}"),
              R"(, {"name": "Shoot", "motion": {"name": "Shoot", "length": 0.5,
                    "events": [{"time": 0.25, "functionName": "ShootWeapon"}]}})");
  return json;
}

struct ShooterTest : ReactionSceneTest {
  StandingTarget target;
  Engine::GameObject& playerFeet = Create("PlayerFeet");
  EnemyFollowPlayerShooterBehaviour* shooter = nullptr;
  Game::Interaction::Weapons::EnemyWeapon* weapon = nullptr;
  Enemy guard;
  int shots = 0, starts = 0, stops = 0, ends = 0, clips = 0;
  std::vector<Engine::Subscription> counting;

  ShooterTest() {
    controller = std::dynamic_pointer_cast<Engine::AnimatorController>(
        loader.AssetFromString(ShooterController(), "Shooter.json"));
    playerFeet.transform().SetPosition({3.0f, 0.0f, 0.0f});
    target.feet = &playerFeet.transform();
    player.target = &target;
    fakeFollow = false;
    extraParts = [this](Enemy& e) {
      shooter = &e.go->AddComponent<EnemyFollowPlayerShooterBehaviour>();
      shooter->Inject(&player);
      shooter->SetShootClips({Engine::AnimationClip::Make("Shoot", 0.5f)});
      weapon = &React<Game::Interaction::Weapons::EnemyWeapon>(*e.go, R"({"cadence": 0.1})");
      React<ShootWeaponFromAnimationEvent>(*e.go).SetEnemyWeapon(weapon);
    };
    guard = MakeEnemy({-3.0f, 0.0f, 0.0f}, {{State::Patrol, Transition::SeePlayer, State::FollowPlayer}},
                      nullptr, State::Patrol, "Shooter");
    extraParts = nullptr;
    counting.push_back(weapon->OnShoot.Add([this] { ++shots; }));
    counting.push_back(shooter->OnStartFollowingPlayer.Add([this] { ++starts; }));
    counting.push_back(shooter->OnStopFollowingPlayer.Add([this] { ++stops; }));
    counting.push_back(shooter->OnEndBehaviour.Add([this] { ++ends; }));
    counting.push_back(guard.animator->OnPlayCustomClip.Add([this](float) { ++clips; }));
    Start(guard);
    guard.anim->SetBool("isAlive", true);
  }
  ~ShooterTest() override { player.target = nullptr; }

  // The angle between the agent's forward and the level direction to the player, in degrees.
  float AimError() const {
    const glm::vec3 from = guard.agent->transform().Position();
    glm::vec3 to = playerFeet.transform().Position() - from;
    to.y = 0.0f;
    glm::vec3 forward = guard.agent->transform().Forward();
    forward.y = 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(forward), glm::normalize(to)), -1.0f, 1.0f)));
  }
};

TEST_F(ShooterTest, a_sighting_makes_it_stand_face_the_player_and_fire_once_per_clip) {
  guard.sight->OnTargetSeen.Raise();
  StepSeconds(0.1);
  ASSERT_EQ(guard.Current(), State::FollowPlayer);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(shooter->FollowingPlayer());
  StepSeconds(0.6);
  const glm::vec3 standing = guard.go->transform().Position();
  StepSeconds(1.7);
  EXPECT_LT(AimError(), 2.0f);
  EXPECT_LT(glm::distance(guard.go->transform().Position(), standing), 0.05f);
  EXPECT_GE(clips, 3);
  EXPECT_GE(shots, clips - 1);  // each clip's event fires the weapon once (the last may be under way)
  EXPECT_LE(shots, clips);
  EXPECT_EQ(factory.made, 0);  // no bullet template: the weapon only reports its shots

  playerFeet.transform().SetPosition({-3.0f, 0.0f, 4.0f});
  StepSeconds(1.0);
  EXPECT_LT(AimError(), 2.0f);  // it turns to follow the player
}

TEST_F(ShooterTest, a_player_who_cannot_move_ends_the_loop_after_the_shot_under_way) {
  guard.sight->OnTargetSeen.Raise();
  StepSeconds(0.4);
  const int clipsBefore = clips;
  player.canMove = false;
  StepSeconds(0.05);
  EXPECT_EQ(stops, 0);  // the shot under way finishes first
  StepSeconds(1.0);
  EXPECT_EQ(clips, clipsBefore);
  EXPECT_GE(stops, 1);
  EXPECT_GE(ends, 1);
  EXPECT_EQ(guard.Current(), State::Patrol);  // the end of the state, no row for it
  player.canMove = true;
}

TEST_F(ShooterTest, a_begin_while_the_player_cannot_move_stops_before_it_announces_the_start) {
  std::vector<std::string> order;
  counting.push_back(shooter->OnStopFollowingPlayer.Add([&] { order.push_back("stop"); }));
  counting.push_back(shooter->OnEndBehaviour.Add([&] { order.push_back("end"); }));
  counting.push_back(shooter->OnStartFollowingPlayer.Add([&] { order.push_back("start"); }));
  player.canMove = false;
  Engine::CancellationTokenSource source;
  Engine::Task<> begin = shooter->BeginBehaviour(guard.animator, source.Token());
  EXPECT_EQ(order, (std::vector<std::string>{"stop", "end", "start"}));
  EXPECT_FALSE(shooter->FollowingPlayer());
  player.canMove = true;
}

TEST_F(ShooterTest, a_begin_again_during_a_shot_keeps_one_loop) {
  guard.sight->OnTargetSeen.Raise();
  StepSeconds(0.4);
  Engine::CancellationTokenSource source;
  shooter->SetBehaviourFinished();
  Engine::Task<> again = shooter->BeginBehaviour(guard.animator, source.Token());
  StepSeconds(3.0);
  // One loop: a 0.2 s turn and a 0.5 s clip at a time, so at most 6 clips in 3.4 s (two loops
  // side by side would play about twice as many).
  EXPECT_LE(clips, 7);
  EXPECT_TRUE(shooter->FollowingPlayer());
}

TEST_F(ShooterTest, two_begins_within_ten_seconds_never_play_the_sight_reaction_on_the_second) {
  int reactions = 0;
  counting.push_back(shooter->OnSeePlayerReaction.Add([&] { ++reactions; }));
  StepSeconds(10.5);
  guard.sight->OnTargetSeen.Raise();
  StepSeconds(0.5);
  EXPECT_EQ(reactions, 1);
  shooter->SetBehaviourFinished();
  StepSeconds(1.0);
  Engine::CancellationTokenSource source;
  Engine::Task<> again = shooter->BeginBehaviour(guard.animator, source.Token());
  StepSeconds(0.5);
  EXPECT_EQ(reactions, 1);
}

}  // namespace
}  // namespace Orvalis::Testing
