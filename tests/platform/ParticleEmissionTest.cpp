// A particle system's emission switch: off, a playing system bears nothing by rate; on again,
// it goes on emitting.
#include <gtest/gtest.h>

#include "platform/render/effects/ParticleSystem.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

struct ParticleEmissionTest : SceneTest {};

TEST_F(ParticleEmissionTest, a_playing_system_with_emission_off_bears_nothing_by_rate_but_still_emits_on_demand) {
  Scene& level = LoadSceneJson(R"({"objects": [{"name": "Sparks", "components": [
    {"type": "ParticleSystem", "rateOverTime": 10, "startLifetime": 5, "emissionEnabled": false}]}]})");
  auto& sparks = *level.GetRootGameObjects()[0]->GetComponent<ParticleSystem>();
  Step();
  ASSERT_TRUE(sparks.IsPlaying());
  StepSeconds(1.0);
  EXPECT_EQ(sparks.ParticleCount(), 0);
  sparks.Emit(2);
  EXPECT_EQ(sparks.ParticleCount(), 2);
  sparks.SetEmissionEnabled(true);
  StepSeconds(1.0);
  EXPECT_GE(sparks.ParticleCount(), 11);
}

}  // namespace
}  // namespace Engine::Testing
