#pragma once
// The hints' scene fixture: the screens' services plus analytics, the drawn codes and the hints
// manager bound as the scene binds it, with the HUD's one-line and multi-line message views.
#include <memory>
#include <string>

#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/scriptables/IAssetData.h"
#include "flow/FlowDoubles.h"
#include "input/actions/InputAction.h"
#include "interaction/codes/PasswordsProvider.h"
#include "screens/ScreensSceneTest.h"

namespace Orvalis::Testing {

// A control-scheme manager whose input actions are the ones a test gives it.
class ActionsInputManager final : public FakeGameInputControllerManager {
 public:
  std::vector<Game::Input::InputAction*> actions;
  const std::vector<Game::Input::InputAction*>& InputActions() const override { return actions; }
};

class HintsSceneTest : public ScreensSceneTest {
 public:
  Engine::Testing::TempFolder data;
  Engine::PreferenceStore store{data.Path()};
  Engine::PlayerPrefs::Scope storeScope{store};
  Data::SaveLoadService& save = Create("SaveLoad").AddComponent<Data::SaveLoadService>("");
  std::shared_ptr<ActionsInputManager> input = std::make_shared<ActionsInputManager>();
  std::shared_ptr<FakeAnalyticsService> analytics = std::make_shared<FakeAnalyticsService>();
  std::shared_ptr<Game::Interaction::PasswordsProvider> codes = std::make_shared<Game::Interaction::PasswordsProvider>();
  using AssetEvents = CheckableEvents::ICheckableTypedEventsProvider<Scriptables::IAssetData*>;
  std::shared_ptr<AssetEvents> assetEvents =
      std::make_shared<CheckableEvents::CheckableTypedEventsProvider<Scriptables::IAssetData*>>();

  HintsSceneTest() {
    container.Bind<Data::ISaveLoadService>().FromInstance(static_cast<Data::ISaveLoadService&>(save));
    container.Bind<Game::Input::IGameInputControllerManager>().FromInstance(
        std::shared_ptr<Game::Input::IGameInputControllerManager>(input));
    container.Bind<Analytics::IAnalyticsService>().FromInstance(std::shared_ptr<Analytics::IAnalyticsService>(analytics));
    container.Bind<Game::Interaction::IPasswordsProvider>().FromInstance(
        std::shared_ptr<Game::Interaction::IPasswordsProvider>(codes));
    container.Bind<AssetEvents>().FromInstance(assetEvents);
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
