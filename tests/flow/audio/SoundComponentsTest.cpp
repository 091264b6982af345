/*
 * Builds small scenes whose sound components are described in JSON, drives them, and checks what
 * the audio service then lists as playing. A component is driven by an animation event, a signal,
 * a trigger call, activation of its object or a named checkable event, and the checks look at the
 * sound group, its placement and the transform it hangs on. Tests of checkable events step the
 * scene once after building it and before raising the event, so that the component is already
 * listening. The bus tests at the end read the volume over time instead of the playing sounds.
 * Tests that draw random numbers seed the generator first, so each run repeats the same draws.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/AudioSceneTest.h"
#include "flow/audio/sounds/ChangeSoundNameOnAchieveCheckableEvent.h"
#include "flow/audio/sounds/MuteMABusOnAchieveCheckableEvent.h"
#include "flow/audio/sounds/PlaySoundAndFollowOnEnable.h"
#include "flow/audio/sounds/PlaySoundOnAchieveCheckableEvent.h"
#include "flow/audio/sounds/PlaySoundOnAchieveCheckableEvents.h"
#include "flow/audio/sounds/PlaySoundOnEnable.h"
#include "flow/audio/sounds/PlaySoundOnTriggerEnter.h"
#include "flow/audio/sounds/PlaySoundWithProbabilityOnTriggerEnter.h"
#include "flow/audio/sounds/RandomizableSetOfSounds.h"
#include "flow/audio/sounds/SoundEventsReceiver.h"
#include "flow/audio/sounds/SoundPlayer.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/core/math/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/reflection/Reflection.h"
#include "platform/sequencer/SignalReactions.h"
#include "responses/IModificableString.h"

namespace Orvalis::Testing {

// A sound response that takes a new sound name, as a collision sound does.
class RenamableSound final : public Engine::Component, public Game::Interaction::IModificableString {
 public:
  // Starts as something other than the name the event brings, so a passing check can come only
  // from SetStringValue having been called.
  std::string name = "Door";
  void SetStringValue(const std::string& value) override { name = value; }
  static void Reflect(Engine::TypeBuilder<RenamableSound>&) {}
};
// Registration is what lets scene JSON create this component through "type": "RenamableSound".
BRASK_REGISTER_COMPONENT(RenamableSound);

}  // namespace Orvalis::Testing

namespace {

namespace Game = Orvalis::Game;
namespace Audio = Orvalis::Game::Audio;
using Orvalis::Testing::AudioSceneTest;
using Placement = Engine::SoundVariation::Placement;

// Common ground for the sound tests: it adds a way to send animation events and a way to make
// tagged colliders.
struct SoundComponentsTest : AudioSceneTest {
  // Packs the call the way an animation clip would: the function name picks the reaction and the
  // text travels in stringParameter. PlaySound needs the text as its sound name; the step events
  // leave it empty, because the receiver takes the name from its own stepSound.
  void Send(Engine::GameObject& object, std::string function, std::string text = "") {
    Engine::AnimationEvent event;
    event.functionName = std::move(function);
    event.stringParameter = std::move(text);
    Engine::AnimationEvents::Send(object, event);
  }
  // The tag also goes into the object's name, so visitors with different tags have different
  // names. The returned collider is what a trigger's OnTriggerEnter expects.
  Engine::Collider& Visitor(const std::string& tag) {
    Engine::GameObject& go = Create("Visitor" + tag);
    go.SetTag(tag);
    return go.AddComponent<Engine::BoxCollider>();
  }
};

TEST_F(SoundComponentsTest, the_events_receiver_plays_animation_sounds_only_when_playSound_is_set) {
  // A stepSound is authored here but playSound is left out, which shows that naming a sound does
  // not switch the receiver on.
  auto& silent = Make<Audio::SoundEventsReceiver>("Silent", R"({"type": "SoundEventsReceiver", "stepSound": "Step"})");
  Send(silent.gameObject(), "PlaySound", "Door");
  Send(silent.gameObject(), "OnStep");
  Send(silent.gameObject(), "OnCrawlStep");
  EXPECT_TRUE(audio.PlayingSounds().empty());

  auto& body = Make<Audio::SoundEventsReceiver>(
      "Body", R"({"type": "SoundEventsReceiver", "playSound": true, "stepSound": "Step"})");
  // Of these five events, one plays Door and two play Step, since OnStep and OnCrawlStep share the
  // same stepSound. The last two add to neither count.
  Send(body.gameObject(), "PlaySound", "Door");
  Send(body.gameObject(), "OnStep");
  Send(body.gameObject(), "OnCrawlStep");
  Send(body.gameObject(), "PrimaryRestState");
  Send(body.gameObject(), "SliderIn");
  ASSERT_EQ(Playing("Door").size(), 1u);
  EXPECT_EQ(Playing("Door")[0]->GetPlacement(), Placement::AtTransform);
  EXPECT_EQ(Playing("Door")[0]->AttachedTransform(), &body.transform());
  ASSERT_EQ(Playing("Step").size(), 2u);
  EXPECT_EQ(Playing("Step")[1]->AttachedTransform(), &body.transform());

  // With playIn3D off the sound has no place in the world, so the placement changes from
  // AtTransform to TwoD.
  auto& flat = Make<Audio::SoundEventsReceiver>(
      "Flat", R"({"type": "SoundEventsReceiver", "playSound": true, "playIn3D": false})");
  Send(flat.gameObject(), "PlaySound", "Voice");
  ASSERT_EQ(Playing("Voice").size(), 1u);
  EXPECT_EQ(Playing("Voice")[0]->GetPlacement(), Placement::TwoD);
}

TEST_F(SoundComponentsTest, the_sound_player_plays_the_named_sound_at_its_object_for_animations_and_signals) {
  auto& player = Make<Audio::SoundPlayer>("Lever", R"({"type": "SoundPlayer"})");
  Send(player.gameObject(), "PlaySound", "Door");
  // A signal reaches the same PlaySound by another road: the reaction table looks the name up for
  // this component, and the sound name comes from the argument's text. Invoke returning true
  // confirms that a reaction was found.
  Engine::OperationArgument signal;
  signal.text = "Step";
  EXPECT_TRUE(Engine::SignalReactions::Table().Invoke(player, "PlaySound", signal));
  ASSERT_EQ(Playing("Door").size(), 1u);
  EXPECT_EQ(Playing("Door")[0]->AttachedTransform(), &player.transform());
  ASSERT_EQ(Playing("Step").size(), 1u);
  EXPECT_EQ(Playing("Step")[0]->AttachedTransform(), &player.transform());
}

TEST_F(SoundComponentsTest, random_lines_come_half_prevalent_three_tenths_medium_a_fifth_rare) {
  auto& voices = Make<Audio::RandomizableSetOfSounds>("Voices", R"({"type": "RandomizableSetOfSounds",
      "soundsPrevalent": ["Step"], "soundsMedium": ["Voice"], "soundsRare": ["Door"]})");
  // The fixed seed makes the counts repeatable. The tolerances are a little over three standard
  // deviations: for Step, the square root of 2000 × 0.5 × 0.5 is about 22, so 80 leaves ample room
  // while still telling 50% from 30%.
  Engine::Random::InitState(7);
  for (int i = 0; i < 2000; ++i) voices.PlayRandomSound();
  std::map<std::string, int> counts;
  for (const auto& s : audio.PlayingSounds()) {
    EXPECT_EQ(s->GetPlacement(), Placement::TwoD);
    ++counts[s->GroupName()];
  }
  EXPECT_NEAR(counts["Step"], 1000, 80);
  EXPECT_NEAR(counts["Voice"], 600, 70);
  EXPECT_NEAR(counts["Door"], 400, 60);
  EXPECT_EQ(counts["Step"] + counts["Voice"] + counts["Door"], 2000);  // the default probability 1 always plays

  // Given a transform, the same call follows it instead of playing in 2D. The checks read back(),
  // so they rely on the newest sound being last in the list.
  Engine::Transform& enemy = Create("Enemy").transform();
  voices.PlayRandomSound(&enemy);
  EXPECT_EQ(audio.PlayingSounds().back()->GetPlacement(), Placement::FollowingTransform);
  EXPECT_EQ(audio.PlayingSounds().back()->AttachedTransform(), &enemy);
}

TEST_F(SoundComponentsTest, random_lines_play_nothing_from_an_empty_list_or_below_their_probability) {
  // Only the rare list has an entry, so about 200 × 0.2 = 40 calls should play. If a draw that
  // landed on an empty list fell back to another one, all 200 would play and break the upper bound
  // of 80.
  auto& onlyRare = Make<Audio::RandomizableSetOfSounds>(
      "OnlyRare", R"({"type": "RandomizableSetOfSounds", "soundsRare": ["Door"]})");
  // Every list is filled, so whichever one is drawn has a sound to offer; the silence can come
  // only from the probability of 0.
  auto& never = Make<Audio::RandomizableSetOfSounds>("Never", R"({"type": "RandomizableSetOfSounds",
      "soundsPrevalent": ["Step"], "soundsMedium": ["Step"], "soundsRare": ["Step"], "probabilityToPlay": 0})");
  Engine::Random::InitState(11);
  for (int i = 0; i < 200; ++i) {
    onlyRare.PlayRandomSound();
    never.PlayRandomSound();
  }
  EXPECT_TRUE(Playing("Step").empty());
  EXPECT_GT(Playing("Door").size(), 10u);
  EXPECT_LT(Playing("Door").size(), 80u);
}

TEST_F(SoundComponentsTest, play_on_enable_plays_once_when_it_starts_and_every_disable_stops_its_object_sounds) {
  Make<Game::Environment::Sounds::PlaySoundOnEnable>(
      "Radio", R"({"type": "PlaySoundOnEnable", "soundName": "Door"})");
  Engine::GameObject& radio = At("Radio");
  // The sound is expected after a step, not straight after Make, because this component plays when
  // it starts.
  Step();
  ASSERT_EQ(Playing("Door").size(), 1u);
  EXPECT_EQ(Playing("Door")[0]->GetPlacement(), Placement::AtTransform);
  // Disabling takes effect at once, with no step in between.
  radio.SetActive(false);
  EXPECT_TRUE(Playing("Door").empty());
  // Enabling again, even with a step to act in, brings nothing back: the sound counts as played,
  // and one time only is the default.
  radio.SetActive(true);
  Step();
  EXPECT_TRUE(Playing("Door").empty());
}

TEST_F(SoundComponentsTest, play_on_enable_with_a_played_flag_authored_plays_only_when_not_just_one_time) {
  // Both components are authored as having played already. Once leaves justOneTime at its default
  // and stays silent; Always turns it off, so the flag no longer holds it back.
  BuildInjected(R"({"objects": [
    {"name": "Once", "components": [{"type": "PlaySoundOnEnable", "soundName": "Door", "soundPlayed": true}]},
    {"name": "Always", "components": [{"type": "PlaySoundOnEnable", "soundName": "Step", "soundPlayed": true,
      "justOneTime": false}]}]})");
  Step();
  EXPECT_TRUE(Playing("Door").empty());
  EXPECT_EQ(Playing("Step").size(), 1u);
}

TEST_F(SoundComponentsTest, play_and_follow_plays_on_every_enable_and_stops_on_every_disable) {
  Make<Game::Environment::Sounds::PlaySoundAndFollowOnEnable>(
      "Fan", R"({"type": "PlaySoundAndFollowOnEnable", "soundName": "Wind"})");
  Engine::GameObject& fan = At("Fan");
  // There is no step before this check: unlike PlaySoundOnEnable, this component plays as part of
  // being enabled, which is also why it plays again below.
  ASSERT_EQ(Playing("Wind").size(), 1u);
  EXPECT_EQ(Playing("Wind")[0]->GetPlacement(), Placement::FollowingTransform);
  fan.SetActive(false);
  EXPECT_TRUE(Playing("Wind").empty());
  fan.SetActive(true);
  EXPECT_EQ(Playing("Wind").size(), 1u);
}

// One visitor tag and whether the trigger, set to "Player", should answer it.
struct TagCase {
  const char* tag;
  bool plays;
};
class TriggerTagTest : public SoundComponentsTest, public testing::WithParamInterface<TagCase> {};

TEST_P(TriggerTagTest, a_trigger_plays_only_for_its_exact_tag) {
  auto& trigger = Make<Game::Environment::Sounds::PlaySoundOnTriggerEnter>(
      "Bell", R"({"type": "PlaySoundOnTriggerEnter", "otherTag": "Player", "audioName": "Door"})");
  // The callback is invoked directly, so no physics step or overlap is needed.
  trigger.OnTriggerEnter(Visitor(GetParam().tag));
  // This has to be an ASSERT, since the check below indexes the first playing sound.
  ASSERT_EQ(Playing("Door").size(), GetParam().plays ? 1u : 0u);
  if (GetParam().plays) {
    EXPECT_EQ(Playing("Door")[0]->AttachedTransform(), &trigger.transform());
  }
}

// The near misses pin down the comparison: a different case and a trailing space both count as
// another tag, so nothing is folded or trimmed.
INSTANTIATE_TEST_SUITE_P(Tags, TriggerTagTest,
                         testing::Values(TagCase{"Player", true}, TagCase{"player", false},
                                         TagCase{"Enemy", false}, TagCase{"Player ", false}));

TEST_F(SoundComponentsTest, a_chance_trigger_never_plays_at_0_and_always_at_1_at_its_optional_transform) {
  // Never leaves the probability out, so it also shows that the default is 0. Always names another
  // object as the place to play.
  BuildInjected(R"({"objects": [
    {"name": "Speaker"},
    {"name": "Never", "components": [{"type": "PlaySoundWithProbabilityOnTriggerEnter", "otherTag": "Player",
      "audioName": "Step"}]},
    {"name": "Always", "components": [{"type": "PlaySoundWithProbabilityOnTriggerEnter", "otherTag": "Player",
      "audioName": "Door", "probability": 1, "optionalTransformToPlaySound": {"path": "Speaker"}}]}]})");
  auto& never = *At("Never").GetComponent<Game::Environment::Sounds::PlaySoundWithProbabilityOnTriggerEnter>();
  auto& always = *At("Always").GetComponent<Game::Environment::Sounds::PlaySoundWithProbabilityOnTriggerEnter>();
  Engine::Collider& player = Visitor("Player");
  Engine::Random::InitState(3);
  for (int i = 0; i < 100; ++i) {
    never.OnTriggerEnter(player);
    always.OnTriggerEnter(player);
  }
  // The tag is checked even at probability 1; had this visitor counted, there would be 101 sounds
  // instead of 100.
  always.OnTriggerEnter(Visitor("Enemy"));
  EXPECT_TRUE(Playing("Step").empty());
  ASSERT_EQ(Playing("Door").size(), 100u);
  // The sound hangs on the optional transform, not on the object that carries the trigger.
  EXPECT_EQ(Playing("Door")[0]->AttachedTransform(), &At("Speaker").transform());
}

TEST_F(SoundComponentsTest, an_achieved_event_plays_at_where_the_object_stands_on_every_achievement) {
  auto& onEvent = Make<Game::Environment::PlaySoundOnAchieveCheckableEvent>(
      "Gate", R"({"type": "PlaySoundOnAchieveCheckableEvent", "soundName": "Door", "eventToCheckName": "Open"})");
  Step();
  // The object is moved before each achievement. Every sound must keep the position of its own
  // moment, which AtPosition does and a sound tied to the transform would not.
  onEvent.transform().SetPosition({1, 2, 3});
  events->GetCheckableEvent("Open")->Achieve();
  onEvent.transform().SetPosition({4, 5, 6});
  events->GetCheckableEvent("Open")->Achieve();
  // A failure is no achievement, so the count below stays at two.
  events->GetCheckableEvent("Open")->Fail();
  ASSERT_EQ(Playing("Door").size(), 2u);
  EXPECT_EQ(Playing("Door")[0]->GetPlacement(), Placement::AtPosition);
  EXPECT_EQ(Playing("Door")[0]->Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(Playing("Door")[1]->Position(), glm::vec3(4, 5, 6));

  // Gate still listens to the same event, but it plays Door, so the single Voice can come only
  // from this component.
  Make<Game::Environment::PlaySoundOnAchieveCheckableEvent>("Flat", R"({"type": "PlaySoundOnAchieveCheckableEvent",
      "soundName": "Voice", "eventToCheckName": "Open", "playIn3D": false})");
  Step();
  events->GetCheckableEvent("Open")->Achieve();
  ASSERT_EQ(Playing("Voice").size(), 1u);
  EXPECT_EQ(Playing("Voice")[0]->GetPlacement(), Placement::TwoD);
}

TEST_F(SoundComponentsTest, any_of_several_events_plays_once_per_achievement_until_the_component_dies) {
  auto& onEvents = Make<Game::Environment::PlaySoundOnAchieveCheckableEvents>("Alarm",
      R"({"type": "PlaySoundOnAchieveCheckableEvents", "soundName": "Step", "eventsToCheckName": ["A", "B"]})");
  Step();
  // Three events are achieved, but C is not among the authored names, so two sounds are expected.
  events->GetCheckableEvent("A")->Achieve();
  events->GetCheckableEvent("B")->Achieve();
  events->GetCheckableEvent("C")->Achieve();
  EXPECT_EQ(Playing("Step").size(), 2u);
  // A is raised once more after the object is gone. A count still at two shows that the
  // subscription ended with the component.
  runtime.Destroy(onEvents.gameObject());
  Step();
  events->GetCheckableEvent("A")->Achieve();
  EXPECT_EQ(Playing("Step").size(), 2u);
}

TEST_F(SoundComponentsTest, a_changed_sound_name_goes_to_the_renamable_component_of_the_same_object) {
  // Lonely listens to the same event but has nothing on it to rename, so raising Flood also checks
  // that this case passes quietly.
  BuildInjected(R"({"objects": [
    {"name": "Pipe", "components": [{"type": "RenamableSound"},
      {"type": "ChangeSoundNameOnAchieveCheckableEvent", "newAudioName": "Rain", "eventToCheckName": "Flood"}]},
    {"name": "Lonely", "components": [
      {"type": "ChangeSoundNameOnAchieveCheckableEvent", "newAudioName": "Rain", "eventToCheckName": "Flood"}]}]})");
  Step();
  events->GetCheckableEvent("Flood")->Achieve();
  EXPECT_EQ(At("Pipe").GetComponent<Orvalis::Testing::RenamableSound>()->name, "Rain");
}

struct MuteBusTest : SoundComponentsTest {
  Engine::AudioBus& world = *audio.GetBus("World");
  // The JSON braces are doubled because the text passes through fmt::format; the one single pair
  // receives the bool, printed as true or false, which is valid JSON. The step inside means the
  // component is already listening when the caller gets it.
  Game::Environment::MuteMABusOnAchieveCheckableEvent& Mute(bool restore) {
    auto& mute = Make<Game::Environment::MuteMABusOnAchieveCheckableEvent>(
        "Mute", fmt::format(R"({{"type": "MuteMABusOnAchieveCheckableEvent", "soundInDesiredBus": "Door",
        "eventToCheckName": "Quiet", "restoreVolumeOnEventFail": {}}})", restore));
    Step();
    return mute;
  }
};

TEST_F(MuteBusTest, an_achievement_fades_the_group_bus_to_silence_over_a_second_each_time) {
  Mute(false);
  EXPECT_TRUE(log.Contains("Sound Group = Door - Bus = World"));
  events->GetCheckableEvent("Quiet")->Achieve();
  StepSeconds(0.5);
  // The fade is even: half of its second takes 0.9 to 0.45. The tolerance allows for about a frame
  // of difference.
  EXPECT_NEAR(world.Volume(), 0.45f, 0.02f);
  StepSeconds(0.5);
  EXPECT_NEAR(world.Volume(), 0.0f, 1e-4f);
  // The volume is raised by hand so that the second achievement has something to fade; a component
  // that muted only once would leave it at 0.9.
  world.SetVolume(0.9f);
  events->GetCheckableEvent("Quiet")->Achieve();
  StepSeconds(1.0);
  EXPECT_NEAR(world.Volume(), 0.0f, 1e-4f);
  // Another bus keeps its volume, so the fade touches the group's own bus alone.
  EXPECT_FLOAT_EQ(audio.GetBus("SFX")->Volume(), 1.0f);
}

TEST_F(MuteBusTest, a_failure_restores_the_configured_volume_only_when_asked_and_destruction_always_does) {
  auto& mute = Mute(false);
  events->GetCheckableEvent("Quiet")->Achieve();
  StepSeconds(1.0);
  events->GetCheckableEvent("Quiet")->Fail();
  StepSeconds(1.0);
  // Still silent a full second after the failure, because restoring was not asked for.
  EXPECT_NEAR(world.Volume(), 0.0f, 1e-4f);
  // Destruction brings back 0.9 even with restoring off, so a bus is not left muted by an object
  // that is gone. The restore must outlive the component to be seen here.
  runtime.Destroy(mute.gameObject());
  StepSeconds(1.1);
  EXPECT_NEAR(world.Volume(), 0.9f, 1e-4f);
}

TEST_F(MuteBusTest, with_restore_a_failure_fades_the_bus_back_over_a_second) {
  Mute(true);
  events->GetCheckableEvent("Quiet")->Achieve();
  StepSeconds(1.0);
  events->GetCheckableEvent("Quiet")->Fail();
  StepSeconds(0.5);
  // The way back mirrors the fade out: from 0, half a second gives 0.45 and a whole one 0.9.
  EXPECT_NEAR(world.Volume(), 0.45f, 0.02f);
  StepSeconds(0.5);
  EXPECT_NEAR(world.Volume(), 0.9f, 1e-4f);
}

TEST_F(MuteBusTest, a_group_without_a_bus_is_reported_and_nothing_fades) {
  // The group itself is known to the audio service; what it lacks is a bus, and that is what the
  // message must report.
  audio.AddSoundGroup({"Loose", "", 1.0f, false, {{Engine::AudioClip::Create("loose", 1.0f)}}});
  Make<Game::Environment::MuteMABusOnAchieveCheckableEvent>("Mute", R"({"type": "MuteMABusOnAchieveCheckableEvent",
      "soundInDesiredBus": "Loose", "eventToCheckName": "Quiet"})");
  Step();
  EXPECT_TRUE(log.Contains("names no sound group routed to a bus"));
  // The event still arrives, with no bus to act on, and must pass without effect.
  events->GetCheckableEvent("Quiet")->Achieve();
  StepSeconds(1.0);
  EXPECT_NEAR(world.Volume(), 0.9f, 1e-4f);
}

}  // namespace
