#pragma once
// Leaves one decal, at the first contact with something whose tag is not excluded: a copy of
// decalPrefab with a mesh drawn from decalMeshes, 0.02 units off the surface along the contact normal,
// its up along the normal, as a child of the object hit.

#include <memory>
#include <string>
#include <vector>

#include "responses/collision/OnCollision.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Mesh;
class ObjectTemplate;
}

namespace Orvalis::Game::Interaction {

class DecalOnCollision final : public OnCollision {
 public:
  static void Reflect(Engine::TypeBuilder<DecalOnCollision>& t);
  void DoOnCollision(const Engine::Collision& collision) override;

 private:
  std::shared_ptr<Engine::ObjectTemplate> decalPrefab;  // authored
  std::vector<std::shared_ptr<Engine::Mesh>> decalMeshes;  // authored
  std::vector<std::string> excludedTags;  // authored
  bool met = false;  // own
};

}  // namespace Orvalis::Game::Interaction
