#pragma once
// The reference server for Qt clients under test: ServerLauncher's server, with
// its addresses, files and accounts as Qt texts. Stopped when destroyed.
#include <QString>

#include "server_launcher.h"

class ReferenceServer {
public:
    struct Account {
        QString email;
        QString password;
    };

    // Launches the server (with demo data unless told otherwise) and waits
    // until it listens; false, with the reason in errorText(), when it does
    // not come up within timeoutMs.
    bool start(bool demo = true, int timeoutMs = 120000) {
        return launcher_.start({.demo = demo, .timeoutMs = timeoutMs});
    }
    void stop() { launcher_.stop(); }
    bool isRunning() { return launcher_.isRunning(); }

    QString baseUrl() const { return QString::fromStdString(launcher_.baseUrl()); }
    QString siteRoot() const { return QString::fromStdString(launcher_.siteRoot()); }
    QString caFile() const { return QString::fromStdString(launcher_.caFile()); }
    QString dataDir() const { return QString::fromStdString(launcher_.dataDir()); }
    int port() const { return launcher_.port(); }
    QString errorText() const { return QString::fromStdString(launcher_.errorText()); }

    static Account adminAccount() { return account(zarvel::testing::kTestAdmin); }
    static Account managerAccount() { return account(zarvel::testing::kTestManager); }
    static Account visitorAccount() { return account(zarvel::testing::kTestVisitor); }

private:
    static Account account(const zarvel::testing::TestAccount& a) {
        return {QString::fromUtf8(a.email), QString::fromUtf8(a.password)};
    }

    zarvel::testing::ServerLauncher launcher_;
};
