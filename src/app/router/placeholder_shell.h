// A stand-in frame for a shell whose own screen is not built yet: the shell's
// inner area above a row of plain buttons that go to the shell's paths.
#pragma once

#include <QStringList>
#include <QWidget>

namespace zarvel::app {

class PlaceholderShell : public QWidget {
    Q_OBJECT
public:
    // `tabs` pairs a button label with the path it goes to.
    PlaceholderShell(QWidget* innerArea, const QList<QPair<QString, QString>>& tabs,
                     QWidget* parent = nullptr);
};

}  // namespace zarvel::app
