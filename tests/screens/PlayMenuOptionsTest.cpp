// The play menu's options: each check box and the trap-skin switch copy their value into the
// settings on every update, and a destroyed menu answers none of them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreensSceneTest.h"
#include "core/data/ISettings.h"
#include "core/data/SaveLoadService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"
#include "screens/menus/PlayMenu.h"
#include "screens/widgets/CustomCheckboxWidget.h"
#include "support/TempFolder.h"

namespace Orvalis::Views {
namespace {

// Builds a play menu from JSON with five check boxes and a trap-skin button beside it, then moves
// each control and reads the matching setting back. One helper writes a check box and another
// joins the boxes into the whole tree, which the base fixture builds and steps once before the
// test class looks the menu up. The tests drive the widgets directly and compare the shared
// settings object with no step in between, so a value has to be copied within the widget's own
// call.
std::string CheckBox(const std::string& name) {
  // The name serves as both the object's name and its property name: "Subtitles" is found at
  // UI/Subtitles and saved under the key "Subtitles". It goes into the JSON unescaped, so it must
  // hold no quote or backslash.
  return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Toggle"},
     {"type": "WidgetSaveBoolProperty"}, {"type": "CheckBoxWidget", "propertyName": ")" + name + R"("}]})";
}

// The widgets sit beside the menu, so they outlive a destroyed menu component.
std::string Scene() {
  // The menu refers to its widgets by full path from the root, so renaming a box also means
  // changing its path in the PlayMenu entry. TrapSkin names itself as its button and its child On
  // as its enabled image.
  return R"({"objects": [{"name": "UI", "children": [
  {"name": "PlayMenu", "components": [{"type": "CanvasGroup"}, {"type": "PlayMenu",
     "tutorialWidget": {"path": "UI/Tutorial"}, "interactionPreviewWidget": {"path": "UI/Preview"},
     "skipIntro": {"path": "UI/SkipIntro"}, "darkerWidget": {"path": "UI/Darker"},
     "subtitlesWidget": {"path": "UI/Subtitles"}, "trapSkinWidget": {"path": "UI/TrapSkin"}}]},
  )" + CheckBox("Tutorial") + "," + CheckBox("Preview") + "," + CheckBox("SkipIntro") + "," + CheckBox("Darker") + "," +
         CheckBox("Subtitles") + R"(,
  {"name": "TrapSkin", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
     {"type": "SelectTrapSkinWidget", "propertyName": "TrapSkinSelected", "button": {"path": "UI/TrapSkin"},
      "enabledImage": {"path": "UI/TrapSkin/On"}}, {"type": "WidgetSaveBoolProperty"}],
   "children": [{"name": "On", "components": [{"type": "Image"}]}]}
]}]})";
}

// The scene is built in a base class because the derived class binds its menu reference in a
// member initializer, which runs before its own constructor body. Built there instead, Get would
// find no UI/PlayMenu and throw.
struct PlayMenuScene : Testing::OptionsSceneTest {
  PlayMenuScene() {
    Build(Scene());
    Step();
  }
};

class PlayMenuOptionsTest : public PlayMenuScene {
 public:
  // The last test destroys this component, so the reference must not be used after that point.
  PlayMenu& menu = Get<PlayMenu>("UI/PlayMenu");
};

// Pairs an object name under UI with the getter of the one setting that the box should drive.
struct BoxCase {
  std::string box;
  bool (Data::ISettings::*read)() const;
};

const std::vector<BoxCase> Boxes = {{"Tutorial", &Data::ISettings::Tutorial},
                                    {"Preview", &Data::ISettings::InteractionPreview},
                                    {"SkipIntro", &Data::ISettings::SkipIntro},
                                    {"Darker", &Data::ISettings::Darker},
                                    {"Subtitles", &Data::ISettings::Subtitles}};

TEST_F(PlayMenuOptionsTest, each_check_box_copies_its_state_into_its_own_setting_both_ways) {
  for (const BoxCase& c : Boxes) {
    SCOPED_TRACE(c.box);
    auto& toggle = Get<Engine::Toggle>("UI/" + c.box);
    // The start state is read, not assumed, so both calls below are real changes: a box that
    // starts on goes off and then on again.
    const bool before = toggle.IsOn();
    toggle.SetIsOn(!before);
    EXPECT_EQ(((*settings).*c.read)(), !before);
    toggle.SetIsOn(before);
    EXPECT_EQ(((*settings).*c.read)(), before);
  }
  // One box moves one setting only.
  settings->SetDarker(false);
  // Going off first makes the second call a change whatever the box held before.
  Get<Engine::Toggle>("UI/Tutorial").SetIsOn(false);
  Get<Engine::Toggle>("UI/Tutorial").SetIsOn(true);
  EXPECT_TRUE(settings->Tutorial());
  EXPECT_FALSE(settings->Darker());
}

TEST_F(PlayMenuOptionsTest, the_trap_skin_switch_is_given_out_and_copies_its_on_state) {
  ASSERT_EQ(menu.TrapSkinWidget(), &Get<UI::Widgets::CustomCheckboxWidget>("UI/TrapSkin"));
  const bool before = settings->TrapSkinSelected();
  Get<Engine::Button>("UI/TrapSkin").Press();
  EXPECT_EQ(settings->TrapSkinSelected(), !before);
  Get<Engine::Button>("UI/TrapSkin").Press();
  EXPECT_EQ(settings->TrapSkinSelected(), before);
}

TEST_F(PlayMenuOptionsTest, a_destroyed_menu_answers_none_of_its_widgets) {
  // Both settings start as false, so an on state copied by a menu that still listens would show.
  settings->SetSubtitles(false);
  settings->SetTrapSkinSelected(false);
  Engine::Destroy(menu);
  Step();
  Get<Engine::Toggle>("UI/Subtitles").SetIsOn(true);
  Get<Engine::Button>("UI/TrapSkin").Press();
  EXPECT_FALSE(settings->Subtitles());
  EXPECT_FALSE(settings->TrapSkinSelected());
  EXPECT_TRUE(store.GetInt("Subtitles") != 0);  // the widget still saves its own value
}

}  // namespace
}  // namespace Orvalis::Views
