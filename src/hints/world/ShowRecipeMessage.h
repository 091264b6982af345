#pragma once
// A recipe: a title and lines whose "{0}" receives the whole code drawn under `passwordID`
// (isPassword) or the code's character at the line's index. Shown in the first multi-line message
// view among the canvas root's game views until hidden; with `appearInRecipeHint` its first showing
// records it in the hints manager, once while its scene lives. A line past the end of the code, or
// any line while no code is drawn, gets the empty text for "{0}".
#include <string>
#include <vector>

#include "hints/world/IShowRecipeMessage.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/reflection/TypeBuilder.h"

namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Game::Hints {
class IHintsManager;
}
namespace Orvalis::Game::Interaction {
class IPasswordsProvider;
}

namespace Orvalis::Views {

class ICanvasRoot;

class ShowRecipeMessage final : public Engine::Component, public IShowRecipeMessage {
 public:
  // Each completes at once; the view's show and hide run on their own.
  Engine::Task<> Show(Engine::CancellationToken token) override;
  Engine::Task<> Hide(Engine::CancellationToken token) override;
  std::vector<std::string> GetFinalTexts();

  const std::string& PasswordID() const { return passwordID; }
  const std::string& Title() const { return title; }
  bool RecipeSaved() const { return recipeSaved; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ShowRecipeMessage>& t);

 private:
  // Authored fields.
  std::vector<std::string> texts;
  std::string title;
  std::string passwordID;
  bool isPassword = false;
  bool appearInRecipeHint = false;

  bool recipeSaved = false;
  ICanvasRoot* canvasRoot = nullptr;                                   // injected
  Game::ILocalizationService* localizationService = nullptr;           // injected
  Game::Hints::IHintsManager* hintsManager = nullptr;                  // injected when bound, else found by type
  Game::Interaction::IPasswordsProvider* passwordsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Views
