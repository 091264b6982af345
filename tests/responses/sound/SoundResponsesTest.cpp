// Sound, noise and vibration responses to a use.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/audio/AudioZonesController.h"
#include "platform/audio/AudioReverbZone.h"
#include "platform/core/device/Handheld.h"
#include "responses/ResponseSceneTest.h"

namespace Orvalis::Testing {
namespace {

using Game::Audio::NoiseIntensity;

// The 2 s delay is spent in two parts, 1.0 s before the freeze and 1.1 s after it. The 3 s stepped
// at time scale 0 must add nothing: a delay counted in real time would have ended inside the
// freeze, and the sound would already be in the list when it is first checked.
TEST_F(ResponseSceneTest, a_delayed_sound_and_its_noise_come_after_the_delay_in_game_time_at_the_object) {
  LoadSceneJson(R"({"objects": [{"name": "Bell", "position": [1, 0, 2], "components": [{"type": "Interactable"},
      {"type": "PlaySoundOnInteract", "audioName": "Ring", "noiseIntensity": 3, "delay": 2}]}]})");
  Step();
  Use("Bell");
  StepSeconds(1.0);
  // The time scale is static state, not part of the scene, so it has to go back to 1 before the
  // rest of the delay can run.
  Engine::Time::SetTimeScale(0.0f);
  StepSeconds(3.0);
  Engine::Time::SetTimeScale(1.0f);
  EXPECT_TRUE(audio.played.empty());
  // The delayed response still holds the bell, so a second use is refused. Were it accepted, it
  // would start a ring of its own.
  EXPECT_FALSE(Use("Bell"));
  StepSeconds(1.1);
  EXPECT_EQ(audio.played, std::vector<std::string>{"Ring"});
  // A fatal check, because the next two lines index the first noise and would read past the end of
  // an empty list.
  ASSERT_EQ(noise.noises.size(), 1u);
  EXPECT_EQ(noise.noises[0].first, glm::vec3(1.0f, 0.0f, 2.0f));
  EXPECT_EQ(noise.noises[0].second, NoiseIntensity::Strong);
}

// A 2 s delayed sound and a 1 s move on one object start together: the object is free after 2 s, not 3.
TEST_F(ResponseSceneTest, responses_of_one_use_run_together_and_the_object_is_free_when_the_longest_ends) {
  // The ref names the object's id, not its name, so the gate is both the object used and the
  // object moved.
  LoadSceneJson(R"({"objects": [{"name": "Gate", "id": "gate", "components": [{"type": "Interactable"},
      {"type": "PlaySoundOnInteract", "audioName": "Clang", "delay": 2},
      {"type": "MoveObjectOnInteract", "objectToMoveTransform": {"ref": "gate"}, "finalPosition": [0, 3, 0], "animDuration": 1}]}]})");
  Step();
  auto& gate = On<Game::Interaction::Interactable>("Gate");
  Use("Gate");
  // At 1.1 s the 1 s move has ended and the 2 s delay has not, so the gate stands at its final
  // height while it still counts as responding.
  StepSeconds(1.1);
  EXPECT_NEAR(Find("Gate").transform().LocalPosition().y, 3.0f, 1e-4f);
  EXPECT_TRUE(audio.played.empty());
  EXPECT_TRUE(gate.RespondingToInteraction());
  // This brings the total to 2.1 s. Run one after the other, the two responses would need 3 s and
  // the gate would still be busy here.
  StepSeconds(1.0);
  EXPECT_EQ(audio.played, std::vector<std::string>{"Clang"});
  EXPECT_FALSE(gate.RespondingToInteraction());
}

// Cancelling ends the wait, not the response: the sound and its noise follow within a few steps,
// although nearly all of the 5 s delay is left.
TEST_F(ResponseSceneTest, a_cancelled_use_cuts_the_sound_delay_short_and_the_sound_still_plays) {
  LoadSceneJson(R"({"objects": [{"name": "Bell", "components": [{"type": "Interactable"},
      {"type": "PlaySoundOnInteract", "audioName": "Ring", "delay": 5}]}]})");
  Step();
  Engine::CancellationTokenSource source;
  // Interact is called directly so that the use runs on a token the test can cancel.
  On<Game::Interaction::Interactable>("Bell").Interact(source.Token()).Forget();
  Step();
  source.Cancel();
  Step(2);
  EXPECT_EQ(audio.played, std::vector<std::string>{"Ring"});
  EXPECT_EQ(noise.noises.size(), 1u);
}

// Three responses give one sound and two noises. The one with no place adds neither, while the
// plain noise response needs no sound to make its noise.
TEST_F(ResponseSceneTest, sounds_and_noises_come_from_their_place_and_silence_still_reaches_the_noise_service) {
  LoadSceneJson(R"({"objects": [{"name": "Corner", "id": "corner", "position": [5, 0, 0]},
      {"name": "Switch", "components": [{"type": "Interactable"},
         {"type": "PlaySoundInTransformOnInteract", "audioName": "Creak", "noiseIntensity": 1, "place": {"ref": "corner"}},
         {"type": "PlaySoundInTransformOnInteract", "audioName": "Nowhere"},
         {"type": "NoiseOnInteract", "noiseIntensity": 4}]}]})");
  Step();
  Use("Switch");
  EXPECT_EQ(audio.played, std::vector<std::string>{"Creak"});
  ASSERT_EQ(noise.noises.size(), 2u);
  EXPECT_EQ(noise.noises[0].first, glm::vec3(5.0f, 0.0f, 0.0f));
  EXPECT_EQ(noise.noises[0].second, NoiseIntensity::Weak);
  // Noises arrive in the order of the components, so the second entry belongs to the plain noise
  // response; intensity 4 in the scene reads as Alarm, as 1 reads as Weak.
  EXPECT_EQ(noise.noises[1].second, NoiseIntensity::Alarm);
}

// The third response has no custom transform and must add no entry, so two names come from three
// responses. Comparing whole vectors also fixes the order: the used object first, then the custom
// place.
TEST_F(ResponseSceneTest, stopping_reaches_the_sounds_of_its_own_object_or_of_its_custom_place_only) {
  LoadSceneJson(R"({"objects": [{"name": "Speaker", "id": "speaker"},
      {"name": "Radio", "components": [{"type": "Interactable"}, {"type": "StopSoundsAtTransformOnInteract"},
         {"type": "StopSoundsAtCustomTransformOnInteract", "customTransform": {"ref": "speaker"}},
         {"type": "StopSoundsAtCustomTransformOnInteract"}]}]})");
  Step();
  Use("Radio");
  EXPECT_EQ(audio.stoppedAllAt, (std::vector<std::string>{"Radio", "Speaker"}));
}

TEST_F(ResponseSceneTest, a_sound_plays_where_its_object_stands_at_the_use) {
  LoadSceneJson(R"({"objects": [{"name": "Bell", "position": [1, 0, 2], "components": [{"type": "Interactable"},
      {"type": "PlaySoundOnInteract", "audioName": "Ring"}]}]})");
  Step();
  // The move comes after the scene has started, so a position remembered from loading would still
  // give (1, 0, 2) and fail the check below.
  Find("Bell").transform().SetPosition({4.0f, 1.0f, 0.0f});
  Use("Bell");
  Step();
  ASSERT_EQ(audio.playedAt.size(), 1u);
  EXPECT_EQ(audio.playedAt[0], glm::vec3(4.0f, 1.0f, 0.0f));
  ASSERT_EQ(noise.noises.size(), 1u);
  EXPECT_EQ(noise.noises[0].second, NoiseIntensity::Silence);  // a silent noise still reaches the service
}

// The restarter is bound in the constructor, so the binding is already there when a test injects
// the audio zones controller.
struct AmbientTest : ResponseSceneTest {
  FakeGameRestarter restarter;
  AmbientTest() { services.Bind<Game::IGameRestarter>().FromInstance(restarter); }
};

// The same use is made twice, and only the presence of the controller differs. The reverb zone is
// loaded disabled, so finding it enabled at the end shows that a use turned it on.
TEST_F(AmbientTest, a_use_switches_the_ambient_sound_and_reverb_to_its_zone_and_without_a_controller_does_nothing) {
  LoadSceneJson(R"({"objects": [{"name": "CaveReverb", "id": "reverb", "components": [{"type": "AudioReverbZone", "enabled": false}]},
      {"name": "Cave", "id": "cave", "components": [{"type": "AudioZone", "ambientSound": "Drips", "reverbActivated": true,
         "reverbZone": {"ref": "reverb"}}]},
      {"name": "Tunnel", "components": [{"type": "Interactable"}, {"type": "ChangeAmbientSoundOnInteract", "audioZone": {"ref": "cave"}}]}]})");
  Step();
  Use("Tunnel");  // no controller in the scene yet
  EXPECT_TRUE(audio.played.empty());
  // The controller is added by code after the scene has loaded, so the test injects it itself and
  // takes a step before the second use.
  services.Inject(Create("Ambience").AddComponent<Game::Audio::AudioZonesController>());
  Step();
  Use("Tunnel");
  EXPECT_EQ(audio.played, std::vector<std::string>{"Drips"});
  EXPECT_TRUE(On<Engine::AudioReverbZone>("CaveReverb").Enabled());
}

TEST_F(ResponseSceneTest, vibration_follows_the_player_setting) {
  LoadSceneJson(R"({"objects": [{"name": "Buzzer", "components": [{"type": "Interactable"}, {"type": "VibrateOnInteract"}]}]})");
  Step();
  // The vibration count is static and may already hold vibrations from earlier tests, so the
  // checks compare against its value at the start.
  const int before = Engine::Handheld::VibrationCount();
  settings.SetVibration(false);
  Use("Buzzer");
  EXPECT_EQ(Engine::Handheld::VibrationCount(), before);
  settings.SetVibration(true);
  Use("Buzzer");
  EXPECT_EQ(Engine::Handheld::VibrationCount(), before + 1);
}

}  // namespace
}  // namespace Orvalis::Testing
