/*
 * Exercises the controller that turns zone entries into ambient sound and reverb. A test enters
 * zones through a fake detector; the controller starts, crossfades or keeps the ambient and
 * switches the reverb zones, while the end of the game or level comes from a fake restarter. Time
 * advances only by stepping, so volumes can be checked in the middle of a fade. The fixture has
 * already started the controller for a game when a test body begins.
 */
#include <memory>

#include <gtest/gtest.h>

#include "flow/AudioDoubles.h"
#include "flow/AudioSceneTest.h"
#include "core/utils/TimeAdapter.h"
#include "flow/audio/AudioZone.h"
#include "flow/audio/AudioZonesController.h"
#include "flow/audio/MasterAudioItemResult.h"
#include "platform/audio/AudioReverbZone.h"
#include "platform/audio/SoundVariation.h"

namespace {

namespace Audio = Orvalis::Game::Audio;
using Orvalis::Testing::FakeGameRestarter;
using Orvalis::Testing::FakeZoneDetector;

// Zones: Hall and Porch share "Wind" with reverbs of their own, Street plays "Rain" without
// reverb, Cellar plays "Cave" with reverb on and no reverb zone. Ambients have group volume 0.6;
// the transition lasts the default 0.5 s.
struct AudioZonesTest : Orvalis::Testing::AudioSceneTest {
  // Held by the test as well as by the container, so that the test can raise the end of a game or
  // level.
  std::shared_ptr<FakeGameRestarter> restarter = std::make_shared<FakeGameRestarter>();
  Orvalis::Utils::TimeAdapter& time = Add<Orvalis::Utils::TimeAdapter>();
  FakeZoneDetector detector;

  AudioZonesTest() {
    // Both services have to be bound before BuildInjected creates the components that ask for
    // them.
    services.Bind<Orvalis::Game::IGameRestarter>().FromInstance(
        std::shared_ptr<Orvalis::Game::IGameRestarter>(restarter));
    services.Bind<Orvalis::Utils::ITimeAdapter>().FromInstance(static_cast<Orvalis::Utils::ITimeAdapter&>(time));
    BuildInjected(R"({"objects": [
      {"name": "HallReverb", "components": [{"type": "AudioReverbZone"}]},
      {"name": "PorchReverb", "components": [{"type": "AudioReverbZone"}]},
      {"name": "Hall", "components": [{"type": "AudioZone", "ambientSound": "Wind", "reverbActivated": true,
        "reverbZone": {"path": "HallReverb"}}]},
      {"name": "Porch", "components": [{"type": "AudioZone", "ambientSound": "Wind", "reverbActivated": true,
        "reverbZone": {"path": "PorchReverb"}}]},
      {"name": "Street", "components": [{"type": "AudioZone", "ambientSound": "Rain",
        "reverbZone": {"path": "HallReverb"}}]},
      {"name": "Cellar", "components": [{"type": "AudioZone", "ambientSound": "Cave", "reverbActivated": true}]},
      {"name": "Nowhere", "components": [{"type": "AudioZone", "ambientSound": "Nope"}]},
      {"name": "Controller", "components": [{"type": "AudioZonesController"}]}]})");
    Step();
    controller().OnStartGame(&detector);
  }
  Audio::AudioZonesController& controller() { return *At("Controller").GetComponent<Audio::AudioZonesController>(); }
  Audio::AudioZone* zone(const char* name) { return At(name).GetComponent<Audio::AudioZone>(); }
  Engine::AudioReverbZone& reverb(const char* name) { return *At(name).GetComponent<Engine::AudioReverbZone>(); }
  void Enter(const char* name) { detector.Enter(zone(name)); }
  // Null when no ambient is set, for example before the first zone or after an unknown sound, so
  // only tests that expect a sound may dereference it.
  Engine::SoundVariation* Current() {
    const auto& current = controller().CurrentAmbientSound();
    return current ? current->actingVariation() : nullptr;
  }
};

TEST_F(AudioZonesTest, a_start_lists_every_audio_zone_of_the_scene_as_not_active) {
  // Hall, Porch, Street, Cellar and Nowhere: zones are listed without having been entered,
  // including the one whose sound does not exist.
  ASSERT_EQ(controller().ZonesStatus().size(), 5u);
  for (const Audio::AudioZoneStatus& status : controller().ZonesStatus()) EXPECT_FALSE(status.isActive);
}

TEST_F(AudioZonesTest, the_first_zone_fades_its_ambient_in_from_silence_to_the_group_volume) {
  Enter("Hall");
  ASSERT_EQ(Playing("Wind").size(), 1u);
  EXPECT_FLOAT_EQ(Current()->Volume(), 0.0f);
  EXPECT_EQ(Current()->GetPlacement(), Engine::SoundVariation::Placement::TwoD);
  StepSeconds(0.25);
  // Halfway through the 0.5 s fade the volume is half of the group's 0.6, hence 0.3.
  EXPECT_NEAR(Current()->Volume(), 0.3f, 0.02f);
  EXPECT_TRUE(controller().DoingTransition());
  StepSeconds(0.25);
  Step();
  EXPECT_NEAR(Current()->Volume(), 0.6f, 1e-4f);
  EXPECT_FALSE(controller().DoingTransition());  // one wait only: there was no old sound
}

TEST_F(AudioZonesTest, a_zone_with_another_ambient_crossfades_and_stops_the_old_one) {
  Enter("Hall");
  StepSeconds(1.0);
  Engine::SoundVariation* wind = Current();
  Enter("Street");
  ASSERT_EQ(Playing("Rain").size(), 1u);
  Engine::SoundVariation* rain = Current();
  // At the midpoint both sounds are at 0.3, one on its way down from 0.6 and the other on its way
  // up to it.
  StepSeconds(0.25);
  EXPECT_NEAR(wind->Volume(), 0.3f, 0.02f);
  EXPECT_NEAR(rain->Volume(), 0.3f, 0.02f);
  StepSeconds(0.3);
  EXPECT_FALSE(wind->IsPlaying());
  EXPECT_NEAR(rain->Volume(), 0.6f, 1e-4f);
  // With an old sound to remove the transition has a second wait. After 0.55 s the fade is over
  // but the transition is not; at 1.05 s both waits of 0.5 s have passed.
  EXPECT_TRUE(controller().DoingTransition());
  StepSeconds(0.5);
  EXPECT_FALSE(controller().DoingTransition());
  EXPECT_EQ(controller().CurrentAmbientSound()->SoundName(), "Rain");
}

TEST_F(AudioZonesTest, a_zone_with_the_same_ambient_keeps_it_playing_and_still_switches_reverb) {
  Enter("Hall");
  StepSeconds(1.0);
  Engine::SoundVariation* wind = Current();
  const double elapsed = wind->Elapsed();
  Enter("Porch");
  Step();
  // The same variation with a growing elapsed time shows that the wind was neither restarted nor
  // replaced by a second copy.
  EXPECT_EQ(Current(), wind);
  EXPECT_GT(wind->Elapsed(), elapsed);
  EXPECT_EQ(Playing("Wind").size(), 1u);
  EXPECT_FALSE(reverb("HallReverb").Enabled());
  EXPECT_TRUE(reverb("PorchReverb").Enabled());
  EXPECT_EQ(controller().CurrentReverbZone(), &reverb("PorchReverb"));
}

TEST_F(AudioZonesTest, a_zone_entered_during_a_transition_plays_once_that_transition_ends) {
  Enter("Hall");
  StepSeconds(0.3);
  // Only 0.3 s of the 0.5 s have passed, so Street has to wait. Its ambient is remembered and
  // starts when the running transition is done.
  Enter("Street");  // Hall's transition still runs
  EXPECT_EQ(controller().CurrentAmbientSound()->SoundName(), "Wind");
  EXPECT_TRUE(Playing("Rain").empty());
  EXPECT_TRUE(StepUntil([&] { return !Playing("Rain").empty(); }, 60));
  EXPECT_EQ(controller().CurrentAmbientSound()->SoundName(), "Rain");
  StepSeconds(1.0);
  EXPECT_TRUE(Playing("Wind").empty());
  EXPECT_NEAR(Current()->Volume(), 0.6f, 1e-4f);
}

TEST_F(AudioZonesTest, returning_to_the_playing_zone_during_a_transition_cancels_the_pending_one) {
  Enter("Hall");
  StepSeconds(0.2);
  Enter("Street");
  // The last zone entered counts: going back to Hall drops the waiting Street, so no rain is heard
  // even long after the transition.
  Enter("Hall");
  StepSeconds(2.0);
  EXPECT_TRUE(Playing("Rain").empty());
  ASSERT_EQ(Playing("Wind").size(), 1u);
  EXPECT_FALSE(controller().DoingTransition());
}

TEST_F(AudioZonesTest, a_zone_without_reverb_disables_the_current_one_and_reentering_enables_it_again) {
  Enter("Hall");
  EXPECT_TRUE(reverb("HallReverb").Enabled());
  Enter("Street");
  EXPECT_FALSE(reverb("HallReverb").Enabled());
  // A zone without reverb disables the current reverb zone but does not forget it. Hall must
  // therefore be enabled again on re-entry although it is still the current one.
  EXPECT_EQ(controller().CurrentReverbZone(), &reverb("HallReverb"));
  Enter("Cellar");  // reverb on without a zone changes nothing
  EXPECT_FALSE(reverb("HallReverb").Enabled());
  Enter("Hall");
  EXPECT_TRUE(reverb("HallReverb").Enabled());
}

TEST_F(AudioZonesTest, a_forced_zone_behaves_like_an_entered_one_and_nothing_is_ignored) {
  // A null zone must be ignored on both ways in, the forced one and the detector, before the valid
  // zone is tried.
  controller().ForceEnterZone(nullptr, Engine::CancellationToken());
  detector.Enter(nullptr);
  EXPECT_TRUE(audio.PlayingSounds().empty());
  controller().ForceEnterZone(zone("Porch"), Engine::CancellationToken());
  EXPECT_EQ(Playing("Wind").size(), 1u);
  EXPECT_TRUE(reverb("PorchReverb").Enabled());
  EXPECT_EQ(controller().CurrentReverbZone(), &reverb("PorchReverb"));
}

TEST_F(AudioZonesTest, an_unknown_ambient_plays_nothing_and_later_transitions_still_run) {
  Enter("Nowhere");
  EXPECT_TRUE(audio.PlayingSounds().empty());
  EXPECT_EQ(controller().CurrentAmbientSound(), nullptr);
  // The failed start still takes up the 0.5 s transition, so 0.6 s are needed before the
  // controller is free for the next zone.
  StepSeconds(0.6);
  EXPECT_FALSE(controller().DoingTransition());
  Enter("Hall");
  EXPECT_EQ(Playing("Wind").size(), 1u);
}

TEST_F(AudioZonesTest, the_end_of_the_game_fades_the_ambient_out_over_a_second_and_stops_listening) {
  Enter("Hall");
  StepSeconds(1.0);
  Engine::SoundVariation* wind = Current();
  restarter->EndGame();
  StepSeconds(0.5);
  // The closing fade lasts 1 s instead of the usual 0.5 s, so after half a second the volume has
  // come down from 0.6 to 0.3.
  EXPECT_NEAR(wind->Volume(), 0.3f, 0.02f);
  StepSeconds(0.55);
  EXPECT_FALSE(wind->IsPlaying());
  // The detector still reports the entry, but the controller no longer listens after the end, so
  // no rain starts.
  Enter("Street");
  Step();
  EXPECT_TRUE(Playing("Rain").empty());

  restarter->EndGame();  // no longer subscribed
  // The same controller can be started again, and it must begin without an ambient left from the
  // previous game.
  controller().OnStartGame(&detector);
  EXPECT_EQ(controller().CurrentAmbientSound(), nullptr);
  Enter("Street");
  EXPECT_EQ(Playing("Rain").size(), 1u);
}

TEST_F(AudioZonesTest, the_end_of_a_game_without_ambient_does_nothing_to_the_sound) {
  // Started outside the controller under the name of a zone ambient. It has to survive, which
  // shows that the end stops the controller's own sound and not whatever plays under that name.
  Engine::SoundVariation* other = audio.PlaySound("Wind").get();
  restarter->EndGame();
  StepSeconds(1.5);
  EXPECT_TRUE(other->IsPlaying());
  EXPECT_FLOAT_EQ(other->Volume(), 1.0f);
}

TEST_F(AudioZonesTest, a_level_start_ends_with_the_level_and_not_with_the_game) {
  // The fixture has already made a game start. The level start must replace its link to the end of
  // the game, or EndGame below would fade the wind out.
  controller().OnStartLevel(&detector);
  Enter("Hall");
  StepSeconds(1.0);
  restarter->EndGame();
  StepSeconds(1.5);
  EXPECT_EQ(Playing("Wind").size(), 1u);
  restarter->EndLevel();
  StepSeconds(1.5);
  EXPECT_TRUE(Playing("Wind").empty());
}

// Needs no scene, because the name is held by the zone itself. An empty name is ignored instead of
// silencing the zone.
TEST(AudioZoneTest, an_empty_ambient_name_leaves_the_zone_sound_as_it_was) {
  Audio::AudioZone zone;
  zone.SetAmbientSound("Wind");
  zone.SetAmbientSound("");
  EXPECT_EQ(zone.AmbientSound(), "Wind");
}

}  // namespace
