// Showing codes in the level: digits drawn on mesh holders or picked from sets of objects, a new
// code shown as soon as it is drawn, the ball that rolls to a shown digit, and notes that show a
// code as messages.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interaction/codes/CodesSceneTest.h"
#include "core/views/View.h"
#include "interaction/Interactable.h"
#include "interaction/codes/CodePasswordGenerator.h"
#include "interaction/codes/PasswordShowers.h"
#include "platform/core/Transform.h"
#include "platform/render/mesh/Mesh.h"
#include "platform/render/mesh/MeshFilter.h"
#include "responses/codes/ShowPasswordResponses.h"
#include "core/services/IGameMessageView.h"
#include "screens/hud/IMultipleLinesGameMessageView.h"

namespace Orvalis::Testing {
namespace {

using Game::Interaction::GameObjectsPasswordShower;
using Game::Interaction::IPasswordShower;
using Game::Interaction::MeshesPasswordShower;

// The mesh of digit d is a unit box centred at x = d.
std::string DigitMeshes(int count) {
  std::string meshes;
  // A comma goes before each entry but the first, so the result can be spliced between the
  // brackets of a JSON list. A count of 2 gives two boxes, centred at x = 0 and x = 1, and a count
  // of 0 gives an empty list.
  for (int d = 0; d < count; ++d)
    meshes += std::string(d ? "," : "") + R"({"box": [1, 1, 1], "center": [)" + std::to_string(d) + ", 0, 0]}";
  return meshes;
}

// The scene is loaded by each test and not by a constructor, because the number of meshes differs
// from case to case. The pointer stays null until Build, or the test itself, has loaded a scene
// and looked the shower up.
struct MeshShowerTest : CodesSceneTest {
  MeshesPasswordShower* shower = nullptr;

  // The order of the meshFilters list decides which holder is which place of the code, and the
  // index in the meshes list is the digit. Build(7) therefore has meshes for 0 to 6 and none for
  // 7, 8 and 9.
  void Build(int meshes) {
    LoadSceneJson(R"({"objects": [
      {"name": "H0", "id": "h0", "components": [{"type": "MeshFilter"}]}, {"name": "H1", "id": "h1", "components": [{"type": "MeshFilter"}]},
      {"name": "H2", "id": "h2", "components": [{"type": "MeshFilter"}]}, {"name": "H3", "id": "h3", "components": [{"type": "MeshFilter"}]},
      {"name": "Wheel", "components": [{"type": "MeshesPasswordShower",
        "meshFilters": [{"ref": "h0"}, {"ref": "h1"}, {"ref": "h2"}, {"ref": "h3"}], "meshes": [)" +
                  DigitMeshes(meshes) + "]}]}]}");
    Step();
    shower = &On<MeshesPasswordShower>("Wheel");
  }
  // The digit each holder draws, "-" for none.
  std::string Shown() {
    std::string shown;
    for (const char* name : {"H0", "H1", "H2", "H3"}) {
      const auto& mesh = On<Engine::MeshFilter>(name).GetMesh();
      if (!mesh) {
        shown += '-';
        continue;
      }
      // The digit is read back from the geometry. The vertices of a box lie evenly around its
      // centre, so their mean x is the centre, which is the digit. For 7, half of them lie at 6.5
      // and half at 7.5, which gives 7.
      float x = 0.0f;
      for (const glm::vec3& v : mesh->vertices) x += v.x;
      // Rounding is needed before the cast, since a float mean slightly under 7 would otherwise be
      // cut down to 6. Only centres 0 to 9 give a digit character here.
      shown += static_cast<char>('0' + static_cast<int>(std::lround(x / static_cast<float>(mesh->vertices.size()))));
    }
    return shown;
  }
};

// The expected string has one character per holder, so it is four long whatever the length of the
// code.
struct ShownCase {
  int meshes;
  const char* code;
  const char* shown;
};
class MeshShowPasswordTest : public MeshShowerTest, public testing::WithParamInterface<ShownCase> {};

TEST_P(MeshShowPasswordTest, each_holder_draws_its_digit_where_a_mesh_exists) {
  const ShownCase c = GetParam();
  Build(c.meshes);
  // Fills the holders first, so that a "-" in the expected string means a holder was emptied and
  // not merely never drawn. In the row with 7 meshes this call draws nothing itself, as 9 has no
  // mesh there.
  shower->ShowPassword("9999");
  shower->ShowPassword(c.code);
  EXPECT_EQ(Shown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Codes, MeshShowPasswordTest,
                         testing::Values(ShownCase{10, "4071", "4071"},
                                         ShownCase{7, "4771", "4--1"},     // no mesh for 7
                                         ShownCase{10, "407159", "4071"},  // longer than the holders
                                         ShownCase{10, "40", "40--"},      // shorter
                                         ShownCase{10, "", "----"}));

TEST_F(MeshShowerTest, a_digit_is_shown_only_where_it_matches_and_announced_before_its_mesh_appears) {
  Build(10);
  std::vector<std::string> heard;
  // The listener takes Shown() while the event is being raised, which is how the test sees the
  // order: "0@1 ----" means digit 0 was announced for position 1 while all four holders were still
  // empty.
  Engine::Subscription s = shower->OnShowingDigit.Add([&](std::int32_t value, std::int32_t position) {
    heard.push_back(std::to_string(value) + "@" + std::to_string(position) + " " + Shown());
  });
  // The code has 0 at position 1, so 5 is refused. A refused digit must not be announced either:
  // heard ends with two entries for four calls.
  EXPECT_FALSE(shower->ShowDigitIfMatch("4071", '5', 1));
  EXPECT_TRUE(shower->ShowDigitIfMatch("4071", '0', 1));
  EXPECT_FALSE(shower->ShowDigitIfMatch("4071", '1', 4)) << "past the code's end";
  EXPECT_TRUE(shower->ShowDigitIfMatch("40715", '5', 4)) << "a match with no holder still matches";
  EXPECT_EQ(heard, (std::vector<std::string>{"0@1 ----", "5@4 -0--"}));
  // The digit matched at position 4 left no trace on the four holders, and the one at position 1
  // is still drawn.
  EXPECT_EQ(Shown(), "-0--");
  shower->Reset();
  EXPECT_EQ(Shown(), "----");
}

// The shower is driven through its interface only. All tests share one layout, so the constructor
// loads it, and since the objects start inactive Shown() begins as "---".
struct ObjectsShowerTest : CodesSceneTest {
  IPasswordShower* shower = nullptr;

  // Three places of four objects ("P<place>D<digit>"), inactive.
  ObjectsShowerTest() {
    // One pass builds two texts: the objects for the top level of the scene, and the lists that
    // refer to them, one list per place with the digit as index.
    std::string objects, lists;
    for (int p = 0; p < 3; ++p) {
      std::string list;
      for (int d = 0; d < 4; ++d) {
        const std::string name = "P" + std::to_string(p) + "D" + std::to_string(d);
        // The name doubles as the id: Find uses the first, the references use the second. The
        // trailing comma is valid because the "Set" object follows the last of these.
        objects += R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "active": false},)";
        list += std::string(d ? "," : "") + R"({"ref": ")" + name + R"("})";
      }
      lists += std::string(p ? "," : "") + R"({"GameObjects": [)" + list + "]}";
    }
    LoadSceneJson(R"({"objects": [)" + objects + R"({"name": "Set", "components": [{"type": "GameObjectsPasswordShower",
      "gameObjectsToShow": [)" + lists + "]}]}]}");
    Step();
    shower = &On<GameObjectsPasswordShower>("Set");
  }
  std::string Shown() {
    std::string shown;
    for (int p = 0; p < 3; ++p) {
      std::string at = "-";
      // The last active object of a place wins. If digits 1 and 3 were both active at one place it
      // would read as 3, so a higher digit left on from an earlier code shows up in the result.
      for (int d = 0; d < 4; ++d)
        if (Find("P" + std::to_string(p) + "D" + std::to_string(d)).ActiveSelf()) at = std::to_string(d);
      shown += at;
    }
    return shown;
  }
};

TEST_F(ObjectsShowerTest, only_the_places_it_has_show_digits_and_digits_without_an_object_show_nothing) {
  // There are three places, so the fourth digit, 2, has nowhere to appear and is passed over.
  shower->ShowPassword("3012");
  EXPECT_EQ(Shown(), "301");
  // Each place must drop its old digit even when it gets no new one. The first goes from 3 to 1,
  // the second loses its 0 although 9 has no object, and the third loses its 1 because the code
  // has ended.
  shower->ShowPassword("19");
  EXPECT_EQ(Shown(), "1--") << "9 has no object; the third place has no digit";
  // Unlike ShowPassword, this touches only the matching place, so the 1 already shown at the first
  // place remains.
  EXPECT_TRUE(shower->ShowDigitIfMatch("192", '2', 2));
  EXPECT_EQ(Shown(), "1-2") << "digits shown one by one stay until the reset";
  EXPECT_TRUE(shower->ShowDigitIfMatch("1923", '3', 3)) << "a match past its places";
  // Position 2 lies past the end of a code of two digits, which counts as no match.
  EXPECT_FALSE(shower->ShowDigitIfMatch("19", '0', 2));
  shower->Reset();
  EXPECT_EQ(Shown(), "---");
}

TEST_F(MeshShowerTest, a_generator_s_new_code_appears_at_once_and_each_shown_digit_rolls_its_ball_into_place) {
  // This scene replaces Build, because the generator, the slots and the ball must be loaded along
  // with the holders. Ten meshes are given so that every digit from 0 to 9 can be drawn.
  LoadSceneJson(R"({"objects": [
    {"name": "H0", "id": "h0", "components": [{"type": "MeshFilter"}]}, {"name": "H1", "id": "h1", "components": [{"type": "MeshFilter"}]},
    {"name": "H2", "id": "h2", "components": [{"type": "MeshFilter"}]}, {"name": "H3", "id": "h3", "components": [{"type": "MeshFilter"}]},
    {"name": "Gen", "id": "gen", "components": [{"type": "CodePasswordGenerator", "passwordID": "wheel", "minValue": 0,
      "maxValue": 10, "passwordLenghtValue": 4}]},
    {"name": "O0", "id": "o0", "position": [0, 2, 0]}, {"name": "O1", "id": "o1", "position": [1, 2, 0]},
    {"name": "Ball", "id": "ball"}, {"name": "Dest", "id": "dest", "position": [5, 0, 0]},
    {"name": "Wheel", "id": "wheel", "components": [{"type": "MeshesPasswordShower",
      "meshFilters": [{"ref": "h0"}, {"ref": "h1"}, {"ref": "h2"}, {"ref": "h3"}], "meshes": [)" +
                DigitMeshes(10) + R"(]}, {"type": "ShowPasswordOnGenerate", "codePasswordGenerator": {"ref": "gen"}},
      {"type": "DoCustomAnimationOnShowDigit", "passwordShower": {"ref": "wheel"},
       "originTransforms": [{"ref": "o0"}, {"ref": "o1"}], "ballsTransforms": [{"ref": "ball"}],
       "destTransforms": [{"ref": "dest"}]}]}]})");
  Step();
  shower = &On<MeshesPasswordShower>("Wheel");
  // Nothing calls ShowPassword here: the code has to reach the holders through
  // ShowPasswordOnGenerate, which refers to the generator. The drawn code is not fixed, so it is
  // compared with what Code returns for the generator's passwordID.
  On<Game::Interaction::CodePasswordGeneratorBasic>("Gen").GeneratePassword();
  EXPECT_EQ(Shown(), Code("wheel"));
  // Clears the generated code, so the single digit shown next starts from empty holders.
  shower->Reset();
  Engine::Transform& ball = Find("Ball").transform();
  // The digit's value picks the origin and its position in the code picks the ball and the
  // destination. Digit 1 at position 0 thus starts at O1, x = 1, and uses the only ball and the
  // only destination.
  ASSERT_TRUE(shower->ShowDigitIfMatch("1", '1', 0));
  EXPECT_NEAR(ball.Position().x, 1.0f, 1e-4f) << "put at its digit's slot";
  // The slot is at y = 2, so after 0.3 seconds the ball has come down by 0.08. The tolerance is
  // wider here than at the two ends because the ball is caught in motion.
  StepSeconds(0.3);
  EXPECT_NEAR(ball.Position().y, 1.92f, 0.01f) << "dropped out of the slot";
  // At 0.45 seconds in all the ball must have arrived exactly at Dest, (5, 0, 0).
  StepSeconds(0.15);
  EXPECT_NEAR(ball.Position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(ball.Position().y, 0.0f, 1e-4f);
}

// ---- Notes -----------------------------------------------------------------------------------

class OneLine final : public Views::View, public Views::IGameMessageView {
 public:
  // The three ShowMessage overloads all end in Record, so a test reads the texts here without
  // depending on which overload the response calls. SetMessage leaves no entry.
  std::vector<std::string> shown;
  void SetMessage(std::string) override {}
  Engine::Task<> ShowMessage(std::string text, float, int, Engine::CancellationToken, Engine::Color) override {
    return Record(std::move(text));
  }
  Engine::Task<> ShowMessage(std::string text, float, Engine::CancellationToken, Engine::Color) override {
    return Record(std::move(text));
  }
  Engine::Task<> ShowMessage(std::string text, Engine::CancellationToken, Engine::Color) override {
    return Record(std::move(text));
  }
  Engine::Task<> Record(std::string text) {
    shown.push_back(std::move(text));
    // The task is already complete, so a response that awaits the message goes on without the
    // scene being stepped.
    return Engine::Task<>::CompletedTask();
  }
};

class SeveralLines final : public Views::View, public Views::IMultipleLinesGameMessageView {
 public:
  // Filled together with seconds, one entry per ShowMessage call, so the same index in both
  // belongs to the same message. The title is not kept.
  std::vector<std::vector<std::string>> shown;
  std::vector<float> seconds;
  void SetMessages(const std::vector<std::string>&) override {}
  void SetTitle(const std::string&) override {}
  Engine::Task<> ShowMessage(std::string, std::vector<std::string> lines, float s, Engine::CancellationToken) override {
    shown.push_back(std::move(lines));
    seconds.push_back(s);
    return Engine::Task<>::CompletedTask();
  }
  // Records nothing, so a response that showed its lines through this call would leave both lists
  // empty and fail the diary test.
  Engine::Task<> ShowMessageWaiting(std::string, std::vector<std::string>, float, Engine::CancellationToken) override {
    return Engine::Task<>::CompletedTask();
  }
};

struct NotesTest : CodesSceneTest {
  OneLine& line = Add<OneLine>();
  SeveralLines& lines = Add<SeveralLines>();

  NotesTest() {
    // Both views and the texts are in place before the scene is loaded, so they are there whenever
    // a component looks for them.
    canvasRoot.views.push_back(&line);
    canvasRoot.views.push_back(&lines);
    // The three texts cover one placeholder, the same placeholder twice, and none.
    localization.texts = {{"note_first", "The first is {0}"}, {"note_second", "then {0}, and {0} again"},
                          {"note_plain", "Good luck"}};
    LoadSceneJson(R"({"objects": [
      {"name": "Note", "components": [{"type": "Interactable"}, {"type": "ShowPasswordOnInteract", "passwordID": "gate"}]},
      {"name": "Diary", "components": [{"type": "Interactable"}, {"type": "ShowTextPasswordOnInteract", "passwordID": "gate",
        "texts": ["note_first", "note_second", "note_plain"]}]}]})");
    Step();
  }
  // The task is dropped and the tests read the views straight afterwards without stepping, so the
  // responses have to finish within the call.
  void Use(const std::string& name) { On<Game::Interaction::Interactable>(name).Interact({}).Forget(); }
};

TEST_F(NotesTest, a_note_shows_the_code_of_the_current_game) {
  passwords.RegisterPassword("gate", "0472");
  Use("Note");
  // The second registration replaces the first between two uses. The note has to look its code up
  // at each use: one remembered from the first use would show "0472" twice.
  passwords.RegisterPassword("gate", "1183");
  Use("Note");
  EXPECT_EQ(line.shown, (std::vector<std::string>{"0472", "1183"}));
}

TEST_F(NotesTest, a_diary_reveals_one_digit_per_line_for_ten_seconds) {
  // Line i takes digit i of the code: 0 for the first, 4 for both placeholders of the second. The
  // third digit, 7, is not seen, as the third text has no placeholder.
  passwords.RegisterPassword("gate", "047");
  Use("Diary");
  passwords.RegisterPassword("gate", "9");  // shorter than the lines: the rest have no digit
  Use("Diary");
  EXPECT_EQ(lines.shown, (std::vector<std::vector<std::string>>{
                             {"The first is 0", "then 4, and 4 again", "Good luck"},
                             {"The first is 9", "then , and  again", "Good luck"}}));
  // Each use makes one call with all its lines, so there are two durations for two uses and not
  // one per line.
  EXPECT_EQ(lines.seconds, (std::vector<float>{10.0f, 10.0f}));
}

}  // namespace
}  // namespace Orvalis::Testing
