/*
 * Writes a small buffer through WriteWholeFile and reads it back, then provokes two failures and
 * compares the exact error text each leaves behind.
 */
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/WriteWholeFile.h"
#include "support/TempFolder.h"

namespace Engine::Testing {
namespace {

TEST(WriteWholeFile, writes_every_byte_or_fails_naming_the_file_and_the_reason) {
  TempFolder folder;
  std::string error;
  const std::string text = "every byte";
  ASSERT_TRUE(WriteWholeFile(folder / "out.bin", text.data(), text.size(), error)) << error;
  std::ifstream in(folder / "out.bin", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);

  // /dev/full opens and then refuses the bytes, as a full disk does: only the flush tells.
  EXPECT_FALSE(WriteWholeFile("/dev/full", text.data(), text.size(), error));
  EXPECT_EQ(error, "/dev/full: cannot be written (No space left on device)");
  // Missing parent folders are not created, so this fails too. The exact comparison below also
  // shows that error is replaced on each failure: the /dev/full message is gone, not prefixed.
  EXPECT_FALSE(WriteWholeFile(folder / "missing" / "out.bin", text.data(), text.size(), error));
  EXPECT_EQ(error, (folder / "missing" / "out.bin").string() + ": cannot be written (No such file or directory)");
}

}  // namespace
}  // namespace Engine::Testing
