/*
 * Turns a colour setting into its text form and back, and compares settings. Mode tells which one
 * of the value fields counts; the named constructors set Mode and that field together and leave
 * the rest at their defaults. FromString tries the known forms in a fixed order and keeps what
 * none of them takes as a name, which ToString writes back unchanged. Nothing is resolved to a
 * visible colour here.
 */
#include "gui/framework/ColorConfig.h"

#include "gui/framework/StyleColors.h"

#include <QStringList>

TColorConfig TColorConfig::Fixed(TColor iColor)
{
    // Mode needs no setting, since a new record starts as cmFixed.
    TColorConfig r;
    r.FixedColor = iColor;
    return r;
}

TColorConfig TColorConfig::Pair(TColor iLight, TColor iDark)
{
    TColorConfig r;
    r.Mode = cmFixedPair;
    // The order must be that of the smLight and smDark indexes, by which ToString reads the pair.
    r.FixedColorPair = { iLight, iDark };
    return r;
}

TColorConfig TColorConfig::Skin(TSkinColor iColor)
{
    TColorConfig r;
    r.Mode = cmSkinColor;
    r.SkinColor = iColor;
    return r;
}

TColorConfig TColorConfig::Predefined(TPredefinedColor iColor)
{
    TColorConfig r;
    r.Mode = cmPredefinedColor;
    r.PredefinedColor = iColor;
    return r;
}

TColorConfig TColorConfig::Style(std::uint8_t iNumber)
{
    TColorConfig r;
    r.Mode = cmStyleColor;
    r.StyleColor = iNumber;
    return r;
}

TColorConfig TColorConfig::StyleFontColor(std::uint8_t iNumber)
{
    TColorConfig r;
    r.Mode = cmStyleFont;
    r.StyleFont = iNumber;
    return r;
}

TColorConfig TColorConfig::System(std::uint8_t iNumber)
{
    TColorConfig r;
    r.Mode = cmSystemColor;
    r.SystemColor = iNumber;
    return r;
}

TColorConfig TColorConfig::Parse(const QString& iText)
{
    TColorConfig r;
    // FromString refuses only the empty text, so this is the only case that yields clNone here; an
    // unrecognised text comes out as cmUnknown.
    if (!r.FromString(iText))
        r = Fixed(clNone);
    return r;
}

TColorConfig TColorConfig::NewFromString(const QString& iText, const TColorConfig& iDefault)
{
    // The default stands in for a missing text only, not for one that no form matches.
    if (iText.isEmpty())
        return iDefault;
    return Parse(iText);
}

namespace {

bool ParseInteger(const QString& iText, TColor& oValue)
{
    bool ok = false;
    qint64 v = 0;
    if (iText.startsWith(QLatin1Char('$')))
        v = iText.mid(1).toLongLong(&ok, 16);
    else
        v = iText.toLongLong(&ok, 10);
    // Takes the signed and the unsigned 32-bit range, so a value written either way is read: -1
    // and $FFFFFFFF give the same bits. A larger number, or "$" alone, gives false and FromString
    // then keeps the text as a name.
    if (!ok || v < -2147483648LL || v > 0xFFFFFFFFLL)
        return false;
    oValue = static_cast<TColor>(static_cast<std::uint32_t>(v));
    return true;
}

} // namespace

bool TColorConfig::FromString(const QString& iText)
{
    if (iText.isEmpty())
        return false;
    // The result is built apart and assigned as a whole at the end, so no field of the former
    // value survives and the empty text leaves the record untouched.
    TColorConfig r;
    TColor c = 0;
    const QStringList parts = iText.split(QLatin1Char(','));
    TColor light = 0;
    TColor dark = 0;
    if (TryParseHTMLColor(iText, c)) {
        r = Fixed(c);
    } else if (parts.size() == 2 && TryParseHTMLColor(parts[0].trimmed(), light)
        && TryParseHTMLColor(parts[1].trimmed(), dark)) {
        r = Pair(light, dark);
    } else if (auto pc = PredefinedColorFromKey(iText)) {
        r = Predefined(*pc);
    } else if (auto sc = SkinColorFromKey(iText)) {
        r = Skin(*sc);
    } else if (auto style = StyleColorFromKey(iText)) {
        r = Style(*style);
    } else if (auto font = StyleFontFromKey(iText)) {
        r = StyleFontColor(*font);
    } else if (auto sys = SystemColorFromKey(iText)) {
        r = System(*sys);
    } else if (ParseInteger(iText, c)) {
        r = Fixed(c);
    } else {
        // A name may belong to a custom colour of the skin, which this type does not know, so it
        // is kept as written and still counts as success.
        r.Mode = cmUnknown;
        r.UnknownValue = iText;
    }
    *this = r;
    return true;
}

QString TColorConfig::ToString() const
{
    switch (Mode) {
    case cmFixed:
        return ColorToHTML(FixedColor);
    case cmFixedPair:
        return ColorToHTML(FixedColorPair[smLight]) + QLatin1Char(',')
            + ColorToHTML(FixedColorPair[smDark]);
    case cmPredefinedColor:
        return PredefinedColorKey(PredefinedColor);
    case cmSkinColor:
        return SkinColorKey(SkinColor);
    case cmStyleColor:
        return StyleColorKey(StyleColor);
    case cmStyleFont:
        return StyleFontKey(StyleFont);
    case cmSystemColor:
        return SystemColorKey(SystemColor);
    case cmUnknown:
        return UnknownValue;
    }
    return {};
}

// Compares only the field that Mode selects. Different modes are never equal, even if they show
// the same colour: Pair(c, c) differs from Fixed(c).
bool TColorConfig::operator==(const TColorConfig& iOther) const
{
    if (Mode != iOther.Mode)
        return false;
    switch (Mode) {
    case cmFixed:
        return FixedColor == iOther.FixedColor;
    case cmFixedPair:
        return FixedColorPair == iOther.FixedColorPair;
    case cmPredefinedColor:
        return PredefinedColor == iOther.PredefinedColor;
    case cmSkinColor:
        return SkinColor == iOther.SkinColor;
    case cmStyleColor:
        return StyleColor == iOther.StyleColor;
    case cmStyleFont:
        return StyleFont == iOther.StyleFont;
    case cmSystemColor:
        return SystemColor == iOther.SystemColor;
    case cmUnknown:
        return UnknownValue == iOther.UnknownValue;
    }
    return false;
}
