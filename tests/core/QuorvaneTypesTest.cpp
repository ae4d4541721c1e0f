/*
 * Pins down the exact results of converting byte sets to and from text, of looking up set members,
 * cue and command names, and of joining strings and matching regular expressions. Expected values
 * are written out literally, so a change in spacing, letter case or byte order fails here. The set
 * tests build their input with two small helpers, and the regex tests reuse one output list across
 * calls to show what each call leaves in it.
 */
#include "core/QuorvaneTypes.h"

#include <gtest/gtest.h>

namespace {

TSetOfByte Bytes(std::initializer_list<int> iMembers)
{
    TSetOfByte s;
    for (int m : iMembers)
        s.set(m);
    return s;
}

TSetOfByte AllBytes()
{
    // As the second argument of StringToSetOfByte this set filters nothing out.
    return TSetOfByte().set();
}

TEST(QuorvaneTypes, SetOfByteToString)
{
    EXPECT_EQ(SetOfByteToString(Bytes({ 1, 2, 3, 5, 7, 8 })), "1-3, 5, 7-8");
    EXPECT_EQ(SetOfByteToString(Bytes({ 254, 255 })), "254-255");
    EXPECT_EQ(SetOfByteToString(Bytes({ 255 })), "255");
    EXPECT_EQ(SetOfByteToString(AllBytes()), "0-255");
    EXPECT_EQ(SetOfByteToString(Bytes({ 0, 2 })), "0, 2");
    EXPECT_EQ(SetOfByteToString(TSetOfByte()), "");
    EXPECT_EQ(StringToSetOfByte("1-3, 5, 7-8", AllBytes()), Bytes({ 1, 2, 3, 5, 7, 8 }));
    EXPECT_EQ(SetOfByteToString(StringToSetOfByte("1-3, 5, 7-8", AllBytes())), "1-3, 5, 7-8");
}

TEST(QuorvaneTypes, StringToSetOfByte)
{
    struct Case {
        const char* text;
        TSetOfByte expected;
    };
    // A range needs its low end below its high end, so 5-5 and 3-1 add nothing. An unusable item
    // also drops what was read before it, and reading goes on after it: "1, 300, 4" leaves only 4.
    // Spaces and empty items between commas do no harm.
    const Case cases[] = {
        { "1-3, 5", Bytes({ 1, 2, 3, 5 }) },
        { "5-5", {} },
        { "3-1", {} },
        { "1,x,3", Bytes({ 3 }) },
        { "300", {} },
        { "1, 300, 4", Bytes({ 4 }) },
        { " 7 , 8 ", Bytes({ 7, 8 }) },
        { "2 - 4,,", Bytes({ 2, 3, 4 }) },
        { "", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringToSetOfByte(c.text, AllBytes()), c.expected) << c.text;
    // The second argument limits the result: 5 to 10 are in the text but not in the allowed set.
    EXPECT_EQ(StringToSetOfByte("1-10", Bytes({ 1, 2, 3, 4 })), Bytes({ 1, 2, 3, 4 }));
}

TEST(QuorvaneTypes, SetOfByteMembers)
{
    const TSetOfByte s = Bytes({ 3, 9 });
    EXPECT_EQ(SetOfByteNextFrom(s, 4), 9);
    // With no member at or above the start the result is 0, which is no member here; only an empty
    // set throws.
    EXPECT_EQ(SetOfByteNextFrom(s, 10), 0);
    EXPECT_EQ(SetOfByteNextFrom(s, 3), 3);
    EXPECT_EQ(SetOfByteMin(s), 3);
    EXPECT_EQ(SetOfByteMax(s), 9);
    EXPECT_EQ(SetOfByteCount(s), 2);
    // The unary plus turns each lambda into a plain function pointer, giving the list a single
    // element type.
    for (auto f : { +[](const TSetOfByte& x) { return SetOfByteMin(x); },
             +[](const TSetOfByte& x) { return SetOfByteMax(x); },
             +[](const TSetOfByte& x) { return SetOfByteNextFrom(x, 0); } }) {
        try {
            f(TSetOfByte());
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Set is empty");
        }
    }
}

TEST(QuorvaneTypes, CueTypesAndCommands)
{
    EXPECT_EQ(CuePositionTypeToCategory(ptFadeEnd), cpcFade);
    EXPECT_EQ(CuePositionTypeToCategory(ptAnchor), cpcMisc);
    EXPECT_EQ(CuePositionTypeToCategory(ptHookFade), cpcHook);
    EXPECT_EQ(CuePositionTypeToCommandKey(ptStartNext), "STARTNEXT");
    EXPECT_EQ(CuePositionTypeToCommandKey(ptRamp1), "RAMP1");
    EXPECT_EQ(CuePositionCategoryToColor(cpcLoop), 0x00A5FF); // red in the lowest byte
    // Read from the lowest byte up: red A6, green CA, blue F0.
    EXPECT_EQ(CuePositionCategoryToColor(cpcFade), 0xF0CAA6);
    EXPECT_EQ(PlayerCommandToString(pcNone), "(none)");
    EXPECT_EQ(PlayerCommandToString(pcPFLOnOff), "PFL ON/OFF");
    EXPECT_EQ(PlayerCommandToString(pcClose), "CLOSE");
    EXPECT_EQ(CartwallItemCommandToString(cicClick), "CLICK");
    EXPECT_EQ(CartwallItemCommandToString(cicSelectDeselect), "SELECT/DESELECT");
    EXPECT_EQ(TEnum<TPlayerCommand>::ToKey(pcStartFadeOut), "StartFadeOut");
    // The lower-case key still matches, and the result differs from the second argument, so it
    // must come from the key.
    EXPECT_EQ(TEnum<TCartwallItemCommand>::FromKey("deselect", cicClick), cicDeselect);
}

TEST(QuorvaneTypes, DelimitedTextAndRegexGroups)
{
    EXPECT_EQ(StringsToDelimitedText({ "" }, ';', '"'), "\"\"");
    // A quote inside an item is doubled. The null QChar in the next check turns quoting off.
    EXPECT_EQ(StringsToDelimitedText({ "a", "b\"c" }, ';', '"'), "\"a\";\"b\"\"c\"");
    EXPECT_EQ(StringsToDelimitedText({ "a", "b" }, ';', QChar()), "a;b");
    EXPECT_EQ(StringsToDelimitedText({}, ';', '"'), "");

    QStringList g;
    EXPECT_TRUE(RegexMatchGroups("12", "^(\\d+)(\\.(\\d+))?$", g));
    // Groups at the end that took no part are left out, so the list can be shorter than the
    // pattern's group count. An unused group before a matching one keeps its place as an empty
    // string, as in the "ab" case below.
    EXPECT_EQ(g, QStringList({ "12", "12" }));
    EXPECT_TRUE(RegexMatchGroups("12.5", "^(\\d+)(\\.(\\d+))?$", g));
    EXPECT_EQ(g, QStringList({ "12.5", "12", ".5", "5" }));
    EXPECT_TRUE(RegexMatchGroups("ab", "(x)?(b)", g));
    EXPECT_EQ(g, QStringList({ "b", "", "b" }));
    EXPECT_FALSE(RegexMatchGroups("abc", "^\\d", g));
    // A failed match clears the list, which still held three entries from an earlier call.
    EXPECT_TRUE(g.isEmpty());
    EXPECT_TRUE(
        RegexMatchGroupsWithOptions("ABC", "^a(b)", QRegularExpression::CaseInsensitiveOption, g));
    EXPECT_EQ(g, QStringList({ "AB", "B" }));
    EXPECT_FALSE(RegexMatchGroups("ABC", "^a(b)", g)) << "the same pattern, without the option";
}

// The compiled expressions a thread keeps answer for their own pattern and options, also
// when more patterns were asked since than it keeps.
TEST(QuorvaneTypes, RegexGroupsOfManyPatternsInTurn)
{
    QStringList g;
    for (int round = 0; round < 3; ++round)
        for (int n = 0; n < 40; ++n) {
            const QString text = QStringLiteral("x%1y").arg(n);
            ASSERT_TRUE(RegexMatchGroups(text, QStringLiteral("x(%1)y").arg(n), g)) << n;
            EXPECT_EQ(g, QStringList({ text, QString::number(n) }));
            // For n = 5, x5y is tried against x(6)y, the pattern that must match x6y on the next
            // turn. Mixing up two kept expressions would therefore break one of the checks.
            EXPECT_FALSE(RegexMatchGroups(text, QStringLiteral("x(%1)y").arg(n + 1), g)) << n;
        }
}

} // namespace
