// SettingsStore over SQLite.
//
// Sections: schema and state · statements · opening and setting aside ·
// public operations · text form.
//
// The database runs in WAL mode with synchronous NORMAL: a commit appends to
// the write-ahead log without an fsync, which survives any crash of the app
// (the OS keeps the written pages) and costs microseconds; only a power cut
// can lose the last commits, and even then the file stays consistent.
#include "platform/settings/SettingsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cassert>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// Schema and state

constexpr int32_t kApplicationId = 0x4D4B5653;  // "MKVS", marks our files
constexpr int kSchemaVersion = 1;
constexpr int kKindInt = 0;
constexpr int kKindString = 1;

// Compared word for word with the stored schema, so keep it on one line.
constexpr const char* kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL CHECK (kind IN (0, 1)), "
    "intValue INTEGER CHECK (intValue BETWEEN -2147483648 AND 2147483647), "
    "textValue TEXT) WITHOUT ROWID";

struct Statements {
  sqlite3_stmt* select = nullptr;     // ?1 key -> kind, intValue, textValue
  sqlite3_stmt* setInt = nullptr;     // ?1 key, ?2 value
  sqlite3_stmt* setString = nullptr;  // ?1 key, ?2 value
  sqlite3_stmt* remove = nullptr;     // ?1 key
  sqlite3_stmt* removeAll = nullptr;
  sqlite3_stmt* all = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
};

struct StoreState {
  sqlite3* db = nullptr;
  std::string path;
  Statements st;
};

StoreState& State() {
  static StoreState s;
  return s;
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// ---------------------------------------------------------------------------
// Statements

// Resets a statement and drops its bindings when a call is done with it.
class Use {
 public:
  explicit Use(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~Use() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

  void BindText(int index, const std::string& text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  void BindInt(int index, int32_t value) { sqlite3_bind_int(stmt_, index, value); }
  int Step() { return sqlite3_step(stmt_); }
  sqlite3_stmt* Get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_;
};

std::string ColumnString(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  int size = sqlite3_column_bytes(stmt, column);
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

void FinalizeAll(Statements& st) {
  for (sqlite3_stmt** s : {&st.select, &st.setInt, &st.setString, &st.remove, &st.removeAll, &st.all,
                           &st.begin, &st.commit}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
}

bool PrepareAll(sqlite3* db, Statements& st) {
  struct Item {
    sqlite3_stmt** stmt;
    const char* sql;
  };
  const Item items[] = {
      {&st.select, "SELECT kind, intValue, textValue FROM settings WHERE key = ?1"},
      {&st.setInt, "INSERT OR REPLACE INTO settings (key, kind, intValue, textValue) VALUES (?1, 0, ?2, NULL)"},
      {&st.setString, "INSERT OR REPLACE INTO settings (key, kind, intValue, textValue) VALUES (?1, 1, NULL, ?2)"},
      {&st.remove, "DELETE FROM settings WHERE key = ?1"},
      {&st.removeAll, "DELETE FROM settings"},
      {&st.all, "SELECT key, kind, intValue, textValue FROM settings ORDER BY key"},
      {&st.begin, "BEGIN"},
      {&st.commit, "COMMIT"},
  };
  for (const Item& item : items) {
    if (sqlite3_prepare_v3(db, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.stmt, nullptr) != SQLITE_OK) {
      FinalizeAll(st);
      return false;
    }
  }
  return true;
}

// Runs a statement to its end; true when it succeeded.
bool RunToEnd(sqlite3_stmt* stmt) {
  Use use(stmt);
  int rc;
  while ((rc = use.Step()) == SQLITE_ROW) {
  }
  return rc == SQLITE_DONE;
}

void LogSqlError(const char* what) {
  Log::Error(std::string("Settings store: ") + what + " failed: " + sqlite3_errmsg(State().db));
}

// Keeps a transaction open: after a commit, or after SQLite rolled one back
// on an error (a full disk, say), the next writes still wait for Save().
void EnsureTransaction() {
  StoreState& s = State();
  if (sqlite3_get_autocommit(s.db) && !RunToEnd(s.st.begin)) LogSqlError("beginning a transaction");
}

// Writes need an open store; anything else is a bug in the caller.
bool RequireOpen(const char* operation) {
  if (State().db) return true;
  assert(!"SettingsStore: write before Open()");
  Log::Error(std::string("SettingsStore::") + operation + " called before Open(); ignored");
  return false;
}

// ---------------------------------------------------------------------------
// Opening and setting aside

enum class OpenResult { Ok, Damaged, Failed };

struct Attempt {
  OpenResult result = OpenResult::Ok;
  std::string reason;
};

// Runs one pragma or statement; collects the first column of the first row.
int Exec(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (first && firstValue) *firstValue = ColumnString(stmt, 0);
    first = false;
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int64_t ExecInt(sqlite3* db, const char* sql, int* rc) {
  std::string value;
  *rc = Exec(db, sql, &value);
  return value.empty() ? 0 : std::strtoll(value.c_str(), nullptr, 10);
}

// A file we cannot use is damaged unless the trouble is elsewhere: another
// process holding a lock, no memory, or a file we were about to create.
Attempt Failure(sqlite3* db, int rc, bool existed, const std::string& doing) {
  std::string reason = doing + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  int primary = rc & 0xFF;
  bool damaged = existed && primary != SQLITE_BUSY && primary != SQLITE_LOCKED && primary != SQLITE_NOMEM;
  return {damaged ? OpenResult::Damaged : OpenResult::Failed, reason};
}

// Checks an opened database without writing to it. Sets `*empty` for a
// database with nothing in it yet (a new file).
Attempt CheckSchema(sqlite3* db, bool existed, bool* empty) {
  int rc = SQLITE_OK;
  int64_t tables = ExecInt(db, "SELECT count(*) FROM sqlite_schema", &rc);
  if (rc != SQLITE_OK) return Failure(db, rc, existed, "reading the schema");
  int64_t appId = ExecInt(db, "PRAGMA application_id", &rc);
  if (rc != SQLITE_OK) return Failure(db, rc, existed, "reading the application id");
  int64_t version = ExecInt(db, "PRAGMA user_version", &rc);
  if (rc != SQLITE_OK) return Failure(db, rc, existed, "reading the schema version");

  *empty = tables == 0 && appId == 0 && version == 0;
  if (*empty) return {};
  if (appId != kApplicationId) return {OpenResult::Damaged, "not a settings store (unknown application id)"};
  if (version != kSchemaVersion)
    return {OpenResult::Damaged, "schema version " + std::to_string(version) + ", expected " +
                                     std::to_string(kSchemaVersion)};
  std::string sql;
  rc = Exec(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", &sql);
  if (rc != SQLITE_OK) return Failure(db, rc, existed, "reading the schema");
  if (sql != kCreateTable) return {OpenResult::Damaged, "unexpected table layout"};
  return {};
}

Attempt CreateSchema(sqlite3* db, bool existed) {
  std::string create = std::string("BEGIN; ") + kCreateTable + "; PRAGMA application_id = " +
                       std::to_string(kApplicationId) + "; PRAGMA user_version = " +
                       std::to_string(kSchemaVersion) + "; COMMIT;";
  int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return {};
  Attempt failure = Failure(db, rc, existed, "creating the table");
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return failure;
}

// Opens `path` into State() on success; leaves State() closed otherwise.
// Nothing is written to the file before it has passed the checks, so a file
// set aside is kept exactly as it was found.
Attempt TryOpen(const std::string& path) {
  std::error_code ec;
  bool existed = fs::exists(fs::symlink_status(path, ec));

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](Attempt attempt) {
    sqlite3_close(db);
    return attempt;
  };
  if (rc != SQLITE_OK) return fail(Failure(db, rc, existed, "opening"));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  // Closing would otherwise copy a leftover log into a file about to be
  // set aside.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::string check;
  rc = Exec(db, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return fail(Failure(db, rc, existed, "checking integrity"));
  if (check != "ok") return fail({OpenResult::Damaged, "integrity check: " + check});
  bool empty = false;
  Attempt schema = CheckSchema(db, existed, &empty);
  if (schema.result != OpenResult::Ok) return fail(schema);

  std::string mode;
  rc = Exec(db, "PRAGMA journal_mode = WAL", &mode);
  if (rc != SQLITE_OK) return fail(Failure(db, rc, existed, "switching to WAL mode"));
  if (mode != "wal") Log::Warning("Settings store: WAL mode not available for " + Quoted(path) + ", using " + mode);
  rc = Exec(db, "PRAGMA synchronous = NORMAL");
  if (rc != SQLITE_OK) return fail(Failure(db, rc, existed, "setting synchronous mode"));
  if (empty) {
    Attempt created = CreateSchema(db, existed);
    if (created.result != OpenResult::Ok) return fail(created);
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  StoreState& s = State();
  if (!PrepareAll(db, s.st)) return fail({OpenResult::Failed, std::string("preparing: ") + sqlite3_errmsg(db)});
  s.db = db;
  s.path = path;
  if (!RunToEnd(s.st.begin)) {
    Attempt failure{OpenResult::Failed, std::string("beginning a transaction: ") + sqlite3_errmsg(db)};
    FinalizeAll(s.st);
    s.db = nullptr;
    s.path.clear();
    return fail(failure);
  }
  return {};
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames the file and its WAL companions to "<path>.damaged-<timestamp>"
// (plus "-2", "-3"... if taken). The WAL and its index belong to the damaged
// file and go with it, so the copy still opens as it was.
bool MoveAside(const std::string& path, std::string* aside) {
  static const char* const kCompanions[] = {"-wal", "-shm", "-journal"};
  std::error_code ec;
  std::string base = path + ".damaged-" + Timestamp();
  std::string target = base;
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)) || fs::exists(fs::symlink_status(target + "-wal", ec));
       ++n)
    target = base + "-" + std::to_string(n);

  fs::rename(path, target, ec);
  if (ec) {
    Log::Error("Settings store: cannot move the damaged file " + Quoted(path) + " aside to " + Quoted(target) +
               ": " + ec.message());
    return false;
  }
  for (const char* suffix : kCompanions) {
    std::string from = path + suffix;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, target + suffix, ec);
    if (ec) {
      Log::Error("Settings store: cannot move " + Quoted(from) + " aside: " + ec.message());
      return false;
    }
  }
  *aside = target;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Public operations

bool SettingsStore::Open(const std::string& filePath) {
  Close();
  std::error_code ec;
  fs::path parent = fs::path(filePath).parent_path();
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) {
      Log::Error("Settings store: cannot create the folder " + Quoted(parent.string()) + " for " +
                 Quoted(filePath) + ": " + ec.message());
      return false;
    }
  }
  std::string folder = parent.empty() ? std::string(".") : parent.string();
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    Log::Error("Settings store: the folder " + Quoted(folder) + " of " + Quoted(filePath) + " cannot be written");
    return false;
  }

  Attempt attempt = TryOpen(filePath);
  if (attempt.result == OpenResult::Damaged) {
    std::string aside;
    if (!MoveAside(filePath, &aside)) return false;
    Log::Error("Settings store: " + Quoted(filePath) + " is damaged (" + attempt.reason + "); moved it to " +
               Quoted(aside) + " and started a fresh store");
    attempt = TryOpen(filePath);
  }
  if (attempt.result != OpenResult::Ok) {
    Log::Error("Settings store: cannot open " + Quoted(filePath) + " (" + attempt.reason + ")");
    return false;
  }
  Log::Info("Settings store: opened " + Quoted(filePath));
  return true;
}

void SettingsStore::Close() {
  StoreState& s = State();
  if (!s.db) return;
  if (!sqlite3_get_autocommit(s.db) && !RunToEnd(s.st.commit)) LogSqlError("committing on close");
  FinalizeAll(s.st);
  if (sqlite3_close(s.db) != SQLITE_OK) Log::Error("Settings store: closing failed: " + std::string(sqlite3_errmsg(s.db)));
  s.db = nullptr;
  s.path.clear();
}

bool SettingsStore::IsOpen() { return State().db != nullptr; }

std::string SettingsStore::FilePath() { return State().path; }

bool SettingsStore::HasKey(const std::string& key) {
  StoreState& s = State();
  if (!s.db) return false;
  Use use(s.st.select);
  use.BindText(1, key);
  int rc = use.Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogSqlError("reading");
  return rc == SQLITE_ROW;
}

int32_t SettingsStore::GetInt(const std::string& key, int32_t defaultValue) {
  StoreState& s = State();
  if (!s.db) return defaultValue;
  Use use(s.st.select);
  use.BindText(1, key);
  int rc = use.Step();
  if (rc == SQLITE_ROW && sqlite3_column_int(use.Get(), 0) == kKindInt)
    return sqlite3_column_int(use.Get(), 1);  // the schema keeps it within 32 bits
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogSqlError("reading");
  return defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
  StoreState& s = State();
  if (!s.db) return defaultValue;
  Use use(s.st.select);
  use.BindText(1, key);
  int rc = use.Step();
  if (rc == SQLITE_ROW && sqlite3_column_int(use.Get(), 0) == kKindString) return ColumnString(use.Get(), 2);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogSqlError("reading");
  return defaultValue;
}

std::vector<SettingsStore::Entry> SettingsStore::All() {
  std::vector<Entry> entries;
  StoreState& s = State();
  if (!s.db) return entries;
  Use use(s.st.all);
  int rc;
  while ((rc = use.Step()) == SQLITE_ROW) {
    Entry e;
    e.key = ColumnString(use.Get(), 0);
    e.kind = sqlite3_column_int(use.Get(), 1) == kKindString ? Entry::String : Entry::Int;
    if (e.kind == Entry::Int)
      e.intValue = sqlite3_column_int(use.Get(), 2);
    else
      e.stringValue = ColumnString(use.Get(), 3);
    entries.push_back(std::move(e));
  }
  if (rc != SQLITE_DONE) LogSqlError("listing");
  return entries;
}

void SettingsStore::SetInt(const std::string& key, int32_t value) {
  if (!RequireOpen("SetInt")) return;
  Use use(State().st.setInt);
  use.BindText(1, key);
  use.BindInt(2, value);
  if (use.Step() != SQLITE_DONE) {
    LogSqlError("writing");
    EnsureTransaction();
  }
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  if (!RequireOpen("SetString")) return;
  Use use(State().st.setString);
  use.BindText(1, key);
  use.BindText(2, value);
  if (use.Step() != SQLITE_DONE) {
    LogSqlError("writing");
    EnsureTransaction();
  }
}

void SettingsStore::DeleteKey(const std::string& key) {
  if (!RequireOpen("DeleteKey")) return;
  Use use(State().st.remove);
  use.BindText(1, key);
  if (use.Step() != SQLITE_DONE) {
    LogSqlError("deleting");
    EnsureTransaction();
  }
}

void SettingsStore::DeleteAll() {
  if (!RequireOpen("DeleteAll")) return;
  if (!RunToEnd(State().st.removeAll)) {
    LogSqlError("deleting all");
    EnsureTransaction();
  }
}

void SettingsStore::Save() {
  if (!RequireOpen("Save")) return;
  StoreState& s = State();
  if (!sqlite3_get_autocommit(s.db) && !RunToEnd(s.st.commit)) LogSqlError("flushing");
  // A commit that failed while busy keeps its transaction, to be retried by
  // the next Save(); one that SQLite rolled back gets a fresh transaction.
  EnsureTransaction();
}

// ---------------------------------------------------------------------------
// Text form

std::string SettingsStore::FormatEntry(const Entry& entry) {
  if (entry.kind == Entry::Int) return entry.key + "\tint\t" + std::to_string(entry.intValue);
  return entry.key + "\tstring\t" + QuoteString(entry.stringValue);
}

std::string SettingsStore::QuoteString(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          out += "\\x";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

bool SettingsStore::ParseQuoted(std::string_view quoted, std::string* out) {
  assert(out);
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return false;
  auto hexDigit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string text;
  std::string_view body = quoted.substr(1, quoted.size() - 2);
  for (size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c == '"') return false;
    if (c != '\\') {
      text += c;
      continue;
    }
    if (++i == body.size()) return false;
    switch (body[i]) {
      case '"': text += '"'; break;
      case '\\': text += '\\'; break;
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case 'r': text += '\r'; break;
      case 'x': {
        int high = i + 1 < body.size() ? hexDigit(body[i + 1]) : -1;
        int low = i + 2 < body.size() ? hexDigit(body[i + 2]) : -1;
        if (high < 0 || low < 0) return false;
        text += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default: return false;
    }
  }
  *out = std::move(text);
  return true;
}

}  // namespace eng
