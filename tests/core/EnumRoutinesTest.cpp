/*
 * Checks the lookup of enumeration values and sets by name, both through the templates TEnum and
 * TEnumSet and through the run-time routines that take a TEnumTypeInfo pointer. Both ways draw on
 * the table that EnumTypeInfo returns for a type. The tests use the cue position type for the full
 * range of names and a small type of their own, with gaps in its table, for the fallbacks.
 */
#include "core/EnumRoutines.h"
#include "core/QuorvaneTypes.h"

#include <gtest/gtest.h>

namespace {

// Captions for the first three values only.
enum TShade { shRed, shGreen, shBlue, shCyan };

} // namespace

// Stands outside the unnamed namespace because a specialization must be declared in a namespace
// that encloses its template, and before its first use. The names carry the prefix "sh", which is
// cut off to form the keys. The table is static, so the returned reference stays valid.
template <> const TEnumTypeInfo& EnumTypeInfo<TShade>()
{
    static const TEnumTypeInfo kInfo { "TShade", "sh", { "shRed", "shGreen", "shBlue", "shCyan" },
        { "Red", "Green", "Blue" }, { "The colour red" } };
    return kInfo;
}

namespace {

using E = TEnum<TCuePositionType>;
using ES = TEnumSet<TCuePositionType>;

TEST(EnumRoutines, CuePositionTypeKeysCaptionsAndLookup)
{
    const QStringList keys { "CueIn", "FadeIn", "Ramp1", "Ramp2", "Ramp3", "HookIn", "HookFade",
        "HookOut", "LoopIn", "LoopOut", "Outro", "StartNext", "FadeOut", "FadeEnd", "CueOut",
        "Preroll", "Anchor" };
    ASSERT_EQ(E::Count(), keys.size());
    EXPECT_EQ(E::Keys(), keys);
    // The list is in declaration order, so the index doubles as the ordinal. This ties each key to
    // its number, and a value inserted or moved in the type fails here.
    for (int i = 0; i < keys.size(); ++i) {
        TCuePositionType v = ptAnchor;
        ASSERT_TRUE(E::TryFromKey(keys[i].toLower(), v)) << keys[i].toStdString();
        EXPECT_EQ(v, E::FromOrd(i));
        EXPECT_EQ(E::ToKey(v), keys[i]);
    }
    EXPECT_EQ(E::ToCaption(ptStartNext), "Start Next");
    EXPECT_EQ(E::ToDescription(ptStartNext), "Start Next");
    EXPECT_EQ(E::GetPrefix(), "pt");

    TCuePositionType v = ptOutro;
    EXPECT_FALSE(E::TryFromKey("ptCueIn", v)); // the prefix goes in front once more
    EXPECT_FALSE(E::TryFromKey("", v));
    EXPECT_FALSE(E::TryFromKey("Nowhere", v));
    // The failed lookups above must leave the variable as it was.
    EXPECT_EQ(v, ptOutro);
    EXPECT_EQ(E::FromKey("Nowhere", ptPreroll), ptPreroll);
    // A text far longer than any key must end in the fallback as well.
    EXPECT_EQ(E::FromKey(QString(300, 'a'), ptPreroll), ptPreroll);
    // Values compare by ordinal: ptRamp1 is 2 and ptOutro is 10.
    EXPECT_EQ(E::Min(ptOutro, ptRamp1), ptRamp1);
    EXPECT_EQ(E::Max(ptOutro, ptRamp1), ptOutro);
}

TEST(EnumRoutines, MissingCaptionsFallBack)
{
    EXPECT_EQ(TEnum<TShade>::ToCaption(shBlue), "Blue");
    // A value without a caption shows its key, and one without a description shows its caption, as
    // shGreen does below.
    EXPECT_EQ(TEnum<TShade>::ToCaption(shCyan), "Cyan");
    EXPECT_EQ(TEnum<TShade>::ToDescription(shRed), "The colour red");
    EXPECT_EQ(TEnum<TShade>::ToDescription(shGreen), "Green");
}

TEST(EnumRoutines, SetTextForms)
{
    EXPECT_EQ(ES::ToString(ES::NoValues()), "-");
    EXPECT_EQ(ES::ToString(ES::AllValues()), "All");
    EXPECT_EQ(ES::ToString({ ptCueIn, ptOutro, ptAnchor }), "CueIn,Outro,Anchor");
    // The fallback passed is the opposite of the expected set, so a reader that merely returned it
    // would fail. An empty text does return it; "-" means the empty set.
    EXPECT_EQ(ES::FromString("-", ES::AllValues()), ES::NoValues());
    EXPECT_EQ(ES::FromString("All", ES::NoValues()), ES::AllValues());
    EXPECT_EQ(ES::FromString("", { ptRamp2 }), TCuePositionTypes({ ptRamp2 }));
    // "all" in lower case is looked up as a key, and names none.
    EXPECT_EQ(ES::FromString("all", { ptRamp2 }), ES::NoValues());
    // Order, case and blanks around the keys do not matter, and an unknown key is skipped without
    // spoiling the rest.
    EXPECT_EQ(ES::FromString("outro, cuein,Bogus,  Anchor", {}),
        TCuePositionTypes({ ptCueIn, ptOutro, ptAnchor }));
    for (TCuePositionTypes s :
        { ES::NoValues(), ES::AllValues(), TCuePositionTypes { ptHookIn, ptFadeEnd } })
        EXPECT_EQ(ES::FromString(ES::ToString(s), { ptLoopIn }), s);
    EXPECT_EQ(ES::FromValue(ES::ToValue({ ptLoopOut })), TCuePositionTypes({ ptLoopOut }));

    QStringList captions;
    ES::CaptionsToStringsFiltered(captions, { ptRamp1, ptCueIn });
    // Captions come in declaration order, not in the order the set was written.
    EXPECT_EQ(captions, QStringList({ "Cue In", "Ramp 1" }));
}

TEST(EnumRoutines, RunTimeRoutines)
{
    const TEnumTypeInfo* t = &EnumTypeInfo<TCuePositionType>();
    const std::uint32_t set = TCuePositionTypes { ptFadeIn, ptCueOut }.Bits();
    EXPECT_EQ(EnumSetToString(t, set), "FadeIn,CueOut");
    EXPECT_EQ(EnumSetFromString(t, "fadein cueout,,x"), set); // blanks separate keys too
    // There is no fallback parameter here, so an empty text gives the empty set.
    EXPECT_EQ(EnumSetFromString(t, ""), 0u);
    EXPECT_EQ(EnumSetFromString(t, "All"), t->AllBits());
    // Starts with the opposite of the expected answer, so the call has to write it.
    bool all = true;
    EXPECT_EQ(EnumSetToKeyList(t, set, &all), QStringList({ "FadeIn", "CueOut" }));
    EXPECT_FALSE(all);
    EnumSetToKeyList(t, t->AllBits(), &all);
    EXPECT_TRUE(all);

    int v = -1;
    EXPECT_TRUE(EnumKeyToValue(t, "STARTNEXT", v));
    EXPECT_EQ(v, ptStartNext);
    // Beyond ASCII, case folding decides: the Kelvin sign folds to "k".
    EXPECT_TRUE(EnumKeyToValue(t, QString::fromUtf8("hoo\u212Ain"), v));
    EXPECT_EQ(v, ptHookIn);
    EXPECT_FALSE(EnumKeyToValue(t, QString::fromUtf8("hoo\u00E9in"), v));
    try {
        EnumValueToKey(nullptr, 0);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Is not an enumeration");
    }
    EXPECT_THROW(EnumSetFromString(nullptr, "x"), Exception);
}

} // namespace
