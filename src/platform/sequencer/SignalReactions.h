#pragma once
// The operations that a SignalReceiver's reactions may call, by name, for every component type:
//
//   SignalReactions::Register<CutsceneSubtitles>("ShowSubtitle", &CutsceneSubtitles::ShowSubtitle);
//
// An operation taking a string, float, int, bool or GameObject* gets the emitter's value of that
// kind (or the kind's default when the emitter carries another one); the object is the one the
// playing director binds to the value's name.
#include <string>

#include "platform/reflection/OperationTable.h"

namespace Engine {

class SignalReactions {
 public:
  template <class T, class M>
  static void Register(std::string name, M method) {
    Table().Register<T>(std::move(name), method);
  }
  static OperationTable& Table();
};

}  // namespace Engine
