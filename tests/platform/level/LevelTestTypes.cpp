/*
 * Registers the probe types that level JSON refers to by name, and gives each test a temporary
 * folder that is emptied when made and removed when done.
 */
#include "LevelTestTypes.h"

#include <atomic>
#include <fstream>

#include <unistd.h>

#include "platform/reflection/TypeRegistry.h"

namespace Engine::Testing {

BRASK_REGISTER_ENUM(ProbeMode, {{"Ghost", ProbeMode::Ghost}, {"Easy", ProbeMode::Easy}, {"Hard", ProbeMode::Hard}});
BRASK_REGISTER_ASSET(ProbeAsset);
BRASK_REGISTER_COMPONENT(ProbeTarget);
BRASK_REGISTER_COMPONENT(ProbeBase);
BRASK_REGISTER_COMPONENT(KitchenSink);
BRASK_REGISTER_COMPONENT(AwakeProbe);

TempLevel::TempLevel() {
  // The process id keeps parallel test runs apart and the counter separates folders within one
  // run.
  static std::atomic<int> counter{0};
  folder = std::filesystem::temp_directory_path() /
           ("brask-level-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
}

TempLevel::~TempLevel() {
  // The overload taking an error code does not throw for file system errors, which matters in a
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void TempLevel::Write(std::string_view relative, std::string_view text) const {
  const auto file = folder / std::string(relative);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
}

}  // namespace Engine::Testing
