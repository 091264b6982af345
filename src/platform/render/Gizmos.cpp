/*
 * Routes every draw call through one helper, which stamps the current colour on the shape and
 * hands it to the sink. Colour and sink live in a per-runtime state, so nothing carries over
 * between runtimes. A repaint drives this from above: it lists the drawers, then calls each one,
 * whose drawing calls come back down to the sink. A capture is a sink with a lifetime, so nested
 * captures must end in reverse order.
 */
#include "platform/render/Gizmos.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/core/RuntimeContext.h"

namespace Engine {
namespace {

struct State {
  Color color = Color::White();
  Gizmos::Sink sink;
};

State& Current() { return RuntimeContext::Current().Get<State>(); }

void Draw(GizmoShape::Kind kind, glm::vec3 center, glm::vec3 size) {
  State& state = Current();
  if (state.sink) state.sink(GizmoShape{kind, center, size, state.color});
}

}  // namespace

Color Gizmos::Color() { return Current().color; }
void Gizmos::SetColor(Engine::Color value) { Current().color = value; }
void Gizmos::DrawCube(glm::vec3 center, glm::vec3 size) { Draw(GizmoShape::Kind::SolidCube, center, size); }
void Gizmos::DrawWireCube(glm::vec3 center, glm::vec3 size) { Draw(GizmoShape::Kind::WireCube, center, size); }

Gizmos::Sink Gizmos::SetSink(Sink sink) { return std::exchange(Current().sink, std::move(sink)); }

void Gizmos::Repaint(Runtime& runtime, const GameObject* selected) {
  // Gathered first: a drawer may change the hierarchy it is drawn from.
  struct Entry {
    // Tested before the raw drawer pointer is used, since an earlier callback may have destroyed
    // the component.
    Ref<Component> component;
    IGizmoDrawer* drawer;
    bool selected;
  };
  std::vector<Entry> entries;
  for (Scene* scene : runtime.LoadedScenes())
    for (GameObject* root : scene->GetRootGameObjects())
      root->VisitHierarchy(
          [&](GameObject& object) {
            for (const auto& component : object.Components())
              if (auto* drawer = dynamic_cast<IGizmoDrawer*>(component.get()))
                entries.push_back({component.get(), drawer, &object == selected});
          },
          false);
  for (const Entry& entry : entries) {
    Component* component = entry.component.Get();
    if (!component || !component->Enabled() || !component->gameObject().ActiveInHierarchy()) continue;
    SetColor(Engine::Color::White());
    entry.drawer->OnDrawGizmos();
    // Asked again because OnDrawGizmos may have destroyed its own component.
    if (!entry.selected || !entry.component) continue;
    SetColor(Engine::Color::White());
    entry.drawer->OnDrawGizmosSelected();
  }
}

GizmoCapture::GizmoCapture() {
  // The sink holds this object's address, so the capture must stay where it was built.
  previous = Gizmos::SetSink([this](const GizmoShape& shape) { shapes.push_back(shape); });
}

GizmoCapture::~GizmoCapture() { Gizmos::SetSink(std::move(previous)); }

}  // namespace Engine
