/*
 * Checks the provider that plays sounds straight from audio sources placed below its own object.
 * The fixture builds a small tree with one playable source, and the tests ask for sounds by path,
 * step game time, and compare the returned result with the state of that source. They separate
 * three kinds of answer: null for a sound that can't be found, silence for stop and pause calls,
 * and an exception for operations the provider does not support.
 */
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "flow/audio/AudioItemResult.h"
#include "flow/audio/AudioProvider.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/SceneTest.h"

namespace {

using namespace Orvalis::Game::Audio;
using Engine::AudioClip;
using Engine::AudioSource;

// A provider with "Voices/Hello" (a 1 s clip) and "Empty" (an object without a source) below it.
struct UnboundAudioProviderTest : Engine::Testing::SceneTest {
  // Initialised before the constructor body runs, which needs its transform as the parent of the
  // tree.
  AudioProvider& provider = Add<AudioProvider>();
  AudioSource* hello = nullptr;

  UnboundAudioProviderTest() {
    // Paths are relative to the provider, so the parent's name becomes the first part of
    // "Voices/Hello".
    Engine::GameObject& voices = Create("Voices", &provider.transform());
    hello = &Create("Hello", &voices.transform()).AddComponent<AudioSource>();
    hello->SetClip(AudioClip::Create("hello", 1.0f));
    Create("Empty", &provider.transform());
  }
};

TEST_F(UnboundAudioProviderTest, plays_the_source_of_the_child_at_the_path_from_its_start) {
  auto first = provider.PlaySound("Voices/Hello", 0.1f, 3.0f, 5.0f);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsPlayed());
  EXPECT_TRUE(first->IsScheduled());
  EXPECT_EQ(first->Source(), hello);
  EXPECT_TRUE(hello->isPlaying());
  EXPECT_FLOAT_EQ(hello->pitch(), 1.0f);  // volume, pitch and delay are ignored

  // Half of the 1 s clip has played when the sound is asked for again, so a time of 0 can only
  // come from a restart.
  StepSeconds(0.5);
  EXPECT_GT(hello->time(), 0.4f);
  ASSERT_NE(provider.PlaySound("Voices/Hello"), nullptr);
  EXPECT_FLOAT_EQ(hello->time(), 0.0f);  // restarted
  EXPECT_EQ(hello->PlayCount(), 2);
  // 1.1 s is longer than the clip counted from the restart, so the source has ended by itself.
  StepSeconds(1.1);
  EXPECT_FALSE(hello->isPlaying());
  // The result wraps a plain source and has no variation to offer, even though it counts as
  // played.
  EXPECT_THROW(first->actingVariation(), std::logic_error);
}

TEST_F(UnboundAudioProviderTest, answers_nothing_without_a_child_or_a_source_and_for_the_empty_name) {
  EXPECT_EQ(provider.PlaySound(""), nullptr);
  EXPECT_EQ(provider.PlaySound("Missing"), nullptr);
  EXPECT_EQ(provider.PlaySound("Empty"), nullptr);
  // Null also for a sound that exists, since nothing is stopped.
  EXPECT_EQ(provider.Stop3DSoundOfTransform("Voices/Hello", &provider.transform()), nullptr);
  EXPECT_FALSE(hello->isPlaying());
}

TEST_F(UnboundAudioProviderTest, stops_do_nothing_and_the_rest_is_not_supported) {
  provider.PlaySound("Voices/Hello");
  provider.StopSound("Voices/Hello");
  provider.StopSoundWithFade("Voices/Hello", 1.0f);
  provider.StopAll3DSoundOfTransform(&hello->transform());
  provider.PauseEverything();
  provider.UnpauseEverything();
  EXPECT_TRUE(hello->isPlaying());

  EXPECT_THROW(provider.Play3DSoundAtPosition("Voices/Hello", glm::vec3(0.0f)), std::logic_error);
  EXPECT_THROW(provider.Play3DSoundFollowingTransform("Voices/Hello", &provider.transform()), std::logic_error);
  EXPECT_THROW(provider.GetSfxMixer(), std::logic_error);
  EXPECT_THROW(provider.PauseSound(), std::logic_error);
  EXPECT_THROW(provider.StopAll(), std::logic_error);
  EXPECT_THROW(provider.SetMusicVolume(0.5f), std::logic_error);
  EXPECT_TRUE(hello->isPlaying());
}

TEST_F(UnboundAudioProviderTest, a_result_reads_no_source_once_its_object_is_destroyed) {
  auto result = provider.PlaySound("Voices/Hello");
  // The result outlives the source it points to and must answer null instead of a stale pointer.
  // `hello` itself is not usable after the step.
  Engine::Destroy(hello->gameObject());
  Step();
  EXPECT_EQ(result->Source(), nullptr);
}

TEST_F(UnboundAudioProviderTest, a_looping_source_plays_until_stopped_and_disabling_stops_it) {
  hello->SetLoop(true);
  hello->Play();
  StepSeconds(2.5);
  EXPECT_TRUE(hello->isPlaying());
  // 2.5 s on a 1 s loop is two full rounds and a half, which puts the position at 0.5.
  EXPECT_NEAR(hello->time(), 0.5f, 0.02f);
  hello->gameObject().SetActive(false);
  EXPECT_FALSE(hello->isPlaying());
}

}  // namespace
