/*
 * Holds the built-in colour tables and translates between enumeration values, keys and colours.
 * Both tables are indexed directly by the ordinal of their enumeration, so their rows must stand
 * in the order in which the header declares the values. Going from a value to its key or colour is
 * an array access; going from a key to a value is a linear search whose row index becomes the
 * value. DefaultSkinColors hands out per-mode copies of the skin rows, while the palette has one
 * colour per value whatever the mode.
 */
#include "gui/framework/GUITypes.h"

namespace {

// One skin colour with its key and its colour word in each mode. A word may name a system colour
// instead of holding red, green and blue, and it is stored here unresolved.
struct TSkinColorRow {
    const char* Key;
    // Blue comes before red in these words: 0x003C4CE7 is blue 3C, green 4C, red E7.
    TColor Light;
    TColor Dark;
};

// Colour words $00BBGGRR; $FF0000nn is system colour nn (15 button face, 18 button text,
// 3 inactive caption).
constexpr TSkinColorRow kSkinColors[kSkinColorCount] = {
    { "ButtonInactiveBackground", static_cast<TColor>(0xFF00000FU), 0x004F4737 },
    { "ButtonInactiveText", static_cast<TColor>(0xFF000012U), 0x00FFFFFF },
    { "ButtonActiveBackground", 0x00F0CAA6, 0x003B352A },
    { "ButtonActiveText", static_cast<TColor>(0xFF000012U), 0x00FFFFFF },
    { "ButtonDisabledInactiveBackground", static_cast<TColor>(0xFF00000FU), 0x004F4737 },
    { "ButtonDisabledInactiveText", static_cast<TColor>(0xFF000012U), 0x00FFFFFF },
    { "ButtonDisabledActiveBackground", 0x00F0CAA6, 0x003B352A },
    { "ButtonDisabledActiveText", static_cast<TColor>(0xFF000012U), 0x00FFFFFF },
    { "ButtonBorder", 0x00C0C0C0, 0x00383226 },
    { "ButtonBorderHover", 0x00000000, 0x00808080 },
    { "WaveformInactive", 0x00808080, 0x003B352A },
    { "WaveformInactiveBorder", 0x00808080, 0x00808080 },
    { "WaveformBackground", 0x00000000, 0x00000000 },
    { "WaveformNormal", 0x0060AE27, 0x0060AE27 },
    { "WaveformFocused", 0x0071CC2E, 0x0071CC2E },
    { "WaveformCue", 0x00503E2C, 0x00503E2C },
    { "WaveformPlayed", 0x00503E2C, 0x00503E2C },
    { "WaveformCueData", 0x00FFFFFF, 0x00FFFFFF },
    { "WaveformPosition", 0x00C0C0C0, 0x00C0C0C0 },
    { "WaveformEnvelope", 0x00808080, 0x00808080 },
    { "WaveformEnvelopeLine", 0x00C0C0C0, 0x00C0C0C0 },
    { "WaveformEnvelopeBox", 0x00FFFFFF, 0x00FFFFFF },
    { "WaveformTimeline", 0x00FFFFFF, 0x00FFFFFF },
    { "WaveformTimelineBackground", 0x00000000, 0x00000000 },
    { "WaveformTitleBackground", 0x00000000, 0x00000000 },
    { "WaveformEmptySpace", static_cast<TColor>(0xFF00000FU), 0x003B352A },
    { "WaveformTimelineDivider", 0x00FFFFFF, 0x00FFFFFF },
    { "WaveformTitleDivider", 0x00FFFFFF, 0x00FFFFFF },
    { "WaveformWaveformDivider", 0x00000000, 0x00000000 },
    { "PeakmeterEmptyBackground", 0x00808080, 0x003B352A },
    { "PeakmeterBackground", 0x00000000, 0x003B352A },
    { "PeakmeterInactive", 0x00808080, 0x00808080 },
    { "PeakmeterActive", 0x0000FF00, 0x0000FF00 },
    { "PeakmeterHeadroom", 0x0000FFFF, 0x0000FFFF },
    { "PeakmeterOverload", 0x000000FF, 0x000000FF },
    { "PeakmeterClip", 0x000000FF, 0x000000FF },
    { "ProgressBarIdle", static_cast<TColor>(0xFF00000FU), 0x003B352A },
    { "ProgressBarBorder", 0x00000000, 0x00383226 },
    { "ProgressBarIdleBorder", 0x00808080, 0x00808080 },
    { "ProgressBarElapsed", 0x00808080, 0x00808080 },
    { "ProgressBarRemain", 0x0000FF00, 0x0000FF00 },
    { "ProgressBarOutro", 0x00008000, 0x00008000 },
    { "ProgressBarRamp1", 0x000000FF, 0x000000FF },
    { "ProgressBarRamp2", 0x000066FF, 0x000066FF },
    { "ProgressBarRamp3", 0x0000FFFF, 0x0000FFFF },
    { "ProgressBarElapsedRamp", 0x00808080, 0x00808080 },
    { "CartwallPlayerActive", 0x003C4CE7, 0x003C4CE7 },
    { "CartwallPlayerInactive", 0x00C0C0C0, 0x003B352A },
    { "CartwallPlayerPFL", 0x000FC4F1, 0x000FC4F1 },
    { "CartwallPlayerDisabled", static_cast<TColor>(0xFF00000FU), 0x004F4737 },
    { "CartwallPlayerSelected", 0x002B39C0, 0x002B39C0 },
    { "CartwallBackground", static_cast<TColor>(0xFF00000FU), 0x004F4737 },
    { "CartwallGrid", static_cast<TColor>(0xFF000003U), 0x00503E2C },
    { "TemplateItemRandom", 0x0071CC2E, 0x0060AE27 },
    { "TemplateItemFixed", 0x00B6599B, 0x00AD448E },
    { "TemplateItemMusic", 0x000FC4F1, 0x00129CF3 },
    { "TemplateItemMarker", 0x00DB9834, 0x00B98029 },
    { "TemplateItemAdvertising", 0x009CBC1A, 0x0085A016 },
    { "SelectPlaylistOK", 0x0071CC2E, 0x0060AE27 },
    { "SelectPlaylistError", 0x003C4CE7, 0x002B39C0 },
};

struct TPredefinedRow {
    const char* Key;
    TColor Value;
};

// RGBColor takes red first, unlike the hexadecimal words of the skin table. A new colour needs its
// row at the same position as its enumeration value, and the count in the header raised with it;
// surplus rows do not compile, but a row too few leaves an empty one at the end.
constexpr TPredefinedRow kPredefinedColors[kPredefinedColorCount] = {
    { "Red", RGBColor(0xE7, 0x4C, 0x3C) },
    { "DarkRed", RGBColor(0xC0, 0x39, 0x2B) },
    { "Orange", RGBColor(0xE6, 0x7E, 0x22) },
    { "DarkOrange", RGBColor(0xD3, 0x54, 0x00) },
    { "Yellow", RGBColor(0xF1, 0xC4, 0x0F) },
    { "DarkYellow", RGBColor(0xF3, 0x9C, 0x12) },
    { "Green", RGBColor(0x2E, 0xCC, 0x71) },
    { "DarkGreen", RGBColor(0x27, 0xAE, 0x60) },
    { "Cyan", RGBColor(0x1A, 0xBC, 0x9C) },
    { "DarkCyan", RGBColor(0x16, 0xA0, 0x85) },
    { "Blue", RGBColor(0x34, 0x98, 0xDB) },
    { "DarkBlue", RGBColor(0x29, 0x80, 0xB9) },
    { "Purple", RGBColor(0x9B, 0x59, 0xB6) },
    { "DarkPurple", RGBColor(0x8E, 0x44, 0xAD) },
    { "White", RGBColor(0xFF, 0xFF, 0xFF) },
    { "Gray1", RGBColor(0xEC, 0xF0, 0xF1) },
    { "Gray2", RGBColor(0xBD, 0xC3, 0xC7) },
    { "Gray3", RGBColor(0x95, 0xA5, 0xA6) },
    { "Gray4", RGBColor(0x7F, 0x8C, 0x8D) },
    { "Gray5", RGBColor(0x34, 0x49, 0x5E) },
    { "Gray6", RGBColor(0x2C, 0x3E, 0x50) },
    { "Black", RGBColor(0x00, 0x00, 0x00) },
};

// Returns the index of the first row whose whole key matches, ignoring case, or nothing. iKeyOf
// picks the key out of a row, so one search serves both row types. In the palette "darkred" gives
// 1, the ordinal of pcDarkRed, while "pcDarkRed" gives nothing because the keys carry no prefix.
template <class TRow, std::size_t N, class F>
std::optional<int> FindKey(const TRow (&iRows)[N], const QString& iKey, F iKeyOf)
{
    for (std::size_t i = 0; i < N; ++i) {
        const char* key = iKeyOf(iRows[i]);
        // An array row without an initialiser has a null key; the test skips it before a string is
        // made from it.
        if (key && iKey.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

// Copies one mode's column into a table indexed by TSkinColor, so readers need not know the row
// layout.
TSkinColorTable MakeTable(TSkinMode iMode)
{
    TSkinColorTable r {};
    for (int i = 0; i < kSkinColorCount; ++i)
        r[i] = iMode == smLight ? kSkinColors[i].Light : kSkinColors[i].Dark;
    return r;
}

} // namespace

QString SkinModeKey(TSkinMode iMode)
{
    // Any value other than smDark gives "Light"; DefaultSkinColors falls back to the light table
    // in the same way.
    return iMode == smDark ? QStringLiteral("Dark") : QStringLiteral("Light");
}

QString SkinColorKey(TSkinColor iColor)
{
    // The ordinal is used unchecked, so iColor must be below kSkinColorCount.
    return QLatin1String(kSkinColors[iColor].Key);
}

std::optional<TSkinColor> SkinColorFromKey(const QString& iKey)
{
    // The cast is valid because the index is always below the row count: "buttonborder" is found
    // in row 8, and scButtonBorder has ordinal 8.
    if (auto i = FindKey(kSkinColors, iKey, [](const TSkinColorRow& r) { return r.Key; }))
        return static_cast<TSkinColor>(*i);
    return std::nullopt;
}

const TSkinColorTable& DefaultSkinColors(TSkinMode iMode)
{
    // Both tables are built on the first call and live until the program ends, so callers may keep
    // the returned reference.
    static const TSkinColorTable sLight = MakeTable(smLight);
    static const TSkinColorTable sDark = MakeTable(smDark);
    return iMode == smDark ? sDark : sLight;
}

QString PredefinedColorKey(TPredefinedColor iColor)
{
    // As with the skin keys, a value from outside the enumeration would read past the table;
    // numbers read from elsewhere need a range check first.
    return QLatin1String(kPredefinedColors[iColor].Key);
}

std::optional<TPredefinedColor> PredefinedColorFromKey(const QString& iKey)
{
    if (auto i = FindKey(kPredefinedColors, iKey, [](const TPredefinedRow& r) { return r.Key; }))
        return static_cast<TPredefinedColor>(*i);
    return std::nullopt;
}

TColor PredefinedColorValue(TPredefinedColor iColor)
{
    return kPredefinedColors[iColor].Value;
}
