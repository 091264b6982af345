// The player's footsteps by floor tag (from the controller's contacts), their noise, and the body
// animator's walking speed that drives the step clips.
#include "player/ragdoll/FloorDetector.h"
#include "player/sounds/PlayerSoundEvents.h"
#include "player/PlayerScene.h"

namespace Orvalis::Testing {
namespace {

using Game::Audio::NoiseIntensity;

// StepOn and CrawlOn empty both recorders before they raise the animation event, so played and
// noises hold the outcome of that one call and noises[0] belongs to it. Sounds() looks the
// component up again at each use and dereferences the result, so Build must have made the player
// first.
struct PlayerSoundsSceneTest : PlayerScene {
  Game::Player::PlayerSoundEvents& Sounds() { return *Controller().GetComponent<Game::Player::PlayerSoundEvents>(); }
  void StepOn() {
    audio->played.clear();
    noise->noises.clear();
    Sounds().OnStep();
  }
  void CrawlOn() {
    audio->played.clear();
    noise->noises.clear();
    Sounds().OnCrawlStep();
  }
};

// Two sources of the floor tag are tried in turn: the contact left by the fall during Build, then
// the contacts made while walking. No test code sets the tag here.
TEST_F(PlayerSoundsSceneTest, steps_sound_by_the_floor_walked_on_and_carpet_steps_are_silent) {
  Build();
  EXPECT_EQ(Sounds().LastSurface(), "CementSurface") << "the fall onto the floor touched it";
  StepOn();
  EXPECT_EQ(audio->played, std::vector<std::string>{"PlayerCementStep"});
  // An ASSERT rather than an EXPECT, because indexing noises[0] on an empty list would be
  // undefined; the test has to stop instead.
  ASSERT_EQ(noise->noises.size(), 1u);
  EXPECT_EQ(noise->noises[0].second, NoiseIntensity::Weak);
  EXPECT_NEAR(glm::distance(noise->noises[0].first, Body()), 0.0f, 1e-4f);

  Walk(0, 1);
  ASSERT_TRUE(StepUntil([&] { return Sounds().LastSurface() == "CarpetSurface"; }, 200));
  StepOn();
  EXPECT_EQ(audio->played, std::vector<std::string>{"PlayerCarpetStep"});
  ASSERT_EQ(noise->noises.size(), 1u);
  EXPECT_EQ(noise->noises[0].second, NoiseIntensity::Silence) << "carpet still adds noise, of Silence";
  // The crawl is raised on the same carpet without another Step. Carpet has a step sound of its
  // own but shares the normal crawl.
  CrawlOn();
  EXPECT_EQ(audio->played, std::vector<std::string>{"PlayerNormalCrawl"});
  EXPECT_EQ(noise->noises[0].second, NoiseIntensity::Silence);
}

// One row of the floor table. A null step means that the floor plays no footstep, while stepNoise
// is still expected: the Untagged row wants an empty played list and one Weak noise.
struct StepCase {
  const char* tag;
  const char* step;
  NoiseIntensity stepNoise;
  const char* crawl;
  NoiseIntensity crawlNoise;
};
class StepTableTest : public PlayerSoundsSceneTest, public testing::WithParamInterface<StepCase> {};

TEST_P(StepTableTest, each_floor_tag_has_its_step_and_crawl) {
  Build();
  const StepCase c = GetParam();
  // Sets the tag by hand in place of a contact. No Step follows before the sounds are read, so the
  // cement under the player cannot overwrite it.
  Sounds().UpdateFloorTag(c.tag);
  StepOn();
  // The null case is split off because building a std::string from a null pointer is undefined.
  EXPECT_EQ(audio->played, c.step ? std::vector<std::string>{c.step} : std::vector<std::string>{});
  ASSERT_EQ(noise->noises.size(), 1u);
  EXPECT_EQ(noise->noises[0].second, c.stepNoise);
  CrawlOn();
  EXPECT_EQ(audio->played, std::vector<std::string>{c.crawl});
  EXPECT_EQ(noise->noises[0].second, c.crawlNoise);
}
INSTANTIATE_TEST_SUITE_P(
    Floors, StepTableTest,
    testing::Values(StepCase{"MetallicSurface", "PlayerMetalStep", NoiseIntensity::Weak, "PlayerMetalCrawl", NoiseIntensity::Weak},
                    StepCase{"TileSurface", "PlayerTileStep", NoiseIntensity::Weak, "PlayerNormalCrawl", NoiseIntensity::Silence},
                    StepCase{"TrashSurface", "PlayerTrashStep", NoiseIntensity::Weak, "PlayerTrashCrawl", NoiseIntensity::Weak},
                    StepCase{"Untagged", nullptr, NoiseIntensity::Weak, "PlayerNormalCrawl", NoiseIntensity::Silence}));

// The difficulty mode mutes the noise and not the sound: the cement step is still played while
// noises stays empty. The climb step is read with back() because nothing clears played after
// StepOn, so it comes second.
TEST_F(PlayerSoundsSceneTest, no_step_makes_noise_in_ghost_mode) {
  Build();
  settings->SetDifficultyMode(Data::DifficultyMode::Ghost);
  StepOn();
  EXPECT_EQ(audio->played, std::vector<std::string>{"PlayerCementStep"});
  EXPECT_TRUE(noise->noises.empty());
  Sounds().OnClimbStep();
  EXPECT_EQ(audio->played.back(), "PlayerClimbStep");
}

TEST_F(PlayerSoundsSceneTest, a_wall_of_another_tag_changes_the_floor_until_the_floor_is_touched_again) {
  // The wall is 0.2 deep and centred at z 1.5, so its near face lies at 1.4, ahead of a player
  // walking towards positive z. The fragment starts with a comma because it continues a list of
  // objects.
  Build(R"(, {"name": "Wall", "tag": "MetallicSurface", "position": [0, 1, 1.5], "components": [
              {"type": "BoxCollider", "size": [4, 2, 0.2]}]})");
  auto* detector = Controller().GetComponent<FloorDetector>();
  std::vector<std::string> changes;
  // Subscribing after Build leaves the first cement tag out of changes, so front() is the wall's
  // tag.
  Engine::Subscription sub = detector->OnFloorTagChanged.Add([&](const std::string& tag) { changes.push_back(tag); });
  Walk(0, 1);
  ASSERT_TRUE(StepUntil([&] { return !changes.empty(); }, 120));
  EXPECT_EQ(changes.front(), "MetallicSurface");
  player->PlayerMovement()->StopMovement();
  Step(10);
  EXPECT_EQ(Sounds().LastSurface(), "CementSurface") << "the fall touches the floor again";
  EXPECT_EQ(changes.back(), "CementSurface");
  // Compares neighbours only: metal, cement, metal would pass, while metal, metal would fail.
  // Starting at 1 keeps i - 1 in range.
  for (size_t i = 1; i < changes.size(); ++i) EXPECT_NE(changes[i], changes[i - 1]) << "equal tags raise nothing";
}

TEST_F(PlayerSoundsSceneTest, walking_plays_step_events_from_the_body_clip) {
  Build();
  audio->played.clear();
  Walk(0, 1);
  StepSeconds(1.5);
  // The number of steps depends on the clip's events and on how far it runs in 1.5 seconds, so the
  // test asks only for at least one.
  EXPECT_NE(std::count(audio->played.begin(), audio->played.end(), "PlayerCementStep"), 0);
  auto* animator = Controller().GetComponent<Game::Player::PlayerAnimator>();
  EXPECT_NEAR(animator->CurrentSpeed(), 1.0f, 1e-6f);
  EXPECT_GT(animator->BodyAnimator()->GetFloat("walkSpeed"), 0.9f);
  player->PlayerMovement()->StopMovement();
  // The animator's own speed falls to zero inside StopMovement, before a frame runs. The walkSpeed
  // parameter follows over the next frames, which is why it is read after a Step.
  EXPECT_EQ(animator->CurrentSpeed(), 0.0f);
  Step();
  const float falling = animator->BodyAnimator()->GetFloat("walkSpeed");
  EXPECT_GT(falling, 0.1f) << "damped, not dropped";
  // Compares with exact zero, so the damping has to land on 0 within 60 steps and not merely come
  // close to it.
  ASSERT_TRUE(StepUntil([&] { return animator->BodyAnimator()->GetFloat("walkSpeed") == 0.0f; }, 60));
  // Climb is called twice and EndClimb once: the flag must clear on the first end, so climbs are
  // not counted.
  player->Climb();
  player->Climb();
  EXPECT_TRUE(animator->BodyAnimator()->GetBool("climb"));
  player->EndClimb();
  EXPECT_FALSE(animator->BodyAnimator()->GetBool("climb"));
  auto stand = player->BendDown({});
  Step();
  EXPECT_FALSE(animator->BodyAnimator()->GetBool("standup"));
}

}  // namespace
}  // namespace Orvalis::Testing
