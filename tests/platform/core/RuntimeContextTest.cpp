// Each runtime starts from the defaults, whatever the runtime before it set: nothing of one test
// or run reaches the next.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/device/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/math/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/RuntimeContext.h"
#include "platform/physics/Physics.h"
#include "platform/render/Gizmos.h"
#include "platform/render/lighting/RenderSettings.h"
#include "platform/render/textures/RenderTexture.h"
#include "platform/ui/layout/Display.h"

namespace Engine {
namespace {

// Advances the shared generator by three steps, so two calls agree only if the generator was in
// the same state before each. Braces evaluate their elements from left to right.
std::array<uint64_t, 3> Draws() { return {Random::NextBits(), Random::NextBits(), Random::NextBits()}; }

TEST(RuntimeContextTest, a_new_runtime_starts_from_the_defaults_whatever_the_last_one_set) {
  std::array<uint64_t, 3> firstDraws{};
  {
    Runtime first;
    // Taken before the seed is changed below, so these are the numbers a fresh runtime gives.
    firstDraws = Draws();
    Random::InitState(99);
    Display::SetSize(640, 480);
    Application::SetPlatform(RuntimePlatform::Android);
    Application::SetVersion("2.0");
    RenderSettings::SetFog(true);
    Gizmos::SetColor(Color::Black());
    // The temporary is left active and in use when the first runtime ends. The second must still
    // report no active texture and a count of zero.
    RenderTexture::SetActive(RenderTexture::GetTemporary(8, 8));
  }
  Runtime second;
  EXPECT_EQ(Draws(), firstDraws);  // both from the default seed
  // Seeding with the default explicitly gives the same numbers again, which shows that a new
  // runtime uses this very seed.
  Random::InitState(RandomGenerator::DefaultSeed);
  EXPECT_EQ(Draws(), firstDraws);
  EXPECT_EQ(Display::Width(), Display::DefaultWidth);
  EXPECT_EQ(Display::Height(), Display::DefaultHeight);
  EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(Application::Version(), "1.0");
  EXPECT_FALSE(RenderSettings::Fog());
  EXPECT_EQ(Gizmos::Color(), Color::White());
  EXPECT_EQ(RenderTexture::Active(), nullptr);
  EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
}

// A named stream leaves the main generator's numbers where they were, follows the seed, and keeps
// apart from streams of other names.
TEST(RuntimeContextTest, named_random_streams_follow_the_seed_and_never_move_the_main_numbers) {
  Runtime runtime;
  Random::InitState(42);
  const std::array<uint64_t, 3> alone = Draws();
  // Looks the stream up by name on each call and draws eight numbers from it. A second call with
  // the same name and no new seed therefore continues the sequence instead of repeating it.
  auto streamDraws = [](const std::string& name) {
    RandomStream stream = Random::Stream(name);
    std::vector<int> numbers;
    for (int i = 0; i < 8; ++i) numbers.push_back(stream.Range(0, 1000));
    return numbers;
  };

  // Back to the same seed, so that drawing from a stream first is the one difference from the run
  // that gave alone.
  Random::InitState(42);
  const std::vector<int> codes = streamDraws("code gate");
  EXPECT_EQ(Draws(), alone) << "the stream's draws do not reach the main generator";
  EXPECT_NE(streamDraws("code gate"), codes) << "a stream goes on where it stopped";
  EXPECT_NE(streamDraws("code safe"), codes);

  Random::InitState(42);
  EXPECT_EQ(streamDraws("code gate"), codes) << "a new seed starts every stream over";
  Random::InitState(43);
  EXPECT_NE(streamDraws("code gate"), codes);
}

TEST(RuntimeContextTest, a_warning_given_once_per_run_is_given_again_in_the_next_run) {
  // Lives outside the loop, so it collects the lines of both runs.
  LogCapture log;
  for (int run = 1; run <= 2; ++run) {
    Runtime runtime;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // Two raycasts give one warning per runtime, so the running total is 1 after the first run and
    // 2 after the second.
    EXPECT_EQ(log.Count("no PhysicsWorld is running"), static_cast<size_t>(run)) << log.Text();
  }
}

}  // namespace
}  // namespace Engine
