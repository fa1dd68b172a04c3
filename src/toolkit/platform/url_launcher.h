// Opens web, map, mail, chat and telephone links in the user's own programs.
//
// The application reaches the launcher through the registered instance:
//
//   tk::platform::UrlLauncher::instance().open(QUrl(QStringLiteral("https://example.org")));
//
// The entry point registers the desktop launcher (QDesktopServices); tests
// register a RecordingUrlLauncher to see what would have been opened without
// starting a browser:
//
//   auto recorder = std::make_shared<tk::platform::RecordingUrlLauncher>();
//   tk::platform::UrlLauncher::setInstance(recorder);
//   ... tap ...
//   EXPECT_EQ(recorder->opened(), QList<QUrl>{QUrl("https://example.org")});
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include <memory>

namespace tk::platform {

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;

    // Hands `url` to the program the system associates with its scheme; false
    // when the address is invalid or nothing could open it.
    virtual bool open(const QUrl& url) = 0;

    // The registered launcher; the desktop launcher when none was registered.
    static UrlLauncher& instance();
    // Registers `launcher` (null restores the desktop launcher).
    static void setInstance(std::shared_ptr<UrlLauncher> launcher);
    // Registers the desktop launcher; the module's start-up calls it.
    static void registerDesktop();
};

// QDesktopServices::openUrl: the default browser, mail, chat or map program.
class DesktopUrlLauncher : public UrlLauncher {
public:
    bool open(const QUrl& url) override;
};

// Records each address instead of opening it; for tests.
class RecordingUrlLauncher : public QObject, public UrlLauncher {
    Q_OBJECT
public:
    explicit RecordingUrlLauncher(bool result = true) : result_(result) {}
    bool open(const QUrl& url) override;

    const QList<QUrl>& opened() const { return opened_; }
    QUrl last() const { return opened_.isEmpty() ? QUrl() : opened_.last(); }
    void clear() { opened_.clear(); }
    // What open() answers from now on (false plays a system that cannot open it).
    void setResult(bool result) { result_ = result; }

signals:
    void urlOpened(const QUrl& url);

private:
    QList<QUrl> opened_;
    bool result_ = true;
};

}  // namespace tk::platform
