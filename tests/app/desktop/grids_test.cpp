// Grids take as many columns as the window gives room for: at the phone-like
// width the screens were drawn for they show the drawn count, and on desktop
// windows they add columns whose cells stay near the drawn size and shape.
#include <QLayout>

#include <iostream>

#include "desktop_fixture.h"
#include "toolkit/ui/layout/fixed_grid.h"

using namespace zarvel::testing;

namespace {

struct GridCase {
    const char* location;
    const char* holder;  // object name of the widget the grid lays out
    int drawnColumns;
    qreal ratio;  // width over height of a cell
    bool admin;
};

const GridCase kGrids[] = {
    {"/home/main", "unitGrid", 2, 0.72, false},    {"/station/1", "infoGrid", 2, 2.0, false},
    {"/property/1", "specGrid", 3, 1.05, false},   {"/app-admin", "figures", 2, 1.55, true},
    {"/admin/dashboard", "figures", 2, 1.6, true},
};

const QSize kSizes[] = {kPhoneWindow, kDesktopWindow, {1920, 1080}};

class Grids : public DesktopFixture {
protected:
    // The grid's columns and its first cell at `size`.
    std::pair<int, QRect> measure(const GridCase& grid, QSize size) {
        tk::Router& shown = openLoaded(QString::fromLatin1(grid.location), size);
        auto* holder = shown.findChild<QWidget*>(QString::fromLatin1(grid.holder));
        if (!holder) return {0, {}};
        auto* layout = qobject_cast<tk::FixedGrid*>(holder->layout());
        if (!layout || layout->count() == 0) return {0, {}};
        // The equal cell, before a grid fitted to its content widens one.
        return {layout->currentColumns(), layout->cellRect(layout->contentsRect(), 0)};
    }
};

TEST_F(Grids, ColumnsFollowTheWindowAndCellsKeepTheirDrawnSize) {
    bool signedIn = false;
    for (const GridCase& grid : kGrids) {
        SCOPED_TRACE(grid.location);
        if (grid.admin && !signedIn) {
            signInAsAdmin();
            signedIn = true;
        }
        const auto [drawnCount, drawnCell] = measure(grid, kSizes[0]);
        ASSERT_EQ(drawnCount, grid.drawnColumns) << "the drawn layout at the drawn width";
        ASSERT_GT(drawnCell.width(), 0);
        std::cout << grid.location << " " << grid.holder << ": " << drawnCount;
        for (const QSize size : {kSizes[1], kSizes[2]}) {
            const auto [count, cell] = measure(grid, size);
            std::cout << " | " << size.width() << "x" << size.height() << ": " << count;
            EXPECT_GT(count, grid.drawnColumns) << size.width();
            EXPECT_NEAR(cell.width(), drawnCell.width(), drawnCell.width() / 3.0) << size.width();
            EXPECT_NEAR(cell.width() / qreal(cell.height()), grid.ratio, 0.03) << size.width();
        }
        std::cout << std::endl;
    }
}

}  // namespace
