// An enemy's sight and hearing on real physics: the sight's near circle, cone and length, its
// masks and walls, the see angle taken from the stats at the start of the level; the hearing's
// three strict bands, alarms and the hearing distance from the stats.
#include <gtest/gtest.h>

#include "player/camera/PlayerCameraStub.h"
#include "ai/EnemyDoubles.h"
#include "ai/controller/EnemyDisabler.h"
#include "ai/controller/EnemyProperties.h"
#include "ai/senses/EnemyListenNoiseAbility.h"
#include "ai/senses/HeadLookBehaviour.h"
#include "ai/senses/SeeTargetAbility.h"
#include "core/data/Settings.h"
#include "core/scriptables/EnemyStatsData.h"
#include "core/scriptables/IEnemyAsset.h"
#include "core/services/INoiseManager.h"
#include "flow/game/GameRestarter.h"
#include "platform/animation/LookAnimator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/camera/IPlayerCamera.h"
#include "player/TargetBehaviour.h"
#include "support/SceneTest.h"

namespace Orvalis::Testing {
namespace {

using Game::Audio::NoiseIntensity;
using Game::IA::Location;

// One entry per difficulty mode: see angle 40 + 10 x mode, hearing 6 + mode.
class SensesAsset final : public Game::IA::IEnemyAsset {
 public:
  // Fills one entry per mode by index. Medium is index 2, which gives a see angle of 40 + 20 = 60
  // and a hearing distance of 6 + 2 = 8, both far from the senses' own 90 and 15, so a test can
  // tell which source was used.
  SensesAsset() {
    for (int mode = 0; mode < 4; ++mode) {
      auto stats = Game::IA::EnemyStatsData::Create();
      stats->SetSeeAngle(40.0f + 10.0f * mode);
      stats->SetHearNoiseDistance(6.0f + mode);
      entries.push_back({static_cast<Data::DifficultyMode>(mode), stats});
    }
  }
  const std::string& EnemyName() const override { return name; }
  const std::vector<Game::IA::EnemyStatsByGameMode>& Stats() const override { return entries; }

 private:
  std::string name = "Guard";
  std::vector<Game::IA::EnemyStatsByGameMode> entries;
};

// Does nothing when noise is added. The tests raise the inherited OnNoise event themselves, so
// position, location and intensity reach the ears exactly as written.
class TestNoise final : public Game::Audio::INoiseManager {
 public:
  bool SilentMode() const override { return false; }
  void SetSilentMode(bool) override {}
  void AddNoise(glm::vec3, NoiseIntensity, float) override {}
  void AddNoise(glm::vec3, NoiseIntensity) override {}
  void SetToSilence() override {}
};

// Members initialise in declaration order and several take references to earlier ones: the eyes
// need the enemy, the collider and the target need the body. Keep that order when adding parts.
struct SensesTest : Engine::Testing::SceneTest {
  Engine::PhysicsWorld physics{runtime};
  Game::GameRestarter& restarter = Add<Game::GameRestarter>();
  Data::Settings settings;
  TestNoise noise;
  EnemyTestPlayer player;
  Engine::GameObject& enemy = Create("Guard");
  Engine::GameObject& eyes = Create("Eyes", &enemy.transform());
  Engine::GameObject& body = Create("PlayerBody");
  Engine::BoxCollider& bodyBox = body.AddComponent<Engine::BoxCollider>();
  Game::IA::TargetBehaviour& target = body.AddComponent<Game::IA::TargetBehaviour>();
  Game::IA::SeeTargetAbility* sight = nullptr;
  Game::IA::EnemyListenNoiseAbility* ears = nullptr;
  int seen = 0, lost = 0;
  std::vector<std::pair<glm::vec3, Location>> heard, alarms;
  // Declared after the counters and lists their handlers write to, so they are destroyed before
  // them.
  Engine::Subscription seeing, losing, hearing, alarming;
  SensesAsset asset;

  SensesTest() {
    eyes.transform().SetPosition({0.0f, 1.5f, 0.0f});  // looking along +z
    bodyBox.SetSize({0.4f, 0.4f, 0.4f});
    // One transform serves for both target parts, so moving the body moves everything the sight
    // can aim at.
    target.SetParts(&bodyBox, &body.transform(), &body.transform());
    player.target = &target;
    {
      // Both senses are added, injected and given their origin before this scope closes, so no
      // frame runs on a half-wired component.
      Engine::Runtime::ConstructionScope scope(runtime);
      sight = &enemy.AddComponent<Game::IA::SeeTargetAbility>();
      sight->Inject(&player, &restarter);
      sight->SetOrigin(&eyes.transform());
      ears = &enemy.AddComponent<Game::IA::EnemyListenNoiseAbility>();
      ears->Inject(&noise, &restarter);
      ears->SetEars(&eyes.transform());
    }
    seeing = sight->OnTargetSeen.Add([this] { ++seen; });
    losing = sight->OnTargetLost.Add([this] { ++lost; });
    // Noises and alarms go to separate lists, so a test can check that one event fired and the
    // other did not.
    hearing = ears->OnHearNoise.Add([this](glm::vec3 p, Location l) { heard.emplace_back(p, l); });
    alarming = ears->OnHearAlarm.Add([this](glm::vec3 p, Location l) { alarms.emplace_back(p, l); });
  }

  // The player's collider at `offset` from the eyes (physics takes the move at its next step);
  // the result of the frame after that.
  bool SeenAt(glm::vec3 offset) {
    body.transform().SetPosition(glm::vec3(0.0f, 1.5f, 0.0f) + offset);
    Step();
    // Drops the report of the first step, which may still have been made against the collider's
    // old place.
    seen = lost = 0;
    Step();
    // An active sight reports exactly one of seen or lost per frame, so BeginAbility must come
    // before this helper. With the sight idle the sum is 0 and the check fails.
    EXPECT_EQ(seen + lost, 1);
    return seen == 1 && sight->SeeTarget();
  }

  // The new box needs a step before rays can meet it; the tests get that from the SeenAt call that
  // follows.
  Engine::BoxCollider& Box(glm::vec3 at, glm::vec3 size, bool trigger) {
    auto& box = Create("Box").AddComponent<Engine::BoxCollider>();
    box.transform().SetPosition(at);
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
  }

  // Call before the first step and before StartLevel. The mode may be set after the injection
  // because the senses take their values when the level starts, not here.
  void WithStats(Data::DifficultyMode mode) {
    Engine::Runtime::ConstructionScope scope(runtime);
    auto& properties = enemy.AddComponent<Game::IA::EnemyProperties>();
    properties.SetData(&asset);
    properties.Inject(&settings);
    settings.SetDifficultyMode(mode);
  }
};

struct SightCase {
  glm::vec3 offset;
  bool seen;
};
class SightShapeTest : public SensesTest, public testing::WithParamInterface<SightCase> {};

TEST_P(SightShapeTest, the_player_is_seen_near_in_any_direction_and_farther_only_in_the_cone) {
  sight->BeginAbility();
  EXPECT_EQ(SeenAt(GetParam().offset), GetParam().seen);
}
// The pairs straddle each limit. Behind the enemy, 1 m is inside the near circle and 1.6 m is
// outside. Ahead, 14.9 m is seen and 15 m is not. To the side, the angle is measured from the
// forward axis and its limit counts as inside: (8, 0, 0) is at exactly 90 degrees, while (8, 0,
// -0.5) is at about 93.6 degrees and 8.02 m, so the angle alone rules it out.
INSTANTIATE_TEST_SUITE_P(Offsets, SightShapeTest,
                         testing::Values(SightCase{{0.0f, 0.0f, -1.0f}, true},   // 1 m behind
                                         SightCase{{0.0f, 0.0f, -1.6f}, false},  // 1.6 m behind
                                         SightCase{{0.0f, 0.0f, 14.9f}, true},
                                         SightCase{{0.0f, 0.0f, 15.0f}, false},  // at maxDistance
                                         SightCase{{8.0f, 0.0f, 0.0f}, true},    // exactly 90 degrees
                                         SightCase{{8.0f, 0.0f, -0.5f}, false}));

TEST_F(SensesTest, sight_reports_every_frame_while_looking_and_nothing_when_not) {
  body.transform().SetPosition({0.0f, 1.5f, 5.0f});
  // These idle frames also let physics take the move, so the first frame after BeginAbility
  // already finds the body and all three count as seen.
  Step(3);
  EXPECT_EQ(seen + lost, 0);
  EXPECT_FALSE(sight->SeeTarget());
  sight->BeginAbility();
  Step(3);
  EXPECT_EQ(seen, 3);
  target.SetIsVisible(false);
  Step(2);
  EXPECT_EQ(lost, 2);
  EXPECT_FALSE(sight->SeeTarget());
  sight->StopAbility();
  Step();
  // Still 3 seen plus 2 lost: stopping adds no closing report of its own.
  EXPECT_EQ(seen + lost, 5);
}

TEST_F(SensesTest, a_mask_level_at_the_enemys_own_hides_the_player_and_one_below_does_not) {
  sight->BeginAbility();
  target.SetMaskedToEnemiesWithLevel(1);
  EXPECT_FALSE(SeenAt({0.0f, 0.0f, 5.0f}));
  // The player's mask stays at level 1. Raising the enemy's level to 2 puts the mask below it, and
  // the same spot becomes visible again.
  sight->SetMaskPlayerToLevel(2);
  EXPECT_TRUE(SeenAt({0.0f, 0.0f, 5.0f}));
}

TEST_F(SensesTest, a_wall_on_the_ray_hides_the_player_and_a_trigger_does_not) {
  sight->BeginAbility();
  // The trigger stays in place for the second half. It lies nearer to the eyes than the wall at z
  // = 3, so the sight has to look past it in both checks, and the later loss is due to the wall.
  Box({0.0f, 1.5f, 2.0f}, {2.0f, 2.0f, 0.2f}, true);
  EXPECT_TRUE(SeenAt({0.0f, 0.0f, 5.0f}));
  Box({0.0f, 1.5f, 3.0f}, {2.0f, 2.0f, 0.2f}, false);
  EXPECT_FALSE(SeenAt({0.0f, 0.0f, 5.0f}));
}

TEST_F(SensesTest, the_see_angle_and_hearing_distance_come_from_the_stats_at_the_start_of_the_level) {
  WithStats(Data::DifficultyMode::Medium);
  Step();  // the senses subscribe when they start
  // Adding the properties and stepping changes nothing yet: the angle is still the sight's own
  // until the level starts.
  EXPECT_FLOAT_EQ(sight->AngleToSee(), 90.0f);
  restarter.StartLevel();
  EXPECT_FLOAT_EQ(sight->AngleToSee(), 60.0f);
  EXPECT_FLOAT_EQ(ears->MaxDistanceToHear(), 8.0f);
  EXPECT_TRUE(log.Contains("Start Angle to see is 60"));
  sight->BeginAbility();
  // The height is 5 times the tangent of the angle: atan(0.7) is about 35 degrees and atan(1.8)
  // about 61, either side of the 60 from the stats. The second point is about 10.3 m away, within
  // the sight's length, so the angle is what hides it.
  EXPECT_TRUE(SeenAt({0.0f, 5.0f * 0.7f, 5.0f}));   // 35 degrees up
  EXPECT_FALSE(SeenAt({0.0f, 5.0f * 1.8f, 5.0f}));  // 61 degrees up
}

TEST_F(SensesTest, without_enemy_properties_the_senses_keep_their_own_values) {
  // Gives the senses their start, so that they do hear StartLevel and the unchanged values are not
  // just the result of a missed event.
  Step();
  restarter.StartLevel();
  EXPECT_FLOAT_EQ(sight->AngleToSee(), 90.0f);
  EXPECT_FLOAT_EQ(ears->MaxDistanceToHear(), 15.0f);
}

TEST_F(SensesTest, sight_that_needs_a_moving_player_raises_nothing_while_the_player_cannot_move) {
  Game::IA::SeeTargetCanMoveAbility* moving = nullptr;
  {
    Engine::Runtime::ConstructionScope scope(runtime);
    moving = &enemy.AddComponent<Game::IA::SeeTargetCanMoveAbility>();
    moving->Inject(&player, &restarter);
    moving->SetOrigin(&eyes.transform());
  }
  int reports = 0;
  // Both events feed one counter, because the test asks for silence of either kind. The fixture's
  // own counters listen to the other sight, which is never begun here.
  Engine::Subscription counting = moving->OnTargetSeen.Add([&] { ++reports; });
  Engine::Subscription countingLost = moving->OnTargetLost.Add([&] { ++reports; });
  moving->BeginAbility();
  body.transform().SetPosition({0.0f, 1.5f, 5.0f});
  Step(2);
  EXPECT_TRUE(moving->SeeTarget());
  player.canMove = false;
  // Hiding the target would make an ordinary sight report a loss. That SeeTarget stays true shows
  // the check is suspended, not merely its events.
  target.SetIsVisible(false);
  reports = 0;
  Step(3);
  EXPECT_EQ(reports, 0);
  EXPECT_TRUE(moving->SeeTarget()) << "the last sighting stands";
}

TEST_F(SensesTest, the_see_angle_and_the_hearing_distance_change_by_a_percentage_of_themselves) {
  // The percentage is relative, not a number of degrees: 90 x (1 - 0.5) = 45, where subtracting 50
  // would give 40. Likewise 15 x 1.2 = 18 for the ears. Both take effect at once, without a step.
  sight->ModifySeeAngle(-50.0f);
  EXPECT_FLOAT_EQ(sight->AngleToSee(), 45.0f);
  EXPECT_TRUE(log.Contains("Modified Angle to see is 45"));
  ears->ModifyNoiseDistance(20.0f);
  EXPECT_FLOAT_EQ(ears->MaxDistanceToHear(), 18.0f);
}

struct HearCase {
  float distance;
  NoiseIntensity intensity;
  bool heard;
};
class HearingBandTest : public SensesTest, public testing::WithParamInterface<HearCase> {};

TEST_P(HearingBandTest, a_noise_is_heard_only_strictly_inside_a_band_loud_enough_for_it) {
  ears->BeginAbility();
  // Offset along one axis from the ears, so the length of the offset is the distance under test.
  const glm::vec3 at = eyes.transform().Position() + glm::vec3(GetParam().distance, 0.0f, 0.0f);
  // The handler runs inside Raise, so the lists can be checked without stepping a frame.
  noise.OnNoise.Raise(at, Location::Initial, GetParam().intensity);
  EXPECT_EQ(heard.size(), GetParam().heard ? 1u : 0u);
  EXPECT_TRUE(alarms.empty());
}
// With the default 15 m the bands meet at 5 and 10 m, and a noise exactly on a limit is not heard,
// however loud. Weak carries to below 5 m, Medium is heard at 9 m and Strong at 14.9 m. There is
// an inner limit too: at 0.1 and 0.2 m nothing is heard. Silence is unheard at 3 m, well inside
// the nearest band.
INSTANTIATE_TEST_SUITE_P(Bands, HearingBandTest,
                         testing::Values(HearCase{4.0f, NoiseIntensity::Weak, true},
                                         HearCase{6.0f, NoiseIntensity::Weak, false},
                                         HearCase{9.0f, NoiseIntensity::Medium, true},
                                         HearCase{10.0f, NoiseIntensity::Medium, false},  // on a boundary
                                         HearCase{5.0f, NoiseIntensity::Medium, false},   // on a boundary
                                         HearCase{5.0f, NoiseIntensity::Strong, false},
                                         HearCase{14.9f, NoiseIntensity::Strong, true},
                                         HearCase{15.0f, NoiseIntensity::Strong, false},
                                         HearCase{0.1f, NoiseIntensity::Strong, false},
                                         HearCase{0.2f, NoiseIntensity::Weak, false},
                                         HearCase{3.0f, NoiseIntensity::Silence, false}));

TEST_F(SensesTest, an_alarm_is_heard_at_any_range_unless_the_enemy_ignores_alarms) {
  ears->BeginAbility();
  ears->BeginAbility();  // one subscription however often it is begun
  noise.OnNoise.Raise({100.0f, 0.0f, 0.0f}, Location::Initial, NoiseIntensity::Alarm);
  ASSERT_EQ(alarms.size(), 1u);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(log.Contains("Invoke hear alarm"));
  ears->SetCanListenAlarm(false);
  // An ignored alarm loses its unlimited range: 100 m is beyond the 15 m limit, so neither list
  // grows. The next one, 12 m from the ears, falls in the outer band and arrives as an ordinary
  // noise.
  noise.OnNoise.Raise({100.0f, 0.0f, 0.0f}, Location::Initial, NoiseIntensity::Alarm);
  // Filtered by the bands as the loudest noise.
  noise.OnNoise.Raise({12.0f, 1.5f, 0.0f}, Location::Initial, NoiseIntensity::Alarm);
  EXPECT_EQ(alarms.size(), 1u);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SensesTest, with_a_hearing_distance_of_zero_only_alarms_are_heard_and_a_stopped_ear_hears_nothing) {
  ears->BeginAbility();
  // Set after BeginAbility on purpose: the distance is read when a noise arrives, so no restart of
  // the ability is needed.
  ears->SetMaxDistanceToHear(0.0f);
  noise.OnNoise.Raise({1.0f, 1.5f, 0.0f}, Location::Initial, NoiseIntensity::Strong);
  noise.OnNoise.Raise({1.0f, 1.5f, 0.0f}, Location::Initial, NoiseIntensity::Alarm);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(alarms.size(), 1u);
  ears->StopAbility();
  noise.OnNoise.Raise({1.0f, 1.5f, 0.0f}, Location::Initial, NoiseIntensity::Alarm);
  EXPECT_EQ(alarms.size(), 1u);
}

// Band limits at other distances, in single precision: 0.33333334 and 0.6666667 of t.
TEST_F(SensesTest, the_band_limits_are_single_precision_products_of_the_hearing_distance) {
  ears->SetMaxDistanceToHear(9.0f);
  // For 9 m the two products round to 3 and 6. The checks call Hears directly, with no
  // subscription, and use nextafter to move to the adjacent float, so a limit that is off by one
  // representable value fails.
  const float near = 9.0f * 0.33333334f;
  const float middle = 9.0f * 0.6666667f;
  EXPECT_FALSE(ears->Hears(near, NoiseIntensity::Strong));
  EXPECT_FALSE(ears->Hears(middle, NoiseIntensity::Strong));
  EXPECT_TRUE(ears->Hears(std::nextafter(near, 0.0f), NoiseIntensity::Weak));
  EXPECT_FALSE(ears->Hears(std::nextafter(near, 9.0f), NoiseIntensity::Weak));
  EXPECT_TRUE(ears->Hears(std::nextafter(middle, 9.0f), NoiseIntensity::Strong));
}

// A camera that is only a transform, for the head to look at.
class TransformCamera final : public PlayerCameraStub {
 public:
  // Must be set before the camera is used; HeadLookTest points it at the player's body.
  Engine::Transform* at = nullptr;
  Engine::Transform* Transform() const override { return at; }
};

// The head on the real sight: the camera sits on the player's body, so a head that faces the
// camera faces the body.
struct HeadLookTest : SensesTest {
  TransformCamera camera;
  // A sibling of the eyes, not their parent, so turning the head does not turn the sight cone. It
  // sits at the eyes' height, so head and eyes have the same direction to the body.
  Engine::GameObject& head = Create("Head", &enemy.transform());
  Engine::LookAnimator& look = enemy.AddComponent<Engine::LookAnimator>();
  Game::IA::EnemyDisabler& disabler = enemy.AddComponent<Game::IA::EnemyDisabler>();
  Game::IA::HeadLookBehaviour* headLook = nullptr;

  HeadLookTest() {
    camera.at = &body.transform();
    player.camera = &camera;
    head.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    look.SetLeadBone(&head.transform());
    // The base constructor has already run, so the sight exists and can be handed over. The scope
    // lasts to the end of this constructor and covers the injection and the parts.
    Engine::Runtime::ConstructionScope scope(runtime);
    headLook = &enemy.AddComponent<Game::IA::HeadLookBehaviour>();
    headLook->Inject(&player);
    headLook->SetParts(&look, sight, &disabler);
  }
  bool HeadFacesPlayer() const {
    const glm::vec3 toPlayer = glm::normalize(body.transform().Position() - head.transform().Position());
    // A dot product above 0.9999 allows an error of about 0.8 degrees.
    return glm::dot(head.transform().Forward(), toPlayer) > 0.9999f;
  }
};

TEST_F(HeadLookTest, the_head_follows_the_camera_from_the_first_sighting_to_the_first_loss_and_at_each_later_one) {
  body.transform().SetPosition({5.0f, 1.5f, 5.0f});  // 45 degrees to the right, in sight
  Step();
  EXPECT_FALSE(look.Enabled());
  // The object to follow is set before any sighting; the look itself is still switched off.
  EXPECT_EQ(look.ObjectToFollow(), &body.transform());

  sight->BeginAbility();
  Step(2);
  EXPECT_TRUE(look.Enabled());
  EXPECT_TRUE(HeadFacesPlayer());

  // 5 m behind is outside both the cone and the near circle. Of the two steps, the first lets
  // physics take the move and the second is sure to judge the new place.
  body.transform().SetPosition({0.0f, 1.5f, -5.0f});  // behind, out of sight
  Step(2);
  EXPECT_FALSE(look.Enabled());
  EXPECT_EQ(look.ObjectToFollow(), nullptr);
  EXPECT_NEAR(head.transform().Forward().z, 1.0f, 1e-5f) << "the head is back at rest";

  // The opposite side from the first sighting, so a head left at its old angle would fail the
  // check.
  body.transform().SetPosition({-5.0f, 1.5f, 5.0f});
  Step(2);
  EXPECT_TRUE(look.Enabled());
  EXPECT_TRUE(HeadFacesPlayer());
}

TEST_F(HeadLookTest, disabling_the_ai_ends_the_look_until_the_next_sighting) {
  body.transform().SetPosition({5.0f, 1.5f, 5.0f});
  sight->BeginAbility();
  Step(2);
  // Without this the check after DisableAI could pass on a look that had never started.
  ASSERT_TRUE(look.Enabled());
  disabler.DisableAI();
  EXPECT_FALSE(look.Enabled());
  // The body is still in plain view, so a sight left running could report it again and restart the
  // look. Stopping it keeps the look off until BeginAbility.
  sight->StopAbility();
  Step(2);
  EXPECT_FALSE(look.Enabled());
  sight->BeginAbility();
  Step(2);
  EXPECT_TRUE(look.Enabled());
}

}  // namespace
}  // namespace Orvalis::Testing
