#pragma once

// Small controls the screen objects' dialogs share: a colour swatch beside its "Select..."
// button, and the plain font dialog. Main thread only.

class QColor;
class QFont;
class QPushButton;
class QWidget;

// A flat button that shows a colour.
QPushButton* NewSwatch(QWidget* iParent, const char* iName);
void PaintSwatch(QPushButton* ioSwatch, const QColor& iColor);

// The font dialog preset with ioFont: true on OK, with the choice in ioFont.
bool AskFont(QWidget* iParent, QFont& ioFont);
