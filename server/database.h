#pragma once
// Thin RAII layer over SQLite: every statement is prepared and bound, never
// assembled from outside text.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zs {

class DbError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Connection;

class Statement {
public:
    Statement(Connection& c, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    Statement& bind(int index, const std::string& value) {
        return bind(index, std::string_view(value));
    }
    Statement& bind(int index, const std::optional<std::string>& value);
    Statement& bind(int index, const std::optional<double>& value);
    Statement& bindNull(int index);
    Statement& bindBlob(int index, const void* data, int size);

    // True while a row is available; false when done.
    bool step();
    // Runs a statement that returns no rows.
    void run();

    bool isNull(int col) const;
    std::int64_t integer(int col) const;
    double real(int col) const;
    std::string text(int col) const;
    std::optional<std::string> optText(int col) const;
    std::optional<double> optReal(int col) const;

private:
    Connection& c_;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// What the connections of one database share.
struct SharedState {
    // Writers queue on it instead of sleeping in SQLite's busy handler.
    std::mutex writeLock;
    // Moves on after every committed change to the public catalogue
    // (stations, units and their pictures), whatever statement made it.
    std::atomic<std::uint64_t> catalogueVersion{0};
};

class Connection {
public:
    Connection(const std::string& path, SharedState& shared);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Statement prepare(std::string_view sql) { return Statement(*this, sql); }
    void exec(const char* sql);
    std::int64_t lastInsertId() const;
    int changes() const;
    sqlite3* handle() const { return db_; }
    std::mutex& writeLock() const { return shared_.writeLock; }
    // Called after every statement: once nothing is left uncommitted, a
    // catalogue change made on this connection moves the shared version on.
    void settle();

private:
    static int authorize(void* self, int action, const char* table, const char*, const char*,
                         const char*);
    static void rowChanged(void* self, int op, const char* db, const char* table, long long rowid);
    static void rolledBack(void* self);

    sqlite3* db_ = nullptr;
    SharedState& shared_;
    bool catalogueTouched_ = false;
};

// BEGIN IMMEDIATE takes the write lock up front, so two writers never both
// hold a read snapshot and then deadlock on the upgrade.
class Transaction {
public:
    enum class Kind { Read, Write };
    Transaction(Connection& c, Kind kind);
    ~Transaction();
    void commit();

private:
    Connection& c_;
    std::unique_lock<std::mutex> writer_;
    bool open_ = true;
};

// A small pool: each request borrows one connection for its duration.
class Database {
public:
    explicit Database(std::string path);
    ~Database();

    class Lease {
    public:
        Lease(Database& db, std::unique_ptr<Connection> c) : db_(db), c_(std::move(c)) {}
        ~Lease();
        Lease(Lease&&) = delete;
        Connection& operator*() { return *c_; }
        Connection* operator->() { return c_.get(); }

    private:
        Database& db_;
        std::unique_ptr<Connection> c_;
    };

    std::unique_ptr<Lease> acquire();
    // Brings the schema up to the newest version; returns true when the
    // database was created by this call (nothing was there before).
    bool migrate();
    const std::string& path() const { return path_; }
    // See SharedState::catalogueVersion. Read it before reading the
    // catalogue: whatever is built from that read belongs to this version.
    std::uint64_t catalogueVersion() const { return shared_.catalogueVersion.load(); }

private:
    friend class Lease;
    void release(std::unique_ptr<Connection> c);

    std::string path_;
    std::mutex mutex_;
    SharedState shared_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace zs
