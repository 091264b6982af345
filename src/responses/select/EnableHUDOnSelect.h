#pragma once
// Switches on the floating interaction icon of its object (or of one below it) when the object is
// selected; something else switches it off.

#include "responses/select/OnSelect.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

class EnableHUDOnSelect final : public OnSelect {
 public:
  static void Reflect(Engine::TypeBuilder<EnableHUDOnSelect>& t);
  Engine::Task<> DoOnSelect(Engine::CancellationToken token) override;
  Engine::Task<> DoOnUnselect(Engine::CancellationToken token) override;

 private:
};

}  // namespace Orvalis::Game::Interaction
