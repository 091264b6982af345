/*
 * Delivers value-carrying sequence signals to operations looked up by name. OnNotify holds the
 * whole delivery: the derived class's Takes accepts or refuses the marker, then the matching pairs
 * are run through the signal reaction table on the components of each target.
 * CutsceneEventsReceiver is one provider of such operations; it receives no notifications itself
 * and is reached only when it sits on a target object. Its operations enter the table during
 * static initialisation, and those on checkable events need Inject to have run.
 */
#include "world/cutscenes/SignalReceivers.h"

#include <exception>

#include <fmt/format.h>

#include "core/checkable_events/ICheckableEvent.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/sequencer/PlayableDirector.h"
#include "platform/sequencer/SignalEmitter.h"
#include "platform/sequencer/SignalEmitterKinds.h"
#include "platform/sequencer/SignalReactions.h"

namespace Orvalis::Game::Cutscenes {

void SignalAssetEventPair::Reflect(Engine::TypeBuilder<SignalAssetEventPair>& t) {
  t.Field("signalAsset", &SignalAssetEventPair::signalAsset).Field("events", &SignalAssetEventPair::events);
}

void ParameterizedSignalReceiver::OnNotify(Engine::PlayableDirector& origin, const Engine::SignalEmitter& notification) {
  // A marker without an asset has to stop here: a pair whose own signalAsset is null would compare
  // equal to it below, and the error report reads the asset's name.
  if (!notification.asset || !Takes(notification)) return;
  Engine::OperationArgument argument;
  // Text and object are both filled whichever kind was accepted, so one argument serves every
  // operation of this delivery.
  argument.text = notification.value.text;
  argument.object = origin.SignalObject(notification);
  // A copy: an operation may change the receiver.
  const std::vector<SignalAssetEventPair> pairs = signalAssetEventPairs;
  // The try encloses both loops, so if the first of three operations throws, the other two and all
  // later pairs are dropped. The exception is logged and does not reach the director's side.
  try {
    for (const auto& pair : pairs) {
      if (pair.signalAsset != notification.asset) continue;
      for (const auto& operation : pair.events) {
        if (!operation.enabled) continue;
        // WasSet separates a target that was never given, which means the receiver's own object,
        // from one that was given but now yields null. The latter is passed over without a warning
        // instead of falling back to the receiver.
        Engine::GameObject* target = operation.target.WasSet() ? operation.target.Get() : &gameObject();
        if (!target) continue;
        bool taken = false;
        const auto& components = target->Components();
        // The size is read again at each pass and no iterator is held, because an operation may
        // add components to the target. The loop does not stop at the first match: two components
        // with the operation both run it. Components destroyed by an earlier operation are left
        // out.
        for (size_t i = 0; i < components.size(); ++i)
          if (!components[i]->IsDestroyed() &&
              Engine::SignalReactions::Table().Invoke(*components[i], operation.method, argument))
            taken = true;
        // Warns only when no component took the operation, for example when the method name in the
        // level data is misspelt.
        if (!taken)
          Engine::Debug::LogWarning(fmt::format("{}: no component of '{}' has the operation '{}'", Name(),
                                                target->Name(), operation.method));
      }
    }
  } catch (const std::exception& e) {
    Engine::Debug::LogError(
        fmt::format("{}: an operation bound to '{}' failed: {}", Name(), notification.asset->Name(), e.what()));
  }
}

void ParameterizedSignalReceiver::Reflect(Engine::TypeBuilder<ParameterizedSignalReceiver>& t) {
  t.Field("signalAssetEventPairs", &ParameterizedSignalReceiver::signalAssetEventPairs);
}

// Flag and number markers are accepted neither here nor by the text receiver, so these two classes
// ignore them.
bool SignalReceiverWithGameObject::Takes(const Engine::SignalEmitter& notification) const {
  return notification.value.kind == Engine::SignalValue::Kind::Object;
}
void SignalReceiverWithGameObject::Reflect(Engine::TypeBuilder<SignalReceiverWithGameObject>& t) {
  // The pairs are private to the base and declared in its Reflect, so without this call the level
  // data could not fill them.
  t.Base<ParameterizedSignalReceiver>();
}
BRASK_REGISTER_COMPONENT(SignalReceiverWithGameObject);

bool SignalReceiverWithString::Takes(const Engine::SignalEmitter& notification) const {
  return notification.value.kind == Engine::SignalValue::Kind::Text;
}
void SignalReceiverWithString::Reflect(Engine::TypeBuilder<SignalReceiverWithString>& t) {
  t.Base<ParameterizedSignalReceiver>();
}
BRASK_REGISTER_COMPONENT(SignalReceiverWithString);

void CutsceneEventsReceiver::ActiveObject(Engine::GameObject* object) {
  // Null is accepted and does nothing, so a signal without an object does not end the delivery
  // with an error.
  if (object) object->SetActive(true);
}

void CutsceneEventsReceiver::AchieveCheckableEvent(const std::string& checkableEventName) {
  // The result is used unchecked because a missing event is created on lookup. A misspelt name
  // therefore achieves a new event instead of raising an error.
  checkableEventsProvider->GetCheckableEvent(checkableEventName)->Achieve();
}

void CutsceneEventsReceiver::FailCheckableEvent(const std::string& checkableEventName) {
  checkableEventsProvider->GetCheckableEvent(checkableEventName)->Fail();
}

void CutsceneEventsReceiver::AchieveOrFailCheckableEvent(const std::string& checkableEventName) {
  auto event = checkableEventsProvider->GetCheckableEvent(checkableEventName);
  // Repeated signals alternate: an event not yet achieved is achieved by the first one and failed
  // by the second.
  if (event->Achieved())
    event->Fail();
  else
    event->Achieve();
}

void CutsceneEventsReceiver::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}
BRASK_REGISTER_COMPONENT(CutsceneEventsReceiver);

// The constant exists so that its initialiser runs the registrations at start-up. The strings are
// what level data gives as "method": changing one breaks the signals bound to it, while renaming
// the C++ method alone does not.
[[maybe_unused]] const bool eventsReceiverOperations = [] {
  using R = CutsceneEventsReceiver;
  Engine::SignalReactions::Register<R>("ActiveObject", &R::ActiveObject);
  Engine::SignalReactions::Register<R>("AchieveCheckableEvent", &R::AchieveCheckableEvent);
  Engine::SignalReactions::Register<R>("FailCheckableEvent", &R::FailCheckableEvent);
  Engine::SignalReactions::Register<R>("AchieveOrFailCheckableEvent", &R::AchieveOrFailCheckableEvent);
  return true;
}();

// The markers that carry a value, placed by these names in a sequence's level data.
BRASK_REGISTER_SIGNAL_EMITTER(SignalEmitterWithBool, Flag);
BRASK_REGISTER_SIGNAL_EMITTER(SignalEmitterWithInt, Number, true);
BRASK_REGISTER_SIGNAL_EMITTER(SignalEmitterWithGameObject, Object);
BRASK_REGISTER_SIGNAL_EMITTER(SignalEmitterWithString, Text);

}  // namespace Orvalis::Game::Cutscenes
