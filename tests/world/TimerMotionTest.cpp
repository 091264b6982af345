// Motion along a game timer: the swing whose speed changes and pauses, the turn along the
// countdown, both returning to rest on the timer's end and waiting for its next begin.
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "core/data/Settings.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "core/utils/TimeAdapter.h"
#include "flow/score/GameScore.h"
#include "flow/timer/GameTimer.h"
#include "platform/tween/TweenSystem.h"
#include "support/SceneTest.h"
#include "world/environment/TimerMotion.h"

namespace Orvalis::Testing {
namespace {

using Game::Environment::DoMovementWhileTimer;
using Game::Environment::DoRotateAlongTimer;

struct TimerMotionTest : Engine::Testing::SceneTest {
  Engine::TweenSystem tweens{runtime};
  Utils::TimeAdapter& clock = Add<Utils::TimeAdapter>();
  Utils::MainCancellationTokenProvider tokens;
  Data::Settings settings;
  Game::GameTimer* timer = nullptr;
  Game::GameScore* score = nullptr;
  Game::Environment::MovementSpeedManager* speeds = nullptr;
  DoMovementWhileTimer* mover = nullptr;
  Engine::Transform* hand = nullptr;

  // The swing runs from x = 0 towards x = 10; one leg lasts 1 s at speed 1. The hand turns by
  // 180 degrees about Y over one run of the timer.
  explicit TimerMotionTest(float speed = 2.0f) {
    services.Bind<Utils::ITimeAdapter>().FromInstance(clock);
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(tokens);
    services.Bind<Data::ISettings>().FromInstance(settings);
    settings.SetDifficultyMode(Data::DifficultyMode::Hard);
    Engine::Scene& level = LoadSceneJson(R"({"objects": [
      {"name": "Timer", "id": "timer", "components": [{"type": "GameTimer"}]},
      {"name": "Rest", "id": "rest"}, {"name": "Far", "id": "far", "position": [10, 0, 0]},
      {"name": "Score", "id": "score", "components": [{"type": "GameScore"}]},
      {"name": "Steps", "id": "steps", "components": [{"type": "ByDifficultyFloatProvider",
        "valuesByDifficulty": [{"DifficultyMode": "Easy", "Value": 0.5}, {"DifficultyMode": "Hard", "Value": 1.5}]}]},
      {"name": "Speeds", "components": [{"type": "MovementSpeedManagerByScore", "movementController": {"ref": "mover"},
        "gameScore": {"ref": "score"}, "addSpeedEachLevel": {"ref": "steps"}}]},
      {"name": "Mover", "id": "mover", "position": [0, 0, 0], "components": [{"type": "DoMovementWhileTimer", "gameTimer": {"ref": "timer"},
        "speed": )" + std::to_string(speed) + R"(, "goToTransform": {"ref": "far"}, "initialTransform": {"ref": "rest"}}]},
      {"name": "Hand", "components": [{"type": "DoRotateAlongTimer", "gameTimer": {"ref": "timer"},
        "goToRotation": [0, 180, 0], "initialRotation": [0, 0, 0]}]}]})");
    for (Engine::GameObject* root : level.GetRootGameObjects()) {
      if (root->Name() == "Timer") timer = root->GetComponent<Game::GameTimer>();
      if (root->Name() == "Mover") mover = root->GetComponent<DoMovementWhileTimer>();
      if (root->Name() == "Hand") hand = &root->transform();
      if (root->Name() == "Score") score = root->GetComponent<Game::GameScore>();
      if (root->Name() == "Speeds") speeds = root->GetComponent<Game::Environment::MovementSpeedManager>();
    }
    Step();  // they start
  }
  void Run(float seconds) { timer->InitTimer(seconds, {}).Forget(); }
  float X() const { return mover->transform().Position().x; }
  float HandAngleTo(float degrees) const {
    const glm::quat expected = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    return glm::degrees(glm::angle(glm::inverse(expected) * hand->Rotation()));
  }
};

TEST_F(TimerMotionTest, the_first_leg_lasts_anim_duration_times_the_starting_speed_and_changes_scale_its_time) {
  Run(10.0f);
  StepSeconds(1.0);
  EXPECT_NEAR(X(), 5.0f, 0.2f);  // speed 2: the leg lasts 2 s
  StepSeconds(1.0);
  EXPECT_NEAR(X(), 10.0f, 0.2f);
  StepSeconds(1.0);
  EXPECT_NEAR(X(), 5.0f, 0.2f);  // and back
  mover->AddSpeed(2.0f);          // speed 4: four times the time, so the last 5 units take 0.25 s
  StepSeconds(0.125);
  EXPECT_NEAR(X(), 2.5f, 0.3f);
}

TEST_F(TimerMotionTest, the_end_of_the_timer_returns_both_to_rest_and_idle_changes_shape_only_the_next_run) {
  Run(1.0f);
  StepSeconds(0.5);
  EXPECT_NEAR(X(), 2.5f, 0.2f);
  EXPECT_NEAR(HandAngleTo(90.0f), 0.0f, 3.0f);  // 90 per half of the 1 s
  Run(1.0f);  // a begin during a run is not seen
  StepSeconds(0.6);
  StepSeconds(0.3);  // ended at 1 s, back at rest 0.2 s later
  EXPECT_NEAR(X(), 0.0f, 1e-3f);
  EXPECT_NEAR(HandAngleTo(0.0f), 0.0f, 0.5f);

  mover->SetSpeed(4.0f);  // idle: stored, reaching no tween
  StepSeconds(0.5);
  EXPECT_NEAR(X(), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(mover->Speed(), 4.0f);

  Run(4.0f);
  StepSeconds(1.0);
  EXPECT_NEAR(X(), 2.5f, 0.2f);  // one leg of 4 s at speed 4
  EXPECT_FLOAT_EQ(mover->InitialSpeed(), 4.0f);
  EXPECT_NEAR(HandAngleTo(45.0f), 0.0f, 3.0f);
  StepSeconds(2.0);
  EXPECT_NEAR(HandAngleTo(135.0f), 0.0f, 3.0f);  // the second half continues from the first
  timer->StopTimer();  // stopped early: its end still comes
  StepSeconds(0.3);
  EXPECT_NEAR(X(), 0.0f, 1e-3f);
  EXPECT_NEAR(HandAngleTo(0.0f), 0.0f, 0.5f);
}

TEST_F(TimerMotionTest, a_pause_holds_the_swing_and_one_outlasting_the_run_never_restarts_it) {
  Run(2.0f);
  StepSeconds(0.5);
  mover->PauseMovementForSeconds(1.0f);
  const float held = X();
  StepSeconds(0.9);
  EXPECT_FLOAT_EQ(X(), held);
  StepSeconds(0.35);
  EXPECT_GT(X(), held + 0.5f);

  mover->PauseMovementForSeconds(5.0f);  // outlasts the run
  StepSeconds(2.0);
  EXPECT_NEAR(X(), 0.0f, 1e-3f);
  StepSeconds(4.0);
  EXPECT_NEAR(X(), 0.0f, 1e-3f);  // the pause's end did not start the killed swing
  Run(2.0f);
  StepSeconds(1.0);
  EXPECT_NEAR(X(), 5.0f, 0.2f);  // a fresh swing is not held by the old pause
}

TEST_F(TimerMotionTest, the_speed_by_score_adds_the_step_of_the_difficulty_per_point_to_the_initial_speed) {
  score->AddScore(3);
  speeds->SetToCurrentLevel();
  EXPECT_FLOAT_EQ(mover->Speed(), 2.0f + 3 * 1.5f);
  speeds->Restart();
  EXPECT_FLOAT_EQ(mover->Speed(), 2.0f);
}

TEST_F(TimerMotionTest, a_mover_destroyed_while_it_swings_is_left_alone) {
  Run(5.0f);
  StepSeconds(0.5);
  mover->PauseMovementForSeconds(1.0f);
  Engine::Destroy(mover->gameObject());
  Engine::Destroy(hand->gameObject());
  StepSeconds(6.0);
  SUCCEED();  // the address sanitizer watches for use after free
}

}  // namespace
}  // namespace Orvalis::Testing
