// The floating interaction icons in a small scene: a camera at the origin looking along +z, the
// player's body with its detection sphere, a screen-space canvas, and marked objects in front.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ServiceDoubles.h"
#include "core/data/Settings.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "interaction/IInteractable.h"
#include "interaction/ISelectable.h"
#include "platform/StandardSystems.h"
#include "platform/core/LayerMask.h"
#include "platform/di/BindingBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Image.h"
#include "player/hud/HUD.h"
#include "player/hud/InteractableHUD.h"
#include "player/hud/IHUD.h"
#include "player/hud/IInteractableHUD.h"
#include "player/camera/IPlayerCamera.h"
#include "player/movement/IPlayerMovement.h"
#include "player/hands/ItemsInteractorPreview.h"
#include "support/SceneTest.h"
#include "player/camera/PlayerCameraStub.h"

namespace Orvalis::Testing {

// A usable object as the icons see it: an enabled interactable, its colliders, nothing carried.
class PreviewSelectable final : public Engine::Component,
                                public Game::Interaction::ISelectable,
                                public Game::Interaction::IInteractable {
 public:
  // Registers no fields, so scene text can create the component but not fill it in; tests change
  // `enabled` on the live object instead.
  static void Reflect(Engine::TypeBuilder<PreviewSelectable>&) {}
  bool enabled = true;
  std::vector<Engine::Collider*> colliders;
  std::string name;

  const std::string& ItemName() const override { return name; }
  void SetItemName(std::string) override {}
  const std::string& LocalizedName() const override { return name; }
  // The object is its own interactable and stays so while disabled: the disabled state shows
  // through Enabled() alone. The const_cast is there because this const method has to hand out a
  // mutable pointer to itself.
  Game::Interaction::IInteractable* Interactable() const override { return const_cast<PreviewSelectable*>(this); }
  Game::Interaction::IGrabbable* Grabbable() const override { return nullptr; }
  Game::Interaction::IConsumable* Consumable() const override { return nullptr; }
  const std::vector<Engine::Collider*>& Collider() const override { return colliders; }
  Engine::Sprite* InteractIcon() const override { return nullptr; }
  bool IsActive() const override { return gameObject().ActiveSelf(); }
  Engine::Transform* Transform() const override { return &transform(); }
  void SetLocalizedName(std::string) override {}
  void Select() override {}
  void Unselect() override {}
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  bool MetConditions() const override { return true; }
  Engine::Task<bool> Interact(Engine::CancellationToken) override { return Engine::Task<bool>::FromResult(true); }
  Engine::Task<bool> InteractWithoutCondition(Engine::CancellationToken) override {
    return Engine::Task<bool>::FromResult(true);
  }
  void StopInteraction() override {}
};
// Lets the scene text in Mark create the component by its type name.
BRASK_REGISTER_COMPONENT(PreviewSelectable);

namespace {

using Game::Player::IInteractableHUD;
using Game::Player::ItemsInteractorPreview;

// Hands out the scene's real camera, so that projection and sight are computed rather than faked.
// Both getters return null until SetUp fills `camera`.
class FixedCamera final : public PlayerCameraStub {
 public:
  Engine::Camera* camera = nullptr;
  Engine::Transform* Transform() const override { return camera ? &camera->transform() : nullptr; }
  Engine::Camera* Camera() const override { return camera; }
};

// Exists to hand out the body's controller. Move and the setters do nothing, so tests move the
// body through its transform, as WalkTo does.
class BodyMovement final : public Game::Player::IPlayerMovement {
 public:
  Engine::CharacterController* controller = nullptr;
  void Move(Utils::BidimensionalInput) override {}
  void StopMovement() override {}
  bool CanMove() const override { return true; }
  void SetCanMove(bool) override {}
  float Speed() const override { return 0.0f; }
  void SetSpeed(float) override {}
  void SetSpeedModifier(float) override {}
  Engine::CharacterController* CharacterController() const override { return controller; }
  Game::IA::IZoneDetector* ZoneDetector() const override { return nullptr; }
  void SetCharacterControllerPositionAndRotation(glm::vec3, glm::vec3) override {}
  void SetCharaterHeightAndStepOffset(float, float) override {}
};

// The eye and the body are separate objects: the eye stays at the origin while WalkTo moves the
// body. A test can therefore put an anchor inside the detection sphere and still choose freely
// what the camera sees of it.
struct ItemsInteractorPreviewTest : Engine::Testing::SceneTest {
  Engine::StandardSystems systems{runtime};
  Utils::MainCancellationTokenProvider tokens;
  Data::Settings settings;
  FakePlayer player;
  FixedCamera camera;
  BodyMovement movement;
  FakeCanvasRoot canvasRoot;
  FakeGameRestarter restarter;
  ItemsInteractorPreview* preview = nullptr;
  Engine::SphereCollider* detector = nullptr;
  std::vector<IInteractableHUD*> added;
  std::vector<IInteractableHUD*> removed;
  // Declared last and so destroyed first: the handlers write to the two vectors above, which must
  // still exist while they are attached.
  std::vector<Engine::Subscription> subscriptions;

  void SetUp() override {
    settings.SetInteractionPreview(true);
    player.canMove = player.canLook = true;
    player.camera = &camera;
    player.movement = &movement;

    auto& eye = Create("Eye").AddComponent<Engine::Camera>();
    camera.camera = &eye;
    auto& canvas = Create("Canvas").AddComponent<Engine::Canvas>();
    canvasRoot.canvas = &canvas;
    Engine::GameObject& icons = Create("Icons", &canvas.transform());
    canvasRoot.hudsImage = &icons.AddComponent<Engine::Image>();

    Engine::GameObject& body = Create("Body");
    body.transform().SetPosition({0.0f, 0.0f, 20.0f});  // far from everything until a test walks in
    movement.controller = &body.AddComponent<Engine::CharacterController>();
    Engine::GameObject& zone = Create("InteractableHudsDetector", &body.transform());
    detector = &zone.AddComponent<Engine::SphereCollider>();
    detector->SetIsTrigger(true);
    // Begin takes this radius as the preview distance, replacing the 10 given in the scene text
    // below.
    detector->SetRadius(1.0f);

    // Bound before the scene text is loaded, so that the preview finds them when it is created.
    services.Bind<Views::ICanvasRoot>().FromInstance(canvasRoot);
    services.Bind<Game::Player::IPlayer>().FromInstance(player);
    services.Bind<Data::ISettings>().FromInstance(settings);
    services.Bind<Game::IGameRestarter>().FromInstance(restarter);
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(tokens);
    // The icon prefab in the scene text is a path relative to this folder, so the loader has to be
    // in place before the load.
    loader = Engine::LevelLoader::Open(std::string(BRASK_SOURCE_DIR) + "/tests/fixtures/items");
    Engine::LayerMask::SetLayerName(9, "Player");
    Engine::LayerMask::SetLayerName(11, "HUD");
    // The body goes on the one layer the mask below leaves out: 4294966783 is all 32 bits set
    // except bit 9 (4294967295 - 512). Tests stand the body right on an anchor, where its own
    // controller could otherwise count as an obstacle to sight.
    body.SetLayer(9);
    // The opacity curve runs from 0.2 at nearness 0 to 1 at nearness 1, so a far icon is faint
    // rather than invisible.
    LoadSceneJson(R"({"objects": [{"name": "Preview", "components": [{"type": "ItemsInteractorPreview",
        "hudPrefab": "prefabs/Icon.json", "defaultIcon": "Hand", "checkCollisionLayer": 4294966783, "defaultPreviewDistance": 10,
        "opacityByDistance": {"keys": [[0, 0.2], [1, 1]]}}]}]})",
                  "Services");
    preview = &Find<ItemsInteractorPreview>("Preview");
    // The instance exists only after the load, so it is bound last. Objects loaded later by Mark
    // then register their anchors with this preview.
    services.Rebind<Game::Player::IItemsInteractorPreview>().FromInstance(*preview);
    subscriptions.push_back(preview->OnAddInteractable.Add([this](IInteractableHUD* a) { added.push_back(a); }));
    subscriptions.push_back(preview->OnRemoveInteractable.Add([this](IInteractableHUD* a) { removed.push_back(a); }));
    Step();
  }

  // Searches every loaded scene, since Mark loads each object as a scene of its own. The visit
  // cannot be broken off, so `found` keeps the first match. An object with the right name but no T
  // is passed over, and a search without a match throws instead of returning null.
  template <class T>
  T& Find(const std::string& name) {
    for (Engine::Scene* s : runtime.LoadedScenes())
      for (Engine::GameObject* root : s->GetRootGameObjects()) {
        T* found = nullptr;
        root->VisitHierarchy([&](Engine::GameObject& go) {
          if (!found && go.Name() == name) found = go.GetComponent<T>();
        });
        if (found) return *found;
      }
    throw std::runtime_error("no " + name);
  }

  // A marked object at `at`, needing an interactable or not.
  IInteractableHUD& Mark(const std::string& name, glm::vec3 at, bool needsInteractable = false) {
    // The name serves as object name, scene name and suffix of the anchor's name, so marks within
    // one test need different names. Doubled braces are literal braces to fmt.
    LoadSceneJson(fmt::format(R"({{"objects": [{{"name": "{}", "position": [{}, {}, {}], "components": [
        {{"type": "PreviewSelectable"}},
        {{"type": "AddInteractableHUD", "needsInteractable": {}}}]}}]}})",
                              name, at.x, at.y, at.z, needsInteractable),
                  name);
    // The marker creates its anchor child during this step; without it the Find below would throw.
    Step();
    return Find<Game::Player::InteractableHUD>("HUDInteractableChild_" + name);
  }
  // The player walks up so that its detection sphere holds the point.
  void WalkTo(glm::vec3 at) {
    movement.controller->transform().SetPosition(at);
    // Moving the transform does not itself update the preview's lists; the steps let the overlap
    // be noticed before a test reads them.
    Step(2);
  }
  // Needs an anchor that already has its view, and a view that is a HUD, because the cast result
  // is dereferenced at once.
  Game::Player::HUD& Icon(IInteractableHUD& anchor) { return *dynamic_cast<Game::Player::HUD*>(anchor.Hud()); }
};

TEST_F(ItemsInteractorPreviewTest, a_marker_makes_its_anchor_which_gets_an_icon_view_with_the_default_icon) {
  IInteractableHUD& anchor = Mark("Lever", {0.0f, 0.0f, 5.0f});
  ASSERT_EQ(preview->AllInteractableHuds().size(), 1u);
  EXPECT_EQ(preview->AllInteractableHuds()[0], &anchor);
  EXPECT_EQ(anchor.Transform()->gameObject().Layer(), 11);
  EXPECT_EQ(anchor.Transform()->Parent()->gameObject().Name(), "Lever");
  ASSERT_NE(anchor.Hud(), nullptr);
  EXPECT_EQ(Icon(anchor).Icon()->Sprite().Name(), "Hand");
  // The view is made together with the anchor, before Begin, and stays inactive until there is
  // reason to show it.
  EXPECT_FALSE(Icon(anchor).gameObject().ActiveSelf());
  EXPECT_EQ(preview->PreviewDistance(), 10.0f);  // no detection sphere before Begin
  preview->Begin();
  EXPECT_EQ(preview->PreviewDistance(), 1.0f);
}

TEST_F(ItemsInteractorPreviewTest, a_visible_anchor_shows_its_icon_faded_by_distance_and_hides_when_left) {
  IInteractableHUD& anchor = Mark("Lever", {0.0f, 0.0f, 5.0f});
  preview->Begin();
  // Has to follow Begin, which sets the distance to the sphere's radius of 1 and would overwrite
  // an earlier value.
  preview->SetPreviewDistance(10.0f);
  WalkTo({0.0f, 0.0f, 5.0f});
  // Walks to the same spot again, so the sphere holds the anchor for longer without a fresh entry.
  WalkTo({0.0f, 0.0f, 5.0f});
  ASSERT_EQ(preview->CurrentInteractableHuds().size(), 1u);
  EXPECT_EQ(added.size(), 1u);  // entered once however long it stays
  Step();
  auto& icon = Icon(anchor);
  EXPECT_TRUE(icon.Visible());
  // The anchor lies on the camera's axis, so it projects to the middle of a 1920 by 1080 screen.
  // The body stands on the anchor, yet the fade below uses a distance of 5: it is measured from
  // the eye.
  EXPECT_NEAR(icon.transform().Position().x, 960.0f, 1.0f);  // the screen's centre
  EXPECT_NEAR(icon.transform().Position().y, 540.0f, 1.0f);
  // Nearness 1 - 5 / 10 on a curve from 0.2 to 1.
  EXPECT_NEAR(icon.CanvasGroup()->Alpha(), 0.6f, 0.01f);
  // A plain copy, never injected, reads no pause state it lacks (its log says it is not paused).
  EXPECT_TRUE(log.Contains("Show View before Tween")) << log.Text();
  EXPECT_TRUE(log.Contains("Paused = False"));

  // 25 units past the anchor with a sphere of radius 1, so the anchor leaves the current list. The
  // icon is hidden but not destroyed, which is why the reference can still be read.
  WalkTo({0.0f, 0.0f, 30.0f});
  EXPECT_TRUE(preview->CurrentInteractableHuds().empty());
  EXPECT_EQ(removed.size(), 1u);
  EXPECT_FALSE(icon.Visible());
}

struct Placement {
  glm::vec3 at;
  bool shown;
};
// Runs the same scene once for each placement.
class IconPlacementTest : public ItemsInteractorPreviewTest, public testing::WithParamInterface<Placement> {};

TEST_P(IconPlacementTest, an_icon_shows_only_well_inside_the_view_and_in_front_of_the_camera) {
  IInteractableHUD& anchor = Mark("Lever", GetParam().at);
  preview->Begin();
  // The body goes to the anchor in each case, even behind the camera, so the detection sphere is
  // never the reason an icon stays hidden. Only the camera's view decides: 2.5 m up is viewport y
  // 0.93 and shows, 2.7 m up is 0.97 and does not.
  WalkTo(GetParam().at);
  Step();
  EXPECT_EQ(Icon(anchor).Visible(), GetParam().shown);
}
// At 5 m the half height of a 60 degree view is 2.887 m: viewport y 0.95 is 2.598 m up.
INSTANTIATE_TEST_SUITE_P(Placements, IconPlacementTest,
                         testing::Values(Placement{{0.0f, 0.0f, 5.0f}, true}, Placement{{0.0f, 2.5f, 5.0f}, true},
                                         Placement{{0.0f, 2.7f, 5.0f}, false}, Placement{{0.0f, 0.0f, -5.0f}, false}));

TEST_F(ItemsInteractorPreviewTest, an_icon_behind_a_wall_hides) {
  IInteractableHUD& anchor = Mark("Lever", {0.0f, 0.0f, 5.0f});
  Engine::GameObject& wall = Create("Wall");
  wall.transform().SetPosition({0.0f, 0.0f, 2.5f});
  // Fills z 2.4 to 2.6 and reaches 2 m to each side, across the line from the eye at the origin to
  // the lever at z 5. The body stands beyond the wall, next to the lever, so the icon hides only
  // if sight is checked from the camera.
  wall.AddComponent<Engine::BoxCollider>().SetSize({4.0f, 4.0f, 0.2f});
  preview->Begin();
  WalkTo({0.0f, 0.0f, 5.0f});
  Step();
  EXPECT_FALSE(Icon(anchor).Visible());
}

TEST_F(ItemsInteractorPreviewTest, an_anchor_that_needs_an_interactable_hides_while_it_is_disabled_or_the_player_cannot_look) {
  IInteractableHUD& anchor = Mark("Lever", {0.0f, 0.0f, 5.0f}, true);
  auto& lever = Find<PreviewSelectable>("Lever");
  preview->Begin();
  WalkTo({0.0f, 0.0f, 5.0f});
  Step();
  EXPECT_TRUE(Icon(anchor).Visible());
  // The anchor stays within the sphere for the rest of the test; only the conditions for showing
  // it change.
  lever.enabled = false;
  Step();
  EXPECT_FALSE(Icon(anchor).Visible());
  // Enabled again first, so that the lost permission to look is the only thing left that can hide
  // the icon.
  lever.enabled = true;
  player.canLook = false;
  Step();
  EXPECT_FALSE(Icon(anchor).Visible());
}

TEST_F(ItemsInteractorPreviewTest, stopping_or_switching_the_option_off_hides_the_icons_shown) {
  IInteractableHUD& anchor = Mark("Lever", {0.0f, 0.0f, 5.0f});
  preview->Begin();
  WalkTo({0.0f, 0.0f, 5.0f});
  Step();
  ASSERT_TRUE(Icon(anchor).Visible());
  // The setting takes effect at the next step. Switched on again, it brings the icon back without
  // the body leaving and re-entering the sphere.
  settings.SetInteractionPreview(false);
  Step();
  EXPECT_FALSE(Icon(anchor).Visible());
  settings.SetInteractionPreview(true);
  Step();
  EXPECT_TRUE(Icon(anchor).Visible());
  preview->Stop();
  // No step in between: Stop hides the icons and empties the current list before it returns.
  EXPECT_FALSE(Icon(anchor).Visible());
  EXPECT_TRUE(preview->CurrentInteractableHuds().empty());
}

TEST_F(ItemsInteractorPreviewTest, the_end_of_a_game_removes_every_anchor_and_its_icon) {
  Mark("Lever", {0.0f, 0.0f, 5.0f});
  // The body is still at z 20, so neither anchor was ever current; the clean-up has to cover all
  // the anchors, not just those in reach. The returned references are dropped because the anchors
  // are about to go.
  Mark("Valve", {1.0f, 0.0f, 5.0f});
  preview->Begin();
  restarter.EndGame();
  Step();
  EXPECT_TRUE(preview->AllInteractableHuds().empty());
  EXPECT_TRUE(preview->CurrentInteractableHuds().empty());
  for (Engine::Scene* s : runtime.LoadedScenes())
    for (Engine::GameObject* root : s->GetRootGameObjects())
      root->VisitHierarchy([&](Engine::GameObject& go) {
        // rfind with position 0 matches only at the start of the name, so npos means the object is
        // not an anchor. The HUD check below catches icon views, whatever they are called.
        EXPECT_EQ(go.Name().rfind("HUDInteractableChild_", 0), std::string::npos);
        EXPECT_EQ(go.GetComponent<Game::Player::HUD>(), nullptr);
      });
}

}  // namespace
}  // namespace Orvalis::Testing
