// The app in English: every screen of the route map shows none of its own
// Arabic texts (what is Arabic is the backend's data), every control a reader
// reaches has an English name, and the layout is the mirror of the Arabic one.
// The language chosen in the profile tab applies at once and is kept.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "app/config/config.h"
#include "app/config/language.h"
#include "app/main.h"
#include "app/screens/profile/language_dialog.h"
#include "app/screens/profile/profile_tab.h"
#include "app/screens/profile/settings_tile.h"
#include "app/screens/property/property_detail_screen.h"
#include "desktop_fixture.h"
#include "shots.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/interaction/keyboard.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/text/paragraph.h"

using namespace zarvel::testing;
using zarvel::app::applyLanguage;
namespace language = zarvel::app::language;

namespace {

const QRegularExpression kArabic(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
// An Arabic letter, not a comma or a digit: what makes a source text the app's words.
const QRegularExpression kArabicLetter(QStringLiteral("[\\x{0620}-\\x{064A}\\x{066E}-\\x{06D3}]"));

// The app's Arabic texts, from the translation file, each as a pattern that
// matches a whole shown text (its arguments as any text), and the parts
// between arguments long enough to tell inside a longer text.
struct SourceTexts {
    QList<QRegularExpression> whole;
    QStringList parts;

    static const SourceTexts& get() {
        static const SourceTexts texts = read();
        return texts;
    }

    static SourceTexts read() {
        SourceTexts texts;
        QFile file(QStringLiteral(ZARVEL_SOURCE_DIR "/translations/zarvel_en.ts"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString source;
        static const QRegularExpression argument(QStringLiteral("%[0-9n]"));
        while (!xml.atEnd()) {
            if (!xml.readNextStartElement()) continue;
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QString english = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // A language's own name reads the same in both.
                if (!source.contains(kArabicLetter) || english == source) continue;
                QString pattern;
                for (const QString& part : source.split(argument)) {
                    if (!pattern.isEmpty() || source.startsWith(QLatin1Char('%')))
                        pattern += QStringLiteral(".+");
                    pattern += QRegularExpression::escape(part);
                    // Three words or more: shorter ones turn up in the data too.
                    if (part.trimmed().count(QLatin1Char(' ')) >= 2 && part.contains(kArabic))
                        texts.parts << part.trimmed();
                }
                // Arguments and punctuation alone ("%1، %2") say nothing of where a text came from.
                if (QString(source).remove(argument).contains(kArabicLetter))
                    texts.whole << QRegularExpression(QRegularExpression::anchoredPattern(pattern));
            }
        }
        return texts;
    }

    // The app's own Arabic text in `shown`, or empty.
    QString leakIn(const QString& shown) const {
        const QString text = shown.trimmed();
        if (!text.contains(kArabic)) return {};
        for (const QRegularExpression& pattern : whole)
            if (pattern.match(text).hasMatch()) return pattern.pattern();
        for (const QString& part : parts)
            if (text.contains(part)) return part;
        return {};
    }
};

// What the window of `root` shows as text, and what a reader says for it.
QStringList shownTexts(QWidget* root) {
    QStringList texts;
    for (QWidget* widget : root->window()->findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        if (auto* paragraph = qobject_cast<tk::Paragraph*>(widget)) texts << paragraph->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget)) {
            texts << iface->text(QAccessible::Name) << iface->text(QAccessible::Description);
        }
    }
    texts.removeAll(QString());
    return texts;
}

QStringList leaks(QWidget* root) {
    QStringList found;
    for (const QString& text : shownTexts(root))
        if (const QString leak = SourceTexts::get().leakIn(text); !leak.isEmpty())
            found << QStringLiteral("'%1' (from %2)").arg(text, leak);
    found.removeDuplicates();
    return found;
}

// The focus stops of the window without a name, or named by an Arabic text of the app.
QStringList unnamedStops(QWidget* root) {
    QStringList faults;
    for (QWidget* widget : tk::keyboard::focusChain(root->window())) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        const QString name = iface ? iface->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty() || !SourceTexts::get().leakIn(name).isEmpty())
            faults << QStringLiteral("%1 '%2' named '%3'")
                          .arg(QString::fromLatin1(widget->metaObject()->className()),
                               widget->objectName(), name);
    }
    return faults;
}

class English : public DesktopFixture {
protected:
    void TearDown() override {
        DesktopFixture::TearDown();
        applyLanguage(QString::fromLatin1(language::kArabic));
    }

    void walk(const QStringList& locations, QSize size) {
        applyLanguage(QString::fromLatin1(language::kEnglish));
        for (const QString& location : locations) {
            SCOPED_TRACE(location.toStdString());
            tk::Router& shown = openLoaded(location, size);
            EXPECT_EQ(shown.layoutDirection(), Qt::LeftToRight);
            const QStringList leaked = leaks(&shown);
            EXPECT_TRUE(leaked.isEmpty()) << qPrintable(leaked.join(QLatin1Char('\n')));
            const QStringList unnamed = unnamedStops(&shown);
            EXPECT_TRUE(unnamed.isEmpty()) << qPrintable(unnamed.join(QLatin1Char('\n')));
            saveShot(&shown,
                     QStringLiteral("en%1%2").arg(location).replace('/', '_').arg(size.width()));
        }
    }

    // Where the widget named `name` stands in the window: its distance from the
    // start edge (right in Arabic, left in English) and from the end edge.
    struct Edges {
        int start = -1;
        int end = -1;
    };
    // "back" is the title bar's back arrow.
    Edges edgesOf(const QString& name) {
        QWidget* window = router->window();
        QList<QWidget*> candidates;
        if (name == QLatin1String("back")) {
            for (tk::TitleBar* bar : window->findChildren<tk::TitleBar*>())
                candidates << bar->backButton();
        } else {
            candidates = window->findChildren<QWidget*>(name);
        }
        for (QWidget* widget : candidates) {
            if (!widget->isVisible()) continue;
            const QRect r(widget->mapTo(window, QPoint(0, 0)), widget->size());
            const int left = r.left();
            const int right = window->width() - 1 - r.right();
            return language::isEnglish() ? Edges{left, right} : Edges{right, left};
        }
        return {};
    }
};

TEST_F(English, EveryScreenSignedOut) {
    QStringList locations = routeMapLocations();
    locations << QStringLiteral("/no/such/page") << QStringLiteral("/station/999999")
              << QStringLiteral("/property/999999");
    walk(locations, kPhoneWindow);
}

TEST_F(English, EveryScreenSignedInAsAdministrator) {
    signInAsAdmin();
    walk(routeMapLocations(), kDesktopWindow);
}

// A few widgets per screen that hold to an edge: in English each stands as far
// from the same logical edge as in Arabic, so on the other side of the window.
TEST_F(English, ScreensAreTheMirrorOfTheArabicOnes) {
    struct Anchored {
        const char* location;
        const char* name;
        bool toStart;  // else to the end edge
    };
    const Anchored table[] = {
        {"/faq", "back", true},
        {"/station/1", "back", true},
        {"/station/1", "openingBadge", true},
        {"/property/1", "back", true},
        {"/property/1", "headerPrice", true},
        {"/shop/1", "back", true},
        {"/shop/1", "price", true},
        {"/book-visit/1", "back", true},
        {"/book-visit/1", "dateTile", true},
        {"/book-visit/1", "timeTile", false},
        {"/home/main", "bell", false},
        {"/home/profile", "languageRow", true},
        {"/notifications", "back", true},
        {"/maintenance", "countdown", true},
        {"/auth/login", "back", true},
    };
    for (const QSize size : {kPhoneWindow, kDesktopWindow}) {
        for (const Anchored& row : table) {
            const QString location = QString::fromLatin1(row.location);
            const QString name = QString::fromLatin1(row.name);
            SCOPED_TRACE(
                QStringLiteral("%1 %2 at %3").arg(location, name).arg(size.width()).toStdString());
            applyLanguage(QString::fromLatin1(language::kArabic));
            openLoaded(location, size);
            const Edges arabic = edgesOf(name);
            applyLanguage(QString::fromLatin1(language::kEnglish));
            openLoaded(location, size);
            const Edges english = edgesOf(name);
            EXPECT_GE(arabic.start, 0) << "not shown in Arabic";
            EXPECT_GE(english.start, 0) << "not shown in English";
            if (row.toStart)
                EXPECT_NEAR(english.start, arabic.start, 2);
            else
                EXPECT_NEAR(english.end, arabic.end, 2);
        }
    }
}

// The choice in the profile tab, with a unit page open beneath it: the tab and
// the unit page are in English and left to right at once, back still returns to
// the unit, and the choice is in the settings file for the next start.
TEST_F(English, TheChoiceInTheProfileTabAppliesAtOnceAndIsKept) {
    openLoaded(QStringLiteral("/property/1"));
    router->push(QStringLiteral("/home/profile"));
    auto* tab = waitForScreen<zarvel::app::ProfileTab>();
    ASSERT_NE(tab, nullptr);
    auto* row = tab->findChild<zarvel::app::SettingsTile*>(QStringLiteral("languageRow"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->accessibleName(), QStringLiteral("اللغة"));
    layOut();
    click(row);
    auto* dialog = router->window()->findChild<zarvel::app::LanguageDialog*>();
    ASSERT_NE(dialog, nullptr);
    saveShot(router->window(), QStringLiteral("language-dialog"));
    layOut();
    click(dialog->rowOf(QString::fromLatin1(language::kEnglish)));

    ASSERT_TRUE(waitUntil([&] {
        auto* shown = screenAs<zarvel::app::ProfileTab>();
        return shown && shown != tab;
    })) << "the profile tab was built again";
    EXPECT_TRUE(language::isEnglish());
    EXPECT_EQ(router->location(), QStringLiteral("/home/profile"));
    EXPECT_EQ(router->layoutDirection(), Qt::LeftToRight);
    auto* englishRow =
        screen()->findChild<zarvel::app::SettingsTile*>(QStringLiteral("languageRow"));
    ASSERT_NE(englishRow, nullptr);
    EXPECT_EQ(englishRow->accessibleName(), QStringLiteral("Language"));
    EXPECT_TRUE(waitUntil([&] { return englishRow->hasFocus(); }))
        << "the keyboard is back on the row";
    EXPECT_TRUE(leaks(router.get()).isEmpty()) << qPrintable(leaks(router.get()).join('\n'));

    router->back();
    auto* unit = waitForScreen<zarvel::app::PropertyDetailScreen>();
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(waitForLoads());
    EXPECT_TRUE(leaks(router.get()).isEmpty()) << qPrintable(leaks(router.get()).join('\n'));
    const Edges back = edgesOf(QStringLiteral("back"));
    ASSERT_GE(back.start, 0);
    EXPECT_LT(back.start, router->width() / 2) << "the back button at the left";

    // The next start reads the choice from the file (the environment not saying otherwise).
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ZARVEL_LANGUAGE"));
    const auto loaded = zarvel::app::Config::load(zarvel::app::Config::defaultIniPath(), env);
    ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.config.language, QStringLiteral("en"));
    applyLanguage(QStringLiteral("ar"));
    applyLanguage(loaded.config.language);
    openLoaded(QStringLiteral("/home/main"));
    EXPECT_TRUE(leaks(router.get()).isEmpty());
    EXPECT_EQ(router->layoutDirection(), Qt::LeftToRight);

    // Back to Arabic the same way; the file says so too.
    EXPECT_EQ(zarvel::app::switchLanguage(*router, QStringLiteral("ar")), QString());
    EXPECT_EQ(zarvel::app::Config::load(zarvel::app::Config::defaultIniPath(), env).config.language,
              QStringLiteral("ar"));
}

}  // namespace
