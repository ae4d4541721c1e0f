/*
 * Holds the colours, fonts and line widths of a waveform display, indexed by enumeration values.
 * The constructor fills in defaults, LoadSkin then reads configured values over them, and both
 * report through Changed.
 */
#include "gui/editors/WaveformSkin.h"

#include "core/ConfigIntf.h"
#include "core/EnumRoutines.h"
#include "core/FontData.h"

namespace {

// The skin colour of each waveform colour's own name: the skin colours run in the same order
// from scWaveformInactive on, but list the timeline divider before the title divider.
TSkinColor DefaultColor(int iColor)
{
    if (iColor == wcTitleDivider)
        return scWaveformTitleDivider;
    if (iColor == wcTimelineDivider)
        return scWaveformTimelineDivider;
    // Relies on both enumerations running in step apart from the two dividers; a colour added to
    // one needs its counterpart at the same place in the other.
    return static_cast<TSkinColor>(scWaveformInactive + iColor);
}

// A null iColor leaves the colour that TFontConfig starts with.
TFontConfig MakeFont(int iSize, TFontStyles iStyle, const TColorConfig* iColor)
{
    TFontConfig font;
    font.Name = QStringLiteral("Arial");
    font.Size = iSize;
    font.Style = iStyle;
    if (iColor)
        font.Color = *iColor;
    return font;
}

QString Key(const TEnumTypeInfo& iType, int iValue)
{
    return EnumValueToKey(&iType, iValue);
}

} // namespace

TWaveformSkin::TWaveformSkin()
{
    LoadDefaults();
}

void TWaveformSkin::LoadDefaults()
{
    // Stores references to skin colours, not fixed values; drawing resolves them through the skin
    // manager.
    for (int i = 0; i < kWaveformColorCount; ++i)
        Colors[i] = TColorConfig::Skin(DefaultColor(i));
    const TColorConfig silver = TColorConfig::Fixed(0xC0C0C0);
    const TColorConfig white = TColorConfig::Fixed(0xFFFFFF);
    Fonts[wfCuePosition] = MakeFont(8, fsBold, nullptr);
    Fonts[wfTimeline] = MakeFont(6, 0, &silver);
    Fonts[wfTitle] = MakeFont(8, 0, &white);
    Fonts[wfPadding] = MakeFont(8, 0, &white);
    Dimensions[wdEnvelopeLineWidth] = 2;
    Dimensions[wdPositionLineWidth] = 2;
    Dimensions[wdCueMarkerLineWidth] = 1;
    Dimensions[wdFadeLineWidth] = 1;
    Changed();
}

void TWaveformSkin::LoadSkin(const Ref<IConfigValues>& iValues, const QString& iPrefix)
{
    if (iValues) {
        const TEnumTypeInfo& colors = EnumTypeInfo<TWaveformColor>();
        for (int i = 0; i < kWaveformColorCount; ++i)
            Colors[i].FromString(
                iValues->ReadString(iPrefix + Key(colors, i) + QStringLiteral("Color"), QString()));
        const TEnumTypeInfo& fonts = EnumTypeInfo<TWaveformFont>();
        for (int i = 0; i < kWaveformFontCount; ++i)
            Fonts[i].Load(iValues, iPrefix + Key(fonts, i) + QStringLiteral("Font"));
        const TEnumTypeInfo& dimensions = EnumTypeInfo<TWaveformDimension>();
        // The current width is the fallback, so a missing key keeps it. These keys have no suffix,
        // unlike colours and fonts.
        for (int i = 0; i < kWaveformDimensionCount; ++i)
            Dimensions[i] = iValues->ReadInteger(iPrefix + Key(dimensions, i), Dimensions[i]);
    }
    // Raised even when iValues is null and nothing was read.
    Changed();
}

void TWaveformSkin::Changed()
{
    if (OnChange)
        OnChange();
}
