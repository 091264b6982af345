#pragma once
// Reads the colour of addColorRenderer's material and changes nothing: level data made for it relies
// on no visible change.

#include "platform/core/math/Color.h"
#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class MeshRenderer;
}

namespace Orvalis::Game::Interaction {

class AddColorToMaterialOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<AddColorToMaterialOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Engine::MeshRenderer> addColorRenderer;  // authored
  Engine::Color addColor;  // authored
};

}  // namespace Orvalis::Game::Interaction
