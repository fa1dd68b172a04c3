// Renders the toolkit's widgets with the theme into PNG files, right to left, so
// their look can be checked by eye. Usage: ui_gallery FONT_DIR OUT_DIR
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include "app/theme/app_styles.h"
#include "app/theme/app_theme.h"
#include "toolkit/core/motion.h"
#include "toolkit/ui/button.h"
#include "toolkit/ui/card.h"
#include "toolkit/ui/chip.h"
#include "toolkit/ui/divider.h"
#include "toolkit/ui/message_bar.h"
#include "toolkit/ui/progress_ring.h"
#include "toolkit/ui/text_field.h"
#include "toolkit/ui/title_bar.h"

using zarvel::app::AppStyles;
using zarvel::app::AppTheme;

namespace {

void save(QWidget& widget, const QString& dir, const QString& name) {
    widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

QWidget* basics() {
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    page->resize(420, 1300);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(14);

    auto* bar = new tk::TitleBar(AppStyles::titleBar(), QStringLiteral("تعديل الملف الشخصي"));
    bar->setBackVisible(true, QStringLiteral("رجوع"));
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

    auto* password = new tk::TextField(AppStyles::textField());
    password->setHint(QStringLiteral("كلمة المرور"));
    password->setLeadingIcon(QStringLiteral("lock_outline"));
    password->setPasswordMode(true);
    password->setText(QStringLiteral("secret1"));
    password->setTrailingWidget(new tk::IconButton(AppStyles::fieldIconButton(),
                                                   QStringLiteral("visibility"), QStringLiteral("إظهار")));
    body->addWidget(password);

    auto* name = new tk::TextField(AppStyles::textField());
    name->setLabel(QStringLiteral("الاسم كامل"));
    name->setLeadingIcon(QStringLiteral("person_outline"));
    body->addWidget(name);

    auto* filled = new tk::TextField(AppStyles::textField());
    filled->setLabel(QStringLiteral("البريد الإلكتروني"));
    filled->setText(QStringLiteral("user@example.com"));
    filled->setError(QStringLiteral("بريد غير صحيح"));
    body->addWidget(filled);

    auto* notes = new tk::TextField(AppStyles::textField());
    notes->setHint(QStringLiteral("أضف أي ملاحظات أو طلبات خاصة..."));
    notes->setLines(4);
    body->addWidget(notes);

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

    auto* register_ = new tk::Button(AppStyles::textButton());
    register_->setRichParts({QStringLiteral("ليس لديك حساب؟ "), QStringLiteral("سجل الآن")},
                            {AppTheme::textMuted, AppTheme::gold});
    body->addWidget(register_, 0, Qt::AlignHCenter);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* c1 = new tk::Chip(AppStyles::chip(), QStringLiteral("الكل"));
    c1->setIconName(QStringLiteral("apps"));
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
    column->addWidget(card);

    auto* rings = new QHBoxLayout;
    rings->addWidget(new tk::ProgressRing(AppStyles::progressRing()));
    rings->addStretch();
    column->addLayout(rings);
    column->addStretch();
    return page;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    tk::motion::setScale(0);
    AppTheme::loadFonts(QString::fromLocal8Bit(argv[1]));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    AppTheme::apply(app);
    AppStyles::install();
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);

    // The offscreen pointer rests at (10, 10), which would hover the top corner.
    QCursor::setPos(-1000, -1000);
    QWidget* page = basics();
    page->show();
    tk::MessageBar::show(page, QStringLiteral("تم تحديث الملف الشخصي"));
    QApplication::processEvents();
    save(*page, out, QStringLiteral("basics"));
    delete page;
    return 0;
}
