/*
 * Names the meter's enum values for text lookup and builds its skins. The name lists serve the
 * loading too: LoadSkin makes each skin key from a value's name, so renaming an entry changes the
 * key a skin file must use. Loading starts from the complete default skin and overlays what the
 * section gives, so the result has no unset entry.
 */
#include "gui/widgets/PeakmeterSkin.h"

#include "core/ConfigIntf.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TPeakmeterOrientation>()
{
    static const TEnumTypeInfo kInfo { "TPeakmeterOrientation", "",
        { "poHorizontal", "poVertical" }, {}, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TPeakmeterColor>()
{
    // The prefix is empty, so ToKey leaves the names whole and a skin key contains "pcActive", not
    // "Active".
    static const TEnumTypeInfo kInfo {
        "TPeakmeterColor",
        "",
        { "pcEmptyBackground", "pcBackground", "pcInactive", "pcActive", "pcHeadroom", "pcOverload",
            "pcClip" },
        {},
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TPeakmeterDimension>()
{
    static const TEnumTypeInfo kInfo {
        "TPeakmeterDimension",
        "",
        { "pdInactiveWidth", "pdActiveWidth", "pdHeadroomWidth", "pdOverloadWidth", "pdTotalWidth",
            "pdHorizontalMargin", "pdVerticalMargin", "pdPadding", "pdClipWidth",
            "pdOverloadPadding" },
        {},
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TPeakmeterOption>()
{
    static const TEnumTypeInfo kInfo {
        "TPeakmeterOption",
        "pmo",
        { "pmoVisible", "pmoOverloadIndicator" },
        { "Enable peakmeter", "Show clipping indicator" },
        {},
    };
    return kInfo;
}

namespace {

// Indexed by TPeakmeterColor: the order must follow the enum, or a meter part silently takes
// another part's colour.
constexpr TSkinColor kPeakmeterSkinColors[kPeakmeterColorCount] = {
    scPeakmeterEmptyBackground,
    scPeakmeterBackground,
    scPeakmeterInactive,
    scPeakmeterActive,
    scPeakmeterHeadroom,
    scPeakmeterOverload,
    scPeakmeterClip,
};

// Indexed by TPeakmeterDimension: the first four entries are the painted widths, the fifth the
// pitch of 2, the ninth the clipping box's width of 4.
constexpr std::array<std::int32_t, kPeakmeterDimensionCount> kPeakmeterDefaultDimensions
    = { 1, 1, 1, 1, 2, 2, 2, 2, 4, 2 };

} // namespace

TPeakmeterSkin TPeakmeterSkin::CreateDefault()
{
    TPeakmeterSkin skin;
    for (int i = 0; i < kPeakmeterColorCount; ++i)
        skin.Colors[i] = TColorConfig::Skin(kPeakmeterSkinColors[i]);
    skin.Dimensions = kPeakmeterDefaultDimensions;
    return skin;
}

TPeakmeterSkin TPeakmeterSkin::LoadSkin(const Ref<IConfigValues>& iValues, const QString& iPrefix)
{
    TPeakmeterSkin skin = CreateDefault();
    if (!iValues)
        return skin;
    for (int i = 0; i < kPeakmeterColorCount; ++i) {
        // An empty text keeps the default; a name that is no colour is kept as a custom
        // colour name and resolved by the skin manager.
        skin.Colors[i].FromString(iValues->ReadString(iPrefix
                + TEnum<TPeakmeterColor>::ToKey(static_cast<TPeakmeterColor>(i))
                + QStringLiteral("Color"),
            QString()));
    }
    // The default already in the slot is the fallback, so a section may give just some of the
    // dimensions.
    for (int i = 0; i < kPeakmeterDimensionCount; ++i)
        skin.Dimensions[i] = iValues->ReadInteger(
            iPrefix + TEnum<TPeakmeterDimension>::ToKey(static_cast<TPeakmeterDimension>(i)),
            skin.Dimensions[i]);
    return skin;
}
