/*
 * Three entry points end in one Draw. The showGizmosAlways flag splits the two editor callbacks
 * between them, so an object that receives both in one repaint is drawn once, not twice.
 */
#include "core/editor/DrawCubeGizmo.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Editor {

void DrawCubeGizmo::OnDrawGizmos() {
  if (showGizmosAlways) Draw();
}

void DrawCubeGizmo::OnDrawGizmosSelected() {
  if (!showGizmosAlways) Draw();
}

void DrawCubeGizmo::DrawGizmoExternal() { Draw(); }

void DrawCubeGizmo::Draw() {
  Engine::Gizmos::SetColor(gizmoColor);
  const glm::vec3 position = transform().Position();
  for (Engine::BoxCollider* box : gameObject().GetComponents<Engine::BoxCollider>())
    Engine::Gizmos::DrawCube(position + box->Center(), box->Size());
}

void DrawCubeGizmo::SetPositionToZero() {
  const glm::vec3 position = transform().Position();
  // An object at x = 2 with a box centre at x = 1 ends at x = 0 with the centre at 3, so Draw
  // still puts the cube at 3.
  for (Engine::BoxCollider* box : gameObject().GetComponents<Engine::BoxCollider>())
    box->SetCenter(box->Center() + position);
  transform().SetPosition(glm::vec3(0.0f));
}

void DrawCubeGizmo::Reflect(Engine::TypeBuilder<DrawCubeGizmo>& t) {
  t.Field("gizmoColor", &DrawCubeGizmo::gizmoColor).Field("showGizmosAlways", &DrawCubeGizmo::showGizmosAlways);
}

BRASK_REGISTER_COMPONENT(DrawCubeGizmo);

}  // namespace Orvalis::Editor
