// Every icon the screens ask for exists in the font it is drawn with: a name
// the font lacks shows as loose letters or an empty box.
#include <QPixmap>

#include "desktop_fixture.h"
#include "toolkit/ui/paint/icon.h"

using namespace zarvel::testing;

namespace {

// Gathers the icon requests made while screens are painted, then looks each one up in the font for
// its variant. Recording has to be on before paintAll runs, and expectAllDrawable reads the result
// afterwards, so a test calls them in that order.
class Icons : public DesktopFixture {
protected:
    void SetUp() override { tk::icon::setRecording(true); }
    // Recording is switched off here so it does not run on into later tests; the base teardown
    // must be called by hand because this override replaces it.
    void TearDown() override {
        tk::icon::setRecording(false);
        DesktopFixture::TearDown();
    }
    // Paints every screen at a phone-like and a desktop size.
    void paintAll(const QStringList& locations) {
        for (const QString& location : locations) {
            for (const QSize size : {kPhoneWindow, kDesktopWindow}) {
                tk::Router& shown = openLoaded(location, size);
                (void)shown.grab();
            }
        }
    }
    static void expectAllDrawable() {
        const QList<tk::icon::Request> asked = tk::icon::recorded();
        // With nothing recorded the missing list would be empty and the check would pass, so at
        // least 21 requests are demanded.
        EXPECT_GT(asked.size(), 20) << "the walk painted the screens";
        QStringList missing;
        for (const auto& request : asked) {
            // The variant counts: a name found filled can still be missing outlined.
            if (!tk::icon::hasGlyph(request.name, request.variant))
                missing << request.name + (request.variant == tk::IconVariant::outlined
                                               ? QStringLiteral(" (outlined)")
                                               : QStringLiteral(" (filled)"));
        }
        EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(QLatin1Char('\n')));
    }
};

// Guards the other tests: a hasGlyph that always said true would let them pass.
TEST_F(Icons, TheDetectorTellsAKnownNameFromAnUnknownOne) {
    ASSERT_TRUE(tk::icon::available());
    for (const auto variant : {tk::IconVariant::filled, tk::IconVariant::outlined}) {
        EXPECT_TRUE(tk::icon::hasGlyph(QStringLiteral("home"), variant));
        EXPECT_FALSE(tk::icon::hasGlyph(QStringLiteral("no_such_symbol"), variant));
        EXPECT_FALSE(tk::icon::hasGlyph(QString(), variant));
    }
}

TEST_F(Icons, EveryScreenSignedOutDrawsOnlyKnownIcons) {
    QStringList locations = routeMapLocations();
    locations << QStringLiteral("/station/999999") << QStringLiteral("/no/such/page");
    paintAll(locations);
    expectAllDrawable();
}

TEST_F(Icons, EveryScreenSignedInAsAdministratorDrawsOnlyKnownIcons) {
    signInAsAdmin();
    paintAll(routeMapLocations());
    expectAllDrawable();
}

}  // namespace
