#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "platform/core/Debug.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Marks the file as ours, so a database of another program is never taken for a store.
constexpr int kApplicationId = 0x42525046;  // "BRPF"
constexpr int kSchemaVersion = 1;

// One transaction, so a kill while the file is being made leaves it empty rather than half made.
std::string CreateSchemaSql() {
  return fmt::format(
      "BEGIN;"
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
      "PRAGMA application_id = {};"
      "PRAGMA user_version = {};"
      "COMMIT;",
      kApplicationId, kSchemaVersion);
}

int Primary(int rc) { return rc & 0xff; }

// An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
const char* TextOf(std::string_view text) { return text.data() ? text.data() : ""; }

// Runs one statement and hands each row's first column (as text) to `row`.
template <class F>
int Query(sqlite3* db, const char* sql, F&& row) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    row(stmt, text ? reinterpret_cast<const char*>(text) : "");
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

struct Verdict {
  enum Kind { Usable, Fresh, NotAStore, Unavailable } kind;
  std::string reason;
};

Verdict Failure(sqlite3* db, int rc) {
  const int primary = Primary(rc);
  const Verdict::Kind kind =
      (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) ? Verdict::NotAStore : Verdict::Unavailable;
  return {kind, sqlite3_errmsg(db)};
}

// Decides whether an open file is a store of ours, an empty file to make one of, or neither.
// Only damaged or foreign content counts as "not a store"; a lock or an I/O error says nothing
// about the content, and such a file must never be moved aside.
Verdict Inspect(sqlite3* db) {
  long objects = 0;
  int rc = Query(db, "SELECT count(*) FROM sqlite_master", [&](sqlite3_stmt* s, const char*) {
    objects = sqlite3_column_int64(s, 0);
  });
  if (rc != SQLITE_OK) return Failure(db, rc);

  std::string check;
  rc = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt*, const char* text) {
    if (check.empty()) check = text;
  });
  if (rc != SQLITE_OK) return Failure(db, rc);
  if (check != "ok") return {Verdict::NotAStore, "damaged: " + check};

  int applicationId = 0;
  int version = 0;
  rc = Query(db, "PRAGMA application_id", [&](sqlite3_stmt* s, const char*) { applicationId = sqlite3_column_int(s, 0); });
  if (rc == SQLITE_OK)
    rc = Query(db, "PRAGMA user_version", [&](sqlite3_stmt* s, const char*) { version = sqlite3_column_int(s, 0); });
  if (rc != SQLITE_OK) return Failure(db, rc);

  if (objects == 0 && applicationId == 0 && version == 0) return {Verdict::Fresh, {}};
  if (applicationId != kApplicationId) return {Verdict::NotAStore, "not a preference store"};
  if (version != kSchemaVersion) return {Verdict::NotAStore, fmt::format("unknown schema version {}", version)};

  std::string columns;
  rc = Query(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", [&](sqlite3_stmt*, const char* name) {
    columns += columns.empty() ? "" : ",";
    columns += name;
  });
  if (rc != SQLITE_OK) return Failure(db, rc);
  if (columns != "key,kind,value") return {Verdict::NotAStore, "wrong schema"};
  return {Verdict::Usable, {}};
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += std::string(suffix);
  return result;
}

// Renames the file and its journal files out of the way; answers the new name, empty on failure.
fs::path KeepAside(const fs::path& file, std::error_code& ec) {
  const std::string base = ".corrupt-" + UtcStamp();
  fs::path aside = WithSuffix(file, base);
  std::error_code probe;
  for (int n = 2; fs::exists(aside, probe) || fs::exists(WithSuffix(aside, "-wal"), probe); ++n)
    aside = WithSuffix(file, base + "-" + std::to_string(n));
  fs::rename(file, aside, ec);
  if (ec) return {};
  // A stale WAL next to the new file would be replayed into it: it goes with its database.
  for (const char* journal : {"-wal", "-shm", "-journal"}) {
    const fs::path from = WithSuffix(file, journal);
    std::error_code ignored;
    if (fs::exists(from, ignored)) fs::rename(from, WithSuffix(aside, journal), ec);
    if (ec) return {};
  }
  return aside;
}

class Reset {
 public:
  explicit Reset(sqlite3_stmt* stmt) : stmt(stmt) {}
  ~Reset() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  Reset(const Reset&) = delete;
  Reset& operator=(const Reset&) = delete;

 private:
  sqlite3_stmt* stmt;
};

}  // namespace

struct PreferenceStore::Row {
  Kind kind = Kind::Int;
  int type = SQLITE_NULL;
  sqlite3_int64 integer = 0;
  double real = 0.0;
  std::string text;
};

PreferenceStore::PreferenceStore(const fs::path& folder) { OpenFile(folder); }

PreferenceStore::PreferenceStore(InMemoryTag) { OpenMemory(); }

PreferenceStore PreferenceStore::InMemory() { return PreferenceStore(InMemoryTag{}); }

PreferenceStore::PreferenceStore(PreferenceStore&& other) noexcept
    : path(std::move(other.path)),
      db(std::exchange(other.db, nullptr)),
      upsert(std::exchange(other.upsert, nullptr)),
      select(std::exchange(other.select, nullptr)),
      exists(std::exchange(other.exists, nullptr)),
      erase(std::exchange(other.erase, nullptr)),
      eraseAll(std::exchange(other.eraseAll, nullptr)) {
  other.path.clear();
}

PreferenceStore::~PreferenceStore() { Close(); }

void PreferenceStore::Close() {
  for (sqlite3_stmt** stmt : {&upsert, &select, &exists, &erase, &eraseAll}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  // The last connection to close checkpoints the WAL into the file and removes it.
  sqlite3_close(db);
  db = nullptr;
}

void PreferenceStore::OpenFile(const fs::path& folder) {
  std::error_code ec;
  if (fs::create_directories(folder, ec)) fs::permissions(folder, fs::perms::owner_all, ec);
  if (ec) {
    Debug::LogError(fmt::format("Preference store: cannot create the folder '{}' ({}); preferences are kept in memory "
                                "for this run",
                                folder.string(), ec.message()));
    OpenMemory();
    return;
  }
  const fs::path file = folder / FileName;

  for (int attempt = 0; attempt < 2; ++attempt) {
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Verdict verdict = rc == SQLITE_OK ? Verdict{Verdict::Usable, {}} : Failure(db, rc);
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(db, 1);
      // Another instance of the game may hold a write lock for a moment.
      sqlite3_busy_timeout(db, 2000);
      verdict = Inspect(db);
    }
    if (verdict.kind == Verdict::Usable || verdict.kind == Verdict::Fresh) {
      // synchronous=FULL syncs the WAL at every commit, so a committed value also survives a power
      // cut; NORMAL would only survive a crash of the process. Preferences are written a few
      // times per session, so the sync is cheap where it matters (bench/PreferenceStoreBench).
      std::string mode;
      int step = Query(db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt*, const char* text) { mode = text; });
      if (step == SQLITE_OK) step = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
      if (step == SQLITE_OK && verdict.kind == Verdict::Fresh)
        step = sqlite3_exec(db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr);
      if (step == SQLITE_OK) {
        if (mode != "wal")
          Debug::LogWarning(fmt::format("Preference store '{}': write-ahead log unavailable (journal mode '{}')",
                                        file.string(), mode));
        path = file;
        Prepare();
        return;
      }
      verdict = Failure(db, step);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Close();

    if (verdict.kind == Verdict::Unavailable || attempt == 1) {
      Debug::LogError(fmt::format("Preference store '{}' cannot be opened ({}); preferences are kept in memory for "
                                  "this run",
                                  file.string(), verdict.reason));
      OpenMemory();
      return;
    }
    const fs::path aside = KeepAside(file, ec);
    if (aside.empty()) {
      Debug::LogError(fmt::format("Preference store '{}' is not a preference store ({}) and cannot be moved aside "
                                  "({}); preferences are kept in memory for this run",
                                  file.string(), verdict.reason, ec.message()));
      OpenMemory();
      return;
    }
    Debug::LogError(fmt::format("Preference store '{}' is not a preference store ({}); kept it as '{}' and started "
                                "an empty store",
                                file.string(), verdict.reason, aside.string()));
  }
}

void PreferenceStore::OpenMemory() {
  path.clear();
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    // Only an exhausted heap gets here; there is nothing sensible left to run on.
    throw std::bad_alloc();
  }
  Prepare();
}

void PreferenceStore::Prepare() {
  struct Item {
    sqlite3_stmt** stmt;
    const char* sql;
  };
  const Item items[] = {
      {&upsert,
       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&select, "SELECT kind, value FROM prefs WHERE key = ?1"},
      {&exists, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&erase, "DELETE FROM prefs WHERE key = ?1"},
      {&eraseAll, "DELETE FROM prefs"},
  };
  for (const Item& item : items) {
    if (sqlite3_prepare_v3(db, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.stmt, nullptr) != SQLITE_OK)
      throw std::logic_error(fmt::format("Preference store: cannot prepare '{}': {}", item.sql, sqlite3_errmsg(db)));
  }
}

void PreferenceStore::ReportFailure(std::string_view what, std::string_view key) const {
  Debug::LogError(fmt::format("Preference store: {} '{}' failed: {}", what, key, sqlite3_errmsg(db)));
}

bool PreferenceStore::Step(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) return true;
  ReportFailure(what, key);
  return false;
}

bool PreferenceStore::Write(std::string_view key, Kind kind, const void* value) {
  Reset reset(upsert);
  sqlite3_bind_text(upsert, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert, 2, static_cast<int>(kind));
  switch (kind) {
    case Kind::Int:
      sqlite3_bind_int(upsert, 3, *static_cast<const std::int32_t*>(value));
      break;
    case Kind::Float: {
      // SQLite has no NaN: it would store NULL, which this kind reads back as NaN.
      const float f = *static_cast<const float*>(value);
      if (std::isnan(f)) sqlite3_bind_null(upsert, 3);
      else sqlite3_bind_double(upsert, 3, f);
      break;
    }
    case Kind::String: {
      const auto& text = *static_cast<const std::string_view*>(value);
      sqlite3_bind_text(upsert, 3, TextOf(text), static_cast<int>(text.size()), SQLITE_STATIC);
      break;
    }
  }
  // Autocommit: the statement is its own transaction, durable once step returns.
  return Step(upsert, "writing", key);
}

bool PreferenceStore::SetInt(std::string_view key, std::int32_t value) { return Write(key, Kind::Int, &value); }
bool PreferenceStore::SetFloat(std::string_view key, float value) { return Write(key, Kind::Float, &value); }
bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, Kind::String, &value);
}

bool PreferenceStore::Read(std::string_view key, Row& row) {
  Reset reset(select);
  sqlite3_bind_text(select, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(select);
  if (rc == SQLITE_DONE) return false;
  if (rc != SQLITE_ROW) {
    ReportFailure("reading", key);
    return false;
  }
  row.kind = static_cast<Kind>(sqlite3_column_int(select, 0));
  row.type = sqlite3_column_type(select, 1);
  switch (row.type) {
    case SQLITE_INTEGER: row.integer = sqlite3_column_int64(select, 1); break;
    case SQLITE_FLOAT: row.real = sqlite3_column_double(select, 1); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const void* bytes = sqlite3_column_blob(select, 1);
      const int size = sqlite3_column_bytes(select, 1);
      row.text.assign(bytes ? static_cast<const char*>(bytes) : "", static_cast<size_t>(size));
      break;
    }
    default: break;
  }
  return true;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) {
  Row row;
  if (!Read(key, row) || row.kind != Kind::Int || row.type != SQLITE_INTEGER) return defaultValue;
  // Only an outside edit can put a wider integer here.
  if (row.integer < std::numeric_limits<std::int32_t>::min() || row.integer > std::numeric_limits<std::int32_t>::max())
    return defaultValue;
  return static_cast<std::int32_t>(row.integer);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  Row row;
  if (!Read(key, row) || row.kind != Kind::Float) return defaultValue;
  switch (row.type) {
    case SQLITE_FLOAT: return static_cast<float>(row.real);
    case SQLITE_INTEGER: return static_cast<float>(row.integer);
    case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
    default: return defaultValue;
  }
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  Row row;
  if (!Read(key, row) || row.kind != Kind::String || (row.type != SQLITE_TEXT && row.type != SQLITE_BLOB))
    return std::string(defaultValue);
  return std::move(row.text);
}

bool PreferenceStore::HasKey(std::string_view key) {
  Reset reset(exists);
  sqlite3_bind_text(exists, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(exists);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) ReportFailure("looking up", key);
  return false;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
  Reset reset(erase);
  sqlite3_bind_text(erase, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
  return Step(erase, "deleting", key);
}

bool PreferenceStore::DeleteAll() {
  Reset reset(eraseAll);
  return Step(eraseAll, "deleting", "every key");
}

}  // namespace Engine
