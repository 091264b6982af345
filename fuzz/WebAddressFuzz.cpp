// Feeds arbitrary text to the web-address check that stands between level data and a spawned
// browser. Whatever it accepts must be an http or https address with a host and without blanks or
// control characters, and must reach the opener unchanged; nothing may be spawned.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Debug.h"
#include "platform/web/WebBrowser.h"

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    Engine::Debug::SetSink([](Engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  // Never spawn during fuzzing; keep only what the last call handed over.
  static std::string handed;
  static int calls = 0;
  static const bool replaced = [] {
    Engine::WebBrowser::SetOpener([](const std::string& address) {
      handed = address;
      ++calls;
      return true;
    });
    return true;
  }();
  (void)replaced;

  const std::string_view address(reinterpret_cast<const char*>(data), size);
  const int before = calls;
  const bool opened = Engine::WebBrowser::OpenURL(address);
  if (opened != Engine::WebBrowser::IsWebAddress(address)) std::abort();
  if (!opened) {
    if (calls != before) std::abort();
    return 0;
  }
  if (calls != before + 1 || handed != address) std::abort();
  const std::string_view rest = StartsWithNoCase(address, "https://") ? address.substr(8)
                                : StartsWithNoCase(address, "http://") ? address.substr(7)
                                                                        : std::string_view();
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') std::abort();
  for (char c : address)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) == 0x7F) std::abort();
  return 0;
}
