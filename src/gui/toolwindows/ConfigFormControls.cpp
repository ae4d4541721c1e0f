/*
 * Builds and recolours the swatch buttons through their palette, and runs the font dialog so that
 * a cancelled one leaves the caller's font untouched.
 */
#include "gui/toolwindows/ConfigFormControls.h"

#include <QColor>
#include <QFontDialog>
#include <QPalette>
#include <QPushButton>

QPushButton* NewSwatch(QWidget* iParent, const char* iName)
{
    auto* swatch = new QPushButton(iParent);
    swatch->setObjectName(QString::fromLatin1(iName));
    swatch->setFixedSize(40, 20);
    swatch->setFlat(true);
    // Auto-fill paints the background from the palette, which is what lets PaintSwatch colour the
    // button without a style sheet.
    swatch->setAutoFillBackground(true);
    return swatch;
}

void PaintSwatch(QPushButton* ioSwatch, const QColor& iColor)
{
    QPalette p = ioSwatch->palette();
    p.setColor(QPalette::Button, iColor);
    p.setColor(QPalette::Window, iColor);
    ioSwatch->setPalette(p);
}

bool AskFont(QWidget* iParent, QFont& ioFont)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ioFont, iParent);
    if (ok)
        ioFont = chosen;
    return ok;
}
