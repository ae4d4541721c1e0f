/*
 * Holds the look of the cartwall: colours, player colours per on-air mode and category,
 * dimensions, fonts and the progress bar skin. The constructor fills in the built-in defaults, and
 * LoadSkin then reads a skin's values over them. The arrays are indexed by the enum values, so the
 * name lists and tables here must keep the order of their enums. LoadSkin takes the keys for
 * colours, modes and categories from the enum names, and those for dimensions and fonts from
 * string tables of its own.
 */
#include "gui/cartwall/CartwallSkin.h"

#include "core/ConfigIntf.h"

// The function-local static is built on first use and lives to the end of the program, so the
// returned reference stays valid; the other specialisations work the same way.
template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallColor>()
{
    static const TEnumTypeInfo kInfo {
        "TCartwallColor",
        "cc",
        { "ccNormalFont", "ccInverseFont", "ccResizeNodeActive", "ccResizeNodeInactive" },
        {},
        {},
    };
    return kInfo;
}

// LoadSkin builds the player colour keys from the keys of these categories, so renaming an entry
// changes which skin values are found.
template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallPlayerStateCategory>()
{
    static const TEnumTypeInfo kInfo {
        "TCartwallPlayerStateCategory",
        "cpsc",
        { "cpscActivePlayer", "cpscInactivePlayer", "cpscSelectedPlayer", "cpscDisabledPlayer",
            "cpscFlashEOF", "cpscBackground", "cpscGrid" },
        {},
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallFont>()
{
    static const TEnumTypeInfo kInfo { "TCartwallFont", "cf", { "cfIndex", "cfTitle", "cfTime" },
        {}, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallDimension>()
{
    static const TEnumTypeInfo kInfo { "TCartwallDimension", "cd",
        { "cdIconMargin", "cdInverseFontColorThreshold" }, {}, {} };
    return kInfo;
}

namespace {

// The skin colours of each mode, in category order.
constexpr TSkinColor kDefaultPlayerColors[kCartwallOnAirModeCount][kCartwallCategoryCount] = {
    { scCartwallPlayerActive, scCartwallPlayerInactive, scCartwallPlayerSelected,
        scCartwallPlayerDisabled, scCartwallPlayerInactive, scCartwallBackground, scCartwallGrid },
    { scCartwallPlayerDisabled, scCartwallPlayerDisabled, scCartwallPlayerSelected,
        scCartwallPlayerDisabled, scCartwallPlayerDisabled, scCartwallBackground, scCartwallGrid },
    { scCartwallPlayerPFL, scCartwallPlayerInactive, scCartwallPlayerSelected,
        scCartwallPlayerDisabled, scCartwallPlayerInactive, scCartwallBackground, scCartwallGrid },
    { scCartwallPlayerActive, scCartwallPlayerInactive, scCartwallPlayerSelected,
        scCartwallPlayerDisabled, scCartwallPlayerInactive, scCartwallBackground, scCartwallGrid },
};

// Indexed by TCartwallFont; each prefix is handed to the font's Load to tell the three fonts'
// values apart.
const char* const kFontPrefixes[kCartwallFontCount] = { "Index", "Title", "Time" };
// Indexed by TCartwallDimension; these are the complete keys, with nothing added when they are
// read.
const char* const kDimensionKeys[kCartwallDimensionCount]
    = { "IconMargin", "InverseFontColorThreshold" };

// The three default fonts differ only in size; name, bold style and black colour are shared.
TFontConfig DefaultFont(int iSize)
{
    TFontConfig font;
    font.Name = QStringLiteral("Tahoma");
    font.Size = iSize;
    font.Style = fsBold;
    font.Color = TColorConfig::Fixed(0x000000);
    return font;
}

} // namespace

TCartwallSkin::TCartwallSkin()
{
    LoadDefaults();
}

void TCartwallSkin::LoadDefaults()
{
    Colors[ccNormalFont] = TColorConfig::Fixed(0x101010);
    Colors[ccInverseFont] = TColorConfig::Fixed(0xFFFFFF);
    Colors[ccResizeNodeActive] = TColorConfig::Predefined(pcRed);
    Colors[ccResizeNodeInactive] = TColorConfig::Predefined(pcBlack);
    // Each cell stores a reference to a skin colour, not a fixed value as the two font colours
    // above do. The modes differ in few cells: the second row shows active, inactive and flashing
    // players in the disabled colour, and the third gives active players the PFL colour.
    for (int m = 0; m < kCartwallOnAirModeCount; ++m)
        for (int k = 0; k < kCartwallCategoryCount; ++k)
            PlayerColors[m][k] = TColorConfig::Skin(kDefaultPlayerColors[m][k]);
    Dimensions[cdIconMargin] = 4;
    Dimensions[cdInverseFontColorThreshold] = 128;
    Fonts[cfIndex] = DefaultFont(12);
    Fonts[cfTitle] = DefaultFont(10);
    Fonts[cfTime] = DefaultFont(12);
    ProgressBarSkin = TProgressBarSkin::CreateDefault();
}

void TCartwallSkin::LoadSkin(const Ref<IConfigValues>& iValues)
{
    // Without values the skin stays as it is, defaults included.
    if (!iValues)
        return;
    const QString color = QStringLiteral("Color");
    for (int c = 0; c < kCartwallColorCount; ++c)
        Colors[c].FromString(iValues->ReadString(
            TEnum<TCartwallColor>::ToKey(static_cast<TCartwallColor>(c)) + color, QString()));
    for (int m = 0; m < kCartwallOnAirModeCount; ++m) {
        const QString mode = TEnum<TCartwallOnAirMode>::ToKey(static_cast<TCartwallOnAirMode>(m));
        for (int k = 0; k < kCartwallCategoryCount; ++k) {
            const QString category = TEnum<TCartwallPlayerStateCategory>::ToKey(
                static_cast<TCartwallPlayerStateCategory>(k));
            // The key without a mode is read for every mode, and the key that starts with the mode
            // comes second so that it has the last word. A skin can thus set a category once and
            // still give a single mode its own colour; in the opposite order the general key would
            // override the special one.
            PlayerColors[m][k].FromString(iValues->ReadString(category + color, QString()));
            PlayerColors[m][k].FromString(iValues->ReadString(mode + category + color, QString()));
        }
    }
    // The present value serves as the fallback, so a skin without the key keeps the margin of 4 or
    // the threshold of 128 set by LoadDefaults.
    for (int d = 0; d < kCartwallDimensionCount; ++d)
        Dimensions[d] = iValues->ReadInteger(QLatin1String(kDimensionKeys[d]), Dimensions[d]);
    for (int f = 0; f < kCartwallFontCount; ++f)
        Fonts[f].Load(iValues, QLatin1String(kFontPrefixes[f]));
    // Replaces the whole progress bar skin with one made from the same values, unlike the arrays
    // above, whose elements are updated in place.
    ProgressBarSkin = TProgressBarSkin::LoadSkin(iValues, QStringLiteral("ProgressBar"));
}
