#pragma once
// The text sources of world hints. ShowTextSource shows the localized text in the first one-line
// message view among the canvas root's game views (nothing without one), for the view's own time.
// ShowTextCodeSource fills every "{0}" with the code drawn under `password` (removed when none is).
// ShowRecipeTextSource shows its recipe message for 8 seconds of game time, then hides it; the key
// and colour play no part.
#include <string>

#include "hints/IShowTextSource.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/reflection/TypeBuilder.h"

namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Game::Interaction {
class IPasswordsProvider;
}
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Views {
class ICanvasRoot;
class ShowRecipeMessage;
}  // namespace Orvalis::Views

namespace Orvalis::Game::Hints {

class ShowTextSource : public Engine::Component, public IShowTextSource {
 public:
  std::string GetFinalText(const std::string& text) override;
  void ShowText(const std::string& text, Engine::CancellationToken token, Engine::Color color) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ShowTextSource>& t) {}

 protected:
  ILocalizationService* localizationService = nullptr;  // injected
  Views::ICanvasRoot* canvasRoot = nullptr;             // injected
};

class ShowTextCodeSource final : public ShowTextSource {
 public:
  std::string GetFinalText(const std::string& text) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ShowTextCodeSource>& t);

 private:
  // Authored: the id of a code drawn for this game.
  std::string password;
  Interaction::IPasswordsProvider* passwordsProvider = nullptr;  // injected
};

class ShowRecipeTextSource final : public ShowTextSource {
 public:
  void ShowText(const std::string& text, Engine::CancellationToken token, Engine::Color color) override;
  Views::ShowRecipeMessage* RecipeMessage() const { return recipeMessage.Get(); }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ShowRecipeTextSource>& t);

 private:
  Engine::Task<> ShowRecipe(Engine::CancellationToken token);

  // Authored.
  Engine::Ref<Views::ShowRecipeMessage> recipeMessage;
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

}  // namespace Orvalis::Game::Hints
