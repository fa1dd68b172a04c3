// Text that wraps over as many lines as the width needs (or at most a given
// number, the last one cut with an ellipsis), with a line height given as a
// multiple of the font size ("line height 1.6"), aligned to the start edge or
// centred. Its height follows its width, so it sits in layouts like a label.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class QTextLayout;

namespace tk {

class Paragraph : public QWidget {
    Q_OBJECT
public:
    Paragraph(const QString& text, const QFont& font, const QColor& color,
              QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    void setColor(const QColor& color);
    // Line height as a multiple of the font's pixel size; 0 keeps the font's own.
    void setLineHeight(qreal factor);
    // At most this many lines, the last cut with an ellipsis; 0 for no limit.
    void setMaxLines(int lines);
    // Qt::AlignLeading (default) or Qt::AlignHCenter.
    void setHorizontalAlignment(Qt::Alignment alignment);

    // The lines the text takes at `width`, after the limit.
    int lineCount(int width) const;
    // True when the limit cut the text at the current width.
    bool isCut() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Lines;
    Lines layoutLines(int width) const;
    qreal lineStep() const;

    QString text_;
    QColor color_;
    qreal lineHeight_ = 0;
    int maxLines_ = 0;
    Qt::Alignment alignment_ = Qt::AlignLeading;
};

}  // namespace tk
