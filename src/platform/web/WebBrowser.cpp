/*
 * Vets an address with a small parser, then hands it to the installed opener or, when there is
 * none, to an xdg-open child process. The opener and the list of children are statics shared by
 * all callers. UrlRecorder swaps in an opener that stores addresses and puts the old one back when
 * destroyed.
 */
#include "platform/web/WebBrowser.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "platform/core/Debug.h"

extern char** environ;

namespace Engine {
namespace {

// Created on first use and empty at first, which OpenURL reads as the xdg-open default.
WebBrowser::Opener& CurrentOpener() {
  static WebBrowser::Opener opener;
  return opener;
}

// Browsers started and not yet reaped; xdg-open usually ends soon after handing the address on.
std::vector<pid_t>& Children() {
  static std::vector<pid_t> children;
  return children;
}

void ReapEndedChildren() {
  auto& children = Children();
  children.erase(std::remove_if(children.begin(), children.end(),
                                [](pid_t pid) {
                                  int status = 0;
                                  // WNOHANG gives 0 while the child runs, so it stays listed. Its
                                  // own pid means it has ended, and ECHILD that it is no longer
                                  // ours to wait for; both drop it.
                                  const pid_t r = waitpid(pid, &status, WNOHANG);
                                  return r == pid || (r < 0 && errno == ECHILD);
                                }),
                 children.end());
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter because tolower is undefined for negative char values.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// True for empty text, so a missing port, or a bare colon after the host, is accepted.
bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool WebBrowser::IsWebAddress(std::string_view address) {
  for (char c : address) {
    // As unsigned values, bytes from 0x80 up pass; as negative chars they would count as control
    // characters.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  const size_t colon = address.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view scheme = address.substr(0, colon);
  if (!EqualsIgnoreCase(scheme, "http") && !EqualsIgnoreCase(scheme, "https")) return false;
  std::string_view rest = address.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return false;
  rest.remove_prefix(2);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // Drops the user part, so in user:80@ the 80 is not taken for a port and an empty host behind it
  // is noticed.
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

  std::string_view host;
  std::string_view port;
  // A bracketed IPv6 host contains colons of its own, so the port is looked for only after the
  // closing bracket: [a:b]:80 gives host a:b and port 80.
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(1, close - 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return false;
      port = after.substr(1);
    }
  } else {
    const size_t portColon = authority.find(':');
    host = authority.substr(0, portColon);
    if (portColon != std::string_view::npos) port = authority.substr(portColon + 1);
  }
  // A port with no host before it, such as :80, is refused here.
  return !host.empty() && AllDigits(port);
}

bool WebBrowser::OpenURL(std::string_view address) {
  if (!IsWebAddress(address)) {
    Debug::LogWarning(fmt::format("Not opening '{}': only http and https addresses with a host are opened", address));
    return false;
  }
  const std::string text(address);
  if (const Opener& opener = CurrentOpener()) return opener(text);
  return SpawnXdgOpen(text);
}

WebBrowser::Opener WebBrowser::SetOpener(Opener opener) {
  Opener previous = std::move(CurrentOpener());
  CurrentOpener() = std::move(opener);
  return previous;
}

bool WebBrowser::SpawnXdgOpen(const std::string& address) {
  ReapEndedChildren();
  // The argument array needs writable strings, so both are copied and must live until the spawn
  // returns.
  std::string program = "xdg-open";
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // The error comes back as the return value, not in errno. Zero means that the child was started,
  // not that a page was shown.
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Debug::LogError(fmt::format("Could not start xdg-open for '{}': {}", address, std::strerror(error)));
    return false;
  }
  Children().push_back(pid);
  return true;
}

UrlRecorder::UrlRecorder() {
  // The opener captures this, so the recorder must stay at its address and be uninstalled before
  // it dies.
  previous = WebBrowser::SetOpener([this](const std::string& address) {
    opened.push_back(address);
    return succeeds;
  });
}

// Nested recorders must end in reverse order of creation, or an outdated opener is put back.
UrlRecorder::~UrlRecorder() { WebBrowser::SetOpener(std::move(previous)); }

}  // namespace Engine
