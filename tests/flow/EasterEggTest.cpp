// The name-entry easter egg in a small level: a typed name matched against the list, the labels,
// the objects shown by the outcome, and the images downloaded from a local server and painted
// into copies of the level's textures.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "flow/FlowSceneTest.h"
#include "flow/services/easter_eggs/EasterEggsManager.h"
#include "flow/services/easter_eggs/UpdateTexturesOnActivateEasterEgg.h"
#include "flow/services/easter_eggs/UpdateTexturesOnActivateEasterEggTolve.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/textures/RenderTexture.h"
#include "platform/render/textures/Texture2D.h"
#include "platform/ui/Text.h"
#include "responses/IDeviceKeyboardText.h"
#include "support/LocalHttpServer.h"
#include "support/PngImage.h"
#include "support/TempFolder.h"

namespace Orvalis::Testing {

// Stands in for the device-keyboard response: tests raise what the player typed.
class FakeKeyboard final : public Engine::Component, public Game::Interaction::IDeviceKeyboardText {
 public:
  // Empty, because no field of this component is set from the level data.
  static void Reflect(Engine::TypeBuilder<FakeKeyboard>&) {}
  void Type(const std::string& text) { OnIntroduceTextInKeyboard.Raise(text); }
};
// Registering the type is what lets the JSON below create it by name.
BRASK_REGISTER_COMPONENT(FakeKeyboard);

namespace {

using Data::EasterEggsManager;
using Engine::Color32;
using Engine::Testing::EncodePng;
using Engine::Testing::SolidPng;

// Started on first use and then shared by the tests of this process, so its count of answers keeps
// growing; tests compare it with a value taken beforehand. A path not listed here, such as
// /gone.png, is answered with 404.
Engine::Testing::LocalHttpServer& Server() {
  // The quad's picture: red, green over blue, white; so its texture rows are blue, white then red, green.
  static Engine::Testing::LocalHttpServer server({
      {"/quad.png", {200, "image/png", EncodePng(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}})}},
      {"/orange.png", {200, "image/png", SolidPng(3, 3, {255, 128, 0, 255})}},
  });
  return server;
}

// A mid grey shows multiplying clearly: a full channel leaves 128, a half one gives 64 and an
// empty one 0.
constexpr Color32 kGrey{128, 128, 128, 255};

struct EasterEggTest : FlowSceneTest {
  Engine::Testing::TempFolder folder;

  EasterEggTest() {
    // Points the loader at the temporary folder, so the asset paths in the level resolve to the
    // files written below.
    level = Engine::LevelLoader(folder.Path());
    // Two pixels wider and higher than the 128 x 128 area that gets painted, which leaves a strip
    // where a test can see that nothing was written.
    Write("textures/Wall.json", R"({"type": "Texture2D", "width": 130, "height": 130})");
    Write("materials/Wall.json", R"({"type": "Material", "mainTexture": "textures/Wall.json"})");
    Write("textures/Sign.json", R"({"type": "Texture2D", "width": 16, "height": 16})");
    Write("materials/Sign.json", R"({"type": "Material", "mainTexture": "textures/Sign.json"})");
    Write("textures/Plate.json", R"({"type": "Texture2D", "width": 4, "height": 4})");
    Write("materials/Plate.json", R"({"type": "Material", "mainTexture": "textures/Plate.json"})");
  }

  void Write(const std::string& relative, const std::string& text) const {
    const auto file = folder / relative;
    // An ofstream creates no folders, so without this the write would fail silently.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // The whole easter egg: keyboard, manager, label, the two texture painters and two objects
  // shown by the outcome, each checked by a component on another object.
  void BuildLevel() {
    // The text goes through fmt, so literal braces are doubled; the three single pairs take the
    // quad, orange and gone URLs in that order. The first two images exist on the server and the
    // third does not.
    Build(fmt::format(R"({{"objects": [
      {{"name": "Keyboard", "components": [{{"type": "FakeKeyboard"}}]}},
      {{"name": "Manager", "components": [{{"type": "EasterEggsManager", "keyboard": {{"path": "Keyboard"}},
        "testName": "ORANGE", "eventToAchieveOnActivateChannel": "YoutuberFound", "easterEggs": [
          {{"channelKey": "QuadChannel", "channelName": "Quad", "iconURL": "{}"}},
          {{"channelKey": "Orange", "channelName": "Orange", "iconURL": "{}"}},
          {{"channelKey": "Gone", "channelName": "Gone", "iconURL": "{}"}}]}}]}},
      {{"name": "Label", "components": [{{"type": "Text"}}, {{"type": "UpdateTextOnActivateEasterEgg"}}]}},
      {{"name": "Logo", "components": [{{"type": "UpdateTexturesOnActivateEasterEgg",
        "textureToInsertLogo": "textures/Wall.json", "materialToUpdateTexture": "materials/Wall.json"}}]}},
      {{"name": "Sign", "components": [{{"type": "UpdateTexturesOnActivateEasterEggTolve",
        "textureToInsertLogo": "textures/Sign.json", "materialToUpdateTexture": "materials/Sign.json",
        "placesToWrite": [{{"writeX": 0, "writeY": 0, "logoSizeX": 2, "logoSizeY": 2}},
                          {{"writeX": 4, "writeY": 5, "logoSizeX": 3, "logoSizeY": 4}},
                          {{"writeX": 10, "writeY": 1, "logoSizeX": 5, "logoSizeY": 1}},
                          {{"writeX": 14, "writeY": 14, "logoSizeX": 4, "logoSizeY": 4}}]}}]}},
      {{"name": "Plate", "components": [{{"type": "UpdateTexturesOnActivateEasterEggTolve",
        "textureToInsertLogo": "textures/Plate.json", "materialToUpdateTexture": "materials/Plate.json",
        "multiplyColorWithOriginalTexture": true,
        "placesToWrite": [{{"writeX": 1, "writeY": 1, "logoSizeX": 2, "logoSizeY": 2}}]}}]}},
      {{"name": "ShowWhenFound", "components": [{{"type": "CheckYoutuberEnabledOnStart",
        "youtuberObject": {{"path": "Badge"}}, "enabledStateToSet": true}}]}},
      {{"name": "HideWhenFound", "components": [{{"type": "CheckYoutuberEnabledOnStart",
        "youtuberObject": {{"path": "Poster"}}, "enabledStateToSet": false}}]}},
      {{"name": "Badge"}}, {{"name": "Poster"}}]}})",
                      Server().Url("/quad.png"), Server().Url("/orange.png"), Server().Url("/gone.png")));
    // Lets the components start: the label gets its placeholder text, and the two checkers set the
    // Badge and Poster objects for the first time.
    Step();
  }

  // Loading the same path again has to give the same object. Fill relies on it to change the
  // texture the level uses, and Painted relies on it to compare pointers.
  std::shared_ptr<Engine::Texture2D> Texture(const std::string& path) {
    return level.Assets().Load<Engine::Texture2D>(path);
  }
  std::shared_ptr<Engine::Material> Material(const std::string& path) {
    return level.Assets().Load<Engine::Material>(path);
  }
  // Call it before a name is typed: the painters copy the texture, so a later fill would not reach
  // their copies. Apply is needed for the new pixels to be seen when rendering.
  void Fill(const std::string& path, Color32 color) {
    auto texture = Texture(path);
    texture->SetPixels32(std::vector<Color32>(static_cast<size_t>(texture->Width() * texture->Height()), color));
    texture->Apply();
  }
  void Type(const std::string& text) { At<FakeKeyboard>("Keyboard").Type(text); }
  EasterEggsManager& Manager() { return At<EasterEggsManager>("Manager"); }
  std::string Label() { return At<Engine::Text>("Label").GetText(); }

  // Steps frames until the predicate holds, pausing a little between frames, for at most 10 s.
  bool StepUntilReal(const std::function<bool()>& done) {
    // Downloads take real time, not frames, so the limit is taken from the steady clock; a frame
    // count could run out before the local server has answered.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The predicate is asked once more after the loop, so it must be free of side effects.
    return done();
  }
  // Frames until the server has answered `count` more requests than `before`, then a fixed number
  // more, for downloads that must not paint: their answers have come by then.
  bool StepUntilServed(int before, int count) {
    const bool served = StepUntilReal([&] { return Server().Served() >= before + count; });
    // An answer sent by the server is not yet a painted texture: the frames give the scene time to
    // take it in, so that a wrong paint would show up.
    Step(kFramesAfterServed);
    return served;
  }
  static constexpr int kFramesAfterServed = 10;
  bool Painted(const std::string& material, const std::string& texture) {
    // Compares objects, not pixels: a painter leaves the loaded texture alone and gives the
    // material a copy. Painting in place would not be noticed here.
    return Material(material)->MainTexture() != Texture(texture);
  }
  std::shared_ptr<Engine::Texture2D> Shown(const std::string& material) {
    // Null when the material shows something other than a Texture2D.
    return std::dynamic_pointer_cast<Engine::Texture2D>(Material(material)->MainTexture());
  }
  static Color32 Texel(const Engine::Texture2D& texture, int x, int y) {
    // Reads the colour as rendering would see it and rounds it to bytes, so tests can compare
    // exact values.
    const Engine::Color c = texture.RenderedTexel(x, y);
    return {Engine::PixelBuffer::ToByte(c.r), Engine::PixelBuffer::ToByte(c.g), Engine::PixelBuffer::ToByte(c.b),
            Engine::PixelBuffer::ToByte(c.a)};
  }
};

TEST_F(EasterEggTest, a_name_matches_its_entry_ignoring_letter_case_and_the_first_match_in_list_order_wins) {
  // Two keys differ only in letter case, to show that list order decides. The accented key shows
  // that ignoring case goes beyond ASCII, and the empty key that an empty name is compared like
  // any other.
  Build(R"({"objects": [{"name": "Manager", "components": [{"type": "EasterEggsManager", "easterEggs": [
    {"channelKey": "Alpha", "channelName": "first"}, {"channelKey": "ALPHA", "channelName": "second"},
    {"channelKey": "Élan", "channelName": "accented"}, {"channelKey": "", "channelName": "empty"}]}]}]})");
  Step();
  struct Case {
    const char* typed;
    const char* found;  // channelName, or null
  };
  // "alpha " finds nothing: a typed name is not trimmed before it is compared.
  for (const Case& c : {Case{"alpha", "first"}, Case{"aLpHa", "first"}, Case{"ALPHA", "first"}, Case{"alpha ", nullptr},
                        Case{"éLAN", "accented"}, Case{"ÉLAN", "accented"}, Case{"", "empty"}, Case{"Beta", nullptr}}) {
    const Data::EasterEggData* entry = Manager().GetChannelByName(c.typed);
    if (c.found) {
      ASSERT_NE(entry, nullptr) << c.typed;
      EXPECT_EQ(entry->channelName, c.found) << c.typed;
    } else {
      EXPECT_EQ(entry, nullptr) << c.typed;
    }
  }
}

TEST_F(EasterEggTest, without_an_empty_key_an_empty_name_matches_nothing) {
  BuildLevel();
  EXPECT_EQ(Manager().GetChannelByName(""), nullptr);
  Type("");
  EXPECT_EQ(Label(), "- ERROR -");
}

TEST_F(EasterEggTest, a_typed_match_keeps_the_name_as_typed_achieves_the_event_and_shows_the_name) {
  BuildLevel();
  EXPECT_EQ(Label(), "_ _ _ _ _ _ _ _");
  std::vector<std::string> successes;
  // The returned subscription is kept in a variable so that it lasts as long as the test needs the
  // handler.
  auto subscription = Manager().OnActivateYoutuberSuccess.Add([&](const std::string& name) { successes.push_back(name); });
  Type("quadCHANNEL");
  // The name is kept with the player's own letter case, neither as the key "QuadChannel" nor as
  // the channel name "Quad".
  EXPECT_EQ(settings->PlayerName(), "quadCHANNEL");
  EXPECT_EQ(successes, std::vector<std::string>{"quadCHANNEL"});
  EXPECT_TRUE(events->GetCheckableEvent("YoutuberFound")->Achieved());
  EXPECT_TRUE(Manager().YoutuberEnabled());
  EXPECT_EQ(Label(), "quadCHANNEL");
}

TEST_F(EasterEggTest, an_unknown_name_shows_the_error_text_and_leaves_the_event_alone) {
  BuildLevel();
  int failures = 0;
  auto subscription = Manager().OnActivateYoutuberFail.Add([&] { ++failures; });
  bool achieved = false;
  auto achieve = events->GetCheckableEvent("YoutuberFound")->OnAchieve.Add([&] { achieved = true; });
  Type("Nobody");
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(achieved);
  // The name is stored even though it matched no entry.
  EXPECT_EQ(settings->PlayerName(), "Nobody");
  EXPECT_EQ(Label(), "- ERROR -");
  // No download is expected, so there is no answer to wait for; a fixed number of frames stands in
  // for one.
  Step(kFramesAfterServed);
  EXPECT_FALSE(Painted("materials/Wall.json", "textures/Wall.json"));
}

TEST_F(EasterEggTest, objects_follow_the_found_name_at_start_and_at_every_enable) {
  BuildLevel();
  // Each checker sets its object to enabledStateToSet when a name was found and to the opposite
  // otherwise. With nothing found yet, true hides the badge and false shows the poster.
  EXPECT_FALSE(Find("Badge").ActiveSelf());
  EXPECT_TRUE(Find("Poster").ActiveSelf());
  // Enters the manager's testName without the keyboard; "ORANGE" matches the key "Orange" because
  // letter case is ignored.
  Manager().IntroduceTestName();  // "ORANGE"
  EXPECT_FALSE(Find("Badge").ActiveSelf());  // read again only at the next enable
  for (const char* checker : {"ShowWhenFound", "HideWhenFound"}) {
    // Switching the checker off and on gives it a new enable, at which it reads the outcome again:
    // the badge appears and the poster goes.
    Find(checker).SetActive(false);
    Find(checker).SetActive(true);
  }
  EXPECT_TRUE(Find("Badge").ActiveSelf());
  EXPECT_FALSE(Find("Poster").ActiveSelf());
}

TEST_F(EasterEggTest, the_image_is_scaled_to_128_and_multiplied_into_the_corner_of_a_fresh_copy) {
  BuildLevel();
  Fill("textures/Wall.json", kGrey);
  // Taken before the painting and compared after it, to show that each temporary render target
  // used for scaling was given back.
  const int targetsBefore = Engine::RenderTexture::TemporariesInUse();
  Type("QuadChannel");
  ASSERT_TRUE(StepUntilReal([&] { return Painted("materials/Wall.json", "textures/Wall.json"); })) << log.Text();
  auto painted = Shown("materials/Wall.json");
  ASSERT_TRUE(painted);
  EXPECT_EQ(painted, At<Data::UpdateTexturesOnActivateEasterEgg>("Logo").ReadableTexture());
  ASSERT_EQ(painted->Width(), 130);
  // Texel centres of the 2 x 2 image land on columns and rows 32 and 96; the corner pixel blends
  // all four (the image wraps around), to (0.5, 0.5, 0.5) times grey.
  EXPECT_EQ(Texel(*painted, 32, 32), (Color32{0, 0, 128, 255}));      // blue
  EXPECT_EQ(Texel(*painted, 96, 32), kGrey);                          // white
  EXPECT_EQ(Texel(*painted, 32, 96), (Color32{128, 0, 0, 255}));      // red
  EXPECT_EQ(Texel(*painted, 96, 96), (Color32{0, 128, 0, 255}));      // green
  // Half of 128 is 64. If the image were clamped at its edges instead of wrapping, this corner
  // would be plain blue, (0, 0, 128).
  EXPECT_EQ(Texel(*painted, 0, 0), (Color32{64, 64, 64, 255}));
  EXPECT_EQ(Texel(*painted, 128, 32), kGrey);  // beyond the 128 corner
  EXPECT_EQ(Texel(*painted, 32, 128), kGrey);
  EXPECT_EQ(Texel(*Texture("textures/Wall.json"), 32, 32), kGrey);  // the original is untouched
  EXPECT_EQ(Engine::RenderTexture::TemporariesInUse(), targetsBefore);

  Type("Orange");  // a second success paints a new copy: orange over grey, without the blue
  // The material already shows a copy, so Painted would be true at once; the wait is for a copy
  // other than the first.
  ASSERT_TRUE(StepUntilReal([&] { return Shown("materials/Wall.json") != painted; })) << log.Text();
  auto second = Shown("materials/Wall.json");
  // Orange times grey is (128, 64, 0), as 128 x 128 / 255 rounds to 64. Painted over the first
  // copy, which is blue here, it would have come out black.
  EXPECT_EQ(Texel(*second, 32, 32), (Color32{128, 64, 0, 255}));
  EXPECT_EQ(Texel(*second, 96, 96), (Color32{128, 64, 0, 255}));
  // The first copy is still held by this test and has not been written to again.
  EXPECT_EQ(Texel(*painted, 32, 32), (Color32{0, 0, 128, 255}));
}

TEST_F(EasterEggTest, the_episode_variant_writes_every_place_at_its_own_size_replacing_or_multiplying) {
  BuildLevel();
  // Only the plate is filled, since it multiplies. The sign replaces its pixels and keeps the
  // white it was created with.
  Fill("textures/Plate.json", kGrey);
  Type("orange");
  // The two painters download on their own and may finish on different frames, so both have to be
  // done before either is read.
  ASSERT_TRUE(StepUntilReal([&] {
    return Painted("materials/Sign.json", "textures/Sign.json") && Painted("materials/Plate.json", "textures/Plate.json");
  })) << log.Text();
  auto sign = Shown("materials/Sign.json");
  constexpr Color32 orange{255, 128, 0, 255};
  constexpr Color32 white{255, 255, 255, 255};
  struct Place {
    int x, y, w, h;
  };
  int orangeCount = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      bool inside = false;
      // The last place is given as 4 x 4 in the level but starts at 14 in a texture of 16, so only
      // 2 x 2 of it remains.
      for (Place p : {Place{0, 0, 2, 2}, Place{4, 5, 3, 4}, Place{10, 1, 5, 1}, Place{14, 14, 2, 2}})
        inside = inside || (x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h);
      EXPECT_EQ(Texel(*sign, x, y), inside ? orange : white) << x << "," << y;
      orangeCount += inside;
    }
  EXPECT_EQ(orangeCount, 4 + 12 + 5 + 4);  // the last place is cut at the texture's edge

  auto plate = Shown("materials/Plate.json");
  // The place starts at (1, 1) and is 2 x 2, so it covers columns and rows 1 and 2; (3, 3) lies
  // outside and keeps its grey.
  EXPECT_EQ(Texel(*plate, 1, 1), (Color32{128, 64, 0, 255}));
  EXPECT_EQ(Texel(*plate, 2, 2), (Color32{128, 64, 0, 255}));
  EXPECT_EQ(Texel(*plate, 3, 3), kGrey);
}

TEST_F(EasterEggTest, a_failed_download_is_logged_and_paints_nothing) {
  BuildLevel();
  Type("gone");
  // The name did match, so the label shows it; the missing image does not turn the entry into an
  // error.
  EXPECT_EQ(Label(), "gone");
  ASSERT_TRUE(StepUntilReal([&] { return log.Text().find("HTTP error 404") != std::string::npos; })) << log.Text();
  // The log text proves only one failed answer; the extra frames leave room for the other
  // painters' downloads to end as well.
  Step(kFramesAfterServed);
  EXPECT_FALSE(Painted("materials/Wall.json", "textures/Wall.json"));
  EXPECT_FALSE(Painted("materials/Sign.json", "textures/Sign.json"));
  EXPECT_FALSE(At<Data::UpdateTexturesOnActivateEasterEgg>("Logo").ReadableTexture());
}

TEST_F(EasterEggTest, a_destroyed_painter_puts_the_original_texture_back_and_drops_its_download) {
  BuildLevel();
  Type("Orange");
  ASSERT_TRUE(StepUntilReal([&] {
    return Painted("materials/Wall.json", "textures/Wall.json") && Painted("materials/Sign.json", "textures/Sign.json") &&
           Painted("materials/Plate.json", "textures/Plate.json");
  }));
  // The two other painters download too: once both are answered, the dropped one has had its chance.
  const int beforeQuad = Server().Served();
  Type("QuadChannel");
  // Destroyed right after the name was typed and before a frame has passed, so its download is
  // still pending.
  Engine::Destroy(Find("Logo"));
  Step();
  // Back on the loaded texture: the painter undoes the change to the shared material when it goes,
  // so its copy does not stay behind.
  EXPECT_FALSE(Painted("materials/Wall.json", "textures/Wall.json"));
  ASSERT_TRUE(StepUntilServed(beforeQuad, 2));
  EXPECT_FALSE(Painted("materials/Wall.json", "textures/Wall.json"));
  const int beforeOrange = Server().Served();
  // A new success after the destruction must not reach the painter either; only the sign and the
  // plate answer to it.
  Type("Orange");
  ASSERT_TRUE(StepUntilServed(beforeOrange, 2));
  EXPECT_FALSE(Painted("materials/Wall.json", "textures/Wall.json"));
}

TEST_F(EasterEggTest, the_debug_listing_prints_the_entries_from_position_151_on) {
  std::string entries;
  // 153 entries have the positions 0 to 152, so exactly two of them, 151 and 152, fall into the
  // printed range.
  for (int i = 0; i < 153; ++i)
    entries += fmt::format(R"({}{{"channelKey": "k{}", "channelName": "n{}", "iconURL": "u{}", "comment": "c"}})",
                           i ? "," : "", i, i, i);
  // Joined with + and not passed through fmt, which is why the braces are single here but doubled
  // in the entries above.
  Build(R"({"objects": [{"name": "Manager", "components": [{"type": "EasterEggsManager", "easterEggs": [)" + entries +
        "]}]}]}");
  Step();
  log.Clear();
  Manager().PrintEasterEggs();
  // The whole listing is one log line with the entries separated inside it by \r\n. Each shows
  // key, name and URL; the comment given in the data is left out.
  ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
  EXPECT_EQ(log.Lines()[0].text, "k151,n151,u151\r\nk152,n152,u152\r\n");
}

}  // namespace
}  // namespace Orvalis::Testing
