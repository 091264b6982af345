// The tap and key selection controls: a ray from the player's camera through the pressed point,
// or through the point a user-interface element marks, selects a selectable it hits on the hit
// object itself, raises the control's begin event and drops the selection again.
#include <gtest/gtest.h>

#include "input/InputSceneTest.h"
#include "input/controls/GameInputKeyboardScreenView.h"
#include "input/controls/GameInputScreenView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Text.h"
#include "player/hands/HandsDoubles.h"

namespace Orvalis::Testing {
namespace {

using Game::Input::GameInputKeyboardScreenView;
using Game::Input::GameInputScreenView;

// The crosshair sits at the canvas centre, so the key casts through the same point that a centre
// tap presses. Both controls reach a distance of 2 and use mask 1, which admits layer 0 only. Both
// start at alpha 0 and must be shown first. The key's icon and label are not raycast targets, so
// they do not take touches from the full-screen image of the tap control.
constexpr std::string_view SelectionSceneJson = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Canvas", "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Canvas"}],
   "children": [
     {"name": "Screen", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image"}, {"type": "CanvasGroup", "alpha": 0},
        {"type": "GameInputScreenView", "interactDistance": 2, "inputLayerMask": 1}]},
     {"name": "Crosshair", "id": "crosshair", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [10, 10]}]},
     {"name": "SelectKey", "id": "selectKey", "components": [
        {"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0},
        {"type": "GameInputKeyboardScreenView", "key": "E", "icon": {"ref": "selectKey", "component": "Image"},
         "centerPoint": {"ref": "crosshair"}, "interactDistace": 2, "inputLayerMask": 1},
        {"type": "Image", "raycastTarget": false}],
      "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "raycastTarget": false}]}]}]}
]})";

// The player's selector, writing what it is asked into the journal.
class JournalSelector final : public Game::Player::IItemsSelector {
 public:
  // Shares the fixture's journal, so selector calls and begin events land in one list and their
  // relative order can be checked.
  explicit JournalSelector(Journal& journal) : journal(journal) {}
  Game::Interaction::ISelectable* ItemSelected() const override { return selected; }
  const Engine::RaycastHit& LastHit() const override { return hit; }
  // Writes an entry even when nothing is selected. The miss tests depend on this to see that a
  // failed tap still drops the selection.
  void UnselectItem() override {
    journal.push_back("Unselect");
    selected = nullptr;
  }
  void Begin() override {}
  void Stop() override {}
  // The pointer is dereferenced at once, so it must not be null. It is kept without ownership
  // until UnselectItem clears it.
  void SelectItem(Game::Interaction::ISelectable* selectable) override {
    journal.push_back("Select " + selectable->ItemName());
    selected = selectable;
  }

 private:
  Journal& journal;
  Game::Interaction::ISelectable* selected = nullptr;
  Engine::RaycastHit hit;
};

// Builds its own small scene instead of the full input side. The selector can take the journal in
// its initializer because the base that holds it is constructed first.
struct ScreenSelectionTest : InputSceneTest {
  Engine::PhysicsWorld physics{runtime};
  JournalSelector selector{journal};
  Engine::Camera& camera = Create("Camera").AddComponent<Engine::Camera>();
  GameInputScreenView* tap = nullptr;
  GameInputKeyboardScreenView* key = nullptr;
  Engine::Subscription tapped, keyed;

  ScreenSelectionTest() {
    // The player gets its selector and camera before the container is built and the controls are
    // injected, so both are in place by the time a control casts.
    player->selector = &selector;
    player->camera.cam = &camera;
    {
      Engine::Runtime::ConstructionScope scope(runtime);
      level.BuildSceneFromString(scene, SelectionSceneJson, "selection.json");
    }
    container.Build();
    for (Engine::GameObject* root : scene.GetRootGameObjects()) container.InjectGameObject(*root);
    tap = &At<GameInputScreenView>("Canvas/Screen");
    key = &At<GameInputKeyboardScreenView>("Canvas/SelectKey");
    // The begin events go into the journal that the selector also writes, which is what lets a
    // test see them fall between a select and an unselect.
    tapped = tap->OnActionBegin.Add([this] { journal.push_back("Tap begins"); });
    keyed = key->OnActionBegin.Add([this] { journal.push_back("Key begins"); });
    tap->Show(Engine::CancellationToken{}).Forget();
    key->Show(Engine::CancellationToken{}).Forget();
    // Gives both fade-ins time to finish, so the tests start with controls that respond.
    StepSeconds(0.5);
  }
  // A box straight ahead of the camera, `distance` away, on `layer`; a selectable named `name`
  // on it unless the name is empty.
  Engine::GameObject& Box(const std::string& name, float distance, int layer = 0) {
    Engine::GameObject& box = Create(name.empty() ? "Wall" : name);
    box.SetLayer(layer);
    // The box is centred at this distance, so with a size of 0.4 its near face is 0.2 closer: 1.5
    // puts it at 1.3, within the reach of 2, and 2.5 puts it at 2.3, beyond it.
    box.transform().SetPosition({0.0f, 0.0f, distance});
    box.AddComponent<Engine::BoxCollider>().SetSize(glm::vec3(0.4f));
    if (!name.empty()) box.AddComponent<TestSelectable>().itemName = name;
    // Lets a frame pass with the new collider in place before the caller casts at it.
    Step();
    return box;
  }
  // Presses and lifts at one point, the middle of a 1920 by 1080 screen, then runs a frame before
  // the caller reads the journal.
  void TapCentre() {
    input.TouchDown(0, {960.0f, 540.0f});
    input.TouchUp(0, {960.0f, 540.0f});
    Step();
  }
};

TEST_F(ScreenSelectionTest, a_tap_on_a_selectable_selects_it_raises_the_begin_event_and_unselects_it) {
  Box("key", 1.5f);
  journal.clear();
  TapCentre();
  // The begin event comes between the two selector calls, so its listeners can still read the
  // selected item; afterwards it is gone.
  EXPECT_EQ(journal, (Journal{"Select key", "Tap begins", "Unselect"}));
  EXPECT_TRUE(log.Contains("Clickar la pantalla!"));
}

struct MissCase {
  // Must not be null: it is converted to a std::string when the box is made.
  const char* name;  // of the selectable; empty: none on the box
  float distance;
  int layer;
};
void PrintTo(const MissCase& c, std::ostream* out) { *out << '"' << c.name << "\" at " << c.distance << " on layer " << c.layer; }
class ScreenSelectionMissTest : public ScreenSelectionTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(ScreenSelectionMissTest, a_tap_that_finds_no_selectable_only_unselects) {
  Box(GetParam().name, GetParam().distance, GetParam().layer);
  journal.clear();
  TapCentre();
  // There is no begin event, because that needs a selectable to have been hit. The unselect comes
  // either way.
  EXPECT_EQ(journal, Journal{"Unselect"});
}
// Layers are tested as bits of the mask: layer 3 is bit value 8, and 1 & 8 is 0, so that box is
// passed over although it is near enough.
INSTANTIATE_TEST_SUITE_P(Misses, ScreenSelectionMissTest,
                         ::testing::Values(MissCase{"", 1.5f, 0},       // a wall without a selectable
                                           MissCase{"key", 2.5f, 0},    // beyond the interact distance
                                           MissCase{"key", 1.5f, 3}));  // on a layer outside the mask

TEST_F(ScreenSelectionTest, a_selectable_on_the_parent_of_the_hit_collider_is_not_found) {
  Engine::GameObject& key = Box("key", 1.5f);
  Engine::GameObject& part = Create("Part", &key.transform());
  part.AddComponent<Engine::BoxCollider>().SetSize(glm::vec3(0.6f));
  // With the parent's own collider off, the child is the only thing the ray can hit. The
  // selectable is then one level above the hit object, where the control does not look.
  key.GetComponent<Engine::BoxCollider>()->SetEnabled(false);
  Step();
  journal.clear();
  TapCentre();
  EXPECT_EQ(journal, Journal{"Unselect"});
}

TEST_F(ScreenSelectionTest, the_selection_key_casts_through_its_centre_point_on_the_frame_it_goes_down_while_shown) {
  Box("key", 1.5f);
  journal.clear();
  Key(Engine::KeyCode::E, 3);  // held three frames: one test
  // One set of entries for three held frames: the cast belongs to the frame the key goes down, not
  // to the hold.
  EXPECT_EQ(journal, (Journal{"Select key", "Key begins", "Unselect"}));

  key->CanInteract(false);  // does not apply to it
  journal.clear();
  Key(Engine::KeyCode::E);
  EXPECT_EQ(journal, (Journal{"Select key", "Key begins", "Unselect"}));

  key->Hide(Engine::CancellationToken{}).Forget();
  StepSeconds(0.5);
  journal.clear();
  Key(Engine::KeyCode::E);
  // Not even an unselect is written, so a hidden key control does not start a cast at all.
  EXPECT_EQ(journal, Journal{});
  // Raises the begin event directly, even while hidden, without a cast and without touching the
  // selector.
  key->ForceAction();
  EXPECT_EQ(journal, Journal{"Key begins"});
}

TEST_F(ScreenSelectionTest, the_selection_key_shows_its_icon_and_its_first_label_and_the_tap_shows_neither) {
  key->ChangeIcon("Hand");
  key->ChangeText("Take");
  // The icon reference in the scene points at the control's own Image, while the text goes to the
  // Text on its child.
  EXPECT_EQ(At<Engine::Image>("Canvas/SelectKey").Sprite().Name(), "Hand");
  EXPECT_EQ(At<Engine::Text>("Canvas/SelectKey/Label").GetText(), "Take");
  // The tap control has an Image too, but that is its touch surface, and the call leaves its
  // sprite alone.
  tap->ChangeIcon("Hand");
  EXPECT_EQ(At<Engine::Image>("Canvas/Screen").Sprite().Name(), "");
}

}  // namespace
}  // namespace Orvalis::Testing
