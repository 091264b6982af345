/*
 * Turns contacts with "Climb" colliders into calls on the climber, each acted on as it arrives.
 */
#include "player/movement/ClimbAreasDetector.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "player/movement/IClimber.h"

namespace Orvalis::Game::Player {

// Looked up once, so a later change of parent goes unnoticed; until this has run, both handlers do
// nothing.
void ClimbAreasDetector::Start() { climber = GetComponentInParent<IClimber>(true); }

void ClimbAreasDetector::OnTriggerEnter(Engine::Collider& other) {
  if (climber && other.gameObject().CompareTag("Climb")) climber->Climb();
}

void ClimbAreasDetector::OnTriggerExit(Engine::Collider& other) {
  if (climber && other.gameObject().CompareTag("Climb")) climber->EndClimb();
}

void ClimbAreasDetector::Reflect(Engine::TypeBuilder<ClimbAreasDetector>&) {}

BRASK_REGISTER_COMPONENT(ClimbAreasDetector);

}  // namespace Orvalis::Game::Player
