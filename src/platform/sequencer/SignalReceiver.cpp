/*
 * Turns a marker's emission into calls by name on components. OnNotify packs the emitter's value
 * into one argument, runs the enabled reactions of each entry whose signal is the emitted asset,
 * then raises OnSignal. The table of callable operations is shared by the whole program and
 * created on first use.
 */
#include "platform/sequencer/SignalReceiver.h"

#include <exception>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "platform/sequencer/PlayableDirector.h"
#include "platform/sequencer/SignalEmitter.h"
#include "platform/sequencer/SignalReactions.h"

namespace Engine {

OperationTable& SignalReactions::Table() {
  static OperationTable table;
  return table;
}

void SignalReaction::Reflect(TypeBuilder<SignalReaction>& t) {
  t.Field("target", &SignalReaction::target).Field("method", &SignalReaction::method).Field("enabled", &SignalReaction::enabled);
}

void SignalReceiverEntry::Reflect(TypeBuilder<SignalReceiverEntry>& t) {
  t.Field("signal", &SignalReceiverEntry::signal).Field("reactions", &SignalReceiverEntry::reactions);
}

void SignalReceiver::Reflect(TypeBuilder<SignalReceiver>& t) { t.Field("events", &SignalReceiver::events); }
BRASK_REGISTER_COMPONENT(SignalReceiver);

// Extends the first entry for this signal, or appends a new one, so reactions run in the order
// they were added.
void SignalReceiver::AddReaction(std::shared_ptr<SignalAsset> signal, SignalReaction reaction) {
  for (auto& entry : events) {
    if (entry.signal == signal) {
      entry.reactions.push_back(std::move(reaction));
      return;
    }
  }
  events.push_back({std::move(signal), {std::move(reaction)}});
}

void SignalReceiver::OnNotify(PlayableDirector& origin, const SignalEmitter& emitter) {
  if (!IsActiveAndEnabled() || !emitter.asset) return;
  // Every form of the value is filled in, whatever its kind, and the invoked operation takes the
  // one it needs. The integer drops the fraction: 2.9 gives 2.
  OperationArgument argument;
  argument.text = emitter.value.text;
  argument.number = emitter.value.number;
  argument.integer = static_cast<int>(emitter.value.number);
  argument.flag = emitter.value.flag;
  argument.object = origin.SignalObject(emitter);
  // A copy: a reaction may add entries.
  const std::vector<SignalReceiverEntry> entries = events;
  try {
    for (const auto& entry : entries) {
      if (entry.signal != emitter.asset) continue;
      for (const auto& reaction : entry.reactions) {
        if (!reaction.enabled) continue;
        // An unset target means this object; a target that was set but has since been destroyed is
        // skipped, not replaced by this object.
        GameObject* target = reaction.target.WasSet() ? reaction.target.Get() : &gameObject();
        if (!target) continue;  // destroyed since
        bool taken = false;
        const auto& components = target->Components();
        // Does not stop at the first match: each live component that has the operation is called.
        // The size is read again on each pass because a reaction may change the list.
        for (size_t i = 0; i < components.size(); ++i)
          if (!components[i]->IsDestroyed() && SignalReactions::Table().Invoke(*components[i], reaction.method, argument))
            taken = true;
        if (!taken)
          Debug::LogWarning(fmt::format("SignalReceiver on '{}': no component of '{}' has the reaction '{}'", Name(),
                                        target->Name(), reaction.method));
      }
    }
  } catch (const std::exception& e) {
    Debug::LogError(fmt::format("SignalReceiver on '{}': a reaction to '{}' failed: {}", Name(), emitter.asset->Name(),
                                e.what()));
  }
  // Reached even when a reaction threw, since the catch above ends only the reactions.
  OnSignal.Raise(*emitter.asset, emitter);
}

}  // namespace Engine
