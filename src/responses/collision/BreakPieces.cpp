/*
 * Gathers the pieces first and then frees them one by one, writing the gathered list into the
 * caller's own vector, so the authored entries are replaced.
 */
#include "responses/collision/BreakPieces.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Orvalis::Game::Interaction {

void ReleasePieces(Engine::GameObject& self, std::vector<Engine::Ref<Engine::GameObject>>& pieces, bool searchPiecesInChild,
                   const std::function<void(Engine::Rigidbody&)>& push) {
  if (searchPiecesInChild) {
    // The hierarchy is listed in full before the loop starts, because the loop detaches pieces and
    // would change the tree being visited.
    pieces.clear();
    self.VisitHierarchy([&](Engine::GameObject& each) { pieces.emplace_back(&each); });
  }
  for (const Engine::Ref<Engine::GameObject>& each : pieces) {
    Engine::GameObject* piece = each.Get();
    if (!piece) continue;
    auto* body = piece->GetComponent<Engine::Rigidbody>();
    if (!body) continue;
    if (auto* collider = piece->GetComponent<Engine::Collider>()) collider->SetEnabled(true);
    piece->SetActive(true);
    piece->transform().SetParent(nullptr, true);
    body->SetIsKinematic(false);
    // The push comes after the body turns dynamic, since a kinematic body does not react to
    // forces.
    if (push) push(*body);
  }
}

}  // namespace Orvalis::Game::Interaction
