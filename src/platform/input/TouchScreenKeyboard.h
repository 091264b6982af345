#pragma once
// The device's on-screen keyboard. Open shows it with an initial text; the player types and closes
// it (done, cancelled, or focus lost to something else). The keyboard open now belongs to the
// current runtime's input devices, which a window, a replay script or a test feeds through
// Type and Close; opening another closes the previous one as focus lost. Without input devices
// (no runtime) there is no keyboard to show: Open answers one already closed as focus lost.
#include <memory>
#include <string>

namespace Engine {

enum class TouchScreenKeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, EmailAddress };

enum class TouchScreenKeyboardStatus { Visible, Done, Canceled, LostFocus };

struct TouchScreenKeyboardOptions {
  TouchScreenKeyboardType type = TouchScreenKeyboardType::Default;
  bool autocorrection = true;
  bool multiline = false;
  bool secure = false;
  bool alert = false;
};

class TouchScreenKeyboard {
 public:
  static std::shared_ptr<TouchScreenKeyboard> Open(std::string text, TouchScreenKeyboardOptions options = {});
  // The keyboard open now on the current runtime; null when none is visible.
  static std::shared_ptr<TouchScreenKeyboard> Visible();

  const std::string& Text() const { return text; }
  TouchScreenKeyboardStatus Status() const { return status; }
  const TouchScreenKeyboardOptions& Options() const { return options; }

  // Feeding. Both do nothing once the keyboard is closed.
  void Type(const std::string& characters);
  void Close(TouchScreenKeyboardStatus how);

  TouchScreenKeyboard(std::string text, TouchScreenKeyboardOptions options) : text(std::move(text)), options(options) {}

 private:
  std::string text;
  TouchScreenKeyboardOptions options;
  TouchScreenKeyboardStatus status = TouchScreenKeyboardStatus::Visible;
};

}  // namespace Engine
