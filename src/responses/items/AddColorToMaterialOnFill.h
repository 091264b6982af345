#pragma once
// At each fill its object's container reports, sets the colour of addColorRenderer's own material to
// the colour of the container's fill entry of that name.

#include <string>

#include "platform/core/Ref.h"
#include "responses/items/OnFill.h"

namespace Orvalis::Game::Interaction {
class IFillable;
}
namespace Engine {
template <class T>
class TypeBuilder;
class MeshRenderer;
}

namespace Orvalis::Game::Interaction {

class AddColorToMaterialOnFill final : public OnFill {
 public:
  static void Reflect(Engine::TypeBuilder<AddColorToMaterialOnFill>& t);
  void DoOnFill(const std::string& eventName) override;

 protected:
  void Awake() override;

 private:
  IFillable* fillable = nullptr;  // own
  Engine::Ref<Engine::MeshRenderer> addColorRenderer;  // authored
};

}  // namespace Orvalis::Game::Interaction
