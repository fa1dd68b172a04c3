// The catalogue screens against a loopback backend with fixed replies, with the
// map search setting aimed at a test address.
#pragma once

#include <QLabel>

#include "qt_printing.h"
#include "screen_fixture.h"

namespace zarvel::testing {

inline const QString kMapBase = QStringLiteral("https://maps.test");

class CatalogueTest : public LoopbackScreenFixture {
protected:
    void SetUp() override {
        startBackend();
        app::Config config;
        config.siteRoot = server.root() + QStringLiteral("/");
        config.mapSearchBase = kMapBase;
        app::Config::setCurrent(config);
    }
};

}  // namespace zarvel::testing
