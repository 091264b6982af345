#pragma once
// Shows its recipe on the multi-line message view while its object is selected and hides it on un-
// select; neither is awaited.

#include "platform/core/Ref.h"
#include "responses/select/OnSelect.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Views {
class IShowRecipeMessage;
}

namespace Orvalis::Game::Interaction {

class ShowRecipeOnSelect final : public OnSelect {
 public:
  static void Reflect(Engine::TypeBuilder<ShowRecipeOnSelect>& t);
  Engine::Task<> DoOnSelect(Engine::CancellationToken token) override;
  Engine::Task<> DoOnUnselect(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Views::IShowRecipeMessage> recipeMessage;  // authored
};

}  // namespace Orvalis::Game::Interaction
