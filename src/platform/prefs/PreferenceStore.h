#pragma once
// The player's preferences: 32-bit integers, floats and texts by key, in one SQLite file.
//
// Every write is its own transaction (or a Batch's), committed (WAL, synchronous=FULL) before the
// call (or the batch) returns, so a crash, a kill or a power cut after it can neither lose nor tear the value. A file that is
// not a store of ours (garbage, a foreign schema, damaged pages) is never wiped: it is renamed
// aside with a timestamped suffix, reported on the developer log, and an empty store replaces it.
// When the file cannot be opened at all (permissions, a full disk...) the store keeps its values
// in memory for the run and says so on the log; Persistent() tells which case holds. So does a
// file that opens read-only, and one that stops taking writes during the run (a full disk, an I/O
// error): the values already saved are copied into memory, the write that failed is made there,
// and the run never touches the file again. The log says so once.
// A file locked by another program during the run is never waited on: the values are copied into
// memory and this run's changes are kept there in order, and every later call tries (without
// waiting) to write them to the file in one transaction; once that succeeds the store is on its
// file again. At destruction a last try waits up to the busy timeout. Only the opening of the
// file waits for a lock, once.
//
// A key holds one kind of value: a getter of another kind answers its default (never a
// conversion). Failed reads answer the default; failed writes are logged and answer
// false. Main thread only.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class PreferenceStore {
 public:
  static constexpr std::string_view FileName = "preferences.sqlite3";

  // How long the opening (and the last save at destruction) waits for another program's lock.
  static constexpr std::chrono::milliseconds DefaultBusyTimeout{2000};

  // Opens or creates FileName in `folder`, creating the folder (owner-only) when it is missing.
  explicit PreferenceStore(const std::filesystem::path& folder,
                           std::chrono::milliseconds busyTimeout = DefaultBusyTimeout);
  // A store that lives in memory only (tools, and the fallback above).
  static PreferenceStore InMemory();
  ~PreferenceStore();
  PreferenceStore(PreferenceStore&& other) noexcept;
  PreferenceStore& operator=(PreferenceStore&&) = delete;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool SetInt(std::string_view key, std::int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});

  // Writes made while a Batch lives share one transaction, committed (durably) when the outermost
  // batch ends, so many writes cost one sync and land together. A batch that cannot begin leaves
  // each write its own commit.
  class Batch {
   public:
    explicit Batch(PreferenceStore& store) : store(store) { store.BeginBatch(); }
    ~Batch() { store.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PreferenceStore& store;
  };

  bool HasKey(std::string_view key);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // The file's path; empty for an in-memory store.
  const std::filesystem::path& Path() const { return path; }
  bool Persistent() const { return !path.empty(); }

 private:
  enum class Kind : int { Int = 0, Float = 1, String = 2 };
  struct Row;
  struct InMemoryTag {};

  explicit PreferenceStore(InMemoryTag);
  void OpenFile(const std::filesystem::path& folder);
  void OpenMemory();
  void Prepare();
  void Finalize();
  void Close();
  // Moves this run's values from the file into memory after the file failed with `rc`; false
  // when the failure says nothing about the file being unusable.
  bool FallBackToMemory(int rc, bool copyValues = true);
  // Writes the changes kept while the file was locked, waiting at most `wait` for the lock; on
  // success the store is on its file again. Nothing happens inside a batch.
  void SaveWhatWaitsForTheLock(std::chrono::milliseconds wait);
  struct Change {
    enum class What { Set, Delete, DeleteAll } what;
    std::string key;
    Kind kind = Kind::Int;
    std::int32_t integer = 0;
    float real = 0.0f;
    std::string text;
  };
  void Remember(Change change);
  bool Write(std::string_view key, Kind kind, const void* value);
  void BeginBatch();
  void EndBatch();
  int WriteOnce(std::string_view key, Kind kind, const void* value);
  int StepOnce(sqlite3_stmt* statement, std::string_view key);
  bool Finish(int rc, std::string_view what, std::string_view key);
  bool Read(std::string_view key, Row& row);
  int ReadOnce(std::string_view key, Row& row);
  void ReportFailure(std::string_view what, std::string_view key) const;

  std::filesystem::path path;
  std::chrono::milliseconds busyTimeout = DefaultBusyTimeout;
  sqlite3* db = nullptr;
  // Prepared once, reset after every use.
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* exists = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;
  int batchDepth = 0;
  bool batchOpen = false;  // the outermost batch's transaction is open on the file
  // While another program holds the file's lock: the file's connection, its path, and this
  // run's changes since, in order.
  sqlite3* lockedFile = nullptr;
  std::filesystem::path lockedPath;
  std::vector<Change> waitingChanges;
};

}  // namespace Engine
