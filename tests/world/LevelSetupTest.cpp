// The level's arrangement decided when its objects start: one object of a group, a code on
// number displays, new conditions of an interactable and the locker a card reader opens.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/checkable_events/CheckableEventsProvider.h"
#include "hints/solve/ICheatElement.h"
#include "interaction/Interactable.h"
#include "interaction/codes/PasswordsProvider.h"
#include "platform/core/math/Random.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/MeshFilter.h"
#include "platform/render/mesh/SpriteRenderer.h"
#include "support/SceneTest.h"
#include "world/puzzles/setup/CardReaderLockerSelector.h"
#include "world/puzzles/setup/MuseumNumbersConfigurator.h"
#include "world/puzzles/setup/SetNewConditionsToInteractable.h"

namespace Orvalis::Testing {
namespace {

// Builds small levels whose components make their choice when they start, and reads the outcome
// from the objects: which are active, what they show and which conditions they carry. The fixture
// binds the events and passwords, and Load runs one step after loading, so that work is done when
// it returns. Seeds and passwords therefore have to be set before Load. Some tests then call a
// component's method or change an event to see the conditions follow. Two further fixtures build
// on this one for codes shown by meshes and by sprites.
struct LevelSetupTest : Engine::Testing::SceneTest {
  CheckableEvents::CheckableEventsProvider events;
  Game::Interaction::PasswordsProvider passwords;

  LevelSetupTest() {
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    services.Bind<Game::Interaction::IPasswordsProvider>().FromInstance(passwords);
  }
  Engine::Scene& Load(const std::string& objects) {
    Engine::Scene& level = LoadSceneJson(R"({"objects": [)" + objects + "]}");
    Step();
    return level;
  }
  // The flags come back in the order of the objects given, so two results can be compared place by
  // place.
  static std::vector<bool> Active(const std::vector<Engine::GameObject*>& objects) {
    std::vector<bool> flags;
    for (const Engine::GameObject* o : objects) flags.push_back(o->ActiveSelf());
    return flags;
  }
};

TEST_F(LevelSetupTest, one_object_of_the_group_is_shown_and_the_seed_chooses_which) {
  std::vector<std::vector<bool>> shown;
  // The same seed is used twice on purpose: two loads of the same level must then choose the same
  // object.
  for (std::uint64_t seed : {5u, 5u}) {
    Engine::Random::InitState(seed);
    // B starts inactive and the others active, so the component has to switch objects on as well
    // as off to leave exactly one shown.
    Engine::Scene& level = Load(R"({"name": "A", "id": "a"}, {"name": "B", "id": "b", "active": false}, {"name": "C", "id": "c"},
      {"name": "Group", "components": [{"type": "ActiveRandomObjectFromList", "objects": [{"ref": "a"}, {"ref": "b"}, {"ref": "c"}]}]})");
    const auto roots = level.GetRootGameObjects();
    shown.push_back(Active({roots[0], roots[1], roots[2]}));
    EXPECT_EQ(std::count(shown.back().begin(), shown.back().end(), true), 1);
  }
  EXPECT_EQ(shown[0], shown[1]);
}

// Five number displays; the mesh of digit d is a box d + 1 wide, so a display tells its digit.
struct MuseumNumbersTest : LevelSetupTest {
  // The displays in the order of the meshFilters list. The pointers belong to the level loaded
  // last, and each LoadDisplays replaces them.
  std::vector<Engine::GameObject*> displays;
  Game::Puzzles::MuseumNumbersConfigurator* configurator = nullptr;

  // Registers the code first, because the configurator reads it during the step inside Load. Each
  // call builds a new level with its own displays, none of which has a mesh yet.
  void LoadDisplays(const std::string& code) {
    passwords.RegisterPassword("Museum", code);
    std::string objects;
    for (int i = 0; i < 5; ++i)
      objects += fmt::format(R"({{"name": "D{0}", "id": "d{0}", "components": [{{"type": "MeshFilter"}}]}},)", i);
    std::string meshes;
    // The meshes are listed by digit, so the place in the list is the digit: place 0 is a box 1
    // wide, place 9 a box 10 wide.
    for (int d = 0; d < 10; ++d) meshes += fmt::format(R"({}{{"box": [{}, 1, 1]}})", d ? ", " : "", d + 1);
    objects += R"({"name": "Numbers", "components": [{"type": "MuseumNumbersConfigurator", "passwordID": "Museum",
      "numberMeshes": [)" + meshes + R"(], "meshFilters": [{"ref": "d0"}, {"ref": "d1"}, {"ref": "d2"}, {"ref": "d3"}, {"ref": "d4"}]}]})";
    Engine::Scene& level = Load(objects);
    const auto roots = level.GetRootGameObjects();
    // The five displays come before the Numbers object in the JSON, so they are roots 0 to 4 and
    // the configurator is on root 5.
    displays.assign(roots.begin(), roots.begin() + 5);
    configurator = roots[5]->GetComponent<Game::Puzzles::MuseumNumbersConfigurator>();
  }
  // The digit each display still shown shows, in list order ('-' for none).
  std::string Shown() const {
    std::string digits;
    for (const Engine::GameObject* display : displays) {
      // Hidden displays add no character, so the length of the result also tells how many are
      // still shown.
      if (!display->ActiveSelf()) continue;
      const auto& mesh = display->GetComponent<Engine::MeshFilter>()->GetMesh();
      // A display without a mesh was never given a digit, and it must not be read as one.
      if (!mesh) {
        digits += '-';
        continue;
      }
      float width = 0.0f;
      // The box is centred on its origin, so twice the largest x is its width. For digit 7 the box
      // is 8 wide, its outer vertices lie at x = 4, and 2 * 4 gives 8.
      for (const glm::vec3& v : mesh->vertices) width = std::max(width, 2.0f * v.x);
      // Adding a half before the cut to int rounds the width, so that 7.9999 still counts as 8 and
      // gives the digit 7.
      digits += static_cast<char>('0' + static_cast<int>(width + 0.5f) - 1);
    }
    return digits;
  }
};

TEST_F(MuseumNumbersTest, three_displays_are_hidden_and_the_two_left_show_the_code_in_list_order) {
  // The seed fixes which three displays are hidden. The answer does not hang on that choice, since
  // Shown reads whichever two are left, in list order.
  Engine::Random::InitState(3);
  LoadDisplays("47");
  EXPECT_EQ(Shown(), "47");
}

TEST_F(MuseumNumbersTest, a_code_of_a_letter_or_longer_than_the_displays_left_is_reported_and_changes_nothing) {
  // One code has a character that is no digit, the other has three digits for the two displays
  // that would be left.
  for (const char* code : {"4a", "123"}) {
    LoadDisplays(code);
    // Five dashes mean that no display was hidden and none got a mesh: the code is checked before
    // anything is changed, so a bad one leaves no half-done display.
    EXPECT_EQ(Shown(), "-----") << code;
    EXPECT_TRUE(log.Contains("Numbers: ")) << log.Text();
    // Without this the second code would pass on the message left by the first.
    log.Clear();
  }
}

TEST_F(LevelSetupTest, new_conditions_replace_the_old_ones_and_none_leave_the_interactable_free) {
  Engine::Scene& level = Load(R"(
    {"name": "Power", "id": "power", "components": [{"type": "ConditionToInteract", "mandatoryPreviousEventName": "Power"}]},
    {"name": "Card", "id": "card", "components": [{"type": "ConditionToInteract", "mandatoryPreviousEventName": "Card"}]},
    {"name": "Locker", "id": "locker", "components": [{"type": "Interactable", "conditionsToInteractObjects": [{"ref": "power"}]}]},
    {"name": "ToCard", "components": [{"type": "SetNewConditionsToInteractable", "interactable": {"ref": "locker"},
      "newConditions": [{"ref": "card"}, {"ref": "ToCard"}]}]},
    {"name": "ToNone", "components": [{"type": "SetNewConditionsToInteractable", "interactable": {"ref": "locker"}}]})");
  const auto roots = level.GetRootGameObjects();
  auto& locker = *roots[2]->GetComponent<Game::Interaction::Interactable>();
  // With Power achieved the old condition is met, so the locker turning unmet after the change can
  // come only from the new Card condition.
  events.GetCheckableEvent("Power")->Achieve();
  EXPECT_TRUE(locker.MetConditions());
  // The swap happens when this method is called, not when the level starts; until then the locker
  // keeps the condition from its own list.
  roots[3]->GetComponent<SetNewConditionsToInteractable>()->SetNewConditions();
  EXPECT_EQ(locker.ConditionsToInteract().size(), 1u) << "an object without a condition is skipped";
  EXPECT_FALSE(locker.MetConditions());
  events.GetCheckableEvent("Card")->Achieve();
  EXPECT_TRUE(locker.MetConditions());
  // Card is failed first. If its condition were still on the locker, MetConditions would now be
  // false, so the true below shows that it was taken away.
  events.GetCheckableEvent("Card")->Fail();
  roots[4]->GetComponent<SetNewConditionsToInteractable>()->SetNewConditions();
  EXPECT_TRUE(locker.ConditionsToInteract().empty());
  EXPECT_TRUE(locker.MetConditions());
}

// The solve-it step of one locker.
class LockerCheat final : public Engine::Component, public Data::Progression::Cheat::ICheatElement {
 public:
  // Nothing is reflected, so the scene text can give this component no values of its own.
  static void Reflect(Engine::TypeBuilder<LockerCheat>&) {}
  std::string Name() const override { return "Locker"; }
  const std::string& TextToDisplay() const override { return text; }
  glm::vec3 ElementPosition() override { return transform().Position(); }
  // Returns a task already complete, as the test asks only which element is chosen and never runs
  // it.
  Engine::Task<> DoCheat(Engine::CancellationToken) override { return Engine::Task<>::CompletedTask(); }
  std::string text;
};
// Registers the type, so that scene text can name LockerCheat as a component.
BRASK_REGISTER_COMPONENT(LockerCheat);

TEST_F(LevelSetupTest, the_card_reader_chooses_one_locker_once_and_gives_it_the_card_condition) {
  // The seed settles which locker is drawn. The checks compare with the one selected, so they hold
  // for either.
  Engine::Random::InitState(9);
  // Both lockers are able to take the Card condition and start with none, so a condition found
  // later shows which of them the reader acted on.
  Engine::Scene& level = Load(R"(
    {"name": "Card", "id": "card", "components": [{"type": "ConditionToInteract", "mandatoryPreviousEventName": "Card"}]},
    {"name": "L0", "id": "l0", "components": [{"type": "Interactable"}, {"type": "LockerCheat"},
      {"type": "SetNewConditionsToInteractable", "interactable": {"ref": "l0"}, "newConditions": [{"ref": "card"}]}]},
    {"name": "L1", "id": "l1", "components": [{"type": "Interactable"}, {"type": "LockerCheat"},
      {"type": "SetNewConditionsToInteractable", "interactable": {"ref": "l1"}, "newConditions": [{"ref": "card"}]}]},
    {"name": "Lockers", "id": "lockers", "components": [{"type": "GetRandomInteractableFromList",
      "interactables": [{"ref": "l0"}, {"ref": "l1"}]}]},
    {"name": "Reader", "components": [{"type": "CardReaderLockerSelector", "lockersList": {"ref": "lockers"}}]})");
  const auto roots = level.GetRootGameObjects();
  auto& reader = *roots[4]->GetComponent<Game::Puzzles::CardReaderLockerSelector>();
  auto* selected = reader.LockerSelected();
  // The test stops here on null, since the selected locker is dereferenced below.
  ASSERT_NE(selected, nullptr);
  // The solve-it aid acts on the locker chosen, through the selector contract.
  const Data::Progression::Cheat::ICheatElementSelector& selector = reader;
  EXPECT_EQ(selector.CheatElementSelected(), selected->gameObject().GetComponent<LockerCheat>());
  // Roots 1 and 2 are the lockers. One condition on the chosen locker and none on the other show
  // that the choice was made once; a second draw could have given the condition to both.
  for (std::size_t i = 1; i < 3; ++i) {
    auto* locker = roots[i]->GetComponent<Game::Interaction::Interactable>();
    EXPECT_EQ(locker->ConditionsToInteract().size(), locker == selected ? 1u : 0u) << roots[i]->Name();
  }
}

TEST_F(LevelSetupTest, a_locker_without_new_conditions_is_reported_and_not_chosen) {
  Engine::Scene& level = Load(R"(
    {"name": "L0", "id": "l0", "components": [{"type": "Interactable"}]},
    {"name": "Lockers", "id": "lockers", "components": [{"type": "GetRandomInteractableFromList", "interactables": [{"ref": "l0"}]}]},
    {"name": "Reader", "components": [{"type": "CardReaderLockerSelector", "lockersList": {"ref": "lockers"}}]})");
  // The list offers one locker, and it has no component to set new conditions. There is nothing
  // else to fall back on, so both the locker and its solve-it element are null.
  auto& reader = *level.GetRootGameObjects()[2]->GetComponent<Game::Puzzles::CardReaderLockerSelector>();
  EXPECT_EQ(reader.LockerSelected(), nullptr);
  EXPECT_EQ(reader.CheatElementSelected(), nullptr);
  EXPECT_TRUE(log.Contains("carries no SetNewConditionsToInteractable"));
}

// A drawn code picks the picture of a panel among three sprites; codes the sprites cannot show are
// reported and leave the panel's picture alone.
struct SpriteCodeCase {
  const char* code;  // null: no code drawn
  // The name of the sprite on the panel afterwards. Blank is the one it was loaded with, so it
  // means the picture was left alone.
  const char* shown;
  bool reported;
};
// GoogleTest makes a new fixture for each case, so a code registered in one case is not there in
// the next.
class SpriteCodeTest : public LevelSetupTest, public testing::WithParamInterface<SpriteCodeCase> {};

TEST_P(SpriteCodeTest, the_code_is_the_index_of_the_sprite_shown) {
  const SpriteCodeCase& c = GetParam();
  // A null code leaves the id Safe without any password, which is a different case from
  // registering a code that cannot be used.
  if (c.code) passwords.RegisterPassword("Safe", c.code);
  Engine::Scene& level = Load(R"({"name": "Panel", "id": "panel", "components": [{"type": "SpriteRenderer", "sprite": "Blank"}]},
    {"name": "Setup", "components": [{"type": "UpdateSpriteFromPassword", "passwordID": "Safe", "spriteRenderer": {"ref": "panel"},
      "sprites": ["Zero", "One", "Two"]}]})");
  EXPECT_EQ(level.GetRootGameObjects()[0]->GetComponent<Engine::SpriteRenderer>()->Sprite().Name(), c.shown);
  EXPECT_EQ(log.Contains("names no sprite"), c.reported) << log.Text();
}

// The code is read as a number, so 02 picks the same sprite as 2. The last index is 2, which puts
// 3 out of range. 1a is refused as a whole rather than read as 1, and the code of twenty nines is
// larger than a 64-bit integer can hold.
INSTANTIATE_TEST_SUITE_P(Codes, SpriteCodeTest, testing::Values(
    SpriteCodeCase{"0", "Zero", false}, SpriteCodeCase{"2", "Two", false}, SpriteCodeCase{"02", "Two", false},
    SpriteCodeCase{"3", "Blank", true}, SpriteCodeCase{"1a", "Blank", true}, SpriteCodeCase{"", "Blank", true},
    SpriteCodeCase{"99999999999999999999", "Blank", true}, SpriteCodeCase{nullptr, "Blank", true}));

}  // namespace
}  // namespace Orvalis::Testing
