/*
 * Plays the answer to a wrong or right code as coroutines that wait on the time adapter and then
 * change materials. After each wait they check that the component still exists before touching its
 * fields. The wrong feedback goes on to a message, the right one to a checkable event. Inject must
 * have run first, as both use the injected time adapter at once.
 */
#include "world/puzzles/PasswordFeedbackMaterials.h"

#include "core/checkable_events/ICheckableEventsProvider.h"
#include "core/services/IGameMessageView.h"
#include "core/utils/ITimeAdapter.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "platform/core/Color.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshRenderer.h"

namespace Orvalis::Game::Puzzles {

namespace {

// Looks each reference up again on every call, so the blinking keeps no renderer pointer across
// its waits.
void Give(const std::vector<Engine::Ref<Engine::MeshRenderer>>& renderers,
          const std::shared_ptr<Engine::Material>& material) {
  for (const auto& renderer : renderers)
    if (Engine::MeshRenderer* r = renderer.Get()) r->SetSharedMaterial(material);
}

}  // namespace

void WrongPasswordFeedbackMaterials::Inject(Engine::Resolver& resolver) {
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

void WrongPasswordFeedbackMaterials::SetMaterial(const std::shared_ptr<Engine::Material>& material) const {
  Give(renderers, material);
}

Engine::Task<> WrongPasswordFeedbackMaterials::ShowWrongPasswordFeedback(Engine::CancellationToken token) {
  struct Blink {
    int milliseconds;
    bool initial;
  };
  // Each entry is a wait followed by the material given after it. The renderers turn initial at
  // 1000 ms, neutral at 1200, initial at 1400, neutral at 1600 and initial at 2000; until the
  // first wait ends they keep what they had.
  static constexpr Blink blinks[] = {{1000, true}, {200, false}, {200, true}, {200, false}, {400, true}};
  for (const Blink& blink : blinks) {
    Engine::Task<> wait = timeAdapter->Delay(blink.milliseconds, token);
    co_await wait;
    if (IsDestroyed()) co_return;  // its scene is gone
    SetMaterial(blink.initial ? initialMaterial : neutralMaterial);
  }
  // The message goes to the first view that implements IGameMessageView. With no such view the
  // feedback simply ends after the blinking.
  for (const auto& view : canvasRoot->GameViews()) {
    if (auto* message = dynamic_cast<Views::IGameMessageView*>(view.Get())) {
      Engine::Task<> shown = message->ShowMessage(wrongText, token, Engine::Color(0, 0, 0, 0));
      co_await shown;
      // Leaving here also means the view list is not walked any further after the suspension,
      // during which it could have changed.
      break;
    }
  }
}

void WrongPasswordFeedbackMaterials::Reflect(Engine::TypeBuilder<WrongPasswordFeedbackMaterials>& t) {
  t.Field("renderers", &WrongPasswordFeedbackMaterials::renderers)
      .Field("initialMaterial", &WrongPasswordFeedbackMaterials::initialMaterial)
      .Field("neutralMaterial", &WrongPasswordFeedbackMaterials::neutralMaterial)
      .Field("wrongText", &WrongPasswordFeedbackMaterials::wrongText);
}
BRASK_REGISTER_COMPONENT(WrongPasswordFeedbackMaterials);

void RightPasswordFeedbackMaterials::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

Engine::Task<> RightPasswordFeedbackMaterials::ShowRightPasswordFeedback(Engine::CancellationToken token) {
  Engine::Task<> wait = timeAdapter->Delay(1000, token);
  co_await wait;
  if (IsDestroyed()) co_return;
  // The material is set before the event is achieved, so whatever reacts to the event finds the
  // renderers already changed. An empty renderer list does not hold the event back.
  Give(renderers, rightMaterial);
  checkableEventsProvider->GetCheckableEvent(eventToAchieveName)->Achieve();
}

void RightPasswordFeedbackMaterials::Reflect(Engine::TypeBuilder<RightPasswordFeedbackMaterials>& t) {
  t.Field("renderers", &RightPasswordFeedbackMaterials::renderers)
      .Field("rightMaterial", &RightPasswordFeedbackMaterials::rightMaterial)
      .Field("eventToAchieveName", &RightPasswordFeedbackMaterials::eventToAchieveName);
}
BRASK_REGISTER_COMPONENT(RightPasswordFeedbackMaterials);

}  // namespace Orvalis::Game::Puzzles
