// Consume, collect and hit responses.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/render/effects/ParticleSystem.h"
#include "responses/IHitInteractableConsequence.h"
#include "responses/IOnCollect.h"
#include "responses/IOnConsume.h"
#include "responses/ResponseSceneTest.h"

namespace Orvalis::Testing {
namespace {

// Scene has two objects so that consuming and collecting are checked apart: the responses on Pill
// are run by hand through IOnConsume, those on Coin through IOnCollect.
TEST_F(ResponseSceneTest, consuming_and_collecting_achieve_or_fail_their_events_and_a_pick_up_sounds) {
  LoadSceneJson(R"({"objects": [{"name": "Pill", "components": [{"type": "AchieveEventOnConsume", "achieveEventName": "Cured"},
      {"type": "FailCheckableEventOnConsume", "failEventName": "Sick"}]},
      {"name": "Coin", "position": [0, 1, 0], "components": [{"type": "AchieveEventOnCollect", "eventToAchieve": "Rich"},
         {"type": "AchieveEventOnCollect", "eventToAchieve": "Counted", "achieveEventJustOnce": false},
         {"type": "PlaySoundOnCollect", "audioName": "Ding", "noiseIntensity": 1}]}]})");
  Step();
  // Achieved beforehand, so that the later check for false shows the consume response failing the
  // event and not merely an event nobody touched.
  events.GetCheckableEvent("Sick")->Achieve();
  for (auto* r : Find("Pill").GetComponents<Game::Interaction::IOnConsume>()) r->DoOnConsume();
  EXPECT_TRUE(Achieved("Cured"));
  EXPECT_FALSE(Achieved("Sick"));
  Tally& rich = Watch("Rich");
  Tally& counted = Watch("Counted");
  // Two pick ups separate the two achieve responses: Rich leaves achieveEventJustOnce out and
  // counts 1, Counted sets it to false and counts 2. The tallies are watched before the loop so
  // that both pick ups are seen.
  for (int pick = 0; pick < 2; ++pick)
    for (auto* r : Find("Coin").GetComponents<Game::Interaction::Collectables::IOnCollect>()) r->OnCollect();
  EXPECT_EQ(rich.achieves, 1);
  EXPECT_EQ(counted.achieves, 2);
  EXPECT_EQ(audio.played, (std::vector<std::string>{"Ding", "Ding"}));
  // Stops the test on a wrong count, because the next line reads the first element.
  ASSERT_EQ(noise.noises.size(), 2u);
  EXPECT_EQ(noise.noises[0].first, glm::vec3(0.0f, 1.0f, 0.0f));
}

struct HitTest : ResponseSceneTest {
  void Place() {
    // Component order matters: the sound stands last, so hearing Chop means the animation's wait
    // is over. Neither the clip nor the particles start by themselves, so IsPlaying can come from
    // the hit alone.
    LoadSceneJson(R"({"objects": [{"name": "Log", "id": "log", "components": [
        {"type": "Animation", "playAutomatically": false, "clip": {"type": "AnimationClip", "name": "Shake", "length": 1.5}},
        {"type": "ParticleSystem", "playOnAwake": false},
        {"type": "AnimationOnHitInteractable", "animation": {"ref": "log"}},
        {"type": "ParticlesOnHitInteractable", "ps": {"ref": "log"}},
        {"type": "PlaySoundOnHitInteractable", "soundName": "Chop"}]}]})");
    Step();
  }
  // Awaits the consequences one after another, as the several-hits interactable does.
  Engine::Task<> HitOnce(Engine::CancellationToken token) {
    for (auto* consequence : Find("Log").GetComponents<Game::Interaction::IHitInteractableConsequence>()) {
      Engine::Task<> step = consequence->OnHitInteractable(token);
      co_await step;
    }
    // Reached after the last consequence has finished, so the count also tells that the whole
    // chain ran through.
    ++hits;
  }
  int hits = 0;
};

TEST_F(HitTest, a_hit_plays_the_clip_and_the_next_consequences_wait_for_its_length_in_game_time) {
  Place();
  // The task runs up to its first wait inside this call, which is why the clip already plays
  // before any frame is stepped.
  HitOnce({}).Forget();
  EXPECT_TRUE(On<Engine::Animation>("Log").IsPlaying());
  EXPECT_TRUE(audio.played.empty());
  // 1.4 seconds is short of the clip's 1.5; the next 0.2 bring it to 1.6 and release the
  // consequences behind it.
  StepSeconds(1.4);
  EXPECT_TRUE(audio.played.empty());
  StepSeconds(0.2);
  EXPECT_EQ(audio.played, std::vector<std::string>{"Chop"});
  EXPECT_TRUE(On<Engine::ParticleSystem>("Log").IsPlaying());
  EXPECT_EQ(hits, 1);
}

TEST_F(HitTest, a_cancelled_hit_ends_the_clip_wait_at_the_next_frame_and_the_rest_follows) {
  Place();
  Engine::CancellationTokenSource source;
  HitOnce(source.Token()).Forget();
  // Lets the clip's wait get under way, so that the cancel meets a pending wait.
  Step();
  source.Cancel();
  Step(2);
  // The cancel does not break out of HitOnce: the loop goes on to the sound and still counts the
  // hit, long before 1.5 seconds have passed.
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(audio.played, std::vector<std::string>{"Chop"});
}

}  // namespace
}  // namespace Orvalis::Testing
