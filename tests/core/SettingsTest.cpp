/*
 * Checks the settings object on its own, without the loader or a store: its starting values, its
 * setters and getters through the ISettings interface, and its update operations. Setters only
 * have their stored value checked, while the update operations are also checked for the events
 * they raise and for what they change in the engine. UpdateQuality works from the graphics quality
 * set beforehand, so that value must be stored before the call. Those quality cases run with an
 * engine runtime alive, and the others do without one.
 */
#include "core/data/Settings.h"

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/device/Application.h"
#include "platform/core/Runtime.h"
#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Data {
namespace {

using Engine::Application;
using Engine::QualitySettings;

TEST(SettingsTest, a_fresh_settings_holds_the_defaults_of_every_member) {
  const Settings s;
  EXPECT_EQ(s.SensivityValue(), 20.0f);
  EXPECT_FALSE(s.InvertY());
  EXPECT_EQ(s.Music(), 0.5f);
  EXPECT_EQ(s.Sound(), 0.5f);
  EXPECT_EQ(s.DifficultyMode(), DifficultyMode::Ghost);
  EXPECT_FALSE(s.Blood());
  EXPECT_FALSE(s.Tutorial());
  EXPECT_FALSE(s.SkipIntro());
  EXPECT_TRUE(s.InteractionPreview());
  EXPECT_EQ(s.Language(), 0);
  // The configured number of lives starts at 3 while the current number starts at 0, so the second
  // is not filled from the first on construction.
  EXPECT_EQ(s.GameLifes(), 3);
  EXPECT_EQ(s.StartTraps(), 0);
  EXPECT_EQ(s.CurrentGameLifes(), 0);
  EXPECT_FALSE(s.Darker());
  EXPECT_EQ(s.PlayerName(), "");
  EXPECT_EQ(s.Transparency(), 0.3f);
  EXPECT_EQ(s.JoystickSize(), 1.0f);
  EXPECT_TRUE(s.Subtitles());
  EXPECT_EQ(s.GraphicsQuality(), 0);
  EXPECT_FALSE(s.TrapSkinSelected());
  EXPECT_TRUE(s.Vibration());
  EXPECT_FALSE(s.CameraControl());
  EXPECT_TRUE(s.ControlHints());
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_FALSE(s.RadarEnable());
  EXPECT_FALSE(s.AdvancedRadarEnable());
}

TEST(SettingsTest, level_data_reads_difficulty_modes_by_name_with_their_numbers) {
  const Engine::EnumInfo* modes = Engine::TypeRegistry::Instance().FindEnum("DifficultyMode");
  // A fatal check, because the lines below dereference the pointer.
  ASSERT_NE(modes, nullptr);
  EXPECT_EQ(modes->ValueOf("Ghost"), 0);
  EXPECT_EQ(modes->ValueOf("Easy"), 1);
  EXPECT_EQ(modes->ValueOf("Medium"), 2);
  EXPECT_EQ(modes->ValueOf("Hard"), 3);
  // Ties the registry's numbers to the C++ enumerators: Hard must be 3 in both, or level data and
  // code would disagree.
  EXPECT_EQ(static_cast<int>(DifficultyMode::Hard), 3);
}

// Distinct values everywhere, so a setter that writes its neighbour's field shows.
TEST(SettingsTest, every_member_keeps_what_was_written_to_it_and_nothing_else) {
  Settings s;
  // Writes and reads both go through the interface, and all the writes come before the first read,
  // so a later setter that damaged an earlier field is caught. Booleans cannot all be distinct, so
  // each one is set to the opposite of its default.
  ISettings& i = s;
  i.SetSensivityValue(7.5f);
  i.SetInvertY(true);
  i.SetMusic(0.1f);
  i.SetSound(0.9f);
  i.SetDifficultyMode(DifficultyMode::Hard);
  i.SetBlood(true);
  i.SetTutorial(true);
  i.SetSkipIntro(true);
  i.SetInteractionPreview(false);
  i.SetLanguage(11);
  i.SetGameLifes(5);
  i.SetStartTraps(2);
  i.SetCurrentGameLifes(4);
  i.SetDarker(true);
  i.SetPlayerName("Noa");
  i.SetTransparency(0.6f);
  i.SetJoystickSize(1.5f);
  i.SetSubtitles(false);
  i.SetGraphicsQuality(2);
  i.SetTrapSkinSelected(true);
  i.SetVibration(false);
  i.SetCameraControl(true);
  i.SetControlHints(false);
  i.SetIsPlaying(true);
  i.SetRadarEnable(true);
  i.SetAdvancedRadarEnable(true);

  EXPECT_EQ(i.SensivityValue(), 7.5f);
  EXPECT_TRUE(i.InvertY());
  EXPECT_EQ(i.Music(), 0.1f);
  EXPECT_EQ(i.Sound(), 0.9f);
  EXPECT_EQ(i.DifficultyMode(), DifficultyMode::Hard);
  EXPECT_TRUE(i.Blood());
  EXPECT_TRUE(i.Tutorial());
  EXPECT_TRUE(i.SkipIntro());
  EXPECT_FALSE(i.InteractionPreview());
  EXPECT_EQ(i.Language(), 11);
  EXPECT_EQ(i.GameLifes(), 5);
  EXPECT_EQ(i.StartTraps(), 2);
  EXPECT_EQ(i.CurrentGameLifes(), 4);
  EXPECT_TRUE(i.Darker());
  EXPECT_EQ(i.PlayerName(), "Noa");
  EXPECT_EQ(i.Transparency(), 0.6f);
  EXPECT_EQ(i.JoystickSize(), 1.5f);
  EXPECT_FALSE(i.Subtitles());
  EXPECT_EQ(i.GraphicsQuality(), 2);
  EXPECT_TRUE(i.TrapSkinSelected());
  EXPECT_FALSE(i.Vibration());
  EXPECT_TRUE(i.CameraControl());
  EXPECT_FALSE(i.ControlHints());
  EXPECT_TRUE(i.IsPlaying());
  EXPECT_TRUE(i.RadarEnable());
  EXPECT_TRUE(i.AdvancedRadarEnable());
}

TEST(SettingsTest, update_camera_control_raises_with_the_value_before_storing_it) {
  Settings s;
  std::vector<std::pair<bool, bool>> seen;  // (value raised, CameraControl during the raise)
  // The getter is read inside the callback to fix the order: the event comes first, the store
  // second. The first call gives {true, false}, the new value beside the old one, and the second
  // gives {false, true}. A listener that needs the new value must use the argument, not
  // CameraControl().
  auto subscription = s.OnUpdateCameraControl.Add([&](bool value) { seen.emplace_back(value, s.CameraControl()); });
  s.UpdateCameraControl(true);
  EXPECT_TRUE(s.CameraControl());
  s.UpdateCameraControl(false);
  EXPECT_FALSE(s.CameraControl());
  EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
}

TEST(SettingsTest, the_other_update_operations_only_store_or_only_raise) {
  Settings s;
  int transparencyRaises = 0;
  auto subscription = s.OnUpdateTransparency.Add([&] { ++transparencyRaises; });
  // These two store their argument, and neither sets off the transparency event.
  s.UpdateVibration(false);
  s.UpdateControlHints(false);
  EXPECT_FALSE(s.Vibration());
  EXPECT_FALSE(s.ControlHints());
  EXPECT_EQ(transparencyRaises, 0);

  // It takes no argument and leaves the value at 0.3. A caller changes the value with
  // SetTransparency and then calls this to tell the listeners.
  s.UpdateTransparency();
  EXPECT_EQ(transparencyRaises, 1);
  EXPECT_EQ(s.Transparency(), 0.3f);
}

struct QualityCase {
  int graphicsQuality;
  int qualityLevel;
  int frameRate;
};
// GoogleTest finds this by argument lookup and uses it to name the case in its messages instead of
// dumping the struct's bytes.
void PrintTo(const QualityCase& c, std::ostream* os) { *os << "GraphicsQuality " << c.graphicsQuality; }
class UpdateQualityTest : public ::testing::TestWithParam<QualityCase> {
 protected:
  // GoogleTest builds a new fixture for each case, so each one gets its own runtime.
  Engine::Runtime runtime;
};

TEST_P(UpdateQualityTest, applies_the_graphics_quality_to_the_engine) {
  // No known quality gives level 4 or 45 frames per second, so finding them afterwards means that
  // nothing was applied.
  QualitySettings::SetQualityLevel(4);
  Application::SetTargetFrameRate(45);
  Settings s;
  s.SetGraphicsQuality(GetParam().graphicsQuality);
  s.UpdateQuality();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), GetParam().qualityLevel);
  EXPECT_EQ(Application::TargetFrameRate(), GetParam().frameRate);
}

// Qualities 0 and 2 share level 0 and differ only in frame rate, 60 against 30. The values 3 and
// -1 lie just outside the known range on either side and must leave 4 and 45 in place.
INSTANTIATE_TEST_SUITE_P(Levels, UpdateQualityTest,
                         ::testing::Values(QualityCase{0, 0, 60}, QualityCase{1, 1, 60}, QualityCase{2, 0, 30},
                                           QualityCase{3, 4, 45}, QualityCase{-1, 4, 45}));

}  // namespace
}  // namespace Orvalis::Data
