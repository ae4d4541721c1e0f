/*
 * Shows the current colour as a swatch icon; a click opens the colour dialog and an accepted
 * colour goes through SetSelected, which redraws the swatch and signals a real change.
 */
#include "gui/widgets/ColorBox.h"

#include "gui/framework/QtColor.h"

#include <QColorDialog>
#include <QPixmap>

TColorBox::TColorBox(QWidget* iParent)
    : QPushButton(iParent)
{
    // Equals the initial value, so this draws the first swatch without a signal.
    SetSelected(0);
    connect(this, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(ToQColor(fColor), this);
        // A cancelled dialog returns an invalid colour.
        if (chosen.isValid())
            SetSelected(FromQColor(chosen));
    });
}

void TColorBox::SetSelected(TColor iColor)
{
    const bool changed = iColor != fColor;
    fColor = iColor;
    QPixmap swatch(24, 12);
    swatch.fill(ToQColor(iColor));
    setIcon(QIcon(swatch));
    if (changed)
        emit ColorChanged(iColor);
}
