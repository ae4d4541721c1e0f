/*
 * Fills a combo box whose entries carry their colour as item data, and keeps the selected colour
 * in step with the current entry. A user's choice arrives in Activated, which either reads the
 * entry's data or asks ChooseColor, and ends in SetSelected like a call from the owner.
 * SetSelected finds or adds the entry through EntryOf and signals only a changed colour. The code
 * finds the custom entry as the last index, so nothing may be appended after it.
 */
#include "gui/widgets/ColorListBox.h"

#include "gui/framework/GUITypes.h"
#include "gui/framework/QtColor.h"

#include "core/Translate.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {

struct TListedColor {
    const char* Name;
    TColor Color;
};

// The standard colours, then the extended ones.
const TListedColor kListedColors[]
    = { { "Black", RGBColor(0, 0, 0) }, { "Maroon", RGBColor(128, 0, 0) },
          { "Green", RGBColor(0, 128, 0) }, { "Olive", RGBColor(128, 128, 0) },
          { "Navy", RGBColor(0, 0, 128) }, { "Purple", RGBColor(128, 0, 128) },
          { "Teal", RGBColor(0, 128, 128) }, { "Gray", RGBColor(128, 128, 128) },
          { "Silver", RGBColor(192, 192, 192) }, { "Red", RGBColor(255, 0, 0) },
          { "Lime", RGBColor(0, 255, 0) }, { "Yellow", RGBColor(255, 255, 0) },
          { "Blue", RGBColor(0, 0, 255) }, { "Fuchsia", RGBColor(255, 0, 255) },
          { "Aqua", RGBColor(0, 255, 255) }, { "White", RGBColor(255, 255, 255) },
          { "Money Green", RGBColor(192, 220, 192) }, { "Sky Blue", RGBColor(166, 202, 240) },
          { "Cream", RGBColor(255, 251, 240) }, { "Medium Gray", RGBColor(160, 160, 164) } };

// The colour's square, framed so that white shows on a white list too.
QIcon ColorListSwatch(TColor iColor)
{
    QPixmap swatch(14, 14);
    // The "none" value is kept away from the colour conversion and drawn white.
    swatch.fill(iColor == clNone ? QColor(Qt::white) : ToQColor(ResolveSystemColor(iColor)));
    QPainter painter(&swatch);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, swatch.width() - 1, swatch.height() - 1);
    return QIcon(swatch);
}

} // namespace

TColorListBox::TColorListBox(QWidget* iParent)
    : QComboBox(iParent)
{
    setMaxVisibleItems(24);
    addItem(ColorListSwatch(clNone), _("none"), QVariant::fromValue(clNone));
    for (const TListedColor& c : kListedColors)
        addItem(ColorListSwatch(c.Color), _(c.Name), QVariant::fromValue(c.Color));
    for (int i = 0; i < kSystemColorCount; ++i) {
        const auto number = static_cast<std::uint8_t>(i);
        // Numbers without a key get no entry, so an entry's index can't be computed from its
        // system colour number.
        if (SystemColorKey(number).isEmpty())
            continue;
        // The entry keeps the system colour word itself; only its swatch is resolved to a concrete
        // colour.
        const TColor color = SystemColorWord(number);
        addItem(ColorListSwatch(color), SystemColorCaption(number), QVariant::fromValue(color));
    }
    // Carries no data, so looking up a colour in EntryOf does not land on it.
    addItem(_("Custom..."));
    setCurrentIndex(0);
    ChooseColor = [this](TColor iColor) -> std::optional<TColor> {
        const QColor chosen = QColorDialog::getColor(
            iColor == clNone ? QColor(Qt::white) : ToQColor(ResolveSystemColor(iColor)), this);
        if (!chosen.isValid())
            return std::nullopt;
        return FromQColor(chosen);
    };
    // This signal comes only from the user's choice, not from setCurrentIndex, so SetSelected does
    // not lead back here.
    connect(this, &QComboBox::activated, this, [this](int iIndex) { Activated(iIndex); });
}

QString TColorListBox::SystemColorCaption(std::uint8_t iNumber)
{
    const QString key = SystemColorKey(iNumber);
    QString caption;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key[i];
        const bool afterLower = i > 0 && (key[i - 1].isLower() || key[i - 1].isDigit());
        // Splits a run of capitals before its last letter when a lower-case one follows: "ABCWord"
        // gives "ABC Word". The exception below keeps a leading digit with its capital, so
        // "3DFace" gives "3D Face" and not "3 D Face".
        const bool wordAfterCapitals
            = i > 0 && key[i - 1].isUpper() && i + 1 < key.size() && key[i + 1].isLower();
        if (c.isUpper() && (afterLower || wordAfterCapitals) && !(i == 1 && key[0].isDigit()))
            caption += u' ';
        caption += c;
    }
    return caption;
}

int TColorListBox::EntryOf(TColor iColor)
{
    const int found = findData(QVariant::fromValue(iColor));
    if (found >= 0)
        return found;
    // The new entry takes the custom entry's index and pushes that one down: with 30 entries it
    // goes in at 29 and "Custom..." moves to 30. It stays in the list, so selecting the same
    // colour again finds it.
    const int custom = count() - 1;
    insertItem(custom, ColorListSwatch(iColor), ColorToHTML(iColor), QVariant::fromValue(iColor));
    return custom;
}

void TColorListBox::SetSelected(TColor iColor)
{
    // Done even for an unchanged colour: after a cancelled dialog the box still stands on
    // "Custom..." and has to return to the colour's own entry.
    setCurrentIndex(EntryOf(iColor));
    if (iColor == fColor)
        return;
    fColor = iColor;
    emit ColorChanged(iColor);
}

void TColorListBox::Activated(int iIndex)
{
    if (iIndex != count() - 1) {
        SetSelected(itemData(iIndex).value<TColor>());
        return;
    }
    // An empty ChooseColor counts as a cancel.
    const std::optional<TColor> chosen = ChooseColor ? ChooseColor(fColor) : std::nullopt;
    // Cancelled: the colour stays.
    SetSelected(chosen ? *chosen : fColor);
}
