#pragma once

// TColorListBox: a drop-down list of colours, each with its swatch: "none" (drawn white),
// the sixteen standard colours and four extended ones by name, the colours of the
// desktop's style by name, and "Custom..." at the end, which asks for any colour (the
// colour dialog). A colour that is none of these is listed by its "#RRGGBB" form before
// "Custom...". Main thread only.

#include "core/TextRoutines.h"

#include <QComboBox>

#include <functional>
#include <optional>

class TColorListBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorListBox(QWidget* iParent = nullptr);

    TColor GetSelected() const { return fColor; }
    void SetSelected(TColor iColor);

    // What "Custom..." asks, given the colour selected: the chosen colour, or nothing when
    // the user cancels. The colour dialog unless a test sets its own.
    std::function<std::optional<TColor>(TColor)> ChooseColor;

    // The name a system colour is listed by ("BtnFace" is "Btn Face").
    static QString SystemColorCaption(std::uint8_t iNumber);

signals:
    // After a choice of the user's or SetSelected with another colour.
    void ColorChanged(TColor iColor);

private:
    void Activated(int iIndex);
    // The index of the colour's entry, added before "Custom..." when it has none.
    int EntryOf(TColor iColor);

    TColor fColor = clNone;
};
