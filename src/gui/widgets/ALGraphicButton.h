#pragma once

// TALGraphicButton: the large on-air button, painted by us. It shows a face colour (or a
// vertical gradient from the face colour to the gradient colour), a one-pixel border that
// the owner sets (usually lighter while the mouse is over the button), an optional icon
// placed beside the caption as the glyph layout says, and a caption in its own font and
// font colour. Whoever styles the button (a button skin) does so in the paint hook, which
// runs at the start of every paint, so the look always follows the button's current state.
// Main thread only.

#include <QAbstractButton>
#include <QColor>

#include <cstdint>
#include <functional>

// Where the icon stands relative to the caption.
enum TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TALGraphicButton : public QAbstractButton {
    Q_OBJECT
public:
    using TPaintHook = std::function<void(TALGraphicButton* iButton)>;

    explicit TALGraphicButton(QWidget* iParent);

    QColor Color() const { return fColor; }
    void SetColor(const QColor& iValue) { fColor = iValue; }
    QColor GradientColor() const { return fGradientColor; }
    void SetGradientColor(const QColor& iValue) { fGradientColor = iValue; }
    bool UseGradient() const { return fUseGradient; }
    void SetUseGradient(bool iValue) { fUseGradient = iValue; }
    QColor BorderColor() const { return fBorderColor; }
    void SetBorderColor(const QColor& iValue) { fBorderColor = iValue; }
    QColor FontColor() const { return fFontColor; }
    void SetFontColor(const QColor& iValue) { fFontColor = iValue; }
    TButtonLayout Layout() const { return fLayout; }
    void SetLayout(TButtonLayout iValue);
    // True while the mouse is over the button.
    bool IsMouseOver() const { return fMouseOver; }
    // Runs at the start of every paint, before anything is drawn.
    void SetOnPaint(TPaintHook iHook) { fOnPaint = std::move(iHook); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* iEvent) override;
    void enterEvent(QEnterEvent* iEvent) override;
    void leaveEvent(QEvent* iEvent) override;

private:
    QColor fColor { Qt::lightGray };
    QColor fGradientColor { Qt::lightGray };
    bool fUseGradient = false;
    QColor fBorderColor { Qt::darkGray };
    QColor fFontColor { Qt::black };
    TButtonLayout fLayout = blGlyphTop;
    bool fMouseOver = false;
    TPaintHook fOnPaint;
};
