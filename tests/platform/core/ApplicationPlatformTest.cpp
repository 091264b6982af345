// The running platform and version: LinuxPlayer and 1.0 by default, named by a level's "platform"
// and "version" sections.
#include <gtest/gtest.h>

#include "platform/level/LevelTestTypes.h"
#include "platform/core/device/Application.h"
#include "platform/level/LevelLoader.h"
#include "support/SceneTest.h"

namespace Engine::Testing {
namespace {

struct ApplicationPlatformTest : SceneTest {
  TempLevel files;
};

TEST_F(ApplicationPlatformTest, a_level_names_the_platform_and_a_level_without_it_runs_as_linux) {
  EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
  files.Write("level.json", R"({"name": "Phone", "platform": "IPhonePlayer"})");
  LevelLoader::Open(files.Folder());
  EXPECT_EQ(Application::Platform(), RuntimePlatform::IPhonePlayer);

  // Overwrites the same file, so the second Open starts with IPhonePlayer still set. A level
  // without the key has to reset the platform, not inherit it from the level before.
  files.Write("level.json", R"({"name": "Desktop"})");
  LevelLoader::Open(files.Folder());
  EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
  // Leaving the platform out is normal and must not be reported.
  EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
}

TEST_F(ApplicationPlatformTest, an_unknown_platform_is_reported_and_linux_is_used) {
  // Starts from Android so that LinuxPlayer afterwards can only come from the fallback. It also
  // shows that names match by exact case: if "android" were accepted, the platform would still be
  // Android.
  Application::SetPlatform(RuntimePlatform::Android);
  files.Write("level.json", R"({"name": "Odd", "platform": "android"})");
  LevelLoader::Open(files.Folder());
  EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
  ASSERT_EQ(log.Lines().size(), 1u) << log.Text();
  EXPECT_TRUE(log.Contains("'platform' \"android\" is not a platform name")) << log.Text();
}

TEST_F(ApplicationPlatformTest, a_level_names_its_version_and_an_unusable_one_is_reported_as_1_0) {
  files.Write("level.json", R"({"name": "Demo", "version": "2.3.1"})");
  LevelLoader::Open(files.Folder());
  EXPECT_EQ(Application::Version(), "2.3.1");
  // A number, not text. The version of the level before, 2.3.1, must not linger when this one is
  // refused.
  files.Write("level.json", R"({"name": "Demo", "version": 2})");
  LevelLoader::Open(files.Folder());
  EXPECT_EQ(Application::Version(), "1.0");
  EXPECT_TRUE(log.Contains("'version' 2 is not a non-empty text; using 1.0")) << log.Text();
  files.Write("level.json", R"({"name": "Demo"})");
  LevelLoader::Open(files.Folder());
  EXPECT_EQ(Application::Version(), "1.0");
}

}  // namespace
}  // namespace Engine::Testing
