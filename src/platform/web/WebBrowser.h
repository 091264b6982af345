#pragma once
// Opens web addresses in the system's browser. Only http and https addresses with a host are
// opened (the scheme in any letter case); anything else (file:, javascript:, a bare path) is
// refused with a developer-log line, so level data can never make the game run a local file or
// a script. The default opener runs `xdg-open ADDRESS` directly, without a shell; tests replace
// it (UrlRecorder) to see the addresses instead of starting a browser.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class WebBrowser {
 public:
  // Receives an address that passed the check; answers whether the browser was asked to open it.
  using Opener = std::function<bool(const std::string& address)>;

  // Answers whether the address was handed to the opener and it reported success.
  static bool OpenURL(std::string_view address);

  // An absolute http or https address with a non-empty host and no whitespace or control
  // characters.
  static bool IsWebAddress(std::string_view address);

  // Replaces the opener and returns the previous one; an empty opener restores xdg-open.
  static Opener SetOpener(Opener opener);
  // Starts `xdg-open address` as a child process and does not wait for it; children that have
  // ended are reaped on later calls.
  static bool SpawnXdgOpen(const std::string& address);
};

// Records the addresses handed to the opener while it lives, and restores the previous opener
// when it dies.
class UrlRecorder {
 public:
  UrlRecorder();
  ~UrlRecorder();
  UrlRecorder(const UrlRecorder&) = delete;
  UrlRecorder& operator=(const UrlRecorder&) = delete;

  const std::vector<std::string>& Opened() const { return opened; }
  // What the recording opener answers (a browser that fails to start answers false).
  void SetSucceeds(bool value) { succeeds = value; }

 private:
  std::vector<std::string> opened;
  bool succeeds = true;
  WebBrowser::Opener previous;
};

}  // namespace Engine
