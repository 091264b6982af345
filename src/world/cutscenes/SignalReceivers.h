#pragma once
// Receivers of sequence signals that carry a value, passing it on to operations bound in the
// level data (called by name, as signal reactions, on the components of a target object: the
// receiver's own object when none is given). A marker's value is a text, a number, a flag or a
// scene object (named through the playing director's bindings); each receiver answers one kind
// and ignores the others. Every pair whose signal asset is the marker's very asset runs, in order;
// an operation that throws is reported and ends that signal's delivery.
// Level data: {"type": "SignalReceiverWithString", "signalAssetEventPairs": [{"signalAsset":
//   "signals/Achieve.json", "events": [{"method": "AchieveCheckableEvent"}]}]}
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/sequencer/INotificationReceiver.h"
#include "platform/sequencer/SignalAsset.h"
#include "platform/sequencer/SignalReceiver.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::Cutscenes {

struct SignalAssetEventPair {
  std::shared_ptr<Engine::SignalAsset> signalAsset;
  std::vector<Engine::SignalReaction> events;

  static void Reflect(Engine::TypeBuilder<SignalAssetEventPair>& t);
};

class ParameterizedSignalReceiver : public Engine::Component, public Engine::INotificationReceiver {
 public:
  void OnNotify(Engine::PlayableDirector& origin, const Engine::SignalEmitter& notification) final;

  static void Reflect(Engine::TypeBuilder<ParameterizedSignalReceiver>& t);

 protected:
  // Whether the marker's value is of the receiver's kind.
  virtual bool Takes(const Engine::SignalEmitter& notification) const = 0;

 private:
  std::vector<SignalAssetEventPair> signalAssetEventPairs;
};

class SignalReceiverWithGameObject final : public ParameterizedSignalReceiver {
 public:
  static void Reflect(Engine::TypeBuilder<SignalReceiverWithGameObject>& t);

 protected:
  bool Takes(const Engine::SignalEmitter& notification) const override;
};

class SignalReceiverWithString final : public ParameterizedSignalReceiver {
 public:
  static void Reflect(Engine::TypeBuilder<SignalReceiverWithString>& t);

 protected:
  bool Takes(const Engine::SignalEmitter& notification) const override;
};

// Operations that signals bind at given moments of a cutscene (signal reactions of these names).
// Events are looked up by exact name and created when missing.
class CutsceneEventsReceiver final : public Engine::Component {
 public:
  void ActiveObject(Engine::GameObject* object);
  void AchieveCheckableEvent(const std::string& checkableEventName);
  void FailCheckableEvent(const std::string& checkableEventName);
  // Fails an achieved event, achieves any other.
  void AchieveOrFailCheckableEvent(const std::string& checkableEventName);

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CutsceneEventsReceiver>&) {}

 private:
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

}  // namespace Orvalis::Game::Cutscenes
