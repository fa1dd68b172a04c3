#include "app/main.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

namespace zarvel::app {

void prepareApplication(const QString& assetsPath) {
    Q_UNUSED(assetsPath);
    QApplication::setLayoutDirection(Qt::RightToLeft);
}

int runModule(const ZarvelModuleContext& context) {
    auto* view = static_cast<QWidget*>(context.view);
    if (!view) return 1;
    prepareApplication(QString::fromUtf8(context.assets_path));
    return 0;
}

}  // namespace zarvel::app
