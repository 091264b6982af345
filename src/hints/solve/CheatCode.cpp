/*
 * Ends a solve-it step by putting a text on screen: the password service supplies it, the base
 * class runs the consequences, and a view under the canvas root displays it. Inject must come
 * before DoCheat.
 */
#include "hints/solve/CheatCode.h"

#include <stdexcept>

#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "interaction/codes/IPasswordsProvider.h"
#include "interaction/items/ItemDataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "core/services/IGameMessageView.h"

namespace Orvalis::Data::Progression::Cheat {

void CheatCode::Inject(Engine::Resolver& resolver) {
  passwordsProvider = &resolver.Resolve<Game::Interaction::IPasswordsProvider>();
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
}

// The step goes by the name of its item asset. Errors in this class use the game object's name
// instead, since this method itself throws while the asset is unset.
std::string CheatCode::Name() const {
  if (!grabbableItemDataAsset) throw std::runtime_error(gameObject().Name() + ": 'grabbableItemDataAsset' is not set");
  return grabbableItemDataAsset->Name();
}

glm::vec3 CheatCode::ElementPosition() { return codeTransform->Position(); }

// The code is copied before the first await, so a consequence that changes the password cannot
// alter the text shown.
Engine::Task<> CheatCode::DoCheat(Engine::CancellationToken token) {
  // No code drawn for the id shows the empty text.
  const std::string code = passwordsProvider->GetPassword(codePasswordID).value_or("");
  co_await DoOnCheatConsequences(token);
  // Looked up after the consequences, so a view that they bring up can be found.
  auto* message = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot->GameViews());
  if (!message) throw std::runtime_error(gameObject().Name() + ": no one-line message view to show the code");
  const Engine::Color clear(0.0f, 0.0f, 0.0f, 0.0f);
  Engine::Task<> shown = message->ShowMessage(code, token, clear);
  co_await shown;
}

void CheatCode::Reflect(Engine::TypeBuilder<CheatCode>& t) {
  t.Base<CheatElement>()
      .Field("grabbableItemDataAsset", &CheatCode::grabbableItemDataAsset)
      .Field("codePasswordID", &CheatCode::codePasswordID)
      .Field("codeTransform", &CheatCode::codeTransform);
}

BRASK_REGISTER_COMPONENT(CheatCode);

}  // namespace Orvalis::Data::Progression::Cheat
