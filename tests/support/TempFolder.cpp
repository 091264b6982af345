/*
 * Makes the folder with mkdtemp, which writes the unique name over the X's in place, and ignores
 * removal errors so the destructor does not throw them.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace Engine::Testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brask-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
  path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace Engine::Testing
