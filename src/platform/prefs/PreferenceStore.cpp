/*
 * Stores typed key/value preferences in an SQLite file and carries on in an in-memory database
 * when the file cannot be used. Opening inspects the file first, then uses it, fills it, moves it
 * aside or leaves it alone. Reads and writes run prepared statements on the current connection;
 * when one fails because of the file, the store switches to memory and the statement runs once
 * more. If the cause was a lock, successful changes are also queued, and later calls try to replay
 * them into the file and make it the store again. Batches share one transaction through a depth
 * counter.
 */
#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <cctype>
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
// Raising this makes Inspect reject the files written with the old number, and OpenFile then moves
// them aside and starts empty. A new version therefore needs a conversion step before that check.
constexpr int kSchemaVersion = 1;

// One transaction, so a kill while the file is being made leaves it empty rather than half made.
std::string CreateSchemaSql() {
  // The value column has no declared type, so SQLite converts nothing on the way in: the string
  // "12" stays text and 3.0 stays a real. The getters rely on this when they compare the stored
  // type.
  return fmt::format(
      "BEGIN;"
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
      "PRAGMA application_id = {};"
      "PRAGMA user_version = {};"
      "COMMIT;",
      kApplicationId, kSchemaVersion);
}

// Extended result codes keep the basic code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
// 0xff is 10, SQLITE_IOERR. Comparing an extended code directly with a basic constant would miss
// it.
int Primary(int rc) { return rc & 0xff; }

// Failures of the file itself rather than of a statement: the store goes on in memory.
bool FileUnusable(int rc) {
  switch (Primary(rc)) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL:
      return true;
    default:
      return false;
  }
}

// An empty view may carry a null pointer, which SQLite would bind as NULL rather than "".
const char* TextOf(std::string_view text) { return text.data() ? text.data() : ""; }

// Runs one statement and hands each row's first column (as text) to `row`.
template <class F>
int Query(sqlite3* db, const char* sql, F&& row) {
  // The end of the rows is turned from SQLITE_DONE into SQLITE_OK, so callers need only one
  // comparison. A statement that returns no rows also succeeds, without `row` ever being called.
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

// The kind decides what OpenFile does with the file: Usable and Fresh are opened, NotAStore is
// moved aside, Unavailable is left in place. `code` is set only by Failure; the content checks
// leave it at SQLITE_OK.
struct Verdict {
  enum Kind { Usable, Fresh, NotAStore, Unavailable } kind;
  std::string reason;
  int code = SQLITE_OK;
};

// Copies SQLite's message into the verdict, so it must run before the connection is closed or used
// for another call. The full code is kept for the later read-only test.
Verdict Failure(sqlite3* db, int rc) {
  const int primary = Primary(rc);
  const Verdict::Kind kind =
      (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) ? Verdict::NotAStore : Verdict::Unavailable;
  return {kind, sqlite3_errmsg(db), rc};
}

// Decides whether an open file is a store of ours, an empty file to make one of, or neither.
// Only damaged or foreign content counts as "not a store"; a lock or an I/O error says nothing
// about the content, and such a file must never be moved aside.
Verdict Inspect(sqlite3* db) {
  // This first query makes SQLite read the file, so content that is not a database already fails
  // here with SQLITE_NOTADB.
  long objects = 0;
  int rc = Query(db, "SELECT count(*) FROM sqlite_master", [&](sqlite3_stmt* s, const char*) {
    objects = sqlite3_column_int64(s, 0);
  });
  if (rc != SQLITE_OK) return Failure(db, rc);

  std::string check;
  rc = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt*, const char* text) {
    // A sound file gives the single row "ok". A damaged one can give many rows, of which the first
    // is enough for the message.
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

  // All three must be zero. A new file passes, and so does one whose creation was cut short, while
  // another program's database with tables in it has objects and fails the next test.
  if (objects == 0 && applicationId == 0 && version == 0) return {Verdict::Fresh, {}};
  if (applicationId != kApplicationId) return {Verdict::NotAStore, "not a preference store"};
  if (version != kSchemaVersion) return {Verdict::NotAStore, fmt::format("unknown schema version {}", version)};

  // A missing prefs table gives no rows here, hence an empty list, which fails the comparison like
  // any other wrong layout.
  std::string columns;
  rc = Query(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", [&](sqlite3_stmt*, const char* name) {
    columns += columns.empty() ? "" : ",";
    columns += name;
  });
  if (rc != SQLITE_OK) return Failure(db, rc);
  if (columns != "key,kind,value") return {Verdict::NotAStore, "wrong schema"};
  return {Verdict::Usable, {}};
}

// The result has 16 characters and no colon or space, so it fits a file name, and names built from
// it sort by time.
std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// A URI that opens the file for reading without locks or a shared-memory file, for a store in a
// folder we may not write (where even a reader of a write-ahead log cannot start).
std::string ImmutableUri(const fs::path& file) {
  std::string uri = "file:";
  // Every byte outside the unreserved set is escaped: a space becomes %20, and a question mark
  // becomes %3F instead of starting the URI's parameters. The bytes are unsigned because isalnum
  // does not accept negative values.
  for (const unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') uri += static_cast<char>(c);
    else uri += fmt::format("%{:02X}", c);
  }
  return uri + "?immutable=1";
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
  // The stamp only counts seconds, so a second file moved within the same second gets "-2", then
  // "-3". A leftover WAL under the candidate name also counts as taken, because SQLite would pair
  // it with the moved database.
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

// Returns a shared prepared statement to its idle state on every way out of a function. Without
// the reset, a SELECT stopped at its first row would keep its read transaction open. Clearing the
// bindings drops the pointers into the caller's memory that SQLITE_STATIC left there.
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

// One result copied out of SQLite, since column pointers die with the statement's reset. `type`
// tells which of `integer`, `real` and `text` was filled; for a NULL value none is.
struct PreferenceStore::Row {
  Kind kind = Kind::Int;
  int type = SQLITE_NULL;
  sqlite3_int64 integer = 0;
  double real = 0.0;
  std::string text;
};

// A folder or file that cannot be used does not make construction fail: OpenFile reports it and
// ends with a memory store.
PreferenceStore::PreferenceStore(const fs::path& folder, std::chrono::milliseconds busyTimeout)
    : busyTimeout(busyTimeout) {
  OpenFile(folder);
}

PreferenceStore::PreferenceStore(InMemoryTag) { OpenMemory(); }

PreferenceStore PreferenceStore::InMemory() { return PreferenceStore(InMemoryTag{}); }

// Takes over the connections and statements and leaves null handles behind. The source's
// destructor then has nothing to save or close, because SQLite accepts null in both finalize and
// close.
PreferenceStore::PreferenceStore(PreferenceStore&& other) noexcept
    : path(std::move(other.path)),
      busyTimeout(other.busyTimeout),
      db(std::exchange(other.db, nullptr)),
      upsert(std::exchange(other.upsert, nullptr)),
      select(std::exchange(other.select, nullptr)),
      exists(std::exchange(other.exists, nullptr)),
      erase(std::exchange(other.erase, nullptr)),
      eraseAll(std::exchange(other.eraseAll, nullptr)),
      batchDepth(std::exchange(other.batchDepth, 0)),
      batchOpen(std::exchange(other.batchOpen, false)),
      lockedFile(std::exchange(other.lockedFile, nullptr)),
      lockedPath(std::move(other.lockedPath)),
      waitingChanges(std::move(other.waitingChanges)) {
  // A moved-from path has an unspecified value, so it is emptied explicitly.
  other.path.clear();
}

PreferenceStore::~PreferenceStore() {
  // The last chance to save the queued changes, so this call may wait up to the full busy timeout;
  // the calls made during normal use pass zero. If `lockedFile` is still set afterwards, the
  // changes did not reach the file.
  SaveWhatWaitsForTheLock(busyTimeout);
  if (lockedFile)
    Debug::LogError(fmt::format("Preference store '{}' is still locked by another program; {} change(s) of this run "
                                "are not saved",
                                lockedPath.string(), waitingChanges.size()));
  Close();
}

// Setting each handle to null makes a second call harmless, for instance when Close runs after a
// switch of databases has already released the statements.
void PreferenceStore::Finalize() {
  for (sqlite3_stmt** stmt : {&upsert, &select, &exists, &erase, &eraseAll}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
}

void PreferenceStore::Close() {
  // The statements must go first: sqlite3_close refuses to close a connection that still has any.
  Finalize();
  // The last connection to close checkpoints the WAL into the file and removes it.
  sqlite3_close(db);
  db = nullptr;
  sqlite3_close(lockedFile);
  lockedFile = nullptr;
}

// Leaves a prepared connection on every return, to the file or to memory. Each attempt opens and
// inspects the file; the second happens only after a bad file was moved aside, to create a new one
// under the freed name.
void PreferenceStore::OpenFile(const fs::path& folder) {
  std::error_code ec;
  // create_directories answers true only when it made something, so an existing folder keeps its
  // permissions and a new one is limited to its owner. An error from either call ends in memory.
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
    // Usable is only a starting value here; Inspect replaces it as soon as the open has succeeded.
    Verdict verdict = rc == SQLITE_OK ? Verdict{Verdict::Usable, {}} : Failure(db, rc);
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(db, 1);
      // Another instance of the game may hold a write lock for a moment.
      sqlite3_busy_timeout(db, static_cast<int>(busyTimeout.count()));
      verdict = Inspect(db);
    }
    // A file we may not write opens read-only without complaint: every write would fail later.
    if ((verdict.kind == Verdict::Usable || verdict.kind == Verdict::Fresh) && sqlite3_db_readonly(db, "main") == 1) {
      // FallBackToMemory takes the file's name from `path`, so it is set first. Values are copied
      // only from a Usable file, since a Fresh one has no prefs table to read.
      path = file;
      FallBackToMemory(SQLITE_READONLY, verdict.kind == Verdict::Usable);
      return;
    }
    if (verdict.kind == Verdict::Usable || verdict.kind == Verdict::Fresh) {
      // synchronous=FULL syncs the WAL at every commit, so a committed value also survives a power
      // cut; NORMAL would only survive a crash of the process. Preferences are written a few
      // times per session, so the sync is cheap where it matters (bench/PreferenceStoreBench).
      std::string mode;
      // The journal mode cannot be switched to WAL inside a transaction, so this comes before the
      // schema script, which opens its own.
      int step = Query(db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt*, const char* text) { mode = text; });
      if (step == SQLITE_OK) step = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
      if (step == SQLITE_OK && verdict.kind == Verdict::Fresh)
        step = sqlite3_exec(db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr);
      if (step == SQLITE_OK) {
        if (mode != "wal")
          Debug::LogWarning(fmt::format("Preference store '{}': write-ahead log unavailable (journal mode '{}')",
                                        file.string(), mode));
        path = file;
        // Past the opening nothing waits for another program's lock: see SaveWhatWaitsForTheLock.
        sqlite3_busy_timeout(db, 0);
        Prepare();
        return;
      }
      // The message is copied before the ROLLBACK, which could replace it. The rollback ends the
      // transaction of a schema script that stopped halfway and does nothing if none is open.
      verdict = Failure(db, step);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Close();

    // A read-only failure gets one more try through the immutable URI. The order of the conditions
    // matters: the second opens the connection that the third inspects, and FallBackToMemory then
    // takes that connection over.
    if (verdict.kind == Verdict::Unavailable && Primary(verdict.code) == SQLITE_READONLY &&
        sqlite3_open_v2(ImmutableUri(file).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
        Inspect(db).kind == Verdict::Usable) {
      path = file;
      FallBackToMemory(SQLITE_READONLY);
      return;
    }
    // Close has set `db` to null above, so a handle here comes from the immutable attempt. SQLite
    // may hand one out even when opening fails, and it must be closed too.
    if (db) Close();
    // An unavailable file may hold good values, so it is never renamed. The attempt test stops the
    // loop when the newly created file is rejected as well.
    if (verdict.kind == Verdict::Unavailable || attempt == 1) {
      Debug::LogError(fmt::format("Preference store '{}' cannot be opened ({}); preferences are kept in memory for "
                                  "this run",
                                  file.string(), verdict.reason));
      OpenMemory();
      return;
    }
    // Both connections are closed by now, so the file is not renamed while SQLite still uses it.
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

// Moves the store from the file to a new memory database. True means the switch was made and the
// caller should run its statement again; false means nothing changed and the caller has to report
// `rc`. An error of the statement itself, such as a constraint failure, gives false.
bool PreferenceStore::FallBackToMemory(int rc, bool copyValues) {
  if (!Persistent() || !FileUnusable(rc)) return false;
  const fs::path file = path;
  const int primary = Primary(rc);
  const std::string reason = primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? "is locked by another program"
                             : primary == SQLITE_READONLY                       ? "is read-only"
                                                       : fmt::format("cannot be written ({})", sqlite3_errmsg(db));
  // Whatever comes next must not wait on the file again.
  sqlite3_busy_timeout(db, 0);
  // OpenMemory overwrites `db` and the statement handles, so the file's connection is held locally
  // and its statements are finalized first.
  sqlite3* file_db = db;
  db = nullptr;
  Finalize();
  OpenMemory();

  std::string lost;
  if (copyValues) {
    sqlite3_stmt* from = nullptr;
    sqlite3_stmt* to = nullptr;
    int step = sqlite3_prepare_v2(file_db, "SELECT key, kind, value FROM prefs", -1, &from, nullptr);
    if (step == SQLITE_OK)
      step = sqlite3_prepare_v2(db, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &to, nullptr);
    // `step` carries the result of both sides: a row that was inserted sets it to SQLITE_OK and
    // the loop goes on, a failed insert ends the loop with its error. Only reading past the last
    // row leaves SQLITE_DONE.
    while (step == SQLITE_OK && (step = sqlite3_step(from)) == SQLITE_ROW) {
      for (int column = 0; column < 3; ++column) sqlite3_bind_value(to, column + 1, sqlite3_column_value(from, column));
      step = sqlite3_step(to) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
      sqlite3_reset(to);
    }
    if (step != SQLITE_DONE) {
      lost = fmt::format("; its saved values could not be read ({}) and answer their defaults", sqlite3_errmsg(file_db));
      // Rows copied before the failure are removed, so the store answers defaults throughout
      // rather than a mix of saved and missing values.
      sqlite3_exec(db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(from);
    sqlite3_finalize(to);
  }
  // A transaction left open (a batch's commit that failed) holds changes no journal has: those
  // runs stay in memory.
  if ((primary == SQLITE_BUSY || primary == SQLITE_LOCKED) && copyValues && lost.empty() &&
      sqlite3_get_autocommit(file_db)) {
    // Locked for now: keep the file's connection and save this run's changes once the lock is gone.
    lockedFile = file_db;
    lockedPath = file;
    // Memory now equals the file, so only changes from here on need replaying. The write that hit
    // the lock is included: Write repeats it after this returns and then queues it.
    waitingChanges.clear();
    Debug::LogWarning(fmt::format("Preference store '{}' {}; preferences are kept in memory and saved to the file "
                                  "once the lock is gone",
                                  file.string(), reason));
    return true;
  }
  // Closing rolls back a transaction that is still open. Its changes were visible to the copy
  // above, so they live on in memory only.
  sqlite3_close(file_db);
  Debug::LogError(fmt::format(
      "Preference store '{}' {}; preferences are kept in memory for the rest of this run and the file is left as "
      "it was{}",
      file.string(), reason, lost));
  return true;
}

// Keeps the order of the changes, because setting a key and then deleting it must not be replayed
// the other way round. Deleting everything makes earlier entries pointless: set a, set b, delete
// all, set c leaves two entries, the delete and c.
void PreferenceStore::Remember(Change change) {
  if (!lockedFile) return;
  if (change.what == Change::What::DeleteAll) waitingChanges.clear();
  waitingChanges.push_back(std::move(change));
}

// Replays the queue into the locked file in one transaction and then makes that file the store
// again. It does nothing during a batch, so the connection is not exchanged between a batch's
// writes. While the lock lasts, the queue stays as it is for the next call.
void PreferenceStore::SaveWhatWaitsForTheLock(std::chrono::milliseconds wait) {
  if (!lockedFile || batchDepth > 0) return;
  sqlite3_busy_timeout(lockedFile, static_cast<int>(wait.count()));
  // IMMEDIATE asks for the write lock at once, so a lock still held shows here, before any change
  // has been applied.
  int rc = sqlite3_exec(lockedFile, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  // Only the BEGIN may wait. The connection may become the store's main one below, where calls
  // must not block.
  sqlite3_busy_timeout(lockedFile, 0);
  if (Primary(rc) == SQLITE_BUSY || Primary(rc) == SQLITE_LOCKED) return;  // still locked: try again later
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(lockedFile,
                            "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                            -1, &set, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(lockedFile, "DELETE FROM prefs WHERE key = ?1", -1, &erase, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(lockedFile, "DELETE FROM prefs", -1, &eraseAll, nullptr);
  for (size_t i = 0; rc == SQLITE_OK && i < waitingChanges.size(); ++i) {
    const Change& change = waitingChanges[i];
    sqlite3_stmt* statement = change.what == Change::What::Set      ? set
                              : change.what == Change::What::Delete ? erase
                                                                    : eraseAll;
    // The delete-everything statement has no parameter, so there is no key to bind.
    if (statement != eraseAll)
      sqlite3_bind_text(statement, 1, change.key.data(), static_cast<int>(change.key.size()), SQLITE_TRANSIENT);
    if (statement == set) {
      sqlite3_bind_int(set, 2, static_cast<int>(change.kind));
      switch (change.kind) {
        case Kind::Int: sqlite3_bind_int(set, 3, change.integer); break;
        case Kind::Float:
          if (std::isnan(change.real)) sqlite3_bind_null(set, 3);
          else sqlite3_bind_double(set, 3, change.real);
          break;
        case Kind::String:
          sqlite3_bind_text(set, 3, change.text.data(), static_cast<int>(change.text.size()), SQLITE_TRANSIENT);
          break;
      }
    }
    rc = sqlite3_step(statement) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(lockedFile);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  // Finalized before the outcome is known, because the failure path below closes the connection
  // and SQLite would refuse that with statements left. Finalizing null is harmless if a prepare
  // failed.
  sqlite3_finalize(set);
  sqlite3_finalize(erase);
  sqlite3_finalize(eraseAll);
  if (rc == SQLITE_OK) rc = sqlite3_exec(lockedFile, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    const std::string reason = sqlite3_errmsg(lockedFile);
    sqlite3_exec(lockedFile, "ROLLBACK", nullptr, nullptr, nullptr);
    // A lock met during the replay is temporary: the rollback undid the partial work and the queue
    // is untouched, so a later call starts over.
    if (Primary(rc) == SQLITE_BUSY || Primary(rc) == SQLITE_LOCKED) return;
    Debug::LogError(fmt::format("Preference store '{}' cannot be written ({}); preferences are kept in memory for the "
                                "rest of this run",
                                lockedPath.string(), reason));
    // Any other error is final. The queue is dropped and the memory database, which already holds
    // these changes, stays the store.
    sqlite3_close(lockedFile);
    lockedFile = nullptr;
    waitingChanges.clear();
    return;
  }
  // Saved: the file is the store again.
  Finalize();
  sqlite3_close(db);
  db = std::exchange(lockedFile, nullptr);
  path = std::move(lockedPath);
  lockedPath.clear();
  Debug::Log(fmt::format("Preference store '{}': the lock is gone; {} change(s) kept in memory are saved",
                         path.string(), waitingChanges.size()));
  // Cleared only after the message above has used its size.
  waitingChanges.clear();
  Prepare();
}

// Uses the same schema as the file, so every statement works on either database. It overwrites
// `db`, so a previous connection must have been closed or taken over before the call.
void PreferenceStore::OpenMemory() {
  path.clear();
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, CreateSchemaSql().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    // Only an exhausted heap gets here; there is nothing sensible left to run on.
    throw std::bad_alloc();
  }
  Prepare();
}

// Compiles the statements once per connection and must run again whenever `db` changes. The upsert
// replaces the kind along with the value, so setting an integer key to a string turns it into a
// string key.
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

// Binds `key` (when given), steps once, resets: answers SQLite's code.
int PreferenceStore::StepOnce(sqlite3_stmt* statement, std::string_view key) {
  Reset reset(statement);
  // The comparison is with the current member, which still holds on a retry: the caller reads its
  // statement member again after the switch to memory. SQLITE_STATIC suffices because Reset drops
  // the pointer before the key can go away.
  if (statement != eraseAll) sqlite3_bind_text(statement, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
  return sqlite3_step(statement);
}

bool PreferenceStore::Finish(int rc, std::string_view what, std::string_view key) {
  // SQLITE_DONE is the only success for a statement that returns no rows.
  if (rc == SQLITE_DONE) return true;
  ReportFailure(what, key);
  return false;
}

// `value` must point to the type that belongs to `kind`: int32_t for Int, float for Float and
// string_view for String. Nothing checks this; the casts below rely on it.
int PreferenceStore::WriteOnce(std::string_view key, Kind kind, const void* value) {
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
  // Autocommit (outside a batch): the statement is its own transaction, durable once step returns.
  return sqlite3_step(upsert);
}

bool PreferenceStore::Write(std::string_view key, Kind kind, const void* value) {
  // Tried first, so that once the lock is gone this write goes straight to the file instead of
  // joining the queue.
  SaveWhatWaitsForTheLock(std::chrono::milliseconds(0));
  int rc = WriteOnce(key, kind, value);
  if (rc != SQLITE_DONE && FallBackToMemory(rc)) rc = WriteOnce(key, kind, value);
  // Queued only after the write succeeded in memory. The second attempt to save follows at once,
  // so a lock that has just ended does not leave the change waiting for another call.
  if (rc == SQLITE_DONE && lockedFile) {
    Change change{Change::What::Set, std::string(key), kind};
    switch (kind) {
      case Kind::Int: change.integer = *static_cast<const std::int32_t*>(value); break;
      case Kind::Float: change.real = *static_cast<const float*>(value); break;
      case Kind::String: change.text = std::string(*static_cast<const std::string_view*>(value)); break;
    }
    Remember(std::move(change));
    SaveWhatWaitsForTheLock(std::chrono::milliseconds(0));
  }
  return Finish(rc, "writing", key);
}

// Only the outermost call opens a transaction; inner ones just raise the depth. If the lock is
// refused, the store moves to memory and the batch's writes are queued one by one. After an error
// that allows no such move, each write commits by itself.
void PreferenceStore::BeginBatch() {
  if (batchDepth == 0) SaveWhatWaitsForTheLock(std::chrono::milliseconds(0));
  if (batchDepth++ > 0 || !Persistent()) return;
  const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  batchOpen = rc == SQLITE_OK;
  if (!batchOpen && !FallBackToMemory(rc)) ReportFailure("starting a batch of writes", "");
}

void PreferenceStore::EndBatch() {
  // Without an open transaction the batch may have queued changes, and they can be saved once the
  // depth is back at zero. With two nested batches the first EndBatch lowers the depth from 2 to 1
  // and returns, and the second one commits.
  if (--batchDepth == 0 && !batchOpen) SaveWhatWaitsForTheLock(std::chrono::milliseconds(0));
  if (batchDepth > 0 || !batchOpen) return;
  batchOpen = false;
  if (!Persistent()) return;  // fell back to memory during the batch: the writes are there
  const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return;
  // The batch's writes are still visible on this connection: a fallback copies them to memory.
  if (FallBackToMemory(rc)) return;
  ReportFailure("committing a batch of writes", "");
  // Ends the failed transaction; otherwise it would stay open and the next BEGIN would fail.
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool PreferenceStore::SetInt(std::string_view key, std::int32_t value) { return Write(key, Kind::Int, &value); }
bool PreferenceStore::SetFloat(std::string_view key, float value) { return Write(key, Kind::Float, &value); }
bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, Kind::String, &value);
}

int PreferenceStore::ReadOnce(std::string_view key, Row& row) {
  Reset reset(select);
  sqlite3_bind_text(select, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(select);
  if (rc != SQLITE_ROW) return rc;
  row.kind = static_cast<Kind>(sqlite3_column_int(select, 0));
  // The type is read before any value, because SQLite leaves it undefined after a column has been
  // converted.
  row.type = sqlite3_column_type(select, 1);
  switch (row.type) {
    case SQLITE_INTEGER: row.integer = sqlite3_column_int64(select, 1); break;
    case SQLITE_FLOAT: row.real = sqlite3_column_double(select, 1); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      // Text is read as bytes with an explicit length, so embedded zero bytes survive. SQLite
      // gives a null pointer for an empty blob, hence the replacement by "".
      const void* bytes = sqlite3_column_blob(select, 1);
      const int size = sqlite3_column_bytes(select, 1);
      row.text.assign(bytes ? static_cast<const char*>(bytes) : "", static_cast<size_t>(size));
      break;
    }
    default: break;
  }
  return rc;
}

bool PreferenceStore::Read(std::string_view key, Row& row) {
  SaveWhatWaitsForTheLock(std::chrono::milliseconds(0));
  int rc = ReadOnce(key, row);
  // SQLITE_DONE means the key does not exist, which is no failure: the caller answers its default
  // and nothing is logged.
  if (rc != SQLITE_ROW && rc != SQLITE_DONE && FallBackToMemory(rc)) rc = ReadOnce(key, row);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) ReportFailure("reading", key);
  return false;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) {
  Row row;
  // The kind must match as well as the type, so a key written by SetFloat or SetString answers the
  // default here. An integer such as 3000000000 is refused below instead of being cut down to 32
  // bits.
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
    // Widening a float to double loses nothing, so narrowing it again returns exactly the value
    // SetFloat stored.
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
  // `row.text` is a member, which a plain return would copy; the move hands its buffer over.
  return std::move(row.text);
}

bool PreferenceStore::HasKey(std::string_view key) {
  SaveWhatWaitsForTheLock(std::chrono::milliseconds(0));
  // Looks at the key only, not its kind, so this can be true for a key whose value another type's
  // getter answers with the default.
  int rc = StepOnce(exists, key);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE && FallBackToMemory(rc)) rc = StepOnce(exists, key);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) ReportFailure("looking up", key);
  return false;
}

bool PreferenceStore::DeleteKey(std::string_view key) {
  SaveWhatWaitsForTheLock(std::chrono::milliseconds(0));
  int rc = StepOnce(erase, key);
  if (rc != SQLITE_DONE && FallBackToMemory(rc)) rc = StepOnce(erase, key);
  // Remember ignores the change unless a locked file is waiting. Deleting a key that does not
  // exist also ends in SQLITE_DONE, so it counts as success.
  if (rc == SQLITE_DONE) Remember({Change::What::Delete, std::string(key)});
  return Finish(rc, "deleting", key);
}

bool PreferenceStore::DeleteAll() {
  SaveWhatWaitsForTheLock(std::chrono::milliseconds(0));
  int rc = StepOnce(eraseAll, {});
  if (rc != SQLITE_DONE && FallBackToMemory(rc)) rc = StepOnce(eraseAll, {});
  // When replayed, this entry empties the file's whole table, including keys that the other
  // program wrote in the meantime.
  if (rc == SQLITE_DONE) Remember({Change::What::DeleteAll});
  return Finish(rc, "deleting", "every key");
}

}  // namespace Engine
