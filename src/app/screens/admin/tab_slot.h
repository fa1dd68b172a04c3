// One page of the administration screen's pager. It builds its tab when the
// page comes into view and discards it when the page leaves it, so a tab shown
// again starts afresh and loads again.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace zarvel::app {

class AdminTab;

class TabSlot : public QWidget {
    Q_OBJECT
public:
    using Factory = std::function<AdminTab*()>;
    explicit TabSlot(Factory factory, QWidget* parent = nullptr);

    // Builds the tab when there is none.
    void ensureBuilt();
    // Drops the tab: it ignores late results at once and is deleted later, so an
    // event or call under way in it can return.
    void discard();
    AdminTab* tab() const { return tab_; }

    // True when some of the slot lies inside its parent (the pager's view).
    bool isInView() const;

signals:
    // The slot moved or was resized within the pager.
    void geometryChanged();

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Factory factory_;
    QPointer<AdminTab> tab_;
};

}  // namespace zarvel::app
