// Opening web addresses: which addresses are opened, what a refusal logs, and the real opener
// starting xdg-open without a shell.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/device/Application.h"
#include "platform/core/Debug.h"
#include "platform/web/WebBrowser.h"
#include "support/TempFolder.h"

#include <sys/stat.h>

namespace Engine::Testing {
namespace {

struct AddressCase {
  // Becomes part of the test's name, so it must be unique and may hold only letters, digits and
  // underscores.
  const char* name;
  const char* address;
  bool opened;
};
// The test framework finds this by its name and argument types and prints the case's name in place
// of its bytes.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class WebAddressTest : public testing::TestWithParam<AddressCase> {
 public:
  LogCapture log;
  // While it exists, this recorder stands in for the opener behind Application::OpenURL, so no
  // case starts a real browser.
  UrlRecorder browser;
};

TEST_P(WebAddressTest, only_http_and_https_addresses_with_a_host_reach_the_browser) {
  const AddressCase& c = GetParam();
  EXPECT_EQ(Application::OpenURL(c.address), c.opened);
  if (c.opened) {
    ASSERT_EQ(browser.Opened().size(), 1u);
    // The address is passed on exactly as given: capitals in the scheme or host are accepted and
    // not rewritten.
    EXPECT_EQ(browser.Opened()[0], c.address);
    EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
  } else {
    EXPECT_TRUE(browser.Opened().empty());
    ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    // The quotes belong to the check. They make the empty address visible in the log as '' and
    // show where a leading space begins.
    EXPECT_NE(log.Lines()[0].text.find(std::string("'") + c.address + "'"), std::string::npos) << log.Text();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddressTest,
    testing::Values(
        AddressCase{"https", "https://example.com", true},
        AddressCase{"http_with_path_query_and_fragment", "http://example.com/a?b=c#d", true},
        AddressCase{"scheme_in_capitals", "HTTPS://Example.com/Path", true},
        AddressCase{"mixed_case_scheme_and_port", "hTtP://example.com:8080/", true},
        AddressCase{"user_info", "https://user:pw@example.com/", true},
        AddressCase{"ipv6_host", "http://[::1]:80/x", true},
        AddressCase{"file", "file:///etc/passwd", false},
        AddressCase{"javascript", "javascript:alert(1)", false},
        AddressCase{"ftp", "ftp://example.com", false},
        AddressCase{"mailto", "mailto:a@example.com", false},
        AddressCase{"no_host", "https://", false},
        AddressCase{"empty_host_with_path", "http:///path", false},
        AddressCase{"port_without_host", "http://:80/", false},
        AddressCase{"user_without_host", "http://user@/", false},
        AddressCase{"no_slashes", "http:example.com", false},
        AddressCase{"no_colon", "https//example.com", false},
        AddressCase{"leading_space", " https://example.com", false},
        AddressCase{"space_in_host", "https://exa mple.com", false},
        AddressCase{"newline", "https://example.com/\n--help", false},
        AddressCase{"port_not_a_number", "http://host:8o/", false},
        AddressCase{"unclosed_ipv6", "http://[::1/", false},
        AddressCase{"empty", "", false},
        AddressCase{"bare_host", "example.com", false}),
    [](const testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

TEST(WebBrowserTest, a_browser_that_fails_to_start_is_reported_as_not_opened) {
  UrlRecorder browser;
  browser.SetSucceeds(false);
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
  // The attempt is recorded even though it fails, so the false result comes from the opener and
  // not from a refused address.
  EXPECT_EQ(browser.Opened().size(), 1u);
}

TEST(WebBrowserTest, a_recorder_restores_the_opener_it_replaced) {
  UrlRecorder outer;
  {
    UrlRecorder inner;
    Application::OpenURL("https://inner.example");
    EXPECT_EQ(inner.Opened().size(), 1u);
  }
  // The inner recorder is gone by now. The outer one must hold this address alone, which shows
  // both that it is back in use and that it did not hear the inner call.
  Application::OpenURL("https://outer.example");
  ASSERT_EQ(outer.Opened().size(), 1u);
  EXPECT_EQ(outer.Opened()[0], "https://outer.example");
}

// A stand-in xdg-open first on PATH that writes its arguments to a file.
class XdgOpenTest : public testing::Test {
 public:
  TempFolder folder;
  // A string cannot be built from a null pointer, so a missing PATH becomes empty text. It is read
  // here because SetUp then changes the variable.
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  LogCapture log;

  // The script writes the argument count and the first argument to args.tmp and only then renames
  // it to args. A reader that finds args therefore finds it complete.
  void SetUp() override {
    std::ofstream script(folder / "xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (folder / "args.tmp").string() << "\"\n"
           << "mv \"" << (folder / "args.tmp").string() << "\" \"" << (folder / "args").string() << "\"\n";
    // Closing writes out the buffered text, so the script is whole before anything runs it.
    script.close();
    chmod((folder / "xdg-open").c_str(), 0755);
    // The old path stays behind the folder because the script itself needs to find mv.
    setenv("PATH", (folder.Path().string() + ":" + oldPath).c_str(), 1);
  }
  // The environment belongs to the whole process, so a changed PATH would carry over into later
  // tests.
  void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }

  // The arguments the stand-in saw, once it has written them (waits up to 5 s).
  std::string Arguments() {
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(folder / "args");
      if (in) {
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Matches no expected arguments, so a time-out fails the comparison and names its cause.
    return "<xdg-open never ran>";
  }
};

TEST_F(XdgOpenTest, the_address_goes_to_xdg_open_as_one_argument_without_a_shell) {
  // A shell would act on the dollar sign, backticks, semicolon, ampersand, quotes and bar. A count
  // of 1 followed by the unchanged text shows that none of them was interpreted.
  const std::string address = "https://example.com/?q=$(touch%20pwned);`id`&x='1'|y";
  ASSERT_TRUE(WebBrowser::OpenURL(address)) << log.Text();
  EXPECT_EQ(Arguments(), "1\n" + address + "\n");
}

TEST_F(XdgOpenTest, a_missing_xdg_open_is_logged_and_reported_as_not_opened) {
  // This folder is not created, so the search for xdg-open finds nothing. TearDown puts the path
  // back.
  setenv("PATH", (folder / "empty").c_str(), 1);
  EXPECT_FALSE(WebBrowser::OpenURL("https://example.com"));
  ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.Contains("xdg-open")) << log.Text();
}

}  // namespace
}  // namespace Engine::Testing
