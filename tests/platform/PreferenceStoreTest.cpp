/*
 * Exercises the SQLite-backed preference store through real files in a temporary folder, and then
 * the PlayerPrefs front and the choice of user folders. Most store tests follow one path: write
 * through a store, let its scope end so that the file is closed, then open a second store on the
 * same folder and read back. Where the file itself matters, the tests use raw SQLite connections
 * to plant bad files, inspect the contents or hold a lock. The captured log is part of the result,
 * since a store that falls back to memory must say so, and once only.
 */
#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/UserDataFolder.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::TempFolder;

// Each test gets a fresh folder and a log capture of its own, so message counts start from zero.
struct PreferenceStoreTest : ::testing::Test {
  LogCapture log;
  TempFolder folder;
  fs::path File() const { return folder / std::string(PreferenceStore::FileName); }

  // Finds the files a store has moved out of the way, recognised by the marker in their names. The
  // full name is left open, so tests check the number of files and their contents.
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
    return found;
  }
};

// Gives an empty string for a file that cannot be opened, the same as for an empty file.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes on return, so a store opened next sees all the bytes.
void WriteAll(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL on the file through a connection of its own.
void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied before sqlite3_free releases it, and the connection is closed before the
  // check, because a failed ASSERT returns at once and would leave the database open.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

TEST_F(PreferenceStoreTest, every_kind_of_value_reads_back_exactly_after_the_store_is_reopened) {
  // The extremes show that the full 32-bit range survives, and with 0 and -1 that neither is taken
  // for a missing value.
  const std::vector<std::int32_t> ints = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()};
  // Covers values that a detour through decimal text or a careless conversion could change: an
  // inexact fraction, negative zero, the smallest denormal, the largest float and an infinity.
  const std::vector<float> floats = {0.3f, -0.0f, 20.0f, std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity()};
  // The explicit length 10 (3 + 1 + 6) keeps the zero byte and what follows it; built from the
  // bare literal, the string would end after "nul".
  const std::vector<std::string> strings = {"", "plain", "ñandú ü 日本", std::string("nul\0inside", 10),
                                            "'); DROP TABLE prefs; --", std::string(100000, 'x')};
  {
    PreferenceStore store(folder.Path());
    ASSERT_TRUE(store.Persistent());
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_TRUE(store.SetInt("int" + std::to_string(i), ints[i]));
    for (size_t i = 0; i < floats.size(); ++i) EXPECT_TRUE(store.SetFloat("float" + std::to_string(i), floats[i]));
    for (size_t i = 0; i < strings.size(); ++i) EXPECT_TRUE(store.SetString("text" + std::to_string(i), strings[i]));
    // Kept out of the list because NaN is not equal to itself, so the comparison below would fail
    // even for a perfect round trip.
    EXPECT_TRUE(store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
  }
  PreferenceStore store(folder.Path());
  // The default 7 is not among the stored values, so a lost key cannot pass for a good read. The
  // same holds for 7.0f and "?" below.
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.GetInt("int" + std::to_string(i), 7), ints[i]) << i;
  for (size_t i = 0; i < floats.size(); ++i) {
    const float read = store.GetFloat("float" + std::to_string(i), 7.0f);
    EXPECT_EQ(read, floats[i]) << i;
    // -0.0f == 0.0f is true, so only the sign bit shows that the minus was kept.
    EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
  }
  for (size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(store.GetString("text" + std::to_string(i), "?"), strings[i]) << i;
  EXPECT_TRUE(std::isnan(store.GetFloat("nan", 7.0f)));
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

// A getter never converts: a value of another kind counts as absent for it, although HasKey still
// answers true.
TEST_F(PreferenceStoreTest, missing_keys_and_keys_of_another_kind_answer_the_given_default) {
  PreferenceStore store(folder.Path());
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_EQ(store.GetInt("missing", 42), 42);
  EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
  EXPECT_EQ(store.GetString("missing"), "");

  store.SetInt("k", 3);
  // The second write replaces the number under the same key, kind included, so GetInt falls back
  // to 7 and does not return the old 3.
  store.SetString("k", "now a text");
  EXPECT_TRUE(store.HasKey("k"));
  EXPECT_EQ(store.GetInt("k", 7), 7);
  EXPECT_EQ(store.GetFloat("k", 7.0f), 7.0f);
  EXPECT_EQ(store.GetString("k"), "now a text");
}

// Case, trailing spaces and quotes all count. The quoted key would match every row if it were
// pasted into the SQL text, instead of naming just its own value.
TEST_F(PreferenceStoreTest, keys_match_exactly_whatever_characters_they_hold) {
  PreferenceStore store(folder.Path());
  store.SetInt("Key", 1);
  store.SetInt("", 2);
  store.SetInt("a' OR '1'='1", 3);
  EXPECT_FALSE(store.HasKey("key"));
  EXPECT_FALSE(store.HasKey("Key "));
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("Key"), 1);
  EXPECT_EQ(store.GetInt(""), 2);
  // A default string_view has a null data pointer, yet it must find the value stored under the
  // empty key.
  EXPECT_EQ(store.GetInt(std::string_view()), 2);
  EXPECT_EQ(store.GetInt("a' OR '1'='1"), 3);
}

// Uses three scopes, so each step is judged from the file and not from what an open store
// remembers.
TEST_F(PreferenceStoreTest, deleting_a_key_or_every_key_lasts_across_a_reopen) {
  {
    PreferenceStore store(folder.Path());
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0f);
    store.SetString("c", "3");
    EXPECT_TRUE(store.DeleteKey("b"));
    // Deleting a key that does not exist is a success, because the key is absent afterwards either
    // way.
    EXPECT_TRUE(store.DeleteKey("never there"));
  }
  {
    PreferenceStore store(folder.Path());
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("c"));
    EXPECT_TRUE(store.DeleteAll());
  }
  PreferenceStore store(folder.Path());
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(PreferenceStoreTest, a_write_is_committed_to_a_write_ahead_log_before_the_call_returns) {
  PreferenceStore store(folder.Path());
  store.SetInt("Quality", 2);

  // A second connection sees the value while the store is still open: nothing waits for a flush.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(File().c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  std::vector<std::string> seen;
  // A lambda without captures converts to the C callback SQLite expects, so the vector travels
  // through the void pointer. Returning 0 lets the query go on; a null column would otherwise be
  // an invalid string argument.
  auto collect = [](void* out, int, char** values, char**) {
    static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "NULL");
    return 0;
  };
  sqlite3_exec(other, "PRAGMA journal_mode", collect, &seen, nullptr);
  sqlite3_exec(other, "SELECT value FROM prefs WHERE key = 'Quality'", collect, &seen, nullptr);
  sqlite3_close(other);
  // Both queries append to the same vector: first the journal mode, then the value, as text
  // because sqlite3_exec hands out columns as text.
  EXPECT_EQ(seen, (std::vector<std::string>{"wal", "2"}));
}

// SQLite reads a file of zero length as a database without tables, so this is a new store and not
// a bad file; nothing is set aside.
TEST_F(PreferenceStoreTest, an_empty_file_becomes_a_store_without_complaint) {
  WriteAll(File(), "");
  PreferenceStore store(folder.Path());
  EXPECT_TRUE(store.Persistent());
  EXPECT_TRUE(store.SetInt("a", 1));
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

// A name for the test and a function that plants the bad file at the given path before a store is
// opened there.
struct BadFileCase {
  const char* name;
  std::function<void(const fs::path&)> make;
};
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class PreferenceStoreBadFileTest : public PreferenceStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

// Covers the whole course: the bad file moves aside unchanged, the new store works at once, and
// the next opening is quiet and sets nothing more aside.
TEST_P(PreferenceStoreBadFileTest, a_file_that_is_not_a_store_is_kept_aside_and_replaced_by_an_empty_store) {
  GetParam().make(File());
  // Read before the store opens, since by then the path belongs to the new database; this is what
  // the file set aside is compared with.
  const std::string original = ReadAll(File());

  {
    PreferenceStore store(folder.Path());
    EXPECT_TRUE(store.Persistent());
    EXPECT_EQ(log.Count("is not a preference store"), 1u) << log.Text();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.SetInt("a", 5));
  }

  const auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(log.Contains(aside[0].string())) << log.Text();
  EXPECT_EQ(ReadAll(aside[0]), original);

  // Without this the first opening's message would still be there and the check for a silent
  // reopening would fail.
  log.Clear();
  PreferenceStore reopened(folder.Path());
  EXPECT_EQ(reopened.GetInt("a"), 5);
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
  // Still one: the replacement is recognised as a store when it is opened again.
  EXPECT_EQ(AsideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PreferenceStoreBadFileTest,
    ::testing::Values(
        BadFileCase{"GarbageBytes", [](const fs::path& f) { WriteAll(f, std::string(5000, '\x5a') + "not sqlite"); }},
        BadFileCase{"ForeignDatabase",
                    [](const fs::path& f) { Sql(f, "CREATE TABLE scores(name TEXT, points INTEGER);"); }},
        BadFileCase{"OurMarkWithAnotherTable",
                    [](const fs::path& f) {
                      // The id and version are those of the store, but the columns are not, so
                      // looking at the marks alone would accept this file.
                      Sql(f, "CREATE TABLE prefs(name TEXT PRIMARY KEY, data BLOB);"
                             "PRAGMA application_id = 1112690758; PRAGMA user_version = 1;");
                    }},
        BadFileCase{"NewerSchemaVersion",
                    [](const fs::path& f) {
                      // The same id with user_version 2 where the case above has 1: the file is
                      // set aside, not read as if it were the older layout.
                      Sql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                             "PRAGMA application_id = 1112690758; PRAGMA user_version = 2;");
                    }},
        BadFileCase{"DamagedPages",
                    [](const fs::path& f) {
                      {
                        // The inner scope closes the store first, because SQLite moves the
                        // write-ahead log into the main file when the last connection closes. The
                        // 400 values of 40 characters make 16,000 bytes, enough to pass the 8192
                        // checked below.
                        PreferenceStore store(f.parent_path());
                        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
                      }
                      std::string bytes = ReadAll(f);
                      ASSERT_GT(bytes.size(), 8192u);
                      // Spoils bytes 4096 to 8191 only. SQLite's header at the start of the file
                      // stays whole, so the damage shows only when later content is examined.
                      for (size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(i * 7);
                      WriteAll(f, bytes);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Failing to open is not the same as being a bad file: nothing is moved or replaced, and the store
// goes on working without a file.
TEST_F(PreferenceStoreTest, a_file_that_cannot_be_opened_is_left_alone_and_the_store_runs_in_memory) {
  fs::create_directory(File());  // a folder where the file should be
  PreferenceStore store(folder.Path());
  EXPECT_FALSE(store.Persistent());
  EXPECT_TRUE(log.Contains("cannot be opened")) << log.Text();
  EXPECT_TRUE(fs::is_directory(File()));
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_TRUE(store.SetInt("a", 1));
  EXPECT_EQ(store.GetInt("a"), 1);
}

TEST_F(PreferenceStoreTest, a_store_locked_by_another_process_is_never_taken_for_a_bad_file) {
  { PreferenceStore store(folder.Path()); store.SetInt("a", 1); }
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &holder), SQLITE_OK);
  // In exclusive locking mode other connections cannot even read the file, so the store is unable
  // to tell what it holds and must not judge it.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  {
    PreferenceStore store(folder.Path());
    EXPECT_FALSE(store.Persistent());
    EXPECT_TRUE(log.Contains("cannot be opened")) << log.Text();
  }
  sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
  // The commit alone is not enough, because exclusive locking mode keeps the lock until the
  // connection closes. Only then can the store below read the old value.
  sqlite3_close(holder);
  EXPECT_TRUE(AsideFiles().empty());
  PreferenceStore store(folder.Path());
  EXPECT_EQ(store.GetInt("a"), 1);
}

// Follows one store through a lock that comes and goes: changes pile up in memory, reads answer
// from there, and the first call after the release writes them to the file.
TEST_F(PreferenceStoreTest, a_store_locked_during_the_run_keeps_its_changes_in_memory_and_saves_them_once_unlocked) {
  PreferenceStore store(folder.Path(), std::chrono::milliseconds(50));
  ASSERT_TRUE(store.SetInt("saved", 1));
  ASSERT_TRUE(store.SetInt("gone", 5));
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &holder), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock without changing anything. Under a write-ahead log others
  // can still read, so only the store's writes are blocked.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);

  // Reports success although the file is locked, since the value is kept in memory; Persistent is
  // what tells the difference.
  EXPECT_TRUE(store.SetInt("first", 2));
  EXPECT_FALSE(store.Persistent());
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(store.SetInt(fmt::format("later{}", i), i));
  EXPECT_TRUE(store.DeleteKey("later0"));
  // This key is already in the file, so the deletion has to be remembered and replayed. Forgetting
  // the key in memory would let it come back.
  EXPECT_TRUE(store.DeleteKey("gone"));
  {
    // A batch begun during the lock has to end up in memory like single changes.
    PreferenceStore::Batch batch(store);
    EXPECT_TRUE(store.SetString("name", "Ada"));
    EXPECT_TRUE(store.SetFloat("volume", 0.25f));
  }
  EXPECT_EQ(store.GetInt("saved"), 1);
  EXPECT_EQ(store.GetInt("first"), 2);
  EXPECT_EQ(store.GetInt("later14"), 14);
  EXPECT_FALSE(store.HasKey("later0"));
  EXPECT_FALSE(store.Persistent());
  // Twenty changes were made during the lock, yet the message appears once and not for each of
  // them.
  EXPECT_EQ(log.Count("is locked by another program; preferences are kept in memory and saved to the file once the "
                      "lock is gone"),
            1u)
      << log.Text();
  EXPECT_EQ(log.Count("failed"), 0u) << log.Text();

  // What the other program wrote meanwhile stays: only this run's changes are replayed.
  ASSERT_EQ(sqlite3_exec(holder, "INSERT INTO prefs(key, kind, value) VALUES('theirs', 0, 9); COMMIT;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(holder);
  EXPECT_EQ(store.GetInt("saved"), 1);  // the next call finds the lock gone and saves
  EXPECT_TRUE(store.Persistent());
  // The number counts calls, not keys: 1 for "first", 15 for "later0" to "later14", 2 deletions
  // and 2 in the batch make 20, although "later0" is both set and deleted.
  EXPECT_EQ(log.Count("the lock is gone; 20 change(s) kept in memory are saved"), 1u) << log.Text();

  // The first store is still open here, so the values are read from the file by an independent
  // connection.
  PreferenceStore reopened(folder.Path());
  EXPECT_EQ(reopened.GetInt("saved"), 1);
  EXPECT_EQ(reopened.GetInt("first"), 2);
  EXPECT_EQ(reopened.GetInt("later14"), 14);
  EXPECT_FALSE(reopened.HasKey("later0"));
  EXPECT_FALSE(reopened.HasKey("gone"));
  EXPECT_EQ(reopened.GetString("name"), "Ada");
  EXPECT_EQ(reopened.GetFloat("volume"), 0.25f);
  EXPECT_EQ(reopened.GetInt("theirs"), 9);
}

// The holder is declared outside the store's scope because the lock must outlast the store:
// closing is the last chance to save, and here it fails.
TEST_F(PreferenceStoreTest, a_store_still_locked_when_it_closes_waits_its_timeout_once_then_says_what_is_not_saved) {
  sqlite3* holder = nullptr;
  {
    PreferenceStore store(folder.Path(), std::chrono::milliseconds(20));
    ASSERT_TRUE(store.SetInt("saved", 1));
    ASSERT_EQ(sqlite3_open(File().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.SetInt("after", 3));
    // The deletion already holds for this run, while the file keeps the key, as the reopened store
    // shows below.
    EXPECT_FALSE(store.HasKey("saved"));
  }
  // The two changes are DeleteAll and the write of "after"; the write of "saved" came before the
  // lock and is in the file.
  EXPECT_EQ(log.Count("is still locked by another program; 2 change(s) of this run are not saved"), 1u) << log.Text();
  sqlite3_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  PreferenceStore reopened(folder.Path());
  EXPECT_EQ(reopened.GetInt("saved"), 1);  // left as it was
  EXPECT_FALSE(reopened.HasKey("after"));
}

// Root writes any file whatever its mode, so the check runs in a child that drops to nobody: once
// with a folder it may write (the file alone is read-only), once with a folder it may not.
class PreferenceStoreReadOnlyTest : public PreferenceStoreTest, public ::testing::WithParamInterface<mode_t> {};

TEST_P(PreferenceStoreReadOnlyTest, a_read_only_store_file_is_read_into_memory_and_left_as_it_was) {
  { PreferenceStore store(folder.Path()); ASSERT_TRUE(store.SetInt("saved", 7)); }
  // The parameter is the folder's mode. It matters beside the file's own mode because SQLite
  // creates its log and shared-memory files next to the database.
  ASSERT_EQ(chmod(folder.Path().c_str(), GetParam()), 0);
  ASSERT_EQ(chmod(File().c_str(), 0444), 0);
  const std::string before = ReadAll(File());
  // The child reports through its exit code: 0 when every check held, 1 when one failed, with the
  // log on stderr, and 3 when it could not give up root. Leaving through _Exit runs no
  // destructors, so the child does not remove the temporary folder the parent still needs.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(3);
        LogCapture child;
        PreferenceStore store(folder.Path());
        const bool ok = !store.Persistent() && store.GetInt("saved") == 7 && store.SetInt("new", 1) &&
                        store.GetInt("new") == 1 &&
                        child.Count("is read-only; preferences are kept in memory for the rest of this run") == 1;
        if (!ok) std::fprintf(stderr, "%s\n", child.Text().c_str());
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadAll(File()), before);
}
INSTANTIATE_TEST_SUITE_P(Folders, PreferenceStoreReadOnlyTest, ::testing::Values(mode_t{0777}, mode_t{0755}));

// Two levels are missing here, so creating only the last one would not do.
TEST_F(PreferenceStoreTest, a_missing_folder_is_created) {
  PreferenceStore store(folder / "deeper" / "brask");
  EXPECT_TRUE(store.Persistent());
  EXPECT_TRUE(fs::exists(folder / "deeper" / "brask" / std::string(PreferenceStore::FileName)));
}

// The stores are declared before the scopes, so each scope ends while its store still exists. The
// inner write must not reach the outer store: after the inner scope "a" is 1 again, while the
// inner store itself keeps 2.
TEST(PlayerPrefsTest, reaches_the_installed_store_and_restores_the_previous_one_when_the_scope_ends) {
  EXPECT_FALSE(PlayerPrefs::HasStore());
  EXPECT_THROW(PlayerPrefs::GetInt("a"), std::logic_error);

  PreferenceStore outer = PreferenceStore::InMemory();
  PreferenceStore inner = PreferenceStore::InMemory();
  PlayerPrefs::Scope outerScope(outer);
  PlayerPrefs::SetInt("a", 1);
  {
    PlayerPrefs::Scope innerScope(inner);
    PlayerPrefs::SetInt("a", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_EQ(inner.GetInt("a"), 2);
}

// A null pointer stands for a variable that is not set, which is a different case from an empty
// one. An empty expected path means that no folder can be named.
struct FolderCase {
  const char* xdg;
  const char* home;
  const char* expected;
};
// Streaming a null char pointer is undefined behaviour, so unset variables are printed as a word.
void PrintTo(const FolderCase& c, std::ostream* os) {
  *os << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
}
class UserDataFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UserDataFolderTest, follows_the_xdg_rules) {
  EXPECT_EQ(UserDataFolder::From(GetParam().xdg, GetParam().home, "brask"), fs::path(GetParam().expected));
}

// An absolute XDG_DATA_HOME wins; unset, empty or relative, it is passed over for .local/share
// under HOME. A relative HOME such as "home" is no better than none and gives the empty path.
INSTANTIATE_TEST_SUITE_P(Environments, UserDataFolderTest,
                         ::testing::Values(FolderCase{"/data", "/home/p", "/data/brask"},
                                           FolderCase{nullptr, "/home/p", "/home/p/.local/share/brask"},
                                           FolderCase{"", "/home/p", "/home/p/.local/share/brask"},
                                           FolderCase{"relative/data", "/home/p", "/home/p/.local/share/brask"},
                                           FolderCase{nullptr, nullptr, ""}, FolderCase{nullptr, "home", ""}));

TEST(UserCacheFolder, follows_the_xdg_rules_for_what_can_be_made_again) {
  EXPECT_EQ(UserDataFolder::CacheFrom("/cache", "/home/p", "brask"), fs::path("/cache/brask"));
  EXPECT_EQ(UserDataFolder::CacheFrom(nullptr, "/home/p", "brask"), fs::path("/home/p/.cache/brask"));
  EXPECT_EQ(UserDataFolder::CacheFrom("relative", "/home/p", "brask"), fs::path("/home/p/.cache/brask"));
  EXPECT_EQ(UserDataFolder::CacheFrom(nullptr, nullptr, "brask"), fs::path());
  // The name ".." would lead out of the cache folder to its parent, so it gets the empty path.
  EXPECT_EQ(UserDataFolder::CacheFrom("/cache", "/home/p", ".."), fs::path());
}

}  // namespace
}  // namespace Engine
