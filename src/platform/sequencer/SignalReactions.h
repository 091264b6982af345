#pragma once
// The operations that a SignalReceiver's reactions may call, by name, for every component type:
//
//   SignalReactions::Register<CutsceneSubtitles>("ShowSubtitle", &CutsceneSubtitles::ShowSubtitle);
//
// An operation taking a string, float, int or bool gets the emitter's value of that kind (or the
// kind's default when the emitter carries another one).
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
