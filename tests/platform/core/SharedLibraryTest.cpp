/*
 * Opens system libraries from lists of candidate names and fills function slots from an open one,
 * checking the handle or flag returned and the error text left behind.
 */
#include <gtest/gtest.h>

#include "platform/core/SharedLibrary.h"

namespace {

using Engine::SharedLibrary;

TEST(SharedLibraryTest, a_missing_library_or_function_is_an_error_naming_it) {
  std::string error;
  EXPECT_EQ(SharedLibrary::Open({"libbrask-none-1.so", "libbrask-none-2.so"}, error), nullptr);
  EXPECT_NE(error.find("libbrask-none-1.so"), std::string::npos) << error;
  EXPECT_NE(error.find("libbrask-none-2.so"), std::string::npos) << error;

  // The first candidate is absent, so the open has to go on to the second.
  void* c = SharedLibrary::Open({"libbrask-none-1.so", "libc.so.6"}, error);
  ASSERT_NE(c, nullptr) << error;
  EXPECT_EQ(SharedLibrary::Open({"libc.so.6"}, error), c);

  struct Table {
    void* strlen = nullptr;
    void* missing = nullptr;
  } table;
  EXPECT_TRUE(SharedLibrary::Bind(c, [&](auto&& slot) { slot("strlen", &table.strlen); }, error));
  EXPECT_NE(table.strlen, nullptr);
  // The missing name comes first, and the error still reports it after the good slot that follows.
  EXPECT_FALSE(SharedLibrary::Bind(
      c, [&](auto&& slot) { slot("brask_no_such_function", &table.missing); slot("strlen", &table.strlen); }, error));
  EXPECT_EQ(error, "the library has no brask_no_such_function");
}

}  // namespace
