/*
 * Holds the table of named marker kinds, filled by Register and read by Find when a sequence
 * checks its markers.
 */
#include "platform/sequencer/SignalEmitterKinds.h"

#include <map>

#include "platform/core/Debug.h"

namespace Engine {

namespace {
std::map<std::string, SignalEmitterKinds::Kind>& Kinds() {
  // Built on first use, so static initialisers in other files can register in any order.
  static std::map<std::string, SignalEmitterKinds::Kind> kinds;
  return kinds;
}
}  // namespace

void SignalEmitterKinds::Register(const std::string& name, SignalValue::Kind kind, bool wholeNumbers) {
  if (!Kinds().emplace(name, Kind{kind, wholeNumbers}).second)
    Debug::LogError("SignalEmitterKinds: '" + name + "' is registered twice; the second registration is ignored");
}

std::optional<SignalEmitterKinds::Kind> SignalEmitterKinds::Find(const std::string& name) {
  auto it = Kinds().find(name);
  if (it == Kinds().end()) return std::nullopt;
  return it->second;
}

}  // namespace Engine
