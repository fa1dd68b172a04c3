/*
 * Builds labels and text fields from the theme's look and the toolkit's text caps. The label
 * makers turn markup off and carry the colour in the palette. setLabelText picks the cap from the
 * label's wrapping, and paragraphLabel relies on that for its first text.
 */
#include "app/widgets/screen_parts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "app/theme/app_styles.h"
#include "toolkit/ui/controls/reading_stop.h"
#include "toolkit/ui/controls/text_field.h"

#include "app/routes/navigation.h"
#include "toolkit/ui/layout/title_bar.h"
#include "toolkit/ui/paint/mirror.h"
#include "toolkit/ui/text/text_cap.h"

namespace zarvel::app {

QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(tk::text::capLine(text), parent);
    label->setFont(font);
    // The direction is read from the application when the label is made; a later change does not
    // recompute this alignment.
    label->setAlignment(Qt::AlignVCenter | tk::Mirror::start(QGuiApplication::layoutDirection()));
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QLabel* paragraphLabel(const QString& text, const QFont& font, const QColor& color,
                       QWidget* parent) {
    // Starts empty because textLabel would apply the one-line cap to the text. setLabelText has to
    // come after setWordWrap, or it would choose that cap too.
    QLabel* label = textLabel(QString(), font, color, parent);
    label->setWordWrap(true);
    setLabelText(label, text);
    return label;
}

QLabel* makeText(const QString& text, const QFont& font, const QColor& color, QWidget* parent,
                 Qt::Alignment alignment) {
    // Goes through the one-line cap although the label wraps; a later setLabelText on this label
    // takes the paragraph cap.
    auto* label = new QLabel(tk::text::capLine(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

void makeReadable(QWidget* widget) {
    tk::setReadingStop(widget, AppStyles::readingRing());
}

tk::TextField* makeField(const QString& hint, const QString& iconName, QWidget* parent) {
    auto* field = new tk::TextField(AppStyles::textField(), parent);
    field->setHint(hint);
    field->setLeadingIcon(iconName);
    // The hint doubles as the name, so a screen reader can still tell what the field is for once
    // it holds text.
    field->setAccessibleName(hint);
    return field;
}

void setLabelText(QLabel* label, const QString& text) {
    label->setText(label->wordWrap() ? tk::text::capParagraph(text) : tk::text::capLine(text));
}

}  // namespace zarvel::app
