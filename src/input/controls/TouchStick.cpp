/*
 * Manages the knob and the ending of an action for the touch sticks. Inject collects the services,
 * Start ties their events to EndAction, and derived controls call Place while a finger moves the
 * stick. Each derived control supplies its own end event through RaiseEnd.
 */
#include "input/controls/TouchStick.h"

#include "core/services/ICutsceneManager.h"
#include "core/services/IGameRestarter.h"
#include "flow/services/ads/IAdsService.h"
#include "input/controls/StickArithmetic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/layout/Canvas.h"

namespace Orvalis::Game::Input {

void TouchStick::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  ads = &resolver.Resolve<Monetization::Ads::IAdsService>();
  gameRestarter = &resolver.Resolve<IGameRestarter>();
  // Optional, unlike the two services above: the pointer may stay null, and Start checks it.
  cutsceneManager = resolver.TryResolve<Cutscenes::ICutsceneManager>();
}

void TouchStick::Start() {
  View::Start();
  if (Engine::Transform* base = backgroundTransform.Get()) startPosition = base->Position();
  auto end = [this] { EndAction(); };
  // The ad service and restarter are used without a check, so injection must have run before
  // Start. The handlers capture this, and endTriggers keeps their subscriptions in the same
  // object.
  endTriggers += ads->OnAdStarted.Add(end);
  endTriggers += gameRestarter->OnEndGame.Add(end);
  if (cutsceneManager) {
    endTriggers += cutsceneManager->OnCutsceneBegin.Add(end);
    endTriggers += cutsceneManager->OnCutsceneEnd.Add(end);
  }
  endTriggers += OnHide.Add(end);
}

void TouchStick::EndAction() {
  Engine::Transform* knob = joyStickTransform.Get();
  Engine::Transform* base = backgroundTransform.Get();
  // Local positions are copied, so the knob lands on the base when both have the same parent.
  if (knob && base) knob->SetLocalPosition(base->LocalPosition());
  // Raised even when the knob or base is missing, and again for each trigger, so listeners can
  // receive an end without an action under way.
  RaiseEnd();
}

Utils::BidimensionalInput TouchStick::Place(glm::vec2 pointer, float divisor) {
  Engine::Transform* knob = joyStickTransform.Get();
  Engine::Transform* base = backgroundTransform.Get();
  // Without a knob or base nothing moves and the input is zero.
  if (!knob || !base) return {};
  startPosition = base->Position();
  // The canvas is optional; a null transform makes the arithmetic use a scale of 1.
  return StickArithmetic::Place(pointer, *knob, *base, canvasParent ? &canvasParent->transform() : nullptr, divisor);
}

void TouchStick::Reflect(Engine::TypeBuilder<TouchStick>& t) {
  t.Base<Views::View>()
      .Field("joyStickTransform", &TouchStick::joyStickTransform)
      .Field("backgroundTransform", &TouchStick::backgroundTransform)
      .Field("canvasParent", &TouchStick::canvasParent);
}

}  // namespace Orvalis::Game::Input
