#pragma once
// Starts the real zarvel-server for a test: a fresh data folder, the tests'
// certificate (TestCertificates), a free loopback port. Stopped when destroyed.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class ReferenceServer {
public:
    struct Account {
        QString email;
        QString password;
    };

    ReferenceServer();
    ~ReferenceServer();
    ReferenceServer(const ReferenceServer&) = delete;
    ReferenceServer& operator=(const ReferenceServer&) = delete;

    // Launches the server (with demo data unless told otherwise) and waits
    // until it listens. Returns false, with the reason in errorText(), when
    // it does not come up within timeoutMs.
    // A sanitized server on a busy machine can take long to seed its demo data;
    // the wait only bounds a server that never comes up.
    bool start(bool demo = true, int timeoutMs = 120000);
    void stop();
    bool isRunning() const;

    QString baseUrl() const;   // https://127.0.0.1:PORT/api/v1
    QString siteRoot() const;  // https://127.0.0.1:PORT/
    QString caFile() const;    // the tests' authority, which signed the server's certificate
    QString dataDir() const;
    int port() const { return port_; }
    QString errorText() const { return error_; }

    static Account adminAccount();
    static Account managerAccount();
    static Account visitorAccount();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
    QString error_;
};
