/*
 * Opens, finds and feeds the on-screen keyboard; the current runtime's devices hold the last one
 * opened, and its status moves once from Visible to a closed one and never back.
 */
#include "platform/input/TouchScreenKeyboard.h"

#include "platform/input/InputDevices.h"

namespace Engine {

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text, TouchScreenKeyboardOptions options) {
  auto keyboard = std::make_shared<TouchScreenKeyboard>(std::move(text), options);
  InputDevices* devices = InputDevices::Current();
  if (!devices) {
    keyboard->Close(TouchScreenKeyboardStatus::LostFocus);
    return keyboard;
  }
  // A previous keyboard that was already closed keeps its status, as Close then does nothing.
  if (auto previous = devices->ScreenKeyboard()) previous->Close(TouchScreenKeyboardStatus::LostFocus);
  devices->SetScreenKeyboard(keyboard);
  return keyboard;
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Visible() {
  InputDevices* devices = InputDevices::Current();
  if (!devices) return nullptr;
  auto keyboard = devices->ScreenKeyboard();
  return keyboard && keyboard->Status() == TouchScreenKeyboardStatus::Visible ? keyboard : nullptr;
}

void TouchScreenKeyboard::Type(const std::string& characters) {
  if (status == TouchScreenKeyboardStatus::Visible) text += characters;
}

// The first close wins: Done followed by LostFocus stays Done. Visible is refused, as it is no way
// to close.
void TouchScreenKeyboard::Close(TouchScreenKeyboardStatus how) {
  if (status != TouchScreenKeyboardStatus::Visible || how == TouchScreenKeyboardStatus::Visible) return;
  status = how;
}

}  // namespace Engine
