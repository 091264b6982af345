/*
 * Fills the diary's text slots from the lists it is given and switches between its tabs. Start
 * collects each tab's slots and hides them; UpdateContent then walks those collected slots, so it
 * has none to fill before Start has run. Tab changes arrive through the widget's update event, on
 * which OnUpdateOption swaps the visible content. The recipeUnlocked flag spans one game: it is
 * set at the first recipe, keeps the badge from being raised again, and is cleared by OnEndGame.
 */
#include "hints/screen/DiaryUIView.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/services/IGameRestarter.h"
#include "core/services/ILocalizationService.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "screens/OptionSelectionWidget.h"
#include "screens/widgets/SelectOptionsButtonSource.h"

namespace Orvalis::Views {

namespace {
// These numbers are used both to find a DiaryOption by its optionID and to address the widget's
// options, so the authored data must agree with them on both sides.
constexpr std::int32_t HintsTab = 0;
constexpr std::int32_t RecipeTab = 1;

// A slot shows and hides as the text's parent object (the text's own object at the root).
Engine::GameObject& Slot(Engine::Text& text) {
  Engine::Transform* parent = text.transform().Parent();
  return parent ? parent->gameObject() : text.gameObject();
}

void SetSlot(const Engine::Ref<Engine::Text>& ref, bool active) {
  if (Engine::Text* text = ref.Get()) Slot(*text).SetActive(active);
}
}  // namespace

void DiaryOption::Reflect(Engine::TypeBuilder<DiaryOption>& t) {
  t.Field("optionID", &DiaryOption::optionID)
      .Field("content", &DiaryOption::content)
      .Field("textsParent", &DiaryOption::textsParent)
      .Field("notification", &DiaryOption::notification);
}

void DiaryUIView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  localizationService = &resolver.Resolve<Game::ILocalizationService>();
  gameRestarter = resolver.TryResolve<Game::IGameRestarter>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void DiaryUIView::Start() {
  View::Start();
  if (Engine::Button* button = closeButton.Get())
    listeners += button->onClick.AddListener([this] { CloseButtonOnClick(); }).ToSubscription();
  if (UI::Widgets::OptionSelectionWidget* widget = optionsWidget.Get())
    listeners += widget->OnUpdateValue.Add([this] { OnUpdateOption(); });
  if (gameRestarter) listeners += gameRestarter->OnEndGame.Add([this] { OnEndGame(); });

  for (DiaryOption& option : diaryOptions) {
    option.texts.clear();
    // Inactive objects are searched too, and a text on the parent object itself is left out. The
    // order in which texts are found becomes the slot order that UpdateContent fills.
    if (Engine::Transform* parent = option.textsParent.Get()) {
      // The diary itself has just been hidden, so "active" is the text's own object's flag.
      for (Engine::Text* text : parent->gameObject().GetComponentsInChildren<Engine::Text>(true))
        if (&text->gameObject() != &parent->gameObject() && text->gameObject().ActiveSelf())
          option.texts.emplace_back(text);
    }
    for (const auto& text : option.texts) SetSlot(text, false);
    if (Engine::GameObject* badge = option.notification.Get()) badge->SetActive(false);
  }
}

// Returns the first option with this id, or null when none is authored, so callers must test the
// result.
DiaryOption* DiaryUIView::Tab(std::int32_t optionID) {
  for (DiaryOption& option : diaryOptions)
    if (option.optionID == optionID) return &option;
  return nullptr;
}

void DiaryUIView::OnUpdateOption() {
  if (!optionsWidget) return;
  const std::int32_t value = optionsWidget->GetInt();
  // All contents are hidden before the chosen one is shown. In a single loop, an option later in
  // the list that shares the same content object would hide it again.
  for (DiaryOption& option : diaryOptions)
    if (Engine::GameObject* content = option.content.Get()) content->SetActive(false);
  for (DiaryOption& option : diaryOptions) {
    if (option.optionID != value) continue;
    if (Engine::GameObject* content = option.content.Get()) content->SetActive(true);
    // Picking the tab counts as having seen its news, so the badge goes down here.
    if (Engine::GameObject* badge = option.notification.Get(); badge && badge->ActiveSelf()) badge->SetActive(false);
  }
}

void DiaryUIView::SetRecipeButtonInteractable(bool value) {
  if (!optionsWidget) return;
  // The cast gives null both for a null option and for one of another kind, so one test covers
  // both.
  auto* source = dynamic_cast<UI::Widgets::SelectOptionsButtonSource*>(optionsWidget->GetOption(RecipeTab));
  if (!source) return;
  if (Engine::Button* button = source->Button()) button->SetInteractable(value);
}

void DiaryUIView::UpdateContent(const std::vector<std::string>& hintTexts, const std::vector<std::string>& recipeData) {
  // What the player can read, for headless runs: the hint texts, then the recipe, title localized.
  Engine::Debug::Log(fmt::format("{} hints: {}", Name(), fmt::join(hintTexts, " | ")));
  if (!recipeData.empty()) {
    std::vector<std::string> recipeShown{localizationService->GetLocalizedText(recipeData.front())};
    // The first entry is the title, already added in localized form, so copying starts at the
    // second. The check for an empty list above keeps begin() + 1 valid.
    recipeShown.insert(recipeShown.end(), recipeData.begin() + 1, recipeData.end());
    Engine::Debug::Log(fmt::format("{} recipe: {}", Name(), fmt::join(recipeShown, " | ")));
  }
  DiaryOption* hints = Tab(HintsTab);
  if (hints) {
    for (size_t k = 0; k < hints->texts.size(); ++k) {
      Engine::Text* text = hints->texts[k].Get();
      if (!text) continue;
      // With two hints and four slots, slots 0 and 1 are shown and filled while 2 and 3 are
      // hidden, so hintTexts is not read past its end.
      const bool shown = k < hintTexts.size();
      Slot(*text).SetActive(shown);
      if (shown) text->SetText(hintTexts[k]);
    }
  }
  DiaryOption* recipe = Tab(RecipeTab);
  // Without a recipe the method leaves before touching the recipe slots, which keep their last
  // texts and visibility; disabling the button is what closes the tab.
  if (recipeData.empty()) {
    SetRecipeButtonInteractable(false);
    return;
  }
  SetRecipeButtonInteractable(true);
  if (!recipe) return;
  // Later updates in the same game skip this block, so a badge lowered by reading the tab does not
  // come back.
  if (!recipeUnlocked) {
    if (Engine::GameObject* badge = recipe->notification.Get()) badge->SetActive(true);
    recipeUnlocked = true;
  }
  for (size_t k = 0; k < recipe->texts.size(); ++k) {
    Engine::Text* text = recipe->texts[k].Get();
    if (!text) continue;
    const bool shown = k < recipeData.size();
    Slot(*text).SetActive(shown);
    // Only slot 0 is a localization key; the following entries are shown as given.
    if (shown) text->SetText(k == 0 ? localizationService->GetLocalizedText(recipeData[k]) : recipeData[k]);
  }
}

void DiaryUIView::CloseButtonOnClick() {
  // Listeners are told before the hide is started, and the hide is not waited for.
  OnCloseHintsViewActionBegin.Raise();
  Hide(ctProvider->GetToken()).Forget();
}

void DiaryUIView::OnEndGame() {
  SetRecipeButtonInteractable(false);
  // Selecting the hints tab moves the diary off the recipe tab, whose button has just been
  // disabled.
  if (optionsWidget) optionsWidget->OnOptionSelected(HintsTab);
  if (DiaryOption* recipe = Tab(RecipeTab))
    if (Engine::GameObject* badge = recipe->notification.Get()) badge->SetActive(false);
  recipeUnlocked = false;
}

// The handlers capture this and must be released with the view.
void DiaryUIView::OnDestroy() { listeners.Clear(); }

void DiaryUIView::Reflect(Engine::TypeBuilder<DiaryUIView>& t) {
  t.Base<View>()
      .Field("closeButton", &DiaryUIView::closeButton)
      .Field("diaryOptions", &DiaryUIView::diaryOptions)
      .Field("optionsWidget", &DiaryUIView::optionsWidget);
}

BRASK_REGISTER_COMPONENT(DiaryUIView);

}  // namespace Orvalis::Views
