#pragma once
// Lists the rules of the chosen difficulty: on every update of its option widget it takes the
// first entry of gameDifficulties whose mode equals the widget's value, shows each rule key,
// localized, in the label at the same place of `texts` (activating the label's parent and giving
// the label's localized-text component the key), and deactivates the parents of the labels left
// over. A value without an entry shows no rule; rules beyond the labels are reported and left
// out.
#include <string>
#include <vector>

#include "core/data/DifficultyMode.h"
#include "platform/core/Ref.h"
#include "screens/widgets/tools/OnUpdateWidget.h"

namespace Orvalis::Game {
class ILocalizationService;
}

namespace Orvalis::UI::Widgets::Tools {

class UpdateTextsOnUpdateWidget final : public OnUpdateWidget {
 public:
  struct GameDifficultyRules {
    Data::DifficultyMode difficultyMode = Data::DifficultyMode::Ghost;
    std::vector<std::string> rules;

    static void Reflect(Engine::TypeBuilder<GameDifficultyRules>& t);
  };

  void UpdateWidget() override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<UpdateTextsOnUpdateWidget>& t);

 private:
  std::vector<GameDifficultyRules> gameDifficulties;
  std::vector<Engine::Ref<Engine::Text>> texts;

  Game::ILocalizationService* localization = nullptr;  // injected
};

}  // namespace Orvalis::UI::Widgets::Tools
