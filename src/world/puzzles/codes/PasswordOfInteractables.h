#pragma once
// An order code: the interactables of `interactableObjects` must be used in the order `password`
// gives (for each object, at its index, the use counted from 1 at which it must come). Each use
// disables its interactable; after the last one the right feedback plays and all stay disabled
// for good, or the wrong feedback plays and the attempt starts again with all enabled. A use out
// of order is only judged at the end of the attempt. The feedbacks are the ones on this object;
// they end, and nothing is enabled again, when the terminal is destroyed meanwhile.
#include <cstdint>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "world/puzzles/IPassword.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Game::Interaction {
class IInteractable;
}

namespace Orvalis::Game::Puzzles {

class IRightPasswordFeedback;
class IWrongPasswordFeedback;

class PasswordOfInteractables final : public Engine::Component, public IPassword {
 public:
  static void Reflect(Engine::TypeBuilder<PasswordOfInteractables>& t);

  void SetPassword(std::vector<std::int32_t> value) override;
  const std::vector<std::int32_t>& Password() const { return password; }
  std::int32_t Count() const { return count; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Task<> OnUse(std::size_t index);
  void SetAllEnabled(bool enabled);

  // Authored fields.
  std::vector<Engine::Ref<Engine::GameObject>> interactableObjects;
  std::vector<std::int32_t> password;

  std::vector<Engine::Ref<Interaction::IInteractable>> interactables;
  bool rightPassword = true;
  std::int32_t count = 0;
  Engine::Ref<IRightPasswordFeedback> rightPasswordFeedback;
  Engine::Ref<IWrongPasswordFeedback> wrongPasswordFeedback;
  Engine::Subscriptions uses;
  Engine::CancellationTokenSource lifetime;
};

}  // namespace Orvalis::Game::Puzzles
