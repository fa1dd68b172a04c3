// Painting and layout costs of the widgets that screens repeat many times.
// Run offscreen: QT_QPA_PLATFORM=offscreen ui_bench
#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include "toolkit/core/motion.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/layout/fixed_grid.h"

namespace {

// Both variants share everything but the shadowed flag, so a timing difference between them comes
// from the shadow alone.
tk::CardStyle cardStyle(bool shadowed) {
    tk::CardStyle s;
    s.fill = QColor(0x16, 0x1B, 0x22);
    s.outline = QColor(255, 255, 255, 0x20);
    s.radius = 18;
    s.margins = {};
    s.shadowed = shadowed;
    s.shadow = {QColor(0, 0, 0, 0x40), 12, 0, QPointF(0, 4)};
    return s;
}

// A two-column grid of 60 cards, painted whole.
void paintCardGrid(benchmark::State& state) {
    // The benchmark argument picks the variant: 0 paints plain cards, 1 shadowed ones.
    const bool shadowed = state.range(0) != 0;
    QWidget host;
    auto* grid = new tk::FixedGrid(2, 0.72, 12, &host);
    const tk::CardStyle style = cardStyle(shadowed);
    for (int i = 0; i < 60; ++i) {
        auto* card = new tk::Card(style);
        card->contentLayout()->addWidget(new QLabel(QStringLiteral("Card %1").arg(i)));
        grid->addWidget(card);
    }
    // The height is asked for at the same 400 px the host gets; change both together, or the grid
    // no longer fits the host.
    host.resize(400, grid->heightForWidth(400));
    host.show();
    // Allocated once, outside the timed loop, so that only the painting is measured.
    QPixmap target(host.size());
    for (auto _ : state) {
        host.render(&target);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(paintCardGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void fixedGridHeightForWidth(benchmark::State& state) {
    QWidget host;
    auto* grid = new tk::FixedGrid(2, 0.72, 12, &host);
    for (int i = 0; i < 60; ++i) grid->addWidget(new QWidget);
    int width = 300;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid->heightForWidth(width));
        // Widths alternate 300, 301, 300, so no call repeats the previous width and a result
        // remembered for just the last width can't answer it.
        width = width == 300 ? 301 : 300;
    }
}
BENCHMARK(fixedGridHeightForWidth);

void createTextField(benchmark::State& state) {
    tk::TextFieldStyle style;
    // Each pass times the field's construction, setup, size hint and destruction; the style is
    // built once beforehand.
    for (auto _ : state) {
        tk::TextField field(style);
        field.setLabel(QStringLiteral("Label"));
        field.setLeadingIcon(QStringLiteral("mail"));
        benchmark::DoNotOptimize(field.sizeHint());
    }
}
BENCHMARK(createTextField)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Set before any benchmark builds a widget, so all of them run under the same motion scale.
    tk::motion::setScale(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
