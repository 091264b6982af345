#pragma once
// Interaction responses that show a drawn code on the game's message views.
#include <string>
#include <vector>

#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Resolver;
}  // namespace Engine
namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Game {
class ILocalizationService;
}

namespace Orvalis::Game::Interaction {

class IPasswordsProvider;

// Shows the current code of `passwordID` on the one-line message (nothing for a code not drawn).
class ShowPasswordOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ShowPasswordOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::string passwordID;                           // authored
  IPasswordsProvider* passwordsProvider = nullptr;  // injected
  Views::ICanvasRoot* canvasRoot = nullptr;         // injected
};

// Shows one line per key for 10 s on the multi-line message, "{0}" in line i replaced by the
// code's digit i (by nothing when the code is shorter than the list).
class ShowTextPasswordOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ShowTextPasswordOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::vector<std::string> texts;                          // authored
  std::string passwordID;                                  // authored
  ILocalizationService* localizationService = nullptr;     // injected
  Views::ICanvasRoot* canvasRoot = nullptr;                // injected
  IPasswordsProvider* passwordsProvider = nullptr;         // injected
};

}  // namespace Orvalis::Game::Interaction
