// Blend-shape weights of a skinned mesh: authored in level data, read and written by index, and an
// index the mesh does not have reported without changing anything.
#include <gtest/gtest.h>

#include "platform/render/mesh/SkinnedMeshRenderer.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

struct SkinnedMeshRendererTest : SceneTest {};

TEST_F(SkinnedMeshRendererTest, authored_weights_are_read_and_written_by_index) {
  Scene& loaded = LoadSceneJson(R"({"objects": [
    {"name": "Rope", "components": [{"type": "SkinnedMeshRenderer", "blendShapeWeights": [20, 0]}]}]})");
  Step();
  auto* rope = loaded.GetRootGameObjects().front()->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(rope->BlendShapeCount(), 2);
  EXPECT_FLOAT_EQ(rope->GetBlendShapeWeight(0), 20.0f);
  rope->SetBlendShapeWeight(1, 70.0f);
  EXPECT_FLOAT_EQ(rope->GetBlendShapeWeight(1), 70.0f);
  EXPECT_FLOAT_EQ(rope->GetBlendShapeWeight(0), 20.0f);
}

TEST_F(SkinnedMeshRendererTest, an_index_outside_the_shapes_is_reported_and_reads_as_zero) {
  auto& rope = Create("Rope").AddComponent<SkinnedMeshRenderer>();
  rope.SetBlendShapeCount(1);
  rope.SetBlendShapeWeight(1, 50.0f);
  rope.SetBlendShapeWeight(-1, 50.0f);
  EXPECT_TRUE(log.Contains("Rope: blend shape 1 does not exist (the mesh has 1)"));
  EXPECT_FLOAT_EQ(rope.GetBlendShapeWeight(0), 0.0f);
  EXPECT_FLOAT_EQ(rope.GetBlendShapeWeight(1), 0.0f);
  EXPECT_EQ(rope.BlendShapeCount(), 1);
}

}  // namespace
}  // namespace Engine::Testing
