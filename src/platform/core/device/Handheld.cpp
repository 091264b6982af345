/*
 * Counts vibrations in a file-local variable that no call here resets.
 */
#include "platform/core/device/Handheld.h"

#include "platform/core/Debug.h"

namespace Engine {

namespace {
int count = 0;
}

void Handheld::Vibrate() {
  ++count;
  Debug::Log("Vibrate");
}

int Handheld::VibrationCount() { return count; }

}  // namespace Engine
