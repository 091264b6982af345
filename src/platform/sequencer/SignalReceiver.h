#pragma once
// Answers signals: each entry pairs a SignalAsset (by identity) with reactions, operations called
// by name on the components of a target object (its own object when none is given), passing the
// emitter's value. Every matching entry runs, in order; a reaction that throws is reported and
// ends that signal's delivery. Code listens through OnSignal, raised after the reactions.
// Level data: {"type": "SignalReceiver", "events": [{"signal": "signals/Show.json",
//   "reactions": [{"method": "ShowSubtitle", "target": {"ref": "subs"}}]}]}
// A reaction that no component of its target has is reported; a disabled receiver hears nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/sequencer/INotificationReceiver.h"
#include "platform/sequencer/SignalAsset.h"

namespace Engine {

template <class T>
class TypeBuilder;
class GameObject;

struct SignalReaction {
  Ref<GameObject> target;
  std::string method;
  bool enabled = true;

  static void Reflect(TypeBuilder<SignalReaction>& t);
};

struct SignalReceiverEntry {
  std::shared_ptr<SignalAsset> signal;
  std::vector<SignalReaction> reactions;

  static void Reflect(TypeBuilder<SignalReceiverEntry>& t);
};

class SignalReceiver final : public Component, public INotificationReceiver {
 public:
  void OnNotify(PlayableDirector& origin, const SignalEmitter& notification) override;

  void AddReaction(std::shared_ptr<SignalAsset> signal, SignalReaction reaction);
  int Count() const { return static_cast<int>(events.size()); }
  const std::vector<SignalReceiverEntry>& Entries() const { return events; }

  Event<const SignalAsset&, const SignalEmitter&> OnSignal;

  static void Reflect(TypeBuilder<SignalReceiver>& t);

 private:
  std::vector<SignalReceiverEntry> events;
};

}  // namespace Engine
