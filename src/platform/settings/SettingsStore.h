// Persistent key-value store of the game's settings: 32-bit integers and
// strings by key, kept in one SQLite database file in the data folder.
//
// Writes wait in memory until Save(), which commits them all in one
// transaction, so every flush is atomic: a crash (even kill -9) loses only
// the writes since the last Save(), and never leaves the file half-written.
// Reads see every write, flushed or not. The writes of one player action
// that change several values go into one Batch, which makes them one flush.
//
// When the file cannot be written (a full disk, an I/O error, a read-only
// file or folder) nothing is lost: the writes stay in memory, Trouble() says
// why, and every later Save() tries again. Only real damage (not a database,
// corrupt pages, another program's file) sets a file aside.
//
// The store is a static facade over one open database, so game code reads
// like `SettingsStore::GetInt("CurrentCoins")`. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SettingsStore {
 public:
  /// One stored value, as listed by All().
  struct Entry {
    enum Kind { Int, String };

    std::string key;
    Kind kind = Int;
    int32_t intValue = 0;     ///< meaningful when kind == Int
    std::string stringValue;  ///< meaningful when kind == String
  };

  // --- Lifetime -----------------------------------------------------------

  /// Opens (or creates) the store at `filePath`, creating missing folders.
  /// Closes a store that is already open first (committing its writes).
  /// - A file that is damaged (not a database, corrupt pages, not a
  ///   settings store) is renamed to "<filePath>.damaged-<timestamp>" (never
  ///   deleted; the move is logged with both paths) and a fresh, empty store
  ///   takes its place. One that cannot be moved (a read-only folder) is
  ///   left as it is: the store starts empty and never writes it in this run.
  /// - A single row that breaks the table's rules (text or a blob where a
  ///   value of the other kind belongs, a number beyond 32 bits, an unknown
  ///   kind) is dropped with a log line naming its key; the rest is kept.
  /// - A file that cannot be written (full disk, I/O error, read-only file
  ///   or folder, no permission) is left untouched: the store opens on the
  ///   values it could read, Trouble() says why, and writes wait in memory
  ///   for a Save() that succeeds. When not even reading was possible the
  ///   store starts empty and never writes that file in this run, so that
  ///   defaults cannot overwrite a saved game.
  /// Returns false, with an error in the log, when the folder cannot be
  /// created or the file is locked by another process; the store is then
  /// closed.
  static bool Open(const std::string& filePath);

  /// Opens the store at `filePath` only to read it (for --dump-settings):
  /// nothing in the folder is created, changed or set aside, rows that
  /// break the table's rules are only skipped, and Save() never writes. A
  /// missing file reads as an empty store. Returns false with `*error` set
  /// when the file cannot be read or is not a healthy store; the store is
  /// then closed.
  static bool OpenReadOnly(const std::string& filePath, std::string* error);

  /// Commits pending writes and closes the store. Harmless when not open.
  static void Close();

  static bool IsOpen();

  /// Path given to the last successful Open(); empty when closed.
  static std::string FilePath();

  // --- Reads (safe before Open(): they see an empty store) ------------------

  /// True if `key` holds a value of either kind.
  static bool HasKey(const std::string& key);

  /// The integer stored at `key`; `defaultValue` when the key is absent or
  /// holds a string.
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);

  /// The string stored at `key` (any bytes, including NUL); `defaultValue`
  /// when the key is absent or holds an integer.
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");

  /// Every stored value, sorted by key in byte order.
  static std::vector<Entry> All();

  // --- Writes (the store must be open: asserts in debug builds, logs an
  //     error and does nothing in release builds) -------------------------

  /// Stores an integer at `key`, replacing a value of either kind.
  static void SetInt(const std::string& key, int32_t value);

  /// Stores a string at `key`, replacing a value of either kind.
  static void SetString(const std::string& key, const std::string& value);

  /// Removes `key`; nothing happens when it is absent.
  static void DeleteKey(const std::string& key);

  /// Removes every key.
  static void DeleteAll();

  /// Flushes: commits every write since the last flush as one atomic unit.
  /// Inside a Batch it only notes the flush, which the outermost Batch does
  /// when it ends. A commit that fails (full disk, I/O error, read-only) is
  /// logged, sets Trouble() and keeps the writes for the next Save().
  static void Save();

  /// `listener` runs after every commit that wrote something, for a
  /// platform that must copy the file elsewhere to keep it (a web page's
  /// storage). Empty: none.
  static void SetCommitListener(std::function<void()> listener);

  /// `hook` runs at the start of every flush that has something to commit,
  /// just before its transaction, for tests that stop the game at that
  /// boundary (a kill there must keep each player action all or nothing).
  /// It stays set across Close() and Open(). Empty: none. The game sets none.
  static void SetBeforeCommitHook(std::function<void()> hook);

  /// Groups the writes of one player action into one flush, so that a crash
  /// keeps all of them or none: the spend with its unlock, the claim with
  /// its pay, a purchase with its key, a reward with the ranking.
  ///
  ///     {
  ///       SettingsStore::Batch batch;        // Save() calls now wait
  ///       if (balance->SpendCoins(price)) category->Unlock(i);
  ///     }                                    // one commit here
  ///
  /// While a Batch lives, Save() does not commit; the outermost Batch
  /// flushes when it ends (whether or not anything inside asked to).
  /// Batches nest. Reads inside see the writes as usual. Keep a Batch to one
  /// action on the main thread. A component whose action ends a few frames
  /// later may hold one across them (in a std::optional) only when it ends
  /// it for sure, at the latest when the component is disabled: every write
  /// in between waits with it.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };

  // --- Trouble writing ------------------------------------------------------

  /// Why writes cannot reach the file right now, in the player's words
  /// ("the device storage is full"); empty while they can (or when closed).
  static std::string Trouble();

  /// Trouble() once per spell of trouble: the first call after writing
  /// began to fail returns it, later calls nullopt until writing has worked
  /// again and fails anew. The game shows it to the player.
  static std::optional<std::string> TakeTroubleToReport();

  /// The message that told the trouble went away before the player saw it
  /// through (its scene was left): TakeTroubleToReport() returns it again.
  static void ReportTroubleAgain();

  // --- Text form (for --dump-settings and tools) ----------------------------

  /// "key\tint\t42" or "key\tstring\t\"text\"", the string quoted by
  /// QuoteString(). The key is written as it is when it is plain (not
  /// empty, no control byte, quote or backslash), else quoted the same way,
  /// so every line reads back to its key and value.
  static std::string FormatEntry(const Entry& entry);

  /// `text` in double quotes with C-style escapes: \" \\ \n \t \r, and \xHH
  /// (two lower-case hex digits) for the other bytes below 0x20 and 0x7F.
  /// Other bytes, UTF-8 included, are copied as they are.
  static std::string QuoteString(std::string_view text);

  /// Reads back a string written by QuoteString(): `quoted` must be exactly
  /// one quoted string. Accepts the escapes above (\x with exactly two hex
  /// digits of either case). Returns false on anything else (missing
  /// quotes, an unknown or cut escape, a bare quote inside, trailing text),
  /// leaving `*out` unchanged. `out` must not be null.
  static bool ParseQuoted(std::string_view quoted, std::string* out);
};

}  // namespace eng
