#pragma once
// Named kinds of signal markers: a marker of a sequence may name its kind ("type") and carry its
// value as "parameter"; the kind fixes which value it carries. Games register their kinds once,
// from static initialisers, next to their receivers. A marker whose kind is unknown, or whose
// parameter is not of its kind's value, is reported when its sequence loads and fires without a
// value. Level data: {"type": "SignalEmitterWithString", "time": 1, "asset": "signals/Say.json",
// "parameter": "line_1"}.
#include <optional>
#include <string>

#include "platform/sequencer/SignalEmitter.h"

namespace Engine {

class SignalEmitterKinds {
 public:
  // The first registration of a name holds; a second is reported and ignored.
  static void Register(const std::string& name, SignalValue::Kind kind, bool wholeNumbers = false);
  struct Kind {
    SignalValue::Kind value;
    bool wholeNumbers;
  };
  static std::optional<Kind> Find(const std::string& name);
};

}  // namespace Engine

#define BRASK_REGISTER_SIGNAL_EMITTER(NAME, KIND, ...)                                        \
  static const bool brask_signal_emitter_##NAME = [] {                                         \
    ::Engine::SignalEmitterKinds::Register(#NAME, ::Engine::SignalValue::Kind::KIND, ##__VA_ARGS__); \
    return true;                                                                               \
  }()
