/*
 * Wraps one SQLite connection and its prepared statements, and turns SQLite's result codes into
 * Failures that carry a reason. A database is either opened in place or made in a temporary file
 * that closeInto puts at its final path; the destructor removes a temporary that did not get
 * there. A statement is prepared, bound, stepped and read, then reset before its next use. The
 * connection is opened without SQLite's mutex, so it and its statements must not be used by two
 * threads at once.
 */
#include "files/sqlite_database.h"

#include <sqlite3.h>

#include "files/database_place.h"
#include "files/descriptor.h"
#include "files/file_errors.h"
#include "files/temporary_name.h"

namespace tally {

namespace {

// Readers of the history (a sysop's sqlite3, a web page's script) hold no
// lock a run waits for in WAL mode; a lock held for the moment of a
// checkpoint or a recovery is waited for this long.
constexpr int busyMilliseconds = 10000;

// The low byte is the primary code, so an extended code falls in with its family: 517
// (SQLITE_BUSY_SNAPSHOT) & 0xff is 5, SQLITE_BUSY.
Failure failureOfCode(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return Failure::PermissionDenied;
        case SQLITE_FULL:
            return Failure::DiskFull;
        case SQLITE_NOMEM:
            return Failure::OutOfMemory;
        case SQLITE_CANTOPEN:
            return Failure::FileNotFound;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
            return Failure::PathFileAccessError;
        default:
            return Failure::DeviceIoError;
    }
}

// SQLite's words, and the failure number of the system's error behind
// them where there was one.
Failure failureOf(sqlite3* db, int code) {
    int error = db != nullptr ? sqlite3_system_errno(db) : 0;
    int primary = code & 0xff;
    Failure failure = failureOfCode(code);
    // For other codes the connection's errno may be left from an earlier call, so it is used for
    // these two only.
    if (error != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)) {
        failure = failureForError(error);
    }
    // `db` is null where SQLite could not even allocate the connection; then only the code's
    // general words are to be had.
    std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return failureBecause(failure, reason);
}

sqlite3_stmt* statementOf(const void* handle) {
    return static_cast<sqlite3_stmt*>(const_cast<void*>(handle));
}

Failure prepared(sqlite3* db, std::string_view sql, sqlite3_stmt*& made) {
    // The length is passed because a string_view need not end in a NUL. The flag tells SQLite that
    // the statement will be kept and reused.
    int code = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                  SQLITE_PREPARE_PERSISTENT, &made, nullptr);
    return code == SQLITE_OK ? Failure::None : failureOf(db, code);
}

Failure integerOf(sqlite3* db, std::string_view sql, std::int64_t& value) {
    sqlite3_stmt* statement = nullptr;
    if (Failure failure = prepared(db, sql, statement); failure != Failure::None) return failure;
    int code = sqlite3_step(statement);
    // A failed step gives 0 too, as does an SQL NULL, so the Failure has to be looked at before
    // the value.
    value = code == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    Failure failure = code == SQLITE_ROW || code == SQLITE_DONE
                          ? Failure::None
                          : failureOf(db, sqlite3_extended_errcode(db));
    // Comes after failureOf, which takes its words from the connection while this statement's
    // error is still the latest.
    sqlite3_finalize(statement);
    return failure;
}

}  // namespace

// Has no members: it only gives the pointer a type, and statementOf casts it back to SQLite's own.
struct SqlStatement::Handle {};

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : handle_(other.handle_), bindCode_(other.bindCode_) {
    // Leaves one owner; finalizing a null statement does nothing, so the source can still be
    // destroyed.
    other.handle_ = nullptr;
}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    // Without this test a move onto itself would finalize the statement and leave the object
    // empty.
    if (this != &other) {
        sqlite3_finalize(statementOf(handle_));
        handle_ = other.handle_;
        bindCode_ = other.bindCode_;
        other.handle_ = nullptr;
    }
    return *this;
}

void SqlStatement::keepBindCode(int code) {
    // The first refusal stays: a later bind that succeeds must not hide it.
    if (bindCode_ == SQLITE_OK) bindCode_ = code;
}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(statementOf(handle_));
}

void SqlStatement::bind(int index, std::int64_t value) {
    keepBindCode(sqlite3_bind_int64(statementOf(handle_), index, value));
}

void SqlStatement::bind(int index, std::span<const std::uint8_t> blob) {
    // An empty blob, not NULL.
    if (blob.empty()) {
        keepBindCode(sqlite3_bind_zeroblob(statementOf(handle_), index, 0));
        return;
    }
    // SQLITE_STATIC means that SQLite makes no copy: the caller's bytes must stay in place and
    // unchanged until the parameter is bound again or reset() clears it. The same holds for text.
    keepBindCode(
        sqlite3_bind_blob64(statementOf(handle_), index, blob.data(), blob.size(), SQLITE_STATIC));
}

void SqlStatement::bind(int index, std::string_view text) {
    keepBindCode(sqlite3_bind_text64(statementOf(handle_), index, text.data(), text.size(),
                                     SQLITE_STATIC, SQLITE_UTF8));
}

void SqlStatement::bindNull(int index) {
    keepBindCode(sqlite3_bind_null(statementOf(handle_), index));
}

Failure SqlStatement::step(bool& row) {
    sqlite3_stmt* statement = statementOf(handle_);
    if (int refused = bindCode_; refused != SQLITE_OK) {
        bindCode_ = SQLITE_OK;
        row = false;
        // The bind's own words; a later bind may have left others in the database.
        return failureBecause(failureOfCode(refused), sqlite3_errstr(refused));
    }
    int code = sqlite3_step(statement);
    row = code == SQLITE_ROW;
    if (code == SQLITE_ROW || code == SQLITE_DONE) return Failure::None;
    Failure failure = failureOf(sqlite3_db_handle(statement),
                                sqlite3_extended_errcode(sqlite3_db_handle(statement)));
    // Follows failureOf, so that the words are read first, and ends the failed run so that the
    // statement holds no lock.
    sqlite3_reset(statement);
    return failure;
}

// The result is kept before reset() clears the statement. A row, if there is one, is dropped
// unread.
Failure SqlStatement::run() {
    bool row = false;
    Failure failure = step(row);
    reset();
    return failure;
}

// Needed between a step and the next binds, since SQLite refuses to bind to a statement in
// mid-run. Clearing the bindings also lets go of the memory that bind() only pointed to.
void SqlStatement::reset() {
    bindCode_ = SQLITE_OK;
    sqlite3_reset(statementOf(handle_));
    sqlite3_clear_bindings(statementOf(handle_));
}

bool SqlStatement::isNull(int column) const {
    return sqlite3_column_type(statementOf(handle_), column) == SQLITE_NULL;
}

std::int64_t SqlStatement::integer(int column) const {
    return sqlite3_column_int64(statementOf(handle_), column);
}

// The span points into SQLite's memory and ends with the next step, reset or finalize. NULL and an
// empty blob both give an empty span; isNull tells them apart.
std::span<const std::uint8_t> SqlStatement::blob(int column) const {
    const void* data = sqlite3_column_blob(statementOf(handle_), column);
    auto size = static_cast<std::size_t>(sqlite3_column_bytes(statementOf(handle_), column));
    return {static_cast<const std::uint8_t*>(data), data == nullptr ? 0 : size};
}

std::string SqlStatement::text(int column) const {
    const unsigned char* data = sqlite3_column_text(statementOf(handle_), column);
    // Asked after the text, whose call may convert the value: the integer 42 becomes "42" and
    // counts 2 bytes.
    auto size = static_cast<std::size_t>(sqlite3_column_bytes(statementOf(handle_), column));
    return data == nullptr ? "" : std::string(reinterpret_cast<const char*>(data), size);
}

Failure SqlDatabase::openFile(const std::string& path, bool temporary,
                              std::unique_ptr<SqlDatabase>& opened) {
    sqlite3* db = nullptr;
    // No URI, no following of a symlink, no creating: the path is a file's name only.
    int code = sqlite3_open_v2(path.c_str(), &db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
                               nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails: its words are taken
        // first, then it is closed.
        Failure failure = failureOf(db, code);
        sqlite3_close(db);
        if (temporary) removeDatabaseFiles(path);
        return failure;
    }
    // From here the object owns the connection, so the refusal below needs no cleanup of its own;
    // it leaves `opened` set.
    opened.reset(new SqlDatabase(db, path, temporary));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyMilliseconds);
    // SQLite falls back to reading where it may not write: a history that
    // cannot take this run's record is refused before anything is done.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return failureBecause(Failure::PermissionDenied, "the file is read-only");
    }
    return Failure::None;
}

Failure SqlDatabase::open(const std::string& path, std::unique_ptr<SqlDatabase>& opened) {
    return openFile(path, false, opened);
}

Failure SqlDatabase::createBeside(const std::string& path, std::unique_ptr<SqlDatabase>& made) {
    std::string temporary;
    int fd = -1;
    // The new file is empty, which SQLite takes for a new database, so openFile can do without the
    // flag that creates one.
    Failure failure = createTemporaryBeside(path, 0640, fd, temporary);
    Descriptor created(fd);
    return failure != Failure::None ? failure : openFile(temporary, true, made);
}

SqlDatabase::~SqlDatabase() {
    // With statements left, sqlite3_close_v2 puts off the real close until the last is finalized,
    // so a SqlStatement may outlive this object.
    sqlite3_close_v2(static_cast<sqlite3*>(handle_));
    if (temporary_) removeDatabaseFiles(path_);
}

Failure SqlDatabase::failed(int code) {
    return failureOf(static_cast<sqlite3*>(handle_), code);
}

Failure SqlDatabase::execute(std::string_view sql) {
    // sqlite3_exec needs a NUL at the end, which the copy supplies.
    std::string text(sql);
    int code =
        sqlite3_exec(static_cast<sqlite3*>(handle_), text.c_str(), nullptr, nullptr, nullptr);
    return code == SQLITE_OK ? Failure::None : failed(code);
}

Failure SqlDatabase::prepare(std::string_view sql, SqlStatement& statement) {
    sqlite3_stmt* made = nullptr;
    if (Failure failure = prepared(static_cast<sqlite3*>(handle_), sql, made);
        failure != Failure::None) {
        return failure;
    }
    // Finalizes the old statement and drops its bind code, only once the new one is made: a failed
    // prepare leaves `statement` as it was.
    statement = SqlStatement();
    statement.handle_ = reinterpret_cast<SqlStatement::Handle*>(made);
    return Failure::None;
}

Failure SqlDatabase::tryExecute(std::string_view sql, bool& busy) {
    auto* db = static_cast<sqlite3*>(handle_);
    sqlite3_busy_timeout(db, 0);
    Failure failure = execute(sql);
    sqlite3_busy_timeout(db, busyMilliseconds);
    // The code counts only together with a failure. Busy returns Failure::None, so callers must
    // test `busy`; SQLITE_LOCKED is still a failure.
    busy = (sqlite3_extended_errcode(db) & 0xff) == SQLITE_BUSY && failure != Failure::None;
    return busy ? Failure::None : failure;
}

Failure SqlDatabase::integerOf(std::string_view sql, std::int64_t& value) {
    return tally::integerOf(static_cast<sqlite3*>(handle_), sql, value);
}

std::string SqlDatabase::quickCheck() {
    SqlStatement statement;
    bool row = false;
    if (prepare("PRAGMA quick_check(1)", statement) != Failure::None ||
        statement.step(row) != Failure::None || !row) {
        return sqlite3_errmsg(static_cast<sqlite3*>(handle_));
    }
    return statement.text(0);
}

void SqlDatabase::keepLogFiles() {
    auto* db = static_cast<sqlite3*>(handle_);
    int keep = 1;
    // Holds for this connection only, so each one that should leave the files behind has to ask
    // for it.
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    // Emptied as the last connection closes: a log kept at its largest
    // would be read again whole by the next run that opens the file.
    sqlite3_exec(db, "PRAGMA journal_size_limit = 0", nullptr, nullptr, nullptr);
}

Failure SqlDatabase::closeInto(const std::string& path, bool& appeared) {
    // Plain sqlite3_close refuses while a statement is unfinalized; the connection then stays open
    // and the file temporary.
    int code = sqlite3_close(static_cast<sqlite3*>(handle_));
    if (code != SQLITE_OK) return failed(code);
    handle_ = nullptr;
    Failure failure = placeDatabase(path_, path, appeared);
    // False only once the file is in place; otherwise the destructor still removes the temporary.
    temporary_ = failure != Failure::None || appeared;
    return failure;
}

}  // namespace tally
