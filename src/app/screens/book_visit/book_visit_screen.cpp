/*
 * Lets a reader pick a day and time for visiting a unit, add notes and post the booking. The
 * constructor builds two views in one state stack, the form and the confirmation, and watches the
 * shared listing provider to fill the summary at the top of the form. The tiles open dialogs whose
 * accepted values return through setSelectedDate() and setSelectedTime(), which keep the stored
 * value and the tile's text together. submit() turns those values into a JSON body and posts it; a
 * failure leaves the form in place with a message, and a success switches to the confirmation for
 * good.
 */
#include "app/screens/book_visit/book_visit_screen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/models/number_text.h"
#include "app/providers/listings_provider.h"
#include "app/routes/navigation.h"
#include "app/routes/routes.h"
#include "app/screens/book_visit/glass_panel.h"
#include "app/screens/book_visit/note_panel.h"
#include "app/screens/book_visit/picker_tile.h"
#include "app/services/api_service.h"
#include "app/theme/app_metrics.h"
#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "app/widgets/circle_badge.h"
#include "app/widgets/screen_page.h"
#include "app/widgets/screen_parts.h"
#include "app/widgets/tinted_icon.h"
#include "toolkit/core/translated_text.h"
#include "toolkit/ui/controls/button.h"
#include "toolkit/ui/controls/text_field.h"
#include "toolkit/ui/dialogs/date_picker_dialog.h"
#include "toolkit/ui/dialogs/picker_parts.h"
#include "toolkit/ui/feedback/message_bar.h"
#include "toolkit/ui/feedback/state_stack.h"
#include "toolkit/ui/layout/bottom_bar.h"
#include "toolkit/ui/layout/centred_column.h"
#include "toolkit/ui/layout/page_scaffold.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/icon.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/text/reading_order.h"

namespace zarvel::app {
namespace {

// How far ahead the date dialog reaches, counted from the moment it is opened.
constexpr int kDaysAhead = 30;
// 86,400 seconds. The 64-bit type carries over into the products passed to addSecs().
constexpr qint64 kSecondsPerDay = 24 * 3600;
// The form's column, inset by the glass panels' shadow room, and its parts.
constexpr int kFormSide = AppSpacing::lg;
constexpr int kFormTop = AppSpacing::md;
constexpr int kFormBottom = AppSpacing::xxl;
constexpr int kSummaryPadding = AppSpacing::lg;
constexpr int kUnitIcon = 64;
constexpr int kHeadingTop = AppSpacing::sm;
// The gap meant to be seen between the two tiles; the row's spacing is smaller, as the tiles bring
// their own shadow margins.
constexpr int kTileGap = AppSpacing::md;
constexpr int kNotesLines = 4;
constexpr QMargins kNotePadding{AppSpacing::lg, 14, AppSpacing::lg, 14};

// QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves it as it is. A static
// constant is set up before the application can install a translator, so translating here would be
// too early.
const tk::TranslatedText kFailed{"BookVisitScreen",
                                 QT_TRANSLATE_NOOP("BookVisitScreen", "فشل الحجز، حاول مرة أخرى")};
// The constructor registers the view under this key and submit() shows it by the same key.
const QString kConfirmationView = QStringLiteral("confirmation");

// AlignLeading follows the layout direction, so headings start at the right in Arabic and at the
// left in English.
QLabel* heading(const QString& text) {
    return makeText(text, AppTheme::font(TextStyle::titleMedium),
                    AppTheme::textColor(TextStyle::titleMedium), nullptr,
                    Qt::AlignLeading | Qt::AlignVCenter);
}

}  // namespace

// For display only, day first and without padding: 5 March 2025 gives "5/3/2025". The server's
// form is made separately in requestBody().
QString BookVisitScreen::dateLabel(QDate date) {
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

// Uses the default locale, as the time dialog does, so the tile and the dialog write times the
// same way.
QString BookVisitScreen::timeLabel(QTime time) {
    return tk::TimePickerDialog::format(time, QLocale());
}

// Builds the body from its arguments alone, without touching the screen. The ordered JSON type
// keeps the keys in the order they are added here.
nlohmann::ordered_json BookVisitScreen::requestBody(const QString& propertyId, QDate date,
                                                    QTime time, const QString& notes) {
    nlohmann::ordered_json body;
    body["property_id"] = propertyId.toStdString();
    // Year first, whatever the reader's locale: 24 November 2025 becomes "2025-11-24". The first
    // arg() fills %1, and the call with two strings fills %2 and %3.
    body["date"] = QStringLiteral("%1-%2-%3")
                       .arg(date.year())
                       .arg(tk::picker::twoDigits(date.month()), tk::picker::twoDigits(date.day()))
                       .toStdString();
    // Hours and minutes only, on the 24-hour clock: half past four in the afternoon is "16:30".
    body["time"] =
        QStringLiteral("%1:%2")
            .arg(tk::picker::twoDigits(time.hour()), tk::picker::twoDigits(time.minute()))
            .toStdString();
    // Notes made only of blanks leave the key out of the body altogether.
    const QString trimmed = notes.trimmed();
    if (!trimmed.isEmpty()) body["notes"] = trimmed.toStdString();
    return body;
}

// The day starts out as the date 24 hours from now. The form must exist before the unit is
// watched, because showing a unit writes into labels that buildForm() creates.
BookVisitScreen::BookVisitScreen(const QString& propertyId, QWidget* parent)
    : QWidget(parent),
      propertyId_(propertyId),
      selectedDate_(QDateTime::currentDateTime().addSecs(kSecondsPerDay).date()) {
    setObjectName(QStringLiteral("BookVisitScreen"));
    tk::PageScaffold* page =
        addScreenPage(this, QCoreApplication::translate("BookVisitScreen", "حجز زيارة"));
    states_ = makeStateStack();
    states_->setContent(buildForm());
    // Built in advance but kept out of sight until a booking succeeds.
    states_->addView(kConfirmationView, buildConfirmation());
    states_->showContent();
    page->setBody(states_);
    // The unit as the detail page read it (shared), or read now.
    const auto show = [this](const tk::AsyncValue<Loaded<std::optional<Listing>>>& unit) {
        // A unit not yet read and one read without a listing both become nullopt here, so both get
        // the fixed lines from summary().
        showSummary(summary(propertyId_, unit.value() ? unit.value()->value : std::nullopt));
    };
    unit_ = listingDetailProvider().watch(propertyId_, this, show);
    // Fills the labels at once from whatever is known now; later changes come through the
    // callback.
    show(unit_.value());
}

// Turns a unit into the three lines of the summary without touching any widget. Without a unit
// only the title depends on the input, through the id: "17" appears as "#17".
BookVisitScreen::Summary BookVisitScreen::summary(const QString& propertyId,
                                                  const std::optional<Listing>& unit) {
    const QString id = QStringLiteral("#") + propertyId;
    if (!unit)
        return {
            tk::text::readingOrder({QCoreApplication::translate("BookVisitScreen", "متجر"), id}),
            QCoreApplication::translate("BookVisitScreen", "120 م² - محطة الرئيسية"),
            QCoreApplication::translate("BookVisitScreen", "50,000 ج.م / شهرياً")};
    // Collects just the parts that exist, so a unit without an area shows its station alone, with
    // no stray separator in front.
    QStringList place;
    if (unit->area)
        place << QCoreApplication::translate("BookVisitScreen", "%1 م²")
                     .arg(fixedText(*unit->area, 0));
    if (!unit->stationName.trimmed().isEmpty()) place << unit->stationName.trimmed();
    // Case does not matter: "egp/year" counts as yearly. Any other unit, an empty one included, is
    // shown as monthly.
    const bool yearly =
        unit->priceUnit.toUpper().startsWith(QLatin1String("EGP/Y"));  // as currencyShort tells
    // A price of zero or less is not printed as a number; the line then tells the reader that the
    // price is given on contact.
    const QString price =
        unit->price > 0
            ? tk::text::readingOrder(
                  {groupedText(unit->price), QCoreApplication::translate("BookVisitScreen", "ج.م"),
                   yearly ? QCoreApplication::translate("BookVisitScreen", "/ سنوياً")
                          : QCoreApplication::translate("BookVisitScreen", "/ شهرياً")})
            : QCoreApplication::translate("BookVisitScreen", "السعر عند التواصل");
    const QString title = unit->title.trimmed();
    // A blank title is replaced by the type and the id, so that the unit can still be told apart.
    return {title.isEmpty() ? tk::text::readingOrder({unit->typeLabel(), id}) : title,
            tk::text::readingOrder(place, QStringLiteral(" - ")), price};
}

void BookVisitScreen::showSummary(const Summary& lines) {
    setLabelText(summaryTitle_, lines.title);
    setLabelText(summaryPlace_, lines.place);
    setLabelText(summaryPrice_, lines.price);
    // An empty place would still take up a row and its spacing, so the label is hidden, and shown
    // again once there is text.
    summaryPlace_->setVisible(!lines.place.isEmpty());
}

// Reads the labels themselves, so it gives what is on screen and not what the provider holds.
BookVisitScreen::Summary BookVisitScreen::shownSummary() const {
    return {summaryTitle_->text(), summaryPlace_->text(), summaryPrice_->text()};
}

// Creates the tiles, notes field, summary labels and confirm button that the other methods use, so
// it has to run before any of them. The form scrolls, while the bar with the button sits outside
// the scroll area and stays in view.
QWidget* BookVisitScreen::buildForm() {
    auto* form = new QWidget;
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content take the viewport's width; together with the hidden horizontal bar this
    // makes the form scroll only up and down.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    // Glass panels keep room for their shadow inside their own bounds, so the column's side margin
    // is reduced by that amount. Their visible edges then land at kFormSide, and widgets without
    // such room add kGlassMargin back themselves.
    col->setContentsMargins(kFormSide - kGlassMargin, kFormTop, kFormSide - kGlassMargin,
                            kFormBottom);
    col->setSpacing(AppSpacing::md);

    // The unit's summary: the fixed lines until the unit is read.
    auto* summary = new GlassPanel;
    summary->setObjectName(QStringLiteral("summary"));
    auto* summaryRow = new QHBoxLayout(summary);
    // The shadow room comes first, then the padding proper, so the content stays inside the
    // visible panel.
    summaryRow->setContentsMargins(kGlassMargin + kSummaryPadding, kGlassMargin + kSummaryPadding,
                                   kGlassMargin + kSummaryPadding, kGlassMargin + kSummaryPadding);
    summaryRow->setSpacing(AppSpacing::lg);
    summaryRow->addWidget(new TintedIcon(QStringLiteral("storefront"), AppTheme::gold, kUnitIcon));
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    // The start edge of the screen, also for a line of the other direction (an
    // Arabic title in English).
    const Qt::Alignment start =
        tk::Mirror::start(QGuiApplication::layoutDirection()) | Qt::AlignVCenter;
    // The three labels start empty and get their text from showSummary(), which the constructor
    // calls before it ends.
    summaryTitle_ = makeText(QString(), AppTheme::font(TextStyle::titleLarge),
                             AppTheme::textColor(TextStyle::titleLarge), nullptr, start);
    summaryTitle_->setObjectName(QStringLiteral("unitTitle"));
    summaryPlace_ = makeText(QString(), AppTheme::font(TextStyle::cardText), AppTheme::textMuted,
                             nullptr, start);
    summaryPlace_->setObjectName(QStringLiteral("unitPlace"));
    summaryPrice_ = makeText(QString(), AppTheme::font(TextStyle::bodyMedium, QFont::DemiBold),
                             AppTheme::gold, nullptr, start);
    summaryPrice_->setObjectName(QStringLiteral("unitPrice"));
    for (QLabel* line : {summaryTitle_, summaryPlace_, summaryPrice_}) lines->addWidget(line);
    // The stretch gives the text all the width that the icon leaves.
    summaryRow->addLayout(lines, 1);
    col->addWidget(summary);

    auto* whenHeading =
        heading(QCoreApplication::translate("BookVisitScreen", "اختر التاريخ والوقت"));
    // Adds back the side inset that the column gave up, to line the heading up with the panels'
    // visible edges.
    whenHeading->setContentsMargins(kGlassMargin, kHeadingTop, kGlassMargin, 0);
    col->addWidget(whenHeading);
    auto* tiles = new QHBoxLayout;
    // The facing sides of the two tiles each bring kGlassMargin, so both are taken off the spacing
    // and the gap seen comes to kTileGap.
    tiles->setSpacing(kTileGap - 2 * kGlassMargin);
    dateTile_ = new PickerTile(QStringLiteral("calendar_today"),
                               QCoreApplication::translate("BookVisitScreen", "التاريخ"));
    dateTile_->setObjectName(QStringLiteral("dateTile"));
    dateTile_->setValue(dateLabel(selectedDate_));
    timeTile_ = new PickerTile(QStringLiteral("access_time"),
                               QCoreApplication::translate("BookVisitScreen", "الوقت"));
    timeTile_->setObjectName(QStringLiteral("timeTile"));
    timeTile_->setValue(timeLabel(selectedTime_));
    // A click only opens the dialog; the tile's text changes later, when the dialog is accepted.
    connect(dateTile_, &QAbstractButton::clicked, this, &BookVisitScreen::openDatePicker);
    connect(timeTile_, &QAbstractButton::clicked, this, &BookVisitScreen::openTimePicker);
    tiles->addWidget(dateTile_, 1);
    tiles->addWidget(timeTile_, 1);
    col->addLayout(tiles);

    auto* notesHeading = heading(QCoreApplication::translate("BookVisitScreen", "ملاحظات إضافية"));
    notesHeading->setContentsMargins(kGlassMargin, kHeadingTop, kGlassMargin, 0);
    col->addWidget(notesHeading);
    notes_ = new tk::TextField(AppStyles::textField());
    notes_->setObjectName(QStringLiteral("notes"));
    notes_->setLines(kNotesLines);
    notes_->setHint(
        QCoreApplication::translate("BookVisitScreen", "أضف أي ملاحظات أو طلبات خاصة..."));
    notes_->setAccessibleName(QCoreApplication::translate("BookVisitScreen", "ملاحظات إضافية"));
    // The field has no shadow room of its own, so a plain holder supplies the side inset.
    auto* notesHolder = new QWidget;
    auto* notesLayout = new QVBoxLayout(notesHolder);
    notesLayout->setContentsMargins(kGlassMargin, 0, kGlassMargin, 0);
    notesLayout->addWidget(notes_);
    col->addWidget(notesHolder);

    auto* note = new NotePanel;
    auto* noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(kNotePadding);
    noteRow->setSpacing(AppSpacing::md);
    noteRow->addWidget(
        new tk::IconView(QStringLiteral("info_outline"), AppIconSize::large, AppTheme::gold));
    noteRow->addWidget(makeText(QCoreApplication::translate("BookVisitScreen",
                                                            "الزيارة مجانية - لا توجد رسوم إضافية"),
                                AppTheme::font(TextStyle::bodyMedium), AppTheme::gold, nullptr,
                                Qt::AlignLeading | Qt::AlignVCenter),
                       1);
    auto* noteHolder = new QWidget;
    auto* noteLayout = new QVBoxLayout(noteHolder);
    noteLayout->setContentsMargins(kGlassMargin, kHeadingTop, kGlassMargin, 0);
    noteLayout->addWidget(note);
    col->addWidget(noteHolder);
    // Takes up spare height in a tall window, which keeps the form's parts together at the top.
    col->addStretch(1);
    scroll->setWidget(tk::centredColumn(content, AppWidth::column));
    outer->addWidget(scroll, 1);

    auto* bottom = new tk::BottomBar(AppStyles::formBottomBar());
    bottom->setContentWidth(AppWidth::column);
    confirm_ = new tk::Button(AppStyles::submitButton(),
                              QCoreApplication::translate("BookVisitScreen", "تأكيد الحجز"));
    confirm_->setObjectName(QStringLiteral("confirm"));
    connect(confirm_, &QAbstractButton::clicked, this, &BookVisitScreen::submit);
    bottom->addWidget(confirm_, 1);
    outer->addWidget(bottom);
    return form;
}

// Needs nothing from the booking, since its texts are fixed; that is why it can be built before
// one is made.
QWidget* BookVisitScreen::buildConfirmation() {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("confirmation"));
    auto* col = new QVBoxLayout(view);
    col->setContentsMargins(AppSpacing::xxl, AppSpacing::xxl, AppSpacing::xxl, AppSpacing::xxl);
    col->setSpacing(AppSpacing::lg);
    // This stretch and the equal one at the end share the free height, which centres the content
    // vertically.
    col->addStretch(1);
    auto* badge = new CircleBadge(AppBadgeSize::large);
    badge->setFill(AppTheme::withOpacity(AppTheme::success, AppOpacity::tint));
    badge->setIcon(QStringLiteral("check_circle"), AppTheme::success, AppIconSize::mark);
    col->addWidget(badge, 0, Qt::AlignHCenter);
    col->addWidget(makeText(QCoreApplication::translate("BookVisitScreen", "تم تأكيد الحجز"),
                            AppTheme::font(TextStyle::headlineMedium),
                            AppTheme::textColor(TextStyle::headlineMedium)));
    col->addWidget(
        makeText(QCoreApplication::translate("BookVisitScreen", "سيتم التواصل معك لتأكيد الموعد"),
                 AppTheme::font(TextStyle::bodyMedium), AppTheme::textMuted));
    col->addSpacing(AppSpacing::lg);
    auto* show = new tk::Button(AppStyles::submitButton(),
                                QCoreApplication::translate("BookVisitScreen", "عرض حجوزاتي"));
    show->setObjectName(QStringLiteral("showBookings"));
    show->setMaximumWidth(AppWidth::column);
    connect(show, &QAbstractButton::clicked, this, [this] { goTo(this, routes::bookings()); });
    // Full width up to the form's width, centred under the texts on a wide window.
    col->addWidget(tk::centredColumn(show, AppWidth::column));
    col->addStretch(1);
    return view;
}

// Stores the date as given; the permitted range is set by the dialog's options in
// openDatePicker(). Changing selectedDate_ directly would leave the tile showing the old day.
void BookVisitScreen::setSelectedDate(QDate date) {
    selectedDate_ = date;
    dateTile_->setValue(dateLabel(date));
}

void BookVisitScreen::setSelectedTime(QTime time) {
    // Drops seconds and smaller parts, so 16:30:45 is kept as 16:30, the precision that the tile
    // and the request use.
    selectedTime_ = QTime(time.hour(), time.minute());
    timeTile_->setValue(timeLabel(selectedTime_));
}

// Opens the dialog and returns without waiting for a choice. The pointer is good only until the
// dialog closes, because it then deletes itself.
tk::DatePickerDialog* BookVisitScreen::openDatePicker() {
    // Read once, so that both ends of the range are counted from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    tk::DatePickerOptions options;
    options.first = now.date();
    // 30 times 86,400 is 2,592,000 seconds: opened at noon on 1 March, the dialog ends at 31
    // March.
    options.last = now.addSecs(kDaysAhead * kSecondsPerDay).date();
    // Reopening the dialog starts from the day chosen last, not from today.
    options.initial = selectedDate_;
    options.locale = QLocale();
    // Egypt rests on Friday and Saturday; its week starts on Saturday.
    options.weekend = {Qt::Friday, Qt::Saturday};
    options.firstDayOfWeek = Qt::Saturday;
    options.title = QCoreApplication::translate("BookVisitScreen", "اختر التاريخ");
    options.confirmText = QCoreApplication::translate("BookVisitScreen", "موافق");
    options.cancelText = QCoreApplication::translate("BookVisitScreen", "إلغاء");
    options.previousMonthText = QCoreApplication::translate("BookVisitScreen", "الشهر السابق");
    options.nextMonthText = QCoreApplication::translate("BookVisitScreen", "الشهر التالي");
    auto* picker = new tk::DatePickerDialog(AppStyles::picker(), options, this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // Cancelling sends no accepted signal and so leaves the date alone. Reading the picker here
    // works because deletion on close is deferred to the event loop.
    connect(picker, &QDialog::accepted, this,
            [this, picker] { setSelectedDate(picker->selectedDate()); });
    picker->open();
    return picker;
}

// Follows the same pattern as openDatePicker(): it returns at once, only acceptance changes the
// time, and the dialog deletes itself when closed.
tk::TimePickerDialog* BookVisitScreen::openTimePicker() {
    tk::TimePickerOptions options;
    options.initial = selectedTime_;
    options.locale = QLocale();
    options.title = QCoreApplication::translate("BookVisitScreen", "اختر الوقت");
    options.confirmText = QCoreApplication::translate("BookVisitScreen", "موافق");
    options.cancelText = QCoreApplication::translate("BookVisitScreen", "إلغاء");
    options.hourText = QCoreApplication::translate("BookVisitScreen", "الساعة");
    options.minuteText = QCoreApplication::translate("BookVisitScreen", "الدقائق");
    auto* picker = new tk::TimePickerDialog(AppStyles::picker(), options, this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &QDialog::accepted, this,
            [this, picker] { setSelectedTime(picker->selectedTime()); });
    picker->open();
    return picker;
}

// Keeps the flag that submit() tests in step with the button's busy look; setting one alone would
// let them drift apart.
void BookVisitScreen::setSubmitting(bool submitting) {
    isSubmitting_ = submitting;
    confirm_->setBusy(submitting);
}

void BookVisitScreen::submit() {
    // Refuses a second post while one is under way, and any further post after a success, since
    // isBooked_ is not reset here.
    if (isSubmitting_ || isBooked_) return;
    setSubmitting(true);
    // Taken at the moment of the press, so edits made while the request is under way do not change
    // what is sent.
    const auto body = requestBody(propertyId_, selectedDate_, selectedTime_, notes_->text());
    // `this` is the context: a screen closed meanwhile never hears the outcome.
    ApiService::instance().post(QStringLiteral("bookings"), body, this,
                                [this](tk::Result<nlohmann::json> reply) {
                                    // Comes before the outcome is looked at, so both failure paths
                                    // below leave the button ready for another try, with the
                                    // form's values untouched.
                                    setSubmitting(false);
                                    try {
                                        // Called only for the exception it throws when the request
                                        // failed; the reply's content is not used.
                                        reply.get();
                                    } catch (const ApiException& error) {
                                        // An API error brings its own message, which is shown as
                                        // it is; any other exception falls through to the general
                                        // text below.
                                        tk::MessageBar::show(this, error.message);
                                        return;
                                    } catch (...) {
                                        tk::MessageBar::show(this, kFailed);
                                        return;
                                    }
                                    // Set only once the reply has passed, so a failed attempt does
                                    // not block the next one.
                                    isBooked_ = true;
                                    states_->showView(kConfirmationView);
                                });
}

}  // namespace zarvel::app
