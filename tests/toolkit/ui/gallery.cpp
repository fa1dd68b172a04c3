// Renders the toolkit's widgets with the theme into PNG files, right to left, so
// their look can be checked by eye. Usage: ui_gallery FONT_DIR OUT_DIR
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "toolkit/core/motion.h"
#include "toolkit/ui/controls/bottom_navigation_bar.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/card.h"
#include "toolkit/ui/controls/chip.h"
#include "toolkit/ui/controls/progress_ring.h"
#include "toolkit/ui/controls/switch.h"
#include "toolkit/ui/controls/tab_strip.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/dialogs/date_picker_dialog.h"
#include "toolkit/ui/feedback/message_bar.h"
#include "toolkit/ui/feedback/page_dots.h"
#include "toolkit/ui/feedback/pull_to_refresh.h"
#include "toolkit/ui/layout/collapsing_header_page.h"
#include "toolkit/ui/layout/divider.h"
#include "toolkit/ui/layout/fixed_grid.h"
#include "toolkit/ui/layout/flow_layout.h"
#include "toolkit/ui/layout/paged_view.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/network_image.h"

using zarvel::app::AppStyles;
using zarvel::app::AppTheme;

namespace {

// grab() paints the widget and its children into a pixmap, so callers run processEvents() first to
// let layouts, focus and queued updates settle. The suffix added here picks the image format: dir
// "out" and name "basics" give out/basics.png. The directory must exist by then, since saving a
// pixmap creates none; main() makes it with mkpath().
void save(QWidget& widget, const QString& dir, const QString& name) {
    widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Returns the page without a parent, so the caller owns it and must delete it. The controls need
// no deletion of their own: adding them to a layout installed on the page makes them its children.
QWidget* basics() {
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    page->resize(420, 1300);
    auto* column = new QVBoxLayout(page);
    // The outer column has no side margins, so the title bar and the card reach across the whole
    // page. The nested body layout below insets the other controls by 16 on each side, which
    // leaves them 420 - 32 = 388 wide.
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(14);

    auto* bar = new tk::TitleBar(AppStyles::titleBar(), QStringLiteral("تعديل الملف الشخصي"));
    bar->setBackVisible(true, QStringLiteral("رجوع"));
    // Inside this builder the local name hides the save() function above, so a picture cannot be
    // written from here under that name.
    auto* save = new tk::Button(AppStyles::textButton(), QStringLiteral("حفظ"));
    bar->addTrailing(save);
    column->addWidget(bar);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 0, 16, 0);
    body->setSpacing(14);
    column->addLayout(body);

    auto* email = new tk::TextField(AppStyles::textField());
    email->setHint(QStringLiteral("البريد الإلكتروني"));
    email->setLeadingIcon(QStringLiteral("mail_outline"));
    body->addWidget(email);

    // Password mode with text already in it, so the picture shows a filled password field next to
    // the empty one above.
    auto* password = new tk::TextField(AppStyles::textField());
    password->setHint(QStringLiteral("كلمة المرور"));
    password->setLeadingIcon(QStringLiteral("lock_outline"));
    password->setPasswordMode(true);
    password->setText(QStringLiteral("secret1"));
    password->setTrailingWidget(new tk::IconButton(
        AppStyles::fieldIconButton(), QStringLiteral("visibility"), QStringLiteral("إظهار")));
    body->addWidget(password);

    // A label where the fields above have a hint. main() looks this field up by the exact label
    // text and gives it the focus, so a change here must be repeated there.
    auto* name = new tk::TextField(AppStyles::textField());
    name->setLabel(QStringLiteral("الاسم كامل"));
    name->setLeadingIcon(QStringLiteral("person_outline"));
    body->addWidget(name);

    // Label, text and error together, to show how the three share one field.
    auto* filled = new tk::TextField(AppStyles::textField());
    filled->setLabel(QStringLiteral("البريد الإلكتروني"));
    filled->setText(QStringLiteral("user@example.com"));
    filled->setError(QStringLiteral("بريد غير صحيح"));
    body->addWidget(filled);

    auto* notes = new tk::TextField(AppStyles::textField());
    notes->setHint(QStringLiteral("أضف أي ملاحظات أو طلبات خاصة..."));
    notes->setLines(4);
    body->addWidget(notes);

    // The same style and text twice, idle here and busy below, so the two states can be compared.
    // Expanding lets each button fill the body's width, while Fixed holds its height at the size
    // hint.
    auto* primary = new tk::Button(AppStyles::submitButton(), QStringLiteral("تسجيل الدخول"));
    primary->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    body->addWidget(primary);
    auto* busy = new tk::Button(AppStyles::submitButton(), QStringLiteral("تسجيل الدخول"));
    busy->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    busy->setBusy(true);
    body->addWidget(busy);

    body->addWidget(new tk::Divider(AppStyles::divider(), QStringLiteral("أو")));

    auto* outlined = new tk::Button(AppStyles::outlinedButton(), QStringLiteral("تسجيل بالهاتف"));
    outlined->setIconName(QStringLiteral("phone"));
    outlined->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    body->addWidget(outlined);

    // The trailing underscore is needed because register is a reserved word in C++.
    auto* register_ = new tk::Button(AppStyles::textButton());
    // Texts and colours are paired by position: the first part is muted and the second gold. Both
    // lists must therefore keep the same order and length.
    register_->setRichParts({QStringLiteral("ليس لديك حساب؟ "), QStringLiteral("سجل الآن")},
                            {AppTheme::textMuted, AppTheme::gold});
    // An alignment keeps the button at its own width in the middle; without one the layout would
    // hand it the whole row.
    body->addWidget(register_, 0, Qt::AlignHCenter);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* c1 = new tk::Chip(AppStyles::chip(), QStringLiteral("الكل"));
    c1->setIconName(QStringLiteral("apps"));
    // One selected chip beside two plain ones shows both looks in the same row.
    c1->setSelected(true);
    auto* c2 = new tk::Chip(AppStyles::chip(), QStringLiteral("محلات"));
    c2->setIconName(QStringLiteral("storefront"));
    row->addWidget(c1);
    row->addWidget(c2);
    row->addWidget(new tk::Chip(AppStyles::chip(), QStringLiteral("مطاعم")));
    auto* compact = new tk::Button(AppStyles::compactPrimaryButton(), QStringLiteral("حجز"));
    row->addWidget(compact);
    row->addWidget(new tk::IconButton(AppStyles::squareIconButton(), QStringLiteral("visibility"),
                                      QStringLiteral("عرض")));
    auto* disabled = new tk::Button(AppStyles::compactOutlinedButton(), QStringLiteral("معطل"));
    disabled->setEnabled(false);
    row->addWidget(disabled);
    // The stretch takes the spare width, so the controls stay packed at the start edge, which is
    // the right one under the direction set in main().
    row->addStretch();
    body->addLayout(row);

    auto* card = new tk::Card(AppStyles::card());
    card->setTappable(true);
    auto* title = new QLabel(QStringLiteral("محطة الرئيسية — القاهرة"));
    title->setFont(AppTheme::font(zarvel::app::TextStyle::titleMedium));
    card->contentLayout()->setContentsMargins(32, 24, 32, 24);
    card->contentLayout()->addWidget(title);
    auto* sub = new QLabel(QStringLiteral("12 وحدة متاحة • 40 موقف"));
    sub->setFont(AppTheme::font(zarvel::app::TextStyle::bodySmall));
    card->contentLayout()->addWidget(sub);
    // Goes into the outer column and not into body, so the card is given the full page width.
    column->addWidget(card);

    auto* rings = new QHBoxLayout;
    rings->addWidget(new tk::ProgressRing(AppStyles::progressRing()));
    rings->addStretch();
    column->addLayout(rings);
    // The page is a fixed 1300 high. This stretch takes what the controls leave over; without it
    // the layout would spread that height among them.
    column->addStretch();
    return page;
}

// Takes the font and the colour from the same style, so the two cannot drift apart. The label has
// no parent until the caller adds it to a layout or a scroll area.
QLabel* text(const QString& value, zarvel::app::TextStyle style) {
    auto* label = new QLabel(value);
    label->setFont(AppTheme::font(style));
    // palette() gives a read-only reference, so a copy is changed and set back. WindowText is the
    // role a QLabel draws its text with.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, AppTheme::textColor(style));
    label->setPalette(palette);
    return label;
}

// A coloured page for pagers and headers.
QWidget* swatch(const QColor& color, const QString& caption) {
    auto* page = new QLabel(caption);
    page->setAlignment(Qt::AlignCenter);
    page->setFont(AppTheme::font(zarvel::app::TextStyle::sectionTitle));
    // A child widget does not paint its own background by default. Without this flag the Window
    // colour set below would have no effect once the label sits in a pager or a header.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::WindowText, AppTheme::textPrimary);
    page->setPalette(palette);
    return page;
}

// Builds the second page from the top down: bar with tabs, pager and dots, then the inset body,
// and the navigation bar last. The caller owns the returned page.
QWidget* collections() {
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    page->resize(420, 1100);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* bar = new tk::TitleBar(AppStyles::titleBar(), QStringLiteral("حجوزاتي"));
    bar->setBottomWidget(new tk::TabStrip(
        AppStyles::tabStrip(),
        {QStringLiteral("قيد الانتظار"), QStringLiteral("المؤكدة"), QStringLiteral("المنتهية")}));
    column->addWidget(bar);

    auto* pager = new tk::PagedView;
    pager->setFixedHeight(150);
    pager->addPage(swatch(AppTheme::navyDeep, QStringLiteral("إعلان 1")));
    pager->addPage(swatch(AppTheme::goldDark, QStringLiteral("إعلان 2")));
    pager->addPage(swatch(AppTheme::surfaceRaised, QStringLiteral("إعلان 3")));
    column->addWidget(pager);
    // The dots are not connected to the pager; count and position are set by hand to mark the
    // middle one. The count goes first because the current index is kept within it.
    auto* dots = new tk::PageDots(AppStyles::pageDots());
    dots->setCount(3);
    dots->setCurrent(1);
    column->addWidget(dots, 0, Qt::AlignHCenter);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 0, 16, 0);
    body->setSpacing(12);
    column->addLayout(body);
    // Two columns, a width-to-height ratio of 2.0 and gaps of 12. The body is 420 - 32 = 388 wide,
    // so a cell is (388 - 12) / 2 = 188 wide and 94 high, and the four tiles take two rows: 94 +
    // 12 + 94 = 200.
    auto* grid = new tk::FixedGrid(2, 2.0, 12);
    for (const QString& name : {QStringLiteral("المساحة"), QStringLiteral("المتاجر"),
                                QStringLiteral("موقف سيارات"), QStringLiteral("الخدمات")}) {
        // The lambda is called on the spot to get a changed copy of the shared card style, so
        // other cards keep theirs. The margins are cleared because the grid's own spacing
        // separates the tiles.
        auto* tile = new tk::Card([] {
            tk::CardStyle s = AppStyles::card();
            s.margins = {};
            s.padding = {12, 8, 12, 8};
            return s;
        }());
        tile->contentLayout()->addWidget(
            new tk::IconView(QStringLiteral("store"), 22, AppTheme::gold));
        tile->contentLayout()->addWidget(
            text(QStringLiteral("1500.0 م²"), zarvel::app::TextStyle::titleSmall));
        tile->contentLayout()->addWidget(text(name, zarvel::app::TextStyle::bodySmall));
        grid->addWidget(tile);
    }
    body->addLayout(grid);

    // The flow layout gets a host widget of its own, which then goes into the body. Its chips wrap
    // at the width the body gives the host, filling rows from the start edge.
    auto* flowHost = new QWidget;
    auto* flow = new tk::FlowLayout(flowHost, 8, 8);
    for (const QString& feature :
         {QStringLiteral("تكييف مركزي"), QStringLiteral("واجهة زجاجية"), QStringLiteral("موقف خاص"),
          QStringLiteral("قريب من المدخل"), QStringLiteral("كهرباء 3 فاز")}) {
        flow->addWidget(new tk::Chip(AppStyles::chip(), feature));
    }
    body->addWidget(flowHost);

    auto* row = new QHBoxLayout;
    auto* on = new tk::Switch(AppStyles::switchStyle());
    on->setChecked(true);
    row->addWidget(on);
    row->addWidget(new tk::Switch(AppStyles::switchStyle()));
    auto* failed = new tk::NetworkImage;
    failed->setFixedSize(120, 80);
    failed->setRadius(14);
    // The painter is set before the URL, so it is already in place if the load fails at once.
    failed->setFailurePainter([](QPainter& p, const QRectF& r) {
        p.fillRect(r, AppTheme::surfaceRaised);
        // Centres a 36 by 36 icon by stepping back half its size from the middle. For a 120 by 80
        // rect at the origin the centre is (60, 40), so the icon runs from (42, 22) to (78, 58).
        tk::icon::paint(p, QRectF(r.center() - QPointF(18, 18), QSizeF(36, 36)),
                        QStringLiteral("broken_image"), AppTheme::border);
    });
    failed->setUrl(QUrl());
    row->addWidget(failed);
    row->addStretch();
    body->addLayout(row);

    // A pull in progress, shown by refreshing.
    auto* area = new QScrollArea;
    area->setFixedHeight(120);
    area->setWidget(text(QStringLiteral("قائمة قصيرة"), zarvel::app::TextStyle::bodyMedium));
    auto* pull = new tk::PullToRefresh(area, AppStyles::pullToRefresh());
    // The handler takes the RefreshDone argument and does nothing with it, so the refresh is not
    // reported as finished and is still under way when the picture is taken. It has to be
    // connected before refresh() is called below.
    QObject::connect(pull, &tk::PullToRefresh::refreshRequested, [](tk::RefreshDone) {});
    pull->refresh();
    body->addWidget(pull);

    // Pushes the navigation bar down to the bottom edge of the page.
    column->addStretch();
    // Each item gives an icon name and a label, with the third member left at its default. No
    // current index is set, so the first item shows as the selected one.
    auto* nav = new tk::BottomNavigationBar(
        AppStyles::bottomNavigationBar(),
        {{QStringLiteral("dashboard"), QStringLiteral("لوحة التحكم"), {}},
         {QStringLiteral("sensors"), QStringLiteral("مباشر"), {}},
         {QStringLiteral("psychology"), QStringLiteral("AI"), {}},
         {QStringLiteral("description"), QStringLiteral("العقود"), {}},
         {QStringLiteral("settings"), QStringLiteral("الإعدادات"), {}}});
    column->addWidget(nav);
    return page;
}

// The return type is a plain QWidget, but main() casts the result back to CollapsingHeaderPage to
// reach its scroll area. The object built here must stay of that type.
QWidget* detailPage() {
    auto* page = new tk::CollapsingHeaderPage(AppStyles::titleBar(), 270);
    page->resize(420, 700);
    page->setAutoFillBackground(true);
    page->titleBar()->setTitle(QStringLiteral("محل تجاري بمحطة الرئيسية"));
    page->titleBar()->setBackVisible(true, QStringLiteral("رجوع"));
    page->titleBar()->addTrailing(new tk::IconButton(
        AppStyles::iconButton(), QStringLiteral("share"), QStringLiteral("مشاركة")));
    page->setHeader(swatch(AppTheme::navyDeep, QStringLiteral("صورة")));
    // Twelve cards make the content much longer than the 700 high page. main() scrolls to 400 for
    // the collapsed picture, and a scroll bar limits its value to its range, so with too few cards
    // the scroll would stop short.
    for (int i = 0; i < 12; ++i) {
        auto* card = new tk::Card(AppStyles::card());
        card->contentLayout()->setContentsMargins(32, 20, 32, 20);
        card->contentLayout()->addWidget(
            text(QStringLiteral("قسم %1").arg(i + 1), zarvel::app::TextStyle::titleMedium));
        page->contentLayout()->addWidget(card);
    }
    // Empty room after the last card, so it can be scrolled clear of the bar that floats over the
    // end of the content.
    page->contentLayout()->addSpacing(130);
    // Another changed copy of the shared card style. The shadow is black with an alpha of 0x60, 96
    // out of 255 or about 38 percent.
    auto* book = new tk::Card([] {
        tk::CardStyle s = AppStyles::card();
        s.margins = {};
        s.radius = 18;
        s.padding = {16, 12, 16, 12};
        s.shadowed = true;
        s.shadow = {QColor(0, 0, 0, 0x60), 16, 0, QPointF(0, -2)};
        return s;
    }());
    auto* bookRow = new QHBoxLayout;
    bookRow->addWidget(text(QStringLiteral("50K ج.م"), zarvel::app::TextStyle::labelLarge));
    // The stretch between the price and the button drives them apart: the price to the start edge
    // on the right, the button to the end edge on the left.
    bookRow->addStretch();
    auto* button = new tk::Button(AppStyles::primaryButton(), QStringLiteral("احجز زيارة"));
    button->setIconName(QStringLiteral("event_available"));
    bookRow->addWidget(button);
    book->contentLayout()->addLayout(bookRow);
    page->setBottomBar(book, tk::CollapsingHeaderPage::BottomBarMode::floating);
    return page;
}

}  // namespace

// Sets up the application, then builds, shows and grabs one widget after another. The pictures
// depend on this order: motion, fonts, direction, theme and styles all come before the first
// widget. Returns 2 if an argument is missing and 0 at the end.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Checked after the application is built because QApplication takes the options it knows, such
    // as -platform and its value, out of argc and argv. What remains is the program name and the
    // two directories.
    if (argc < 3) return 2;
    // With motion scaled to zero before any widget exists, the grabs are meant to show settled
    // states and not frames midway through an animation.
    tk::motion::setScale(0);
    AppTheme::loadFonts(QString::fromLocal8Bit(argv[1]));
    // Set on the application, so the pages and dialogs below are mirrored without each having to
    // ask for it.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    AppTheme::apply(app);
    AppStyles::install();
    const QString out = QString::fromLocal8Bit(argv[2]);
    // Creates missing parent directories too, and also succeeds if the path is already there.
    QDir().mkpath(out);

    // The offscreen pointer rests at (10, 10), which would hover the top corner.
    QCursor::setPos(-1000, -1000);
    QWidget* page = basics();
    page->show();
    // Focus takes effect in the active window, so the page is activated and the events are
    // processed before a field is given the focus.
    page->activateWindow();
    QApplication::processEvents();
    // The full-name field with focus: label floated onto the edge, gold outline.
    for (auto* field : page->findChildren<tk::TextField*>()) {
        // Matches the label text set in basics(). If the two differ, no field gets the focus and
        // the picture lacks the focused state, with no error.
        if (field->label() == QStringLiteral("الاسم كامل")) field->setFocus();
    }
    // Shown before the second round of events, so the message is laid out over the page by the
    // time of the grab.
    tk::MessageBar::show(page, QStringLiteral("تم تحديث الملف الشخصي"));
    QApplication::processEvents();
    save(*page, out, QStringLiteral("basics"));
    delete page;

    QWidget* second = collections();
    second->show();
    QApplication::processEvents();
    save(*second, out, QStringLiteral("collections"));
    delete second;

    QWidget* detail = detailPage();
    detail->show();
    QApplication::processEvents();
    save(*detail, out, QStringLiteral("detail_expanded"));
    // The same page is grabbed twice, first at the top and then scrolled. The cast holds because
    // detailPage() creates exactly this type.
    static_cast<tk::CollapsingHeaderPage*>(detail)->scrollArea()->verticalScrollBar()->setValue(
        400);
    QApplication::processEvents();
    save(*detail, out, QStringLiteral("detail_collapsed"));
    delete detail;

    tk::DatePickerOptions dateOptions;
    // Fixed dates keep the picture the same from run to run. The range goes from 5 March to 4
    // April 2025, so it crosses a month's end, and the chosen day is 6 March.
    dateOptions.first = QDate(2025, 3, 5);
    dateOptions.last = dateOptions.first.addDays(30);
    dateOptions.initial = dateOptions.first.addDays(1);
    dateOptions.locale = QLocale(QLocale::Arabic, QLocale::Egypt);
    dateOptions.weekend = {Qt::Friday, Qt::Saturday};
    dateOptions.firstDayOfWeek = Qt::Saturday;
    dateOptions.title = QStringLiteral("اختر التاريخ");
    dateOptions.confirmText = QStringLiteral("موافق");
    dateOptions.cancelText = QStringLiteral("إلغاء");
    tk::DatePickerDialog dates(AppStyles::picker(), dateOptions);
    // show() returns at once, whereas exec() would wait here for an answer and the grab would not
    // be reached. The dialogs live on the stack and go away when main() returns, before the
    // application object does.
    dates.show();
    QApplication::processEvents();
    save(dates, out, QStringLiteral("date_picker"));

    // No starting time is given, so the picker opens with the default of its options.
    tk::TimePickerOptions timeOptions;
    timeOptions.locale = dateOptions.locale;
    timeOptions.title = QStringLiteral("اختر الوقت");
    timeOptions.confirmText = QStringLiteral("موافق");
    timeOptions.cancelText = QStringLiteral("إلغاء");
    tk::TimePickerDialog times(AppStyles::picker(), timeOptions);
    times.show();
    QApplication::processEvents();
    save(times, out, QStringLiteral("time_picker"));
    return 0;
}
