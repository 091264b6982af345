// Bad level data: each unusable item writes one log line naming file and object and is skipped,
// while the rest of the file loads; unusable files are errors naming file, line and column.
#include <gtest/gtest.h>

#include "LevelTestTypes.h"
#include "support/SceneTest.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/level/LevelLoader.h"
#include "platform/level/templates/Prefab.h"

namespace Engine::Testing {
namespace {

// One kind of bad data. The kind becomes the last part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct BadDataCase {
  const char* kind;
  std::string object;  // the bad item, spliced into a scene beside a good object
  std::vector<const char*> named;  // what the single log line must name
};

// {"children": [{"children": [...]}]}, `depth` records deep.
std::string Tree(int depth) {
  // Tree(1) gives {"children": [{}]}. Every opening in the first loop has its closing in the
  // second, so the text stays valid JSON and only its depth can be refused.
  std::string json;
  for (int i = 0; i < depth; ++i) json += R"({"children": [)";
  json += "{}";
  for (int i = 0; i < depth; ++i) json += "]}";
  return json;
}

// GoogleTest prints a parameter through this operator when it lists or reports a case; without it
// the output would be a dump of raw bytes.
std::ostream& operator<<(std::ostream& out, const BadDataCase& c) { return out << c.kind; }

// Takes WithParamInterface and not TestWithParam, because SceneTest already brings in the
// GoogleTest base class and a second one would make it ambiguous.
class LevelBadData : public SceneTest, public testing::WithParamInterface<BadDataCase> {
 protected:
  TempLevel files;
  LevelLoader level{files.Folder()};

  // Every case gets a fresh fixture, so all these files are there for each of them, whether or not
  // it uses them.
  LevelBadData() {
    // LoopA contains LoopB, which contains LoopA again. The loop closes at the child inside LoopB,
    // so the log line must name LoopB.json and 'LoopB/LoopA' and not the scene that started it.
    files.Write("prefabs/LoopA.json", R"({"name": "LoopA", "children": [{"template": "prefabs/LoopB.json"}]})");
    files.Write("prefabs/LoopB.json", R"({"name": "LoopB", "children": [{"template": "prefabs/LoopA.json"}]})");
    // The brace that cannot follow the opening bracket is character 18 of the second line, which
    // is where the expected "prefabs/Broken.json:2:18" comes from. Changing the spacing here moves
    // that column.
    files.Write("prefabs/Broken.json", "{\"name\": \"Broken\",\n  \"components\": [}\n");
    // The override cases rely on what is absent here: there is no object called Nope, and Child
    // has no ProbeTarget.
    files.Write("prefabs/Plain.json", R"({"name": "Plain", "children": [{"name": "Child"}]})");
    // The same loop for assets. It closes at the field 'next' of CycleB.json, so that file and
    // field are named.
    files.Write("assets/CycleA.json", R"({"type": "ProbeAsset", "next": "assets/CycleB.json"})");
    files.Write("assets/CycleB.json", R"({"type": "ProbeAsset", "next": "assets/CycleA.json"})");
    // Valid JSON with a type nobody registered, so reading succeeds and only the type lookup
    // fails.
    files.Write("assets/Alien.json", R"({"type": "NoSuchAsset"})");
  }
};

TEST_P(LevelBadData, writes_one_line_naming_file_and_object_and_loads_the_rest) {
  // The bad item goes first, so Good is reached only if loading carries on after it. The item is
  // pasted in as raw text, which lets a case be something other than an object, such as 42.
  const std::string json = std::string(R"({"objects": [)") + GetParam().object +
                           R"(, {"name": "Good", "components": [{"type": "ProbeTarget", "value": 1}]}]})";
  level.BuildSceneFromString(scene, json, "scenes/Bad.json");

  // Exactly one line: a bad item must neither pass silently nor set off further messages.
  ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
  // With a single line in the log, finding every fragment means they all stand in that same line.
  for (const char* text : GetParam().named) EXPECT_TRUE(log.Contains(text)) << "missing '" << text << "' in " << log.Text();
  // Taken from the back because the number of roots varies: some bad items still leave an object
  // in the scene and others may not.
  GameObject* good = scene.GetRootGameObjects().back();
  EXPECT_EQ(good->Name(), "Good");
  EXPECT_EQ(good->GetComponent<ProbeTarget>()->value, 1);
}

// Misspelled keys such as "valeu" and "positon" are the bad data itself and must stay as they are.
// Several values sit just past a limit: 3000000000 is above the largest 32-bit int, 2147483647; a
// mesh with one vertex allows only index 0, so index 1 is refused; "#12345" has five digits, one
// short of a full RGB colour. A quaternion of four zeros describes no rotation. A new case needs
// the text fragments that its log line must contain.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LevelBadData,
    testing::Values(
        BadDataCase{"unknown_component_type", R"({"name": "Guard", "components": [{"type": "NoSuchThing"}]})",
                    {"scenes/Bad.json", "'Guard'", "NoSuchThing"}},
        BadDataCase{"component_without_type", R"({"name": "Guard", "components": [{"value": 1}]})",
                    {"scenes/Bad.json", "'Guard'", "type"}},
        BadDataCase{"unknown_field", R"({"name": "Guard", "components": [{"type": "ProbeTarget", "valeu": 3}]})",
                    {"scenes/Bad.json", "'Guard'", "ProbeTarget", "valeu"}},
        BadDataCase{"unknown_object_key", R"({"name": "Guard", "positon": [1, 2, 3]})",
                    {"scenes/Bad.json", "'Guard'", "positon"}},
        BadDataCase{"bad_enumeration_value", R"({"name": "Guard", "components": [{"type": "KitchenSink", "mode": "Nightmare"}]})",
                    {"scenes/Bad.json", "'Guard'", "'mode'", "Nightmare"}},
        BadDataCase{"enumeration_number_out_of_the_values", R"({"name": "Guard", "components": [{"type": "KitchenSink", "mode": 3}]})",
                    {"scenes/Bad.json", "'Guard'", "'mode'"}},
        BadDataCase{"wrong_value_kind", R"({"name": "Guard", "components": [{"type": "ProbeTarget", "value": "three"}]})",
                    {"scenes/Bad.json", "'Guard'", "'value'", "a string"}},
        BadDataCase{"integer_out_of_range", R"({"name": "Guard", "components": [{"type": "ProbeTarget", "value": 3000000000}]})",
                    {"scenes/Bad.json", "'Guard'", "'value'", "range"}},
        BadDataCase{"wrong_kind_inside_a_record_list",
                    R"({"name": "Guard", "components": [{"type": "KitchenSink", "route": [{"point": [1, 2]}]}]})",
                    {"scenes/Bad.json", "'Guard'", "'route[0].point'"}},
        BadDataCase{"bad_position", R"({"name": "Guard", "position": [1, "up", 3]})",
                    {"scenes/Bad.json", "'Guard'", "'position'"}},
        BadDataCase{"bad_colour", R"({"name": "Guard", "components": [{"type": "KitchenSink", "tint": "#12345"}]})",
                    {"scenes/Bad.json", "'Guard'", "'tint'"}},
        BadDataCase{"zero_quaternion", R"({"name": "Guard", "rotation": [0, 0, 0, 0]})",
                    {"scenes/Bad.json", "'Guard'", "'rotation'"}},
        BadDataCase{"unknown_layer", R"({"name": "Guard", "layer": "Nowhere"})",
                    {"scenes/Bad.json", "'Guard'", "Nowhere"}},
        BadDataCase{"duplicate_id", R"({"name": "Guard", "id": "good", "children": [{"name": "Twin", "id": "good"}]})",
                    {"scenes/Bad.json", "'Guard/Twin'", "'good'"}},
        BadDataCase{"unresolvable_id", R"({"name": "Guard", "components": [{"type": "KitchenSink", "objectRef": {"ref": "nobody"}}]})",
                    {"scenes/Bad.json", "'Guard'", "'objectRef'", "nobody"}},
        BadDataCase{"unresolvable_path", R"({"name": "Guard", "components": [{"type": "KitchenSink", "transformRef": {"path": "Good/Nope"}}]})",
                    {"scenes/Bad.json", "'Guard'", "'transformRef'", "Good/Nope"}},
        BadDataCase{"reference_to_a_missing_component",
                    R"({"name": "Guard", "components": [{"type": "KitchenSink", "targetRef": {"path": "Guard"}}]})",
                    {"scenes/Bad.json", "'Guard'", "'targetRef'", "ProbeTarget"}},
        BadDataCase{"malformed_reference", R"({"name": "Guard", "components": [{"type": "KitchenSink", "objectRef": "Good"}]})",
                    {"scenes/Bad.json", "'Guard'", "'objectRef'"}},
        BadDataCase{"missing_template_file", R"({"template": "prefabs/Missing.json", "name": "Ghost"})",
                    {"scenes/Bad.json", "'Ghost'", "prefabs/Missing.json"}},
        BadDataCase{"malformed_template_file", R"({"template": "prefabs/Broken.json", "name": "Ghost"})",
                    {"scenes/Bad.json", "'Ghost'", "prefabs/Broken.json:2:18"}},
        BadDataCase{"cyclic_template", R"({"template": "prefabs/LoopA.json"})",
                    {"prefabs/LoopB.json", "'LoopB/LoopA'", "instantiates itself"}},
        BadDataCase{"template_path_leaving_the_level", R"({"template": "../outside.json", "name": "Ghost"})",
                    {"scenes/Bad.json", "'Ghost'", "leaves the level folder"}},
        BadDataCase{"override_of_a_missing_object",
                    R"({"template": "prefabs/Plain.json", "overrides": [{"path": "Nope", "active": false}]})",
                    {"scenes/Bad.json", "'Plain'", "Nope"}},
        BadDataCase{"override_of_a_missing_component",
                    R"({"template": "prefabs/Plain.json", "overrides": [{"path": "Child", "component": "ProbeTarget", "fields": {}}]})",
                    {"scenes/Bad.json", "'Plain/Child'", "ProbeTarget"}},
        BadDataCase{"missing_asset_file", R"({"name": "Guard", "components": [{"type": "KitchenSink", "asset": "assets/missing.json"}]})",
                    {"scenes/Bad.json", "'Guard'", "'asset'", "assets/missing.json"}},
        BadDataCase{"unknown_asset_type", R"({"name": "Guard", "components": [{"type": "KitchenSink", "asset": "assets/Alien.json"}]})",
                    {"scenes/Bad.json", "'Guard'", "NoSuchAsset"}},
        BadDataCase{"cyclic_asset", R"({"name": "Guard", "components": [{"type": "KitchenSink", "asset": "assets/CycleA.json"}]})",
                    {"assets/CycleB.json", "'next'", "refers to itself"}},
        BadDataCase{"mesh_index_out_of_range",
                    R"({"name": "Guard", "components": [{"type": "MeshFilter", "mesh": {"vertices": [[0, 0, 0]], "indices": [0, 0, 1]}}]})",
                    {"scenes/Bad.json", "'Guard'", "'mesh'", "index 1"}},
        BadDataCase{"object_that_is_not_an_object", R"(42)", {"scenes/Bad.json", "objects[0]"}},
        BadDataCase{"nesting_too_deep", R"({"name": "Guard", "components": [{"type": "KitchenSink", "tree": )" + Tree(40) + "}]}",
                    {"scenes/Bad.json", "'Guard'", "'tree.children[0]", "nested deeper"}}),
    [](const testing::TestParamInfo<BadDataCase>& info) { return std::string(info.param.kind); });

// For failures of a whole file, which throw, in contrast to the single bad items above, which are
// logged and skipped.
struct LevelDataErrors : SceneTest {
  TempLevel files;
  LevelLoader level{files.Folder()};
};

TEST_F(LevelDataErrors, malformed_json_names_file_line_and_column) {
  // The second comma on line 3 is the first character nothing can follow.
  const char* text = "{\n  \"objects\": [\n    {\"name\": \"A\",, }\n  ]\n}\n";
  try {
    level.BuildSceneFromString(scene, text, "scenes/Start.json");
    // Reached only when nothing was thrown. Without it a loader that accepted the text would skip
    // the check of the message.
    FAIL() << "no error";
  } catch (const LevelDataError& e) {
    // rfind with start 0 can match only at the very beginning, so this asks whether the message
    // starts with the file, line and column. The parser's own wording after the prefix is left
    // open.
    EXPECT_EQ(std::string(e.what()).rfind("scenes/Start.json:3:18: malformed JSON:", 0), 0u) << e.what();
  }
  // The first record is broken, and no part of the scene may be left behind by the failed load.
  EXPECT_EQ(scene.RootCount(), 0u);
}

TEST_F(LevelDataErrors, unusable_files_are_errors_naming_them) {
  // The inner catch looks at the message and throws the same exception on, so that EXPECT_THROW
  // can still check its type.
  EXPECT_THROW(
      {
        try {
          level.BuildScene(scene, "scenes/Nope.json");
        } catch (const LevelDataError& e) {
          EXPECT_NE(std::string(e.what()).find("scenes/Nope.json"), std::string::npos);
          throw;
        }
      },
      LevelDataError);
  // Valid JSON of the wrong shape is as unusable as broken JSON: the root must be an object and
  // "objects" a list. An empty text is not JSON at all.
  EXPECT_THROW(level.BuildSceneFromString(scene, "[1, 2]", "array.json"), LevelDataError);
  EXPECT_THROW(level.BuildSceneFromString(scene, R"({"objects": 3})", "objects.json"), LevelDataError);
  EXPECT_THROW(level.BuildSceneFromString(scene, "", "empty.json"), LevelDataError);
  EXPECT_THROW(level.TemplateFromString("[]", "t.json"), LevelDataError);
  // KitchenSink is a component type and is not accepted as an asset. Asked for directly, a wrong
  // asset type throws, while the same mistake inside a scene's component costs one log line.
  EXPECT_THROW(level.AssetFromString(R"({"type": "KitchenSink"})", "a.json"), LevelDataError);
  // A failure is reported once: what is thrown to the caller is not logged as well.
  EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
}

TEST_F(LevelDataErrors, a_scene_that_fails_to_parse_loads_empty_with_the_reason_logged) {
  // Ties the scene name "Start" to its file, which is how LoadScene can be given a name. Both
  // files have to exist before Open reads the folder.
  files.Write("level.json", R"({"name": "Bad", "scenes": [{"name": "Start", "file": "scenes/Start.json"}]})");
  files.Write("scenes/Start.json", "{\"objects\": [\n  {\"name\": }\n]}");
  // The fixture's own loader was built on the folder without reading a level, so this test opens a
  // second one.
  LevelLoader opened = LevelLoader::Open(files.Folder());
  auto operation = runtime.LoadScene("Start");
  // The load is finished within this frame, not inside LoadScene.
  Step();
  // A failed load still completes, so code waiting for the operation does not wait for good. The
  // scene exists under its name but has no roots.
  ASSERT_TRUE(operation->IsDone());
  ASSERT_NE(runtime.GetSceneByName("Start"), nullptr);
  EXPECT_EQ(runtime.GetSceneByName("Start")->RootCount(), 0u);
  ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
  EXPECT_TRUE(log.Contains("Scene 'Start' failed to load: scenes/Start.json:2:12: malformed JSON")) << log.Text();
}

}  // namespace
}  // namespace Engine::Testing
