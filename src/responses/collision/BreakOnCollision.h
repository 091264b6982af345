#pragma once
// Breaks once, at its item's first reported contact: releases its pieces (with searchPiecesInChild,
// the item's whole hierarchy), pushing each from the first contact point with an explosion of
// explosionForce and radius 1 when doExplosionForce is set; then disables the item's interactable and
// switches the item off as asked.

#include <vector>

#include "platform/core/Ref.h"
#include "responses/collision/OnCollision.h"

namespace Engine {
template <class T>
class TypeBuilder;
class GameObject;
}

namespace Orvalis::Game::Interaction {

class BreakOnCollision final : public OnCollision {
 public:
  static void Reflect(Engine::TypeBuilder<BreakOnCollision>& t);
  void DoOnCollision(const Engine::Collision& collision) override;

 private:
  std::vector<Engine::Ref<Engine::GameObject>> break_pieces;  // authored
  bool searchPiecesInChild = false;  // authored
  bool disableInteraction = false;  // authored
  bool disableOnBreak = false;  // authored
  bool doExplosionForce = false;  // authored
  float explosionForce = 200.0f;  // authored
  bool met = false;  // own
};

}  // namespace Orvalis::Game::Interaction
