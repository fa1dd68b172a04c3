// The navigator: the window's content, showing the page for the current location.
//
//   go(path)    the location becomes `path`; the pages shown so far are replaced
//               (back does not return to them). When the path is a route of a shell
//               already shown, that shell's frame stays and only its inner page
//               changes, without animation.
//   push(path)  the page for `path` is stacked on top; back returns. A route of the
//               shell on top is stacked inside that shell, without animation.
//   back()      closes the top page (or the top inner page of the shell on top).
//
// Removed pages are deleted; covered pages stay alive underneath with their state.
// Screens reach their router with Router::of(this).
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "toolkit/routing/route_table.h"

class QStackedLayout;
class QVariantAnimation;

namespace tk {

class Router : public QWidget {
    Q_OBJECT
public:
    Router(RouteTable table, const QString& initialLocation, QWidget* parent = nullptr);
    ~Router() override;

    // `requested` when the platform asked for a start path other than "/", else `initial`.
    static QString startLocation(const QString& initial, const QString& requested);
    // The router that `widget` is shown in, or null.
    static Router* of(const QWidget* widget);

    void go(const QString& location);
    void push(const QString& location);
    void back();
    // Builds every page of the stack again from its location (after the language
    // changed, say): the same locations in the same order, so back still returns
    // where it did; without animation. Pages keep no other state across it.
    void rebuild();
    bool canGoBack() const;
    QString location() const;

    // The page on top (for a shell, its frame) and, for a shell, its current inner page.
    QWidget* currentPage() const;
    QWidget* currentInnerPage() const;
    int depth() const { return int(layers_.size()); }
    bool isTransitionRunning() const;

    // The page shown when nothing matches (a NotFoundPage in English, without a
    // button); the path is the match's location.
    static QWidget* defaultNotFoundPage(const RouteMatch& match);

signals:
    void locationChanged(const QString& location);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> widget;
        QString location;
        // The control that had the focus when this entry was pushed; it gets the
        // focus back when the entry is popped.
        QPointer<QWidget> opener = {};
    };
    // One top-level page; for a shell also its inner area and inner stack.
    struct Layer {
        Entry page;
        int shell = -1;
        QPointer<QWidget> innerArea;
        QStackedLayout* innerLayout = nullptr;
        QList<Entry> inner;
        QString location() const { return inner.isEmpty() ? page.location : inner.last().location; }
    };

    Layer makeLayer(const QString& location, const std::optional<Resolution>& resolution);
    QWidget* buildPage(const QString& location, const std::optional<Resolution>& resolution);
    void setInnerPage(Layer& layer, const QString& location, const Resolution& resolution,
                      bool stack);
    void popInner(Layer& layer);
    void discardInner(Layer& layer, QWidget* widget);
    void adopt(QWidget* page);
    bool deferIfBusy(std::function<void()> call);
    void showTop(QWidget* previousTop, bool forward, QList<QPointer<QWidget>> doomed);
    void finishTransition();
    // `frameKept`: the shell's frame on top was already shown before.
    void focusTop(bool frameKept);
    QWidget* focusedControl() const;
    void returnFocusTo(QWidget* opener);
    void notify(const QString& before);

    RouteTable table_;
    QList<Layer> layers_;
    QVariantAnimation* animation_ = nullptr;
    std::function<void()> finishAnimation_;
    bool busy_ = false;
};

}  // namespace tk
