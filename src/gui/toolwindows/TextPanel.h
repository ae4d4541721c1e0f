#pragma once

// TTextPanel: one line of large text on a coloured face, the face of the text screen
// objects. It repaints only when what it shows changes (text, colours, font, alignment),
// so a window that sets the same text ten times a second paints once; PaintCount tells
// how often it painted. A click and a double click reach the handlers. Main thread only.

#include <QColor>
#include <QWidget>

#include <functional>

class TTextPanel : public QWidget {
public:
    explicit TTextPanel(QWidget* iParent);

    const QString& Text() const { return fText; }
    void SetText(const QString& iText);
    Qt::Alignment Alignment() const { return fAlignment; }
    void SetAlignment(Qt::Alignment iAlignment);
    QColor BackgroundColor() const { return fBackground; }
    QColor FontColor() const { return fFontColor; }
    void SetColors(const QColor& iBackground, const QColor& iFont);
    void SetTextFont(const QFont& iFont);

    std::int64_t PaintCount() const { return fPaintCount; }
    std::function<void()> OnClick;
    std::function<void()> OnDoubleClick;

protected:
    void paintEvent(QPaintEvent* iEvent) override;
    void mouseReleaseEvent(QMouseEvent* iEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* iEvent) override;

private:
    QString fText;
    Qt::Alignment fAlignment = Qt::AlignCenter;
    QColor fBackground = Qt::white;
    QColor fFontColor = Qt::black;
    std::int64_t fPaintCount = 0;
};
