#pragma once
// Several open-close doors (the leaves of a double door) behind one interactable: an interaction
// runs every leaf's own interaction together with the group's responses and ignores further ones
// until they have all ended. The first leaf stands for the group's state. With automatic closing,
// 2 s of game time after an opening every still open leaf is interacted with again.
#include <vector>

#include "interaction/IOpenClose.h"
#include "interaction/Interactable.h"

namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::Interaction {

class InteractableOpenClose;

class InteractableDoubleDoorBasic : public Interactable, public IOpenClose {
 public:
  static void Reflect(Engine::TypeBuilder<InteractableDoubleDoorBasic>& t);
  void Inject(Engine::Resolver& resolver) override;

  // The first leaf's state; false (with an error) without one.
  bool IsOpen() const override;
  // The group has no poses of its own.
  void SetRotationOpen(glm::vec3) override {}
  void SetRotationClosed(glm::vec3) override {}
  void SetPositionOpen(glm::vec3) override {}
  void SetPositionClosed(glm::vec3) override {}
  // Every leaf jumps to the pose (its own event raised), then the group's event; arguments ignored.
  Engine::Task<> SetClosed(bool updateMotion, bool animate) override;
  Engine::Task<> SetOpen(bool updateMotion, bool animate) override;

  bool OpenAndCloseAutomatic() const { return openAndCloseAutomatic; }
  void SetOpenAndCloseAutomatic(bool value) { openAndCloseAutomatic = value; }
  bool Moving() const { return moving; }

 protected:
  Engine::Task<> ItemResponseToInteraction(Engine::CancellationToken token) override;

 private:
  Engine::Task<> InteractAll(Engine::CancellationToken token);
  Engine::Task<> CloseAutomatically(Engine::CancellationToken token);

  // Authored fields.
  std::vector<Engine::Ref<InteractableOpenClose>> doors;
  bool openAndCloseAutomatic = false;

  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
  bool moving = false;
};

}  // namespace Orvalis::Game::Interaction
