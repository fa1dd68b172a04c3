/*
 * Wraps SQLite connections, statements and transactions, and keeps a pool that opens a connection
 * when none is idle. Finished statements and exec both pass through Connection::settle, which
 * turns the row changes noted by SQLite's hooks into one step of a shared version number once they
 * are committed. Write transactions take an in-process mutex before SQLite's own lock. Errors
 * while preparing, binding, stepping or executing surface as DbError. migrate brings the schema
 * forward from the version number stored in the database.
 */
#include "database.h"

#include <sqlite3.h>

#include <cstring>

namespace zs {

namespace {
// sqlite3_errmsg describes the latest call on the handle, so this has to run before another SQLite
// call replaces the message.
[[noreturn]] void fail(sqlite3* db, const char* what) {
    throw DbError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no handle"));
}
constexpr int kBusyTimeoutMs = 10000;

// The tables the public catalogue replies are built from.
bool isCatalogueTable(const char* table) {
    // SQLite passes a null name for actions that concern no table.
    if (!table) return false;
    for (const char* t : {"stations", "units", "unit_images"})
        if (std::strcmp(table, t) == 0) return true;
    return false;
}
}  // namespace

Statement::Statement(Connection& c, std::string_view sql) : c_(c), db_(c.handle()) {
    // The length is passed, so sql needs no terminating zero. The null tail argument means that
    // text after the first statement is ignored; scripts with several statements go through
    // Connection::exec.
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK)
        fail(db_, "prepare");
}

Statement::~Statement() {
    // Has to happen before the connection closes, because sqlite3_close refuses while statements
    // are left.
    sqlite3_finalize(stmt_);
}

// Parameter indexes start at 1, unlike the column indexes of the getters, which start at 0.
Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail(db_, "bind");
    return *this;
}

Statement& Statement::bind(int index, double value) {
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) fail(db_, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so callers may pass temporaries that are
    // gone before step() runs.
    if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        fail(db_, "bind");
    return *this;
}

Statement& Statement::bind(int index, const std::optional<std::string>& value) {
    return value ? bind(index, std::string_view(*value)) : bindNull(index);
}

Statement& Statement::bind(int index, const std::optional<double>& value) {
    return value ? bind(index, *value) : bindNull(index);
}

Statement& Statement::bindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) fail(db_, "bind");
    return *this;
}

Statement& Statement::bindBlob(int index, const void* data, int size) {
    if (sqlite3_bind_blob(stmt_, index, data, size, SQLITE_TRANSIENT) != SQLITE_OK)
        fail(db_, "bind");
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    // Reached on completion and on error, but not while rows remain. settle makes no call that
    // would replace the error message, so fail can still report it.
    c_.settle();
    if (rc == SQLITE_DONE) return false;
    fail(db_, "step");
}

void Statement::run() {
    while (step()) {
    }
}

bool Statement::isNull(int col) const {
    return sqlite3_column_type(stmt_, col) == SQLITE_NULL;
}
// A NULL column reads as 0 here and in real(), and as an empty string in text(); isNull or the opt
// getters tell the difference.
std::int64_t Statement::integer(int col) const {
    return sqlite3_column_int64(stmt_, col);
}
double Statement::real(int col) const {
    return sqlite3_column_double(stmt_, col);
}

std::string Statement::text(int col) const {
    // The text is fetched before its byte count, since fetching may convert the value and change
    // its length. Using the count keeps embedded zeros.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, col)))
             : std::string();
}

std::optional<std::string> Statement::optText(int col) const {
    if (isNull(col)) return std::nullopt;
    return text(col);
}

std::optional<double> Statement::optReal(int col) const {
    if (isNull(col)) return std::nullopt;
    return real(col);
}

Connection::Connection(const std::string& path, SharedState& shared) : shared_(shared) {
    // NOMUTEX turns off SQLite's locking of the handle, so a connection may be used by one thread
    // at a time; a lease provides that.
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually supplies a handle even when opening fails. The message is copied before
        // the close, and the close is done here because a throwing constructor runs no destructor.
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw DbError("open: " + msg);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    exec("PRAGMA foreign_keys=ON");
    sqlite3_set_authorizer(db_, &Connection::authorize, this);
    sqlite3_update_hook(db_, &Connection::rowChanged, this);
    sqlite3_rollback_hook(db_, &Connection::rolledBack, this);
}

int Connection::authorize(void*, int action, const char* table, const char*, const char*,
                          const char*) {
    // A DELETE without WHERE empties a table without visiting its rows, and
    // so without telling rowChanged; IGNORE keeps the row by row deletion.
    if (action == SQLITE_DELETE && isCatalogueTable(table)) return SQLITE_IGNORE;
    return SQLITE_OK;
}

void Connection::rowChanged(void* self, int, const char*, const char* table, long long) {
    // An update hook must not use its connection, so it just leaves a mark for settle.
    if (isCatalogueTable(table)) static_cast<Connection*>(self)->catalogueTouched_ = true;
}

void Connection::rolledBack(void* self) {
    // The undone rows no longer count as a change, so the version stays put.
    static_cast<Connection*>(self)->catalogueTouched_ = false;
}

void Connection::settle() {
    // In autocommit mode every change made so far is committed and visible
    // to other connections, so readers that see the new version see the rows.
    if (!catalogueTouched_ || !sqlite3_get_autocommit(db_)) return;
    // Clearing the mark gives one step per commit: a transaction that inserts 50 units moves the
    // version by 1, at its COMMIT.
    catalogueTouched_ = false;
    shared_.catalogueVersion.fetch_add(1);
}

Connection::~Connection() {
    sqlite3_close(db_);
}

void Connection::exec(const char* sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    // Comes before the error test because a script may have committed some statements before one
    // failed.
    settle();
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : "exec failed";
        sqlite3_free(err);
        throw DbError(msg);
    }
}

std::int64_t Connection::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}
int Connection::changes() const {
    return sqlite3_changes(db_);
}

Transaction::Transaction(Connection& c, Kind kind) : c_(c) {
    // The mutex is not recursive: a thread that holds a write transaction must not begin a second
    // one. If BEGIN throws, writer_ releases it.
    if (kind == Kind::Write) writer_ = std::unique_lock(c_.writeLock());
    c_.exec(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
    if (!open_) return;
    // SQLite may already have rolled back after an error, which makes this ROLLBACK fail, and a
    // destructor must not throw. writer_ is released after this body, so the lock covers the
    // rollback.
    try {
        c_.exec("ROLLBACK");
    } catch (...) {
    }
}

void Transaction::commit() {
    c_.exec("COMMIT");
    // Not reached when COMMIT throws, so the destructor then rolls back.
    open_ = false;
    if (writer_.owns_lock()) writer_.unlock();
}

Database::Database(std::string path) : path_(std::move(path)) {}
// idle_ is declared after shared_, so the pooled connections are destroyed while the state they
// refer to still exists.
Database::~Database() = default;

Database::Lease::~Lease() {
    // Transactions and statements must end before their lease, or the next borrower would inherit
    // them.
    db_.release(std::move(c_));
}

std::unique_ptr<Database::Lease> Database::acquire() {
    std::unique_ptr<Connection> c;
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            c = std::move(idle_.back());
            idle_.pop_back();
        }
    }
    // Opened outside the lock, so that slow file work does not hold up other borrowers. The pool
    // sets no upper limit.
    if (!c) c = std::make_unique<Connection>(path_, shared_);
    return std::make_unique<Lease>(*this, std::move(c));
}

void Database::release(std::unique_ptr<Connection> c) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(c));
}

namespace {

// Each entry moves the schema one version up. Never edit a shipped entry;
// append a new one.
const char* const kMigrations[] = {
    R"SQL(
CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE users (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    email TEXT NOT NULL UNIQUE,
    phone TEXT,
    password_hash TEXT NOT NULL,
    role TEXT NOT NULL DEFAULT 'user' CHECK (role IN ('user','manager','admin')),
    avatar_url TEXT,
    governorate TEXT,
    city TEXT,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE TABLE tokens (
    hash BLOB PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    created_at TEXT NOT NULL
);
CREATE TABLE stations (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    name_en TEXT NOT NULL DEFAULT '',
    description TEXT NOT NULL DEFAULT '',
    latitude REAL NOT NULL,
    longitude REAL NOT NULL,
    address TEXT NOT NULL DEFAULT '',
    city TEXT NOT NULL DEFAULT '',
    governorate TEXT NOT NULL DEFAULT '',
    rating REAL NOT NULL DEFAULT 0,
    review_count INTEGER NOT NULL DEFAULT 0,
    is_open INTEGER NOT NULL DEFAULT 1,
    open_time TEXT,
    close_time TEXT,
    parking_spaces INTEGER NOT NULL DEFAULT 0,
    area REAL NOT NULL DEFAULT 0,
    services TEXT NOT NULL DEFAULT '[]',
    image_path TEXT,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE TABLE units (
    id INTEGER PRIMARY KEY,
    station_id INTEGER NOT NULL REFERENCES stations(id),
    title TEXT NOT NULL,
    type TEXT NOT NULL,
    status TEXT NOT NULL,
    price REAL NOT NULL DEFAULT 0,
    price_unit TEXT NOT NULL DEFAULT 'EGP/month',
    area REAL,
    floor TEXT,
    description TEXT NOT NULL DEFAULT '',
    features TEXT NOT NULL DEFAULT '[]',
    parking_spaces INTEGER NOT NULL DEFAULT 0,
    is_featured INTEGER NOT NULL DEFAULT 0,
    blocked INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE INDEX units_station ON units(station_id);
CREATE INDEX units_type ON units(type);
CREATE TABLE unit_images (
    id INTEGER PRIMARY KEY,
    unit_id INTEGER NOT NULL REFERENCES units(id) ON DELETE CASCADE,
    path TEXT NOT NULL,
    sort_order INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX unit_images_unit ON unit_images(unit_id, sort_order);
CREATE TABLE bookings (
    id INTEGER PRIMARY KEY,
    reference TEXT UNIQUE,
    user_id INTEGER NOT NULL REFERENCES users(id),
    unit_id INTEGER NOT NULL REFERENCES units(id),
    visit_date TEXT NOT NULL,
    visit_time TEXT NOT NULL,
    notes TEXT,
    status TEXT NOT NULL DEFAULT 'pending'
        CHECK (status IN ('pending','confirmed','completed','cancelled')),
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
);
CREATE INDEX bookings_user ON bookings(user_id);
CREATE TABLE booking_updates (
    id INTEGER PRIMARY KEY,
    booking_id INTEGER NOT NULL REFERENCES bookings(id),
    status TEXT NOT NULL,
    changed_ms INTEGER NOT NULL UNIQUE
);
CREATE TABLE banners (
    id INTEGER PRIMARY KEY,
    title TEXT NOT NULL,
    subtitle TEXT NOT NULL DEFAULT '',
    image_url TEXT NOT NULL DEFAULT '',
    target_type TEXT NOT NULL DEFAULT 'none',
    target_value TEXT NOT NULL DEFAULT '',
    sort_order INTEGER NOT NULL DEFAULT 0,
    active INTEGER NOT NULL DEFAULT 1,
    created_at TEXT NOT NULL
);
)SQL",
    // Tokens expire a while after their last use; those there before count
    // as used now.
    R"SQL(
ALTER TABLE tokens ADD COLUMN last_used_ms INTEGER NOT NULL DEFAULT 0;
UPDATE tokens SET last_used_ms = CAST(strftime('%s', 'now') AS INTEGER) * 1000;
CREATE INDEX tokens_last_used ON tokens(last_used_ms);
)SQL",
};

}  // namespace

bool Database::migrate() {
    auto lease = acquire();
    Connection& c = **lease;
    // The version is read under the write lock, so a second process starting at the same time
    // waits and then sees the finished schema.
    Transaction tx(c, Transaction::Kind::Write);
    size_t current = 0;
    {
        // The inner block finalizes this statement before the schema scripts run. A new database
        // reports version 0.
        auto ver = c.prepare("PRAGMA user_version");
        ver.step();
        current = static_cast<size_t>(ver.integer(0));
    }
    const size_t target = std::size(kMigrations);
    if (current > target) throw DbError("database is newer than this program");
    // With version 1 stored and two entries, just kMigrations[1] runs; a new database runs both.
    for (size_t v = current; v < target; ++v) c.exec(kMigrations[v]);
    c.exec(("PRAGMA user_version=" + std::to_string(target)).c_str());
    tx.commit();
    return current == 0;
}

}  // namespace zs
