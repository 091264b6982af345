#pragma once
// A marker of a sequence: at `time` it emits `asset`, with an optional value (a text, a number, a
// flag or a scene object) for the reactions that take one. Level data: {"time": 1.5, "asset":
// "signals/Show.json", "value": "line_1"}. A sequence is an asset and holds no scene references, so
// an object value names a binding of the director that plays it: {"value": {"object": "Door"}}
// is the object the director binds to "Door" (PlayableDirector::SignalObject). A marker of a
// named kind carries its value as "parameter" (see SignalEmitterKinds.h).
#include <memory>
#include <string>

#include "platform/reflection/FieldCodec.h"
#include "platform/sequencer/SignalAsset.h"

namespace Engine {

template <class T>
class TypeBuilder;

struct SignalValue {
  enum class Kind { None, Text, Number, Flag, Object } kind = Kind::None;
  std::string text;  // the text, or the binding an object value names
  float number = 0.0f;
  bool flag = false;
};

template <>
struct FieldCodec<SignalValue> {
  static bool Read(const nlohmann::json& json, SignalValue& value, ReadContext& context);
  static nlohmann::json Write(const SignalValue& value, WriteContext& context);
};

struct SignalEmitter {
  float time = 0.0f;
  std::shared_ptr<SignalAsset> asset;
  SignalValue value;
  // A named kind (SignalEmitterKinds) and its value; the sequence checks them when it loads and
  // moves the parameter into `value`.
  std::string type;
  SignalValue parameter;

  static void Reflect(TypeBuilder<SignalEmitter>& t);
};

}  // namespace Engine
