// A batch of preference writes is one transaction: nothing of it is on the file until it ends,
// all of it is once it has, and batches nest.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

struct PreferenceStoreBatchTest : ::testing::Test {
  LogCapture log;
  Testing::TempFolder folder;
};

TEST_F(PreferenceStoreBatchTest, a_batch_lands_on_the_file_whole_when_its_outermost_scope_ends) {
  PreferenceStore store(folder.Path());
  PreferenceStore reader(folder.Path());  // another connection sees only what is committed
  {
    PreferenceStore::Batch batch(store);
    EXPECT_TRUE(store.SetInt("Quality", 2));
    EXPECT_TRUE(store.SetFloat("Music", 0.5f));
    {
      PreferenceStore::Batch inner(store);
      EXPECT_TRUE(store.SetString("Name", "Ada"));
    }
    EXPECT_EQ(store.GetInt("Quality"), 2);  // the writer reads its own batch
    EXPECT_FALSE(reader.HasKey("Quality"));
    EXPECT_FALSE(reader.HasKey("Name"));
  }
  EXPECT_EQ(reader.GetInt("Quality"), 2);
  EXPECT_EQ(reader.GetFloat("Music"), 0.5f);
  EXPECT_EQ(reader.GetString("Name"), "Ada");
  EXPECT_TRUE(log.Lines().empty()) << log.Text();

  // After the batch each write commits on its own again.
  EXPECT_TRUE(store.SetInt("Quality", 3));
  EXPECT_EQ(reader.GetInt("Quality"), 3);
}

TEST_F(PreferenceStoreBatchTest, a_batch_on_a_store_in_memory_writes_as_usual) {
  PreferenceStore store = PreferenceStore::InMemory();
  {
    PreferenceStore::Batch batch(store);
    EXPECT_TRUE(store.SetInt("Quality", 2));
  }
  EXPECT_EQ(store.GetInt("Quality"), 2);
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

}  // namespace
}  // namespace Engine
