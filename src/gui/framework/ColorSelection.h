#pragma once

// TColorSelection: what the "Select Color" dialog shows and does, without widgets. It keeps
// the colour being edited, lists the colours of each kind (one tab per kind: the palette,
// the skin's colours, the style's colours and font colours, the system colours and the
// skin's custom colours), tells the row of the current colour, its light and dark face and
// its text form, and takes the user's choices: a row, a typed text, a new light or dark
// colour, the link between the two modes. The skin manager resolves every colour. Main
// thread only.

#include "gui/framework/ColorConfig.h"
#include "gui/framework/SkinManagerIntf.h"

#include "core/Interface.h"

#include <QList>

enum TColorTab : std::uint8_t {
    ctFixed,
    ctDynamic,
    ctTheme,
    ctThemeFont,
    ctSystem,
    ctCustom,
};
inline constexpr int kColorTabCount = 6;

class TColorSelection {
public:
    TColorSelection(const Ref<ISkinManager>& iSkinManager, const TColorConfig& iColor);

    static QString TabCaption(TColorTab iTab);

    const TColorConfig& Color() const { return fConfig; }
    TColorTab Tab() const { return fTab; }
    // Lists the tab's rows; the current colour's row is focused when it is of that kind.
    void SetTab(TColorTab iTab);
    int RowCount() const { return static_cast<int>(fRows.size()); }
    const TColorConfig& RowColor(int iRow) const { return fRows[iRow]; }
    // The row of the current colour on this tab; -1 for none (always for a fixed colour or
    // a pair).
    int FocusedRow() const;
    // The row's colour becomes the current one.
    void FocusRow(int iRow);

    // A typed colour text becomes the current colour; the empty text changes nothing.
    void SetText(const QString& iText);
    QString Text() const { return fConfig.ToString(); }

    TColorPair Effective() const;
    TColorPair EffectiveOf(const TColorConfig& iColor) const;
    // The row draws one swatch (a palette or fixed colour) or a light and a dark half.
    static bool HasTwoFaces(const TColorConfig& iColor);

    // Down exactly when the light and the dark face are equal, after every change.
    bool Linked() const { return fLinked; }
    // Down with two different faces: the light one for both. Up: nothing changes but the
    // button.
    void SetLinked(bool iDown);
    // A new light colour: for both modes while linked, else beside the current dark one.
    void PickLight(TColor iColor);
    // A new dark colour beside the current light one; the link is released.
    void PickDark(TColor iColor);

private:
    void FillRows();
    void Changed();

    Ref<ISkinManager> fSkinManager;
    TColorConfig fConfig;
    QList<TCustomColor> fCustomColors;
    TColorTab fTab = ctFixed;
    QList<TColorConfig> fRows;
    bool fLinked = false;
};
