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

    // Parameters count from 1, columns from 0.
    void bind(int index, std::int64_t value);
    void bind(int index, std::span<const std::uint8_t> blob);
    void bind(int index, std::string_view text);
    void bindNull(int index);
    // Takes the next row (`row` true) or finishes (`row` false).
    Failure step(bool& row);
    // Runs a statement that returns no row, then makes it ready to run again.
    Failure run();
    void reset();

    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    std::span<const std::uint8_t> blob(int column) const;
    std::string text(int column) const;

  private:
    friend class SqlDatabase;
    struct Handle;
    Handle* handle_ = nullptr;
};

class SqlDatabase {
  public:
    // Opens the database file `path` for reading and writing; where there is
    // no file, creates an empty one first, of mode 0640 less the umask.
    static Failure open(const std::string& path, std::unique_ptr<SqlDatabase>& opened);
    ~SqlDatabase();
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;

    bool created() const { return created_; }
    Failure execute(std::string_view sql);
    Failure prepare(std::string_view sql, SqlStatement& statement);
    // BEGIN IMMEDIATE without waiting: `busy` says that another connection
    // holds the write lock.
    Failure tryBeginWrite(bool& busy);
    // The first row's first column of `sql` as an integer (0 for no row).
    Failure integerOf(std::string_view sql, std::int64_t& value);
    // PRAGMA quick_check's first line: "ok", or what is damaged.
    std::string quickCheck();
    // Closes the database, and where the open created the file and it still
    // holds no table, removes it and its journal files. What cannot be
    // removed stays: a later run takes an empty file as a new history.
    void closeRemovingCreated();

  private:
    SqlDatabase(void* handle, std::string path, bool created)
        : handle_(handle), path_(std::move(path)), created_(created) {}
    Failure failed(int code);

    void* handle_;
    std::string path_;
    bool created_;
};

}  // namespace tally
