// A wardrobe the player walks into with real triggers: the walk in, the doors, the controls,
// the player's visibility to enemies, and the way out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ServiceDoubles.h"
#include "input/IGameInputView.h"
#include "input/IGameMovementInputView.h"
#include "interaction/Interactable.h"
#include "interaction/WeaponsSceneTest.h"
#include "platform/reflection/Reflection.h"
#include "responses/hiding/HideOnEnterPlace.h"
#include "responses/hiding/HidingPlaceCompanions.h"
#include "interaction/InteractableOpenClose.h"
#include "core/services/ICutsceneManager.h"
#include "ai/senses/ITarget.h"

namespace Orvalis::Testing {
namespace {

// Checks hiding places end to end: scenes are loaded from JSON, the player's body is moved step by
// step through a trigger volume, and the outcome is read back from shared records. The fake input
// views write their shows and hides into one list, while the place's own events go into another,
// so tests can compare order as well as outcome. The scene has to be built first; then a walk
// starts the hiding, further steps let it finish, and the door interactable lets the player out.
// The bed fixture reuses the walks and records with a scene of its own.
template <class Interface>
class JournalWindow : public Interface {
 public:
  // Null until a fixture sets it, and until then shows and hides go unrecorded. The views of a
  // fixture share one list, so entries from different views keep the order in which they happened.
  std::vector<std::string>* journal = nullptr;
  std::string name;
  void SetHighLight(bool) override {}
  // The overloads of Show write the same text, as do those of Hide, so a test sees that a view was
  // shown or hidden but not through which overload or with what arguments.
  Engine::Task<> Show(Engine::CancellationToken) override { return Note("show "); }
  Engine::Task<> Show(float, Engine::CancellationToken) override { return Note("show "); }
  Engine::Task<> Show(Views::IWindow*, Engine::CancellationToken) override { return Note("show "); }
  Engine::Task<> Hide(Engine::CancellationToken) override { return Note("hide "); }
  Engine::Task<> Hide(float, Engine::CancellationToken) override { return Note("hide "); }

 private:
  // Joins the prefix, which already ends in a space, to the view's name: hiding the view named
  // trap gives "hide trap".
  Engine::Task<> Note(const std::string& what) {
    if (journal) journal->push_back(what + name);
    return {};
  }
};

class JournalButton final : public JournalWindow<Game::Input::IGameInputView> {
 public:
  int forced = 0;
  Engine::Transform* Transform() const override { return nullptr; }
  bool Visible() const override { return true; }
  Utils::BidimensionalInput Input() const override { return {}; }
  void SetInput(Utils::BidimensionalInput) override {}
  void ChangeIcon(const std::string&) override {}
  void ChangeText(const std::string&) override {}
  void ForceAction() override { ++forced; }
  void CanInteract(bool) override {}
};

class JournalStick final : public JournalWindow<Game::Input::IGameMovementInputView> {
 public:
  Engine::RectTransform* RectTransform() const override { return nullptr; }
  bool Visible() const override { return true; }
  Utils::BidimensionalInput Input() const override { return {}; }
  void SetInput(float, float) override {}
  void SetToOrigin() override {}
};

// Stands in for what enemies perceive of the player. Only the visibility flag holds state; the
// masking level stays 0 whatever is set.
class PlayerTarget final : public Engine::Component, public Game::IA::ITarget {
 public:
  bool visible = true;
  bool IsVisible() const override { return visible; }
  void SetIsVisible(bool value) override { visible = value; }
  int MaskedToEnemiesWithLevel() const override { return 0; }
  void SetMaskedToEnemiesWithLevel(int) override {}
  Engine::Transform* CheckPosition() const override { return nullptr; }
  Engine::Transform* FeetPosition() const override { return nullptr; }
  Engine::Collider* Collider() const override { return nullptr; }
  // The interface asks for a mutable transform from a const method, hence the cast.
  Engine::Transform* Transform() const override { return &const_cast<PlayerTarget*>(this)->transform(); }
};

using Game::Interaction::HideOnEnterPlace;
using Game::Interaction::Interactable;

// A wardrobe at z = 5 whose volume the player walks into along z, with a door part that closes.
struct HidingPlaceTest : WeaponsSceneTest {

  FakeGameInputControllerManager input;
  std::vector<std::string> controls;
  JournalButton trap, drop;
  JournalStick stick;
  PlayerTarget* target = nullptr;
  HideOnEnterPlace* place = nullptr;
  // Holds the place's own events in the order raised. WalkIn also uses it as its stop signal, so
  // leftover entries make that walk end at once.
  std::vector<std::string> events_;
  Engine::Subscriptions subscriptions;
  // Has to be set before Build by a test that wants Ghost mode, because Build otherwise replaces
  // that mode with Medium.
  bool ghost = false;

  // Loads the wardrobe scene and hooks up the records. Extra JSON members passed in `fields` are
  // spliced into the HideOnEnterPlace component after a comma. The scene text goes through fmt,
  // which is why its literal braces are doubled.
  void Build(std::string_view fields = "") {
    // Ghost mode changes what leaving does to the player's visibility, so the ordinary tests must
    // not run in it by accident.
    if (settings.DifficultyMode() == Data::DifficultyMode::Ghost && !ghost) settings.SetDifficultyMode(Data::DifficultyMode::Medium);
    for (auto* b : {&trap, &drop}) b->journal = &controls;
    trap.name = "trap";
    drop.name = "drop";
    stick.journal = &controls;
    stick.name = "stick";
    input.scheme.trapInputView = &trap;
    input.scheme.dropItemInputView = &drop;
    input.scheme.movementInput = &stick;
    // The input manager and the player's target are in place before the scene loads, so they are
    // there for components from their first step on.
    services.Bind<Game::Input::IGameInputControllerManager>().FromInstance(input);
    target = &player->gameObject().AddComponent<PlayerTarget>();
    player->target = target;
    LoadSceneJson(fmt::format(R"({{"objects": [
      {{"name": "Floor", "position": [0, -0.1, 0], "components": [{{"type": "BoxCollider", "size": [40, 0.2, 40]}}]}},
      {{"name": "Wardrobe", "position": [0, 1, 5], "components": [
         {{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}}, {{"type": "Interactable"}},
         {{"type": "HideOnEnterPlace", "hiddenTransforms": [{{"ref": "spot"}}], "interactableDoor": {{"ref": "door"}},
           "doors": [{{"doorTransform": {{"ref": "panel"}}, "hiddenPosition": [0.5, 0, 1], "hiddenRotation": [0, 0, 0]}}],
           "hideAudioName": "WardrobeClose", "eventToAchieveOnEnter": "Hidden", "eventToAchieveOnExit": "LeftHiding"{}}},
         {{"type": "EnableInteractableWhilePlayerIsHidden", "hideOnEnterPlace": {{"ref": "wardrobe"}}, "interactable": {{"ref": "peek"}}}}],
       "id": "wardrobe",
       "children": [{{"name": "Spot", "id": "spot", "position": [0, 0.3, 0.5]}},
                    {{"name": "Panel", "id": "panel", "position": [0.5, 0, 1], "rotation": [0, 90, 0]}},
                    {{"name": "Door", "id": "door", "components": [{{"type": "Interactable"}}]}},
                    {{"name": "Peek", "id": "peek", "components": [{{"type": "Interactable", "enabledItem": false}}]}}]}}]}})",
                              fields.empty() ? "" : ", " + std::string(fields)));
    Step();
    place = &On<HideOnEnterPlace>("Wardrobe");
    // These subscriptions are made after the first step, so the list starts with what the walk
    // causes.
    subscriptions += place->OnBeginHide.Add([this] { events_.push_back("begin"); });
    subscriptions += place->OnEndHidding.Add([this] { events_.push_back("hidden"); });
    subscriptions += place->OnExit.Add([this] { events_.push_back("exit"); });
  }
  // The player's body walks along z until it is in the wardrobe's volume.
  void WalkIn() {
    Engine::Transform& body = movement.body->transform();
    // The wardrobe's volume is centred at z = 5 with a depth of 2, so it spans 4 to 6. Stopping at
    // 6 ends the loop even if no event is ever raised.
    while (events_.empty() && body.Position().z < 6.0f) {
      // One thirtieth of a unit per step, small enough that the body cannot jump over the volume
      // between two steps.
      body.SetPosition(body.Position() + glm::vec3(0.0f, 0.0f, 2.0f / 60.0f));
      Step();
    }
  }
  // The player's body walks along z to `toZ`.
  void WalkTo(float toZ) {
    // Writes the position directly, so the walk goes on even while `canMove` is false. Unlike
    // WalkIn, it does not stop when an event arrives.
    Engine::Transform& body = movement.body->transform();
    const float step = 2.0f / 60.0f;
    // Ends within one step of the target rather than exactly on it. Since a move is made only from
    // farther away than a step, the body cannot swing back and forth across the target.
    while (std::abs(body.Position().z - toZ) > step) {
      glm::vec3 p = body.Position();
      p.z += toZ > p.z ? step : -step;
      body.SetPosition(p);
      Step();
    }
    // Two more steps give the trigger contact at the final position time to be noticed and
    // answered.
    Step(2);
  }
  Interactable& Door() { return On<Interactable>("Door"); }
};

// Follows the hiding in two stages. The walk stops at the first event, when the player is already
// hidden and the controls are locked; the door's movement and the end event come later. The Spot
// starts 0.3 above a wardrobe at height 1, so finding it at 1.0 shows that it was moved.
TEST_F(HidingPlaceTest, walking_in_hides_the_player_behind_closed_doors_with_only_the_look_left) {
  Build();
  WalkIn();
  EXPECT_EQ(events_, std::vector<std::string>{"begin"});
  EXPECT_TRUE(place->Hidden());
  EXPECT_FALSE(target->visible);
  EXPECT_FALSE(player->canMove);
  EXPECT_TRUE(events.GetCheckableEvent("Hidden")->Achieved());
  EXPECT_FALSE(On<Interactable>("Wardrobe").Enabled());
  // The way out stays shut while the doors are still closing, and is opened only once hiding has
  // finished.
  EXPECT_FALSE(Door().Enabled());
  EXPECT_TRUE(On<Interactable>("Peek").Enabled());
  EXPECT_EQ(std::count(controls.begin(), controls.end(), "hide trap"), 1);
  EXPECT_EQ(audio.played, std::vector<std::string>{"WardrobeClose"});
  // The spot was brought to the height of the player's capsule.
  EXPECT_NEAR(Find("Spot").transform().Position().y, 1.0f, 1e-4f);

  // Long enough for the panel to turn from 90 degrees to its hidden rotation of 0 and for the end
  // event to follow.
  StepSeconds(0.35);
  EXPECT_EQ(events_, (std::vector<std::string>{"begin", "hidden"}));
  EXPECT_NEAR(Find("Panel").transform().LocalEulerAngles().y, 0.0f, 1e-2f);
  EXPECT_TRUE(player->canLook);
  EXPECT_FALSE(player->canMove);
  EXPECT_EQ(controls.back(), "hide stick");
  EXPECT_TRUE(Door().Enabled());
}

// Leaving also has two stages: using the door ends the hiding and gives back the controls, while
// walking out of the volume raises the exit event and resets the interactables for another visit.
TEST_F(HidingPlaceTest, the_door_lets_the_player_out_and_walking_out_makes_the_place_usable_again) {
  Build();
  // 4.2 lies 0.2 inside the volume's near face at z = 4.
  WalkTo(4.2f);
  StepSeconds(0.35);
  // Drops the entries made while hiding, so the comparison below covers the way out alone.
  controls.clear();
  Door().Interact({}).Forget();
  Step();
  EXPECT_FALSE(place->Hidden());
  EXPECT_TRUE(target->visible);
  EXPECT_TRUE(player->canMove);
  // The door cannot be used again while the player still stands in the volume; it comes back after
  // the exit.
  EXPECT_FALSE(Door().Enabled());
  EXPECT_EQ(controls, (std::vector<std::string>{"show stick", "show trap"}));

  target->visible = false;  // a leave sets it again
  WalkTo(1.0f);
  EXPECT_EQ(events_.back(), "exit");
  EXPECT_TRUE(target->visible);
  EXPECT_TRUE(Door().Enabled());
  EXPECT_TRUE(On<Interactable>("Wardrobe").Enabled());
  EXPECT_FALSE(On<Interactable>("Peek").Enabled());
  EXPECT_TRUE(events.GetCheckableEvent("LeftHiding")->Achieved());
}

// Visibility is checked after both points where the other modes restore it: using the door and
// walking out of the volume.
TEST_F(HidingPlaceTest, in_ghost_mode_leaving_keeps_the_player_unseen) {
  settings.SetDifficultyMode(Data::DifficultyMode::Ghost);
  ghost = true;
  Build();
  WalkTo(4.2f);
  StepSeconds(0.35);
  Door().Interact({}).Forget();
  Step();
  EXPECT_FALSE(target->visible);
  WalkTo(1.0f);
  EXPECT_FALSE(target->visible);
}

// Marks the place as occupied before the body reaches the volume. The trigger must then raise no
// begin event, yet the door must still end the hiding.
TEST_F(HidingPlaceTest, a_player_who_starts_inside_is_not_hidden_again_by_the_volume) {
  Build();
  place->SetHidden(true);
  place->PlayerStartInside(*player);
  WalkTo(4.2f);
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(target->visible);  // hiding from enemies at the start is the starting situation's
  Door().Interact({}).Forget();
  Step();
  EXPECT_FALSE(place->Hidden());
}

// The begin event is raised even for a dead player, but hiding goes no further: there is no end
// event and the target stays visible.
TEST_F(HidingPlaceTest, a_dead_player_entering_is_not_hidden) {
  Build();
  player->alive = false;
  WalkTo(4.2f);
  EXPECT_EQ(events_, std::vector<std::string>{"begin"});
  EXPECT_FALSE(place->Hidden());
  EXPECT_TRUE(target->visible);
}

}  // namespace
}  // namespace Orvalis::Testing

namespace Orvalis::Testing {
namespace {

// Records the cutscenes asked for and plays nothing. The returned task is already complete, so a
// caller that awaits it carries on without waiting.
class CountingCutscenes final : public Game::Cutscenes::ICutsceneManager {
 public:
  std::vector<std::string> played;
  const std::vector<Game::Cutscenes::ICutscene*>& Cutscenes() const override { return none; }
  Engine::Task<> PlayCutscene(std::string name, float, bool, bool showGameOnEnd, Engine::CancellationToken) override {
    // The suffix keeps the `showGameOnEnd` flag in the record, so one string comparison checks
    // both the name and the flag.
    played.push_back(name + (showGameOnEnd ? " shown" : ""));
    return Engine::Task<>::CompletedTask();
  }
  bool IsPlaying() const override { return false; }
  void StopCutscene(const std::string&) override {}
  void StopCutscenes() override {}
  const std::string& LastCutscenePlayedName() const override { return last; }

 private:
  // The interface returns references, so these empty members give them something to refer to that
  // outlives the call.
  std::vector<Game::Cutscenes::ICutscene*> none;
  std::string last;
};

// A bed without moving parts whose door interactable is an open-close that closes once the
// player is under it, and a cutscene for the first hiding only.
struct BedTest : HidingPlaceTest {
  CountingCutscenes cutscenes;
  // Loads the bed scene itself, so tests on this fixture start with everything in place and do not
  // call Build. The scene text is not formatted here, so its braces stay single.
  void SetUp() override {
    services.Bind<Game::Cutscenes::ICutsceneManager>().FromInstance(cutscenes);
    for (auto* b : {&trap, &drop}) b->journal = &controls;
    input.scheme.trapInputView = &trap;
    input.scheme.dropItemInputView = &drop;
    input.scheme.movementInput = &stick;
    stick.journal = &controls;
    services.Bind<Game::Input::IGameInputControllerManager>().FromInstance(input);
    settings.SetDifficultyMode(Data::DifficultyMode::Medium);
    target = &player->gameObject().AddComponent<PlayerTarget>();
    player->target = target;
    LoadSceneJson(R"({"objects": [
      {"name": "Bed", "id": "bed", "position": [0, 1, 5], "components": [
         {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
         {"type": "HideOnEnterPlace", "hiddenTransforms": [{"ref": "under"}], "interactableDoor": {"ref": "blanket"},
          "hideAudioName": "Rustle"},
         {"type": "PlayCutsceneOnEndHidding", "hideOnEnterPlace": {"ref": "bed"}, "cutsceneName": "UnderTheBed"}],
       "children": [{"name": "Under", "id": "under", "position": [0, 0, 0.5]},
                    {"name": "Blanket", "id": "blanket", "components": [{"type": "InteractableOpenClose", "rotationOpen": [0, 90, 0]}]}]}]})");
    Step();
    place = &On<HideOnEnterPlace>("Bed");
    subscriptions += place->OnBeginHide.Add([this] { events_.push_back("begin"); });
    // OnEndHidding is not recorded here, so the list holds only "begin" and "exit".
    subscriptions += place->OnExit.Add([this] { events_.push_back("exit"); });
  }
};

TEST_F(BedTest, without_door_parts_nothing_moves_and_the_door_interactable_closes_with_its_animation) {
  auto& blanket = On<Game::Interaction::InteractableOpenClose>("Blanket");
  blanket.SetOpen(false, false).Forget();
  // The blanket must be open beforehand, or finding it closed at the end would prove nothing.
  ASSERT_TRUE(blanket.IsOpen());
  WalkIn();
  Step();
  // The bed names a hide sound, but with no door parts to move it is not played.
  EXPECT_TRUE(audio.played.empty());
  EXPECT_FALSE(blanket.IsOpen());
  EXPECT_EQ(cutscenes.played, std::vector<std::string>{"UnderTheBed shown"});
}

// Goes through a full visit, in, out by the blanket and away, then hides again. The single entry
// at the end must come from the first visit.
TEST_F(BedTest, the_cutscene_plays_on_the_first_hiding_only) {
  WalkIn();
  Step(2);
  On<Interactable>("Blanket").Interact({}).Forget();
  StepSeconds(1.0);
  WalkTo(1.0f);
  // WalkIn runs only while this list is empty; with the first visit's events left in, the second
  // walk would not take a step.
  events_.clear();
  WalkIn();
  StepSeconds(1.0);
  EXPECT_EQ(cutscenes.played, std::vector<std::string>{"UnderTheBed shown"});
}

}  // namespace
}  // namespace Orvalis::Testing
