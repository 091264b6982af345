#pragma once
// Shows its localized message on the HUD's one-line message when its object is selected; with
// hideOnUnselect, un-selecting hides that view at once.

#include <string>

#include "responses/select/OnSelect.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}
namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Game {
class ILocalizationService;
}

namespace Orvalis::Game::Interaction {

class ShowTextOnSelect final : public OnSelect {
 public:
  static void Reflect(Engine::TypeBuilder<ShowTextOnSelect>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnSelect(Engine::CancellationToken token) override;
  Engine::Task<> DoOnUnselect(Engine::CancellationToken token) override;

 private:
  std::string message;  // authored
  bool hideOnUnselect = true;  // authored
  Views::ICanvasRoot* canvas = nullptr;  // injected
  ILocalizationService* localizationService = nullptr;  // injected
};

}  // namespace Orvalis::Game::Interaction
