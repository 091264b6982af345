// The injecting factory and the copy maker with its reactions.
#include "core/utils/CopyMaker.h"

#include <memory>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/utils/FactoryDI.h"
#include "core/utils/HideMeshesOnCopied.h"
#include "platform/core/Ref.h"
#include "platform/di/DiContainer.h"
#include "platform/level/Instantiate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflection/TypeRegistry.h"
#include "platform/render/mesh/MeshFilter.h"
#include "support/LevelSceneTest.h"

namespace Orvalis::Utils {

// Says whether it was injected, and with which factory.
class FactoryProbe final : public Engine::Component {
 public:
  // Stays null unless a container calls Inject, so a test can tell an injected copy from a plain
  // one.
  IOrvalisFactory* factory = nullptr;
  // Keeps the address of the resolved factory rather than a flag, which lets a test compare it
  // with the factory the container hands out.
  void Inject(Engine::Resolver& resolver) override { factory = &resolver.Resolve<IOrvalisFactory>(); }
  static void Reflect(Engine::TypeBuilder<FactoryProbe>&) {}
};
// The crate prefab names "FactoryProbe" as a component type in its JSON, and this registration is
// what lets that name be found.
BRASK_REGISTER_COMPONENT(FactoryProbe);

namespace {

using Engine::GameObject;
using Engine::Rigidbody;

// Level scene with physics and a container that binds the factory. Each test describes the maker
// in JSON through Maker(), calls MakeCopy() and reads copiedCount to see whether OnCopied fired.
struct CopyMakerTest : Engine::Testing::LevelSceneTest {
  Engine::PhysicsWorld physics{runtime};
  std::shared_ptr<Engine::DiContainer> container = std::make_shared<Engine::DiContainer>("Game", nullptr, &scene);
  int copiedCount = 0;
  // A member rather than a local of Maker(), because the event fires after Maker() has returned.
  // Declared after copiedCount, so it is destroyed before the counter its handler writes to.
  Engine::Subscription copied;

  CopyMakerTest() {
    // One shared instance: the factory a test resolves is the same object that the probes on the
    // copies receive, and the first test compares their addresses.
    container->Bind<IOrvalisFactory>().To<FactoryDI>().AsSingle();
    container->Build();
    // The collider is authored disabled, so a test can see whether making a copy switched it on.
    // The height of 5 gives a body room to fall, if the copy had one.
    Write("prefabs/Crate.json", R"({"name": "Crate", "position": [0, 5, 0],
      "components": [{"type": "BoxCollider", "enabled": false}, {"type": "FactoryProbe"}]})");
  }

  // An object "Maker" carrying a CopyMaker with these fields, beside the rest of the scene.
  CopyMaker& Maker(std::string_view fields, std::string_view others = "") {
    // The fields are pasted after the type and its comma, so they start without one. The other
    // objects follow the closed Maker object, so a non-empty text must bring its own leading
    // comma. Doubled braces are literal braces to fmt.
    Build(fmt::format(R"({{"objects": [{{"name": "Maker", "components": [{{"type": "CopyMaker", {}}}]}}{}]}})", fields,
                      others));
    GameObject& maker = At("Maker");
    // Build() does not inject, so the maker is injected by hand here, before any test calls
    // MakeCopy().
    container->InjectGameObject(maker);
    auto& copyMaker = *maker.GetComponent<CopyMaker>();
    copied = copyMaker.OnCopied.Add([this] { ++copiedCount; });
    return copyMaker;
  }
};

// Both copies come from one loaded prefab, so the way they were made is the only difference the
// probe can show.
TEST_F(CopyMakerTest, the_factory_injects_its_copies_and_a_plain_engine_copy_is_not_injected) {
  auto& factory = container->Resolve<IOrvalisFactory>();
  auto prefab = level.Templates().Load("prefabs/Crate.json");
  ASSERT_TRUE(prefab);

  GameObject& injected = factory.InstantiatePrefab(*prefab);
  GameObject& plain = Engine::Instantiate(*prefab);

  EXPECT_EQ(injected.GetComponent<FactoryProbe>()->factory, &factory);
  EXPECT_EQ(plain.GetComponent<FactoryProbe>()->factory, nullptr);
  EXPECT_EQ(injected.GetScene(), &scene);
}

TEST_F(CopyMakerTest, without_a_force_the_copy_stays_where_the_factory_put_it_without_a_body_and_is_never_removed) {
  CopyMaker& maker = Maker(R"("objectToCopy": "prefabs/Crate.json")");

  Engine::Ref<GameObject> copy = maker.MakeCopy();

  ASSERT_TRUE(copy);
  EXPECT_EQ(copiedCount, 1);
  EXPECT_NE(copy->GetComponent<FactoryProbe>()->factory, nullptr);
  EXPECT_EQ(copy->GetComponent<Rigidbody>(), nullptr);
  EXPECT_FALSE(copy->GetComponent<Engine::BoxCollider>()->Enabled());
  // Ten seconds of game time would reveal both a fall under gravity and a late removal.
  StepSeconds(10);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->transform().Position(), glm::vec3(0, 5, 0));
}

TEST_F(CopyMakerTest, with_a_force_the_copy_is_thrown_from_where_the_live_original_stands) {
  CopyMaker& maker = Maker(R"("objectToCopy": {"ref": "ball"}, "addForce": [0, 0, 100], "freezeRotation": true)",
                           R"(, {"name": "Room", "children": [{"name": "Ball", "id": "ball", "position": [2, 1, 0],
                                 "rotation": [0, 90, 0], "components": [{"type": "BoxCollider", "enabled": false}]}]})");
  // A parent's pose makes the original's world pose differ from its local one, which a plain copy keeps.
  At("Room").transform().SetPositionAndRotation({0, 3, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  // Room stands at (0, 3, 0) turned 90 degrees about y, which carries the ball's local (2, 1, 0)
  // to the world position (0, 4, -2). A copy that kept the local pose would stand at (2, 1, 0) and
  // fail the distance check.
  const GameObject& original = At("Room/Ball");

  Engine::Ref<GameObject> copy = maker.MakeCopy();

  ASSERT_TRUE(copy);
  EXPECT_EQ(copiedCount, 1);
  EXPECT_NEAR(glm::distance(copy->transform().Position(), original.transform().Position()), 0.0f, 1e-5f);
  EXPECT_NEAR(original.transform().Position().y, 4.0f, 1e-5f);
  // A quaternion and its negation are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(glm::abs(glm::dot(copy->transform().Rotation(), original.transform().Rotation())), 1.0f, 1e-5f);
  Rigidbody* body = copy->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_EQ(body->CollisionDetectionMode(), Engine::CollisionDetectionMode::ContinuousDynamic);
  EXPECT_TRUE(body->FreezeRotation());
  EXPECT_TRUE(copy->GetComponent<Engine::BoxCollider>()->Enabled());
  // 100 N on 1 kg for one fixed step of 0.02 s.
  ASSERT_TRUE(StepUntil([&] { return body->Velocity().z != 0.0f; }, 10));
  // Gravity acts along y and leaves z alone. The ball is turned 180 degrees in the world, 90 from
  // Room and 90 of its own, so a force taken in the copy's own axes would give -2 here: the force
  // is in world axes.
  EXPECT_NEAR(body->Velocity().z, 2.0f, 1e-4f);
}

TEST_F(CopyMakerTest, a_removal_time_destroys_the_copy_after_that_much_game_time) {
  CopyMaker& maker = Maker(R"("objectToCopy": "prefabs/Crate.json", "destroyCopyOnSeconds": 0.5)");

  Engine::Ref<GameObject> copy = maker.MakeCopy();

  // The checks fall at 0.4 and 0.6 seconds, either side of the 0.5 second limit, so the result
  // does not hang on the exact step. The Ref turns false once its object is destroyed and can
  // still be tested then.
  StepSeconds(0.4);
  EXPECT_TRUE(copy);
  StepSeconds(0.2);
  EXPECT_FALSE(copy);
}

TEST_F(CopyMakerTest, nothing_to_copy_is_reported_and_makes_no_copy) {
  CopyMaker& maker = Maker(R"("objectToCopy": null)");
  // Counted after the maker is built, so a difference later could come only from MakeCopy().
  const size_t roots = scene.RootCount();

  EXPECT_EQ(maker.MakeCopy(), nullptr);

  EXPECT_TRUE(log.Contains("Maker: 'objectToCopy' names nothing to copy")) << log.Text();
  EXPECT_EQ(copiedCount, 0);
  EXPECT_EQ(scene.RootCount(), roots);
}

TEST_F(CopyMakerTest, hide_meshes_on_copied_empties_the_originals_meshes_once_the_copy_has_been_made) {
  Build(R"({"objects": [{"name": "Maker",
    "components": [{"type": "CopyMaker", "objectToCopy": {"ref": "visual"}},
                   {"type": "HideMeshesOnCopied", "meshFilters": [{"ref": "visual"}, null]}],
    "children": [{"name": "Visual", "id": "visual", "components": [{"type": "MeshFilter", "mesh": {"box": [1, 1, 1]}}]}]}]})");
  // The null entry in meshFilters is accepted when the level loads, and MakeCopy() below must get
  // past it as well.
  ASSERT_EQ(log.Lines().size(), 0u) << log.Text();
  container->InjectGameObject(At("Maker"));
  Step();  // the reaction subscribes when its object starts

  GameObject* copy = At("Maker").GetComponent<CopyMaker>()->MakeCopy();

  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(At("Maker/Visual").GetComponent<Engine::MeshFilter>()->GetMesh(), nullptr);
  // The copy still has its mesh, which shows that the original was emptied after the copying and
  // not before it.
  EXPECT_NE(copy->GetComponent<Engine::MeshFilter>()->GetMesh(), nullptr);
}

}  // namespace
}  // namespace Orvalis::Utils
