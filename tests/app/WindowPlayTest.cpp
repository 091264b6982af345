// The demo drawn offscreen by brask play --screenshot, as a player would see it: the main menu
// with its button where its rect transform puts it, and the game scene after pressing Play.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <array>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "PlayOutput.h"
#include "app/PlayCommand.h"
#include "platform/ui/layout/Display.h"
#include "platform/web/ImageDecoder.h"
#include "support/TempFolder.h"

namespace brask::app {
namespace {

using Output = brask::testing::PlayOutput;

// A PNG written by the run, probed from the bottom left as the screen counts.
struct Picture {
  int width = 0, height = 0;
  Engine::DecodedPixels decoded;
  explicit Picture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    decoded = Engine::DecodePixels(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                   {64u * 1024u * 1024u, 8192, 8192});
    width = decoded.width;
    height = decoded.height;
  }
  // 0..255 per channel.
  std::array<int, 3> At(int x, int y) const {
    const Engine::Color32& p = decoded.pixels[static_cast<size_t>(y) * width + x];
    return {p.r, p.g, p.b};
  }
};

bool Close(std::array<int, 3> actual, std::array<int, 3> expected, int tolerance = 3) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(actual[i] - expected[i]) > tolerance) return false;
  return true;
}

const std::string kLevel = std::string(BRASK_SOURCE_DIR) + "/levels/demo";

TEST(WindowPlay, the_demo_main_menu_shows_its_play_button_where_its_rect_transform_puts_it) {
  Engine::Testing::TempFolder data;
  const std::filesystem::path shot = data.Path() / "menu.png";
  Output o;
  ASSERT_EQ(Main({"play", "--level", kLevel, "--frames", "420", "--size", "960x540", "--screenshot", shot.string(),
                  "--data-dir", data.Path().string()},
                 o.out, o.err),
            0)
      << o.Err();
  EXPECT_NE(o.Out().find("Screenshot of frame 420"), std::string::npos);
  const Picture menu(shot);
  ASSERT_EQ(menu.width, 960);
  ASSERT_EQ(menu.height, 540);
  // The reference 1920x1080 scales by 0.5: the 460x120 button 60 below the centre spans
  // x 365..595 and y 210..270 from the bottom, in its colour (0.72, 0.18, 0.14).
  const std::array<int, 3> red{184, 46, 36};
  EXPECT_TRUE(Close(menu.At(370, 215), red));
  EXPECT_TRUE(Close(menu.At(590, 265), red));
  EXPECT_FALSE(Close(menu.At(360, 240), red));
  EXPECT_FALSE(Close(menu.At(480, 275), red));
  // Its white label sits in its middle.
  int label = 0;
  for (int y = 225; y < 255; ++y)
    for (int x = 440; x < 520; ++x)
      if (menu.At(x, y)[0] > 240 && menu.At(x, y)[1] > 240) ++label;
  EXPECT_GT(label, 30);
}

// Nobody at the keys: the window stays open in the main menu, with its Play button, for a minute
// of game time and more; only the run's frames end it.
TEST(WindowPlay, a_window_left_alone_stays_in_the_main_menu_for_a_minute_of_game_time) {
  Engine::Testing::TempFolder data;
  const std::filesystem::path shot = data.Path() / "menu.png";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Output o;
  const int code = Main({"play", "--level", kLevel, "--window", "--frames", "3660", "--size", "320x180",
                         "--screenshot", shot.string(), "--data-dir", data.Path().string()},
                        o.out, o.err);
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(code, 0) << o.Err();
  const std::string out = o.Out();
  EXPECT_NE(out.find("ran 3660 frames (61.00 s)\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("the application quit"), std::string::npos) << out;
  EXPECT_EQ(out.find("Loaded scene is Game"), std::string::npos) << out;
  const Picture menu(shot);
  ASSERT_EQ(menu.width, 320);
  // The Play button as at 960x540, scaled by a third: about x 122..198, y 70..90 from the bottom.
  EXPECT_TRUE(Close(menu.At(128, 73), {184, 46, 36}, 6));
}

// What shows once the game scene is in depends on the game's own transition; the menu is gone.
TEST(WindowPlay, pressing_play_on_the_menu_leads_into_the_game_scene_and_the_menu_leaves_the_frame) {
  Engine::Testing::TempFolder data;
  const std::filesystem::path shot = data.Path() / "game.png";
  Output o;
  ASSERT_EQ(Main({"play", "--level", kLevel, "--frames", "560", "--size", "960x540", "--screenshot", shot.string(),
                  "--script", kLevel + "/walkthroughs/menu-to-game.txt", "--data-dir", data.Path().string(), "--log",
                  "debug"},
                 o.out, o.err),
            0)
      << o.Err();
  EXPECT_NE(o.Out().find("walkthrough: pressing Play"), std::string::npos);
  EXPECT_NE(o.Out().find("debug: PlayGameButtonOnClick"), std::string::npos);
  EXPECT_NE(o.Out().find("Loaded scene is Game"), std::string::npos);
  const Picture game(shot);
  ASSERT_EQ(game.width, 960);
  EXPECT_FALSE(Close(game.At(370, 215), {184, 46, 36}));
  EXPECT_FALSE(Close(game.At(590, 265), {184, 46, 36}));
}

// A window sizes the display while it is open; a headless run after it in the same process
// lays out on the default display, as a fresh process does.
TEST(WindowPlay, a_headless_run_after_a_window_lays_out_on_the_default_display) {
  Engine::Testing::TempFolder data;
  Output shot;
  ASSERT_EQ(Main({"play", "--level", kLevel, "--frames", "2", "--size", "640x360", "--screenshot",
                  (data.Path() / "shot.png").string(), "--data-dir", data.Path().string()},
                 shot.out, shot.err),
            0)
      << shot.Err();
  Output headless;
  ASSERT_EQ(Main({"play", "--level", kLevel, "--frames", "2", "--data-dir", data.Path().string()}, headless.out,
                 headless.err),
            0)
      << headless.Err();
  EXPECT_EQ(Engine::Display::Size(), glm::vec2(Engine::Display::DefaultWidth, Engine::Display::DefaultHeight));
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Frames chosen on the way are the pictures a run ending on each of them writes, and drawing them
// changes nothing of the run: the last frame is the same too.
TEST(WindowPlay, frames_written_on_the_way_are_the_pictures_of_runs_ending_on_them) {
  Engine::Testing::TempFolder data;
  const auto at = [&](const char* name) { return (data.Path() / name).string(); };
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"play", "--level", kLevel, "--size", "320x180"});
    Engine::Testing::TempFolder fresh;
    args.insert(args.end(), {"--data-dir", fresh.Path().string()});
    Output o;
    EXPECT_EQ(Main(args, o.out, o.err), 0) << o.Err();
    return o.Out();
  };
  const std::string log = run({"--frames", "400", "--screenshot-at", "390:" + at("menu.png"), "--screenshot-at",
                               "100:" + at("splash.png"), "--screenshot", at("last.png")});
  EXPECT_NE(log.find("Screenshot of frame 100: " + at("splash.png")), std::string::npos) << log;
  EXPECT_LT(log.find("Screenshot of frame 100"), log.find("Screenshot of frame 390")) << log;
  run({"--frames", "390", "--screenshot", at("menu-alone.png")});
  run({"--frames", "400", "--screenshot", at("last-alone.png")});
  EXPECT_FALSE(Bytes(at("menu.png")).empty());
  EXPECT_EQ(Bytes(at("menu.png")), Bytes(at("menu-alone.png")));
  EXPECT_EQ(Bytes(at("last.png")), Bytes(at("last-alone.png")));
  EXPECT_NE(Bytes(at("splash.png")), Bytes(at("menu.png")));
}

TEST(WindowPlay, a_frame_to_write_that_the_run_never_reaches_fails_it) {
  Engine::Testing::TempFolder data;
  std::ofstream(data.Path() / "short.txt") << "wait 5\n";
  Output o;
  EXPECT_EQ(Main({"play", "--level", kLevel, "--script", (data.Path() / "short.txt").string(), "--size", "64x64",
                  "--screenshot-at", "50:" + (data.Path() / "late.png").string(), "--data-dir",
                  data.Path().string()},
                 o.out, o.err),
            1);
  EXPECT_NE(o.Err().find("before frame 50 of --screenshot-at 50:"), std::string::npos) << o.Err();
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "late.png"));
}

TEST(WindowPlay, a_screenshot_that_cannot_be_written_is_an_error) {
  Engine::Testing::TempFolder data;
  Output o;
  EXPECT_EQ(Main({"play", "--level", kLevel, "--frames", "1", "--size", "64x64", "--screenshot",
                  (data.Path() / "missing" / "shot.png").string(), "--data-dir", data.Path().string()},
                 o.out, o.err),
            1);
  EXPECT_NE(o.Err().find("shot.png: cannot be written (No such file or directory)"), std::string::npos) << o.Err();
}

}  // namespace
}  // namespace brask::app
