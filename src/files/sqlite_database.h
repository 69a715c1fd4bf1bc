// An SQLite database file, through the system's libsqlite3: how the run
// reaches its history. Every operation returns a Failure, with SQLite's
// words (or the system's) kept as the report's reason.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/failure.h"

namespace tally {

class SqlStatement {
  public:
    SqlStatement() = default;
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    ~SqlStatement();

    // Parameters count from 1, columns from 0. A bind that SQLite refuses
    // (a value too large, no memory) is kept: the next step returns its
    // failure and does not run, so that a statement never runs with a
    // parameter it was not given.
    void bind(int index, std::int64_t value);
    void bind(int index, std::span<const std::uint8_t> blob);
    void bind(int index, std::string_view text);
    void bindNull(int index);
    // Takes the next row (`row` true) or finishes (`row` false).
    Failure step(bool& row);
    // Runs a statement that returns no row, then makes it ready to run again.
    Failure run();
    // Ready to run again, without parameters. Returns nothing: the code of
    // sqlite3_reset is the last step's, which that step returned, and
    // clearing the bindings cannot fail.
    void reset();

    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    std::span<const std::uint8_t> blob(int column) const;
    std::string text(int column) const;

  private:
    friend class SqlDatabase;
    struct Handle;
    void keepBindCode(int code);

    Handle* handle_ = nullptr;
    int bindCode_ = 0;  // SQLITE_OK, or the first bind's code since the last step
};

class SqlDatabase {
  public:
    // Opens the database file `path`, which exists, for reading and writing.
    static Failure open(const std::string& path, std::unique_ptr<SqlDatabase>& opened);
    // Makes a new database under a temporary name beside `path`, for
    // closeInto() to put at `path` once complete; until then it is removed
    // when this object goes.
    static Failure createBeside(const std::string& path, std::unique_ptr<SqlDatabase>& made);
    ~SqlDatabase();
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;

    Failure execute(std::string_view sql);
    // `sql` without waiting for a lock: `busy` says that another connection
    // holds one it needs, and nothing was done.
    Failure tryExecute(std::string_view sql, bool& busy);
    Failure prepare(std::string_view sql, SqlStatement& statement);
    // The first row's first column of `sql` as an integer (0 for no row).
    Failure integerOf(std::string_view sql, std::int64_t& value);
    // PRAGMA quick_check's first line: "ok", or what is damaged.
    std::string quickCheck();
    // Keeps the write-ahead log (emptied) and its index beside the file
    // when the last connection closes, so that a reader who may not write
    // the folder can still open it.
    void keepLogFiles();
    // Closes the temporary database and puts it at `path` (placeDatabase);
    // where another database appeared there first, `appeared` is set and
    // the temporary removed.
    Failure closeInto(const std::string& path, bool& appeared);

  private:
    SqlDatabase(void* handle, std::string path, bool temporary)
        : handle_(handle), path_(std::move(path)), temporary_(temporary) {}
    static Failure openFile(const std::string& path, bool temporary,
                            std::unique_ptr<SqlDatabase>& opened);
    Failure failed(int code);

    void* handle_;
    std::string path_;
    bool temporary_;  // made by createBeside and not yet in place
};

}  // namespace tally
