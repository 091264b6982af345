#pragma once
// The hints' scene fixture: the screens' services plus analytics, the drawn codes and the hints
// manager bound as the scene binds it, with the HUD's one-line and multi-line message views.
#include <memory>
#include <string>

#include "flow/FlowDoubles.h"
#include "interaction/codes/PasswordsProvider.h"
#include "screens/ScreensSceneTest.h"

namespace Orvalis::Testing {

class HintsSceneTest : public OptionsSceneTest {
 public:
  std::shared_ptr<FakeAnalyticsService> analytics = std::make_shared<FakeAnalyticsService>();
  std::shared_ptr<Game::Interaction::PasswordsProvider> codes = std::make_shared<Game::Interaction::PasswordsProvider>();

  HintsSceneTest() {
    container.Bind<Analytics::IAnalyticsService>().FromInstance(std::shared_ptr<Analytics::IAnalyticsService>(analytics));
    container.Bind<Game::Interaction::IPasswordsProvider>().FromInstance(
        std::shared_ptr<Game::Interaction::IPasswordsProvider>(codes));
  }

  // The analytics events sent so far, as "name parameter=value".
  std::vector<std::string> Sent() const {
    std::vector<std::string> lines;
    for (const auto& sent : analytics->sent) {
      std::string line = sent.eventName;
      for (const auto& [key, value] : sent.parameters)
        if (const auto* text = std::get_if<std::string>(&value)) line += " " + key + "=" + *text;
      lines.push_back(line);
    }
    return lines;
  }
};

// The one-line message view and a three-line recipe view, as "HUD/Message" and "HUD/Recipe".
inline constexpr const char* kHintsHud = R"(
  {"name": "HUD", "children": [
    {"name": "Message", "components": [{"type": "CanvasGroup"},
       {"type": "GameMessageView", "textMesh": {"path": "HUD/Message/Label"}, "showTextTime": 2}],
     "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
    {"name": "Recipe", "components": [{"type": "CanvasGroup"},
       {"type": "MultipleLinesGameMessageView", "textTitle": {"path": "HUD/Recipe/Title"},
        "textMeshes": [{"path": "HUD/Recipe/L1"}, {"path": "HUD/Recipe/L2"}, {"path": "HUD/Recipe/L3"}]}],
     "children": [{"name": "Title", "components": [{"type": "Text"}]}, {"name": "L1", "components": [{"type": "Text"}]},
                  {"name": "L2", "components": [{"type": "Text"}]}, {"name": "L3", "components": [{"type": "Text"}]}]}]})";

}  // namespace Orvalis::Testing
