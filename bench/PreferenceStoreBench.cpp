// What a durable preference write costs: the store (WAL, synchronous=FULL, one commit per write)
// against raw SQLite upserts at FULL and at NORMAL, and a read through the kept statement.
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  fs::path path;
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "brask-bench-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

void BM_PreferenceStoreSetInt(benchmark::State& state) {
  Folder folder;
  Engine::PreferenceStore store(folder.path);
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("Quality", ++n));
}
BENCHMARK(BM_PreferenceStoreSetInt);

void BM_PreferenceStoreGetInt(benchmark::State& state) {
  Folder folder;
  Engine::PreferenceStore store(folder.path);
  for (int i = 0; i < 30; ++i) store.SetInt("key" + std::to_string(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("key17", -1));
}
BENCHMARK(BM_PreferenceStoreGetInt);

// Raw SQLite, same table and statement, with the synchronous level as the argument (1 NORMAL, 2 FULL).
void BM_RawSqliteUpsert(benchmark::State& state) {
  Folder folder;
  sqlite3* db = nullptr;
  sqlite3_open((folder.path / "raw.sqlite3").c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
  const std::string sync = "PRAGMA synchronous = " + std::to_string(state.range(0));
  sqlite3_exec(db, sync.c_str(), nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)", nullptr,
               nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, 0, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, &stmt, nullptr);
  int n = 0;
  for (auto _ : state) {
    sqlite3_bind_text(stmt, 1, "Quality", -1, SQLITE_STATIC);
    sqlite3_bind_int(stmt, 2, ++n);
    benchmark::DoNotOptimize(sqlite3_step(stmt));
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteUpsert)->Arg(1)->Arg(2);

}  // namespace
