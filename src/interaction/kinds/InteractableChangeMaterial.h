#pragma once
// An interactable that marks its use by giving one renderer another material for good, then runs
// the ordinary response step. The material is set even when that step is still busy.
#include <memory>

#include "interaction/Interactable.h"

namespace Engine {
class MeshRenderer;
class Material;
}  // namespace Engine

namespace Orvalis::Game::Interaction {

class InteractableChangeMaterial : public Interactable {
 public:
  static void Reflect(Engine::TypeBuilder<InteractableChangeMaterial>& t);

 protected:
  Engine::Task<> ItemResponseToInteraction(Engine::CancellationToken token) override;

 private:
  // Authored fields.
  Engine::Ref<Engine::MeshRenderer> itemRenderer;
  std::shared_ptr<Engine::Material> interactedMaterial;
};

}  // namespace Orvalis::Game::Interaction
