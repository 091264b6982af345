#pragma once
// The diary: a hints tab (option 0) with the hint texts recorded in the current game and a recipe
// tab (option 1) with the game's last recipe, the title localized. Text slots are the texts below
// each tab's `textsParent` that are active when the diary starts; each slot shows and hides as its
// parent object. Slots beyond the texts given stay hidden; texts beyond the slots are not shown.
// The recipe tab can be picked only once a recipe has been recorded; its badge is raised at the
// first filling with a recipe in a game and lowered when the tab is picked or the game ends.
#include <cstdint>
#include <string>
#include <vector>

#include "core/views/View.h"
#include "hints/IDiaryUIView.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace Engine
namespace Orvalis::Game {
class IGameRestarter;
class ILocalizationService;
}  // namespace Orvalis::Game
namespace Orvalis::UI::Widgets {
class OptionSelectionWidget;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Views {

struct DiaryOption {
  std::int32_t optionID = 0;
  Engine::Ref<Engine::GameObject> content;
  Engine::Ref<Engine::Transform> textsParent;
  // Collected when the diary starts.
  std::vector<Engine::Ref<Engine::Text>> texts;
  Engine::Ref<Engine::GameObject> notification;

  static void Reflect(Engine::TypeBuilder<DiaryOption>& t);
};

class DiaryUIView final : public View, public IDiaryUIView {
 public:
  void UpdateContent(const std::vector<std::string>& hintTexts, const std::vector<std::string>& recipeData) override;
  void CloseButtonOnClick();
  const std::vector<DiaryOption>& DiaryOptions() const { return diaryOptions; }
  bool RecipeUnlocked() const { return recipeUnlocked; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<DiaryUIView>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnUpdateOption();
  void OnEndGame();
  DiaryOption* Tab(std::int32_t optionID);
  void SetRecipeButtonInteractable(bool value);

  // Authored fields.
  Engine::Ref<Engine::Button> closeButton;
  std::vector<DiaryOption> diaryOptions;
  Engine::Ref<UI::Widgets::OptionSelectionWidget> optionsWidget;

  Game::ILocalizationService* localizationService = nullptr;  // injected
  Game::IGameRestarter* gameRestarter = nullptr;              // injected when bound
  Utils::ICancellationTokenProvider* ctProvider = nullptr;    // injected
  bool recipeUnlocked = false;
  Engine::Subscriptions listeners;
};

}  // namespace Orvalis::Views
