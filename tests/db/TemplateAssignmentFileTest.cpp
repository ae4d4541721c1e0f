// The weekly template assignment file: one condition's grid written day by day and read
// back, a file of another root refused, the cells it cannot name skipped; the kinds' and
// conditions' names and the week reference the template windows show and use.

#include "db/intf/TemplateAssignment.h"
#include "db/intf/TemplateAssignmentFile.h"

#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/SimpleXMLIntf.h"

#include <gtest/gtest.h>

namespace {

// Takes UTF-8 text so that a test can keep its XML as a plain literal; the parser itself wants a
// QString.
Ref<ISXMLDocument> Document(const char* iXML)
{
    return CreateXMLDocFromXML(QString::fromUtf8(iXML));
}

TEST(TemplateAssignmentFileTest, OneConditionRoundTripsDayByDay)
{
    // The cells are set out of order, day 7 before day 1, so the order expected below can only
    // come from the grid. The tacDefault cell must not reach the file, as only one condition is
    // written.
    TAssignmentArray table;
    table.At(tacWeek2of3, 7, 23) = QStringLiteral("12");
    table.At(tacWeek2of3, 1, 0) = QStringLiteral("3");
    table.At(tacWeek2of3, 1, 5) = QStringLiteral("3");
    table.At(tacDefault, 2, 2) = QStringLiteral("other condition");
    const QByteArray file = WriteTemplateAssignmentFile(table, tacWeek2of3);
    EXPECT_TRUE(file.startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)")) << file.data();
    const QString expected = QStringLiteral(
        "<TemplateAssignments><TemplateAssignment Day=\"1\" Hour=\"0\" Template=\"3\"/>"
        "<TemplateAssignment Day=\"1\" Hour=\"5\" Template=\"3\"/>"
        "<TemplateAssignment Day=\"7\" Hour=\"23\" Template=\"12\"/></TemplateAssignments>");
    // Parsing and printing without indentation takes the layout out of the comparison, while the
    // order of elements and attributes still counts. Empty cells give no element: three filled
    // cells, three elements.
    EXPECT_EQ(CreateXMLDocFromXML(QString::fromUtf8(file))->GetXML(false), expected);
    EXPECT_TRUE(file.contains("\n  <TemplateAssignment")) << "indented: " << file.data();

    // The file is read under a condition other than the one it was written from, into a table
    // where a third condition already holds a cell.
    TAssignmentArray back;
    back.At(tacSpecial, 3, 3) = QStringLiteral("stays");
    ASSERT_TRUE(ReadTemplateAssignmentFile(
        CreateXMLDocFromXML(QString::fromUtf8(file)), back, tacWeek1of2));
    EXPECT_EQ(back.At(tacWeek1of2, 1, 0), "3");
    EXPECT_EQ(back.At(tacWeek1of2, 1, 5), "3");
    EXPECT_EQ(back.At(tacWeek1of2, 7, 23), "12");
    EXPECT_EQ(back.At(tacSpecial, 3, 3), "stays");
    EXPECT_EQ(back.At(tacWeek2of3, 1, 0), "") << "the condition is the reader's";
}

TEST(TemplateAssignmentFileTest, CellsOutsideTheWeekAreSkippedButTheGridIsCleared)
{
    // The valid range is day 1 to 7 and hour 0 to 23, tested at both ends and one step beyond.
    // Blanks around a number are accepted; a missing or non-numeric attribute drops the cell.
    struct TCase {
        const char* Node;
        bool Kept;
    } cases[] = {
        { R"(Day="1" Hour="0")", true },
        { R"(Day="7" Hour="23")", true },
        { R"(Day=" 3 " Hour="4")", true },
        { R"(Day="0" Hour="4")", false },
        { R"(Day="8" Hour="4")", false },
        { R"(Day="2" Hour="24")", false },
        { R"(Day="2" Hour="-1")", false },
        { R"(Day="2" Hour="x")", false },
        { R"(Day="2")", false },
        { R"(Hour="2")", false },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Node);
        TAssignmentArray table;
        // No case names day 5, hour 12, so an empty cell there afterwards proves the clearing,
        // even when the file's single element is skipped.
        table.At(tacDefault, 5, 12) = QStringLiteral("old");
        const QByteArray xml = QByteArray("<TemplateAssignments><TemplateAssignment ") + c.Node
            + " Template=\"9\"/></TemplateAssignments>";
        // A skipped cell is no failure: reading returns true as long as the root fits.
        ASSERT_TRUE(ReadTemplateAssignmentFile(Document(xml.constData()), table, tacDefault));
        EXPECT_EQ(table.At(tacDefault, 5, 12), "");
        // Counts through the cells of the whole table, so a bad position that spilled into a
        // neighbour, such as day 2 hour 24 landing on day 3 hour 0, would show up.
        int filled = 0;
        for (const QString& cell : table.Cells)
            filled += cell == QLatin1String("9") ? 1 : 0;
        EXPECT_EQ(filled, c.Kept ? 1 : 0);
    }
}

TEST(TemplateAssignmentFileTest, AnotherRootChangesNothing)
{
    // The root must match in name and case: a lone assignment element and the lower-case root are
    // both refused.
    for (const char* xml : { "<TemplateAssignment Day=\"1\" Hour=\"1\" Template=\"2\"/>",
             "<templateassignments><TemplateAssignment Day=\"1\" Hour=\"1\" "
             "Template=\"2\"/></templateassignments>",
             "<AdBlocks/>" }) {
        SCOPED_TRACE(xml);
        TAssignmentArray table;
        // This is the very cell the documents name, so either clearing or filling the grid before
        // the refusal would change it.
        table.At(tacDefault, 1, 1) = QStringLiteral("kept");
        EXPECT_FALSE(ReadTemplateAssignmentFile(Document(xml), table, tacDefault));
        EXPECT_EQ(table.At(tacDefault, 1, 1), "kept");
    }
}

TEST(TemplateAssignmentFileTest, KindsConditionsAndWeekReference)
{
    EXPECT_EQ(TemplateKindPath(tkHour), "hour");
    EXPECT_EQ(TemplateKindPath(tkMusic), "music");
    EXPECT_EQ(TemplateKindPath(tkTransitions), "transitions");
    EXPECT_EQ(TEnum<TDBTemplateKind>::ToKey(tkTransitions), "Transitions");
    EXPECT_EQ(TEnum<TDBTemplateKind>::ToCaption(tkMusic), "Music Templates");
    const std::pair<TDBTemplateAssignmentCondition, const char*> captions[]
        = { { tacDefault, "Default" }, { tacOddWeekNumber, "Odd week" },
              { tacWeekday5, "5th in month" }, { tacWeek1of2, "Week 1 of 2" },
              { tacWeek3of4, "Week 3 of 4" }, { tacWeek6of6, "Week 6 of 6" },
              { tacSpecial, "Special" } };
    for (const auto& [condition, caption] : captions)
        EXPECT_EQ(TEnum<TDBTemplateAssignmentCondition>::ToCaption(condition), caption);
    EXPECT_EQ(TemplateWeekReference(QStringLiteral("2024-03-04")), EncodeDateTime(2024, 3, 4));
    // An empty text, a month 13 and a word are no dates, and each falls back to Monday, 2 January
    // 2017.
    for (const char* text : { "", "2024-13-01", "yesterday" })
        EXPECT_EQ(TemplateWeekReference(QString::fromLatin1(text)), EncodeDateTime(2017, 1, 2))
            << text;
}

} // namespace
