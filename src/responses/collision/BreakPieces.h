#pragma once
// Releases the pieces of a breaking object: each piece with a rigid body gets its collider on, is
// switched on, leaves its parent where it stands in the world and becomes dynamic; `push`, when
// given, then acts on its body. With searchPiecesInChild the list becomes the object and every
// object below it first. Pieces without a rigid body are left alone.
#include <functional>
#include <vector>

#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
class Rigidbody;
}  // namespace Engine

namespace Orvalis::Game::Interaction {

void ReleasePieces(Engine::GameObject& self, std::vector<Engine::Ref<Engine::GameObject>>& pieces, bool searchPiecesInChild,
                   const std::function<void(Engine::Rigidbody&)>& push);

}  // namespace Orvalis::Game::Interaction
