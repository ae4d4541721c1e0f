// The rows of a query view without the widget: the natural keys a sort compares order as
// the system's one natural comparison does, a sort by them is stable in both directions,
// a reload finds its marks among the rows shown, and a field's text read in place is the
// one of its value.

#include "gui/database/common/DBQueryRows.h"

#include "core/PersistentStorageIntf.h"
#include "core/TextRoutines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

int Sign(int iValue)
{
    return iValue < 0 ? -1 : iValue > 0 ? 1 : 0;
}

std::u16string Key(const QString& iText)
{
    std::vector<char16_t> key;
    TDBQueryRows::AppendNaturalKey(key, iText);
    return { key.begin(), key.end() };
}

Ref<IPersistentStorage> Parsed(const char* iJSON)
{
    return JSONToPersistentStorage(QString::fromUtf8(iJSON));
}

QStringList Names(const TDBQueryRows& iRows)
{
    QStringList names;
    for (int i = 0; i < iRows.Count(); ++i)
        names << TDBQueryRows::FieldText(iRows.Row(i), QStringLiteral("Name"));
    return names;
}

// The sort key of a row's field "Key": its number, or else its text.
TDBQueryRows::TSortKey KeyOfField(const Ref<IPersistentObject>& iRow)
{
    TDBQueryRows::TSortKey sortKey;
    const Ref<IPersistentStorage> value = iRow->FindValue(QStringLiteral("Key"));
    sortKey.IsNumber = value->GetType() == ptNumber;
    sortKey.Number = sortKey.IsNumber ? value->AsNumber()->GetValue() : 0;
    sortKey.Text = sortKey.IsNumber ? QString() : value->AsString()->GetValue();
    return sortKey;
}

} // namespace

TEST(DBQueryRowsTest, NaturalKeysOrderAsTheNaturalComparison)
{
    const QStringList texts = { QString(), "x9", "x10", "X9", "x09", "x009b", "x9b", "x", "x-1",
        "x/1", "x 1", "1", "01", "0", "00", "a1b2", "a1b10", "a01b2", "A1B2", "title 99",
        "title 100", "Title 9", "9x", "10x", "x99999999999999999999999999999999999999", "x1000",
        "abc", "ABD", "ab", "a~", "é1", "É2", "x9.5", "x9.10", "_1", "[1" };
    for (const QString& a : texts)
        for (const QString& b : texts)
            EXPECT_EQ(Sign(Key(a).compare(Key(b))), Sign(CompareFilenamesNaturally(a, b)))
                << qPrintable(a) << " / " << qPrintable(b);
}

TEST(DBQueryRowsTest, ASortIsStableNumbersFirstAndTheOtherWayOnRequest)
{
    TDBQueryRows rows;
    rows.Load(Parsed(R"([{"Name":"b2","Key":"x10"},{"Name":"n5","Key":5},)"
                     R"({"Name":"a","Key":"X9"},{"Name":"b1","Key":"x10"},)"
                     R"({"Name":"n1","Key":1},{"Name":"c","Key":"x9"}])"),
        {}, nullptr);
    const auto key = &KeyOfField;
    rows.Sort(key, true);
    EXPECT_EQ(Names(rows), (QStringList { "n1", "n5", "a", "c", "b2", "b1" }));
    // Rows already in the order asked keep it, equal keys too.
    rows.Sort(key, true);
    EXPECT_EQ(Names(rows), (QStringList { "n1", "n5", "a", "c", "b2", "b1" }));
    rows.Sort(key, false);
    EXPECT_EQ(Names(rows), (QStringList { "b2", "b1", "a", "c", "n5", "n1" }));
    rows.Sort(key, false);
    EXPECT_EQ(Names(rows), (QStringList { "b2", "b1", "a", "c", "n5", "n1" }));
    // The filter holds across a sort.
    rows.SetFilter([](const Ref<IPersistentObject>& iRow, QString&) {
        return iRow->FindString(QStringLiteral("Name"), QString()).startsWith(u'b');
    });
    rows.Sort(key, true);
    EXPECT_EQ(Names(rows), (QStringList { "b2", "b1" }));
    EXPECT_EQ(rows.AllCount(), 6);
    // What a reload finds again is among the rows shown, by their places there.
    TDBQueryRows::TMarks marks;
    marks.Selected = { QStringLiteral("b1"), QStringLiteral("n1") };
    marks.HasTop = marks.HasFocused = true;
    marks.Top = marks.Focused = QStringLiteral("b1");
    const TDBQueryRows::TFound found = rows.Find(marks, QStringLiteral("Name"));
    EXPECT_EQ(found.Selected, std::vector<int> { 1 });
    EXPECT_EQ(found.Top, 1);
    EXPECT_EQ(found.Focused, 1);
}

TEST(DBQueryRowsTest, TextsOfACommonBeginningSortByWhatFollowsIt)
{
    // File names of one folder, one of them the folder itself, and a number among them.
    TDBQueryRows rows;
    rows.Load(Parsed(R"([{"Name":"/music/x10.mp3"},{"Name":"/music/"},{"Name":"/music/X9.mp3"},)"
                     R"({"Name":7},{"Name":"/music/x9.mp3"},{"Name":"/music/a"}])"),
        {}, nullptr);
    const auto key = [](const Ref<IPersistentObject>& iRow) {
        TDBQueryRows::TSortKey sortKey;
        sortKey.IsNumber = iRow->FindValue(QStringLiteral("Name"))->GetType() == ptNumber;
        sortKey.Number = iRow->FindNumber(QStringLiteral("Name"), 0);
        sortKey.Text = sortKey.IsNumber ? QString() : TDBQueryRows::FieldText(iRow, "Name");
        return sortKey;
    };
    rows.Sort(key, true);
    EXPECT_EQ(Names(rows),
        (QStringList {
            "7", "/music/", "/music/a", "/music/X9.mp3", "/music/x9.mp3", "/music/x10.mp3" }));
    // In order but for the last row.
    TDBQueryRows last;
    last.Load(Parsed(R"([{"Name":"a1"},{"Name":"a2"},{"Name":"a10"},{"Name":"a3"}])"), {}, nullptr);
    last.Sort(key, true);
    EXPECT_EQ(Names(last), (QStringList { "a1", "a2", "a3", "a10" }));
}

TEST(DBQueryRowsTest, ASortOrdersAsAStableSortByTheNaturalKeys)
{
    // Keys shorter than a word, equal first code units, a shared beginning, ties and numbers,
    // each several times among the others (the rows' names tell their first places).
    const QStringList texts = { "ab", "a", "abcd", "abcde", "abcdf", "abcd", "a", "Title 9",
        "Title 10", "title 9", "Title 100", "b", "", "x9", "x09", "ab", "abcdf", "é", "É1" };
    const double numbers[] = { 3, -1, 3, 0.5 };
    QString json = QStringLiteral("[");
    int row = 0;
    for (int round = 0; round < 3; ++round) {
        for (qsizetype i = (round * 5) % texts.size(), n = 0; n < texts.size(); ++n) {
            json += QStringLiteral(R"({"Name":"%1","Key":"%2"},)").arg(row++).arg(texts[i]);
            i = (i + 7) % texts.size();
        }
        for (const double number : numbers)
            json += QStringLiteral(R"({"Name":"%1","Key":%2},)").arg(row++).arg(number);
    }
    json.back() = u']';
    const auto key = &KeyOfField;
    for (const bool ascending : { true, false }) {
        TDBQueryRows rows;
        rows.Load(JSONToPersistentStorage(json), {}, nullptr);
        std::vector<Ref<IPersistentObject>> expected;
        for (int i = 0; i < rows.Count(); ++i)
            expected.push_back(rows.Row(i));
        std::stable_sort(expected.begin(), expected.end(),
            [&](const Ref<IPersistentObject>& iA, const Ref<IPersistentObject>& iB) {
                const TDBQueryRows::TSortKey a = key(iA);
                const TDBQueryRows::TSortKey b = key(iB);
                int c = 0;
                if (a.IsNumber != b.IsNumber)
                    c = a.IsNumber ? -1 : 1;
                else if (a.IsNumber)
                    c = a.Number < b.Number ? -1 : a.Number > b.Number ? 1 : 0;
                else
                    c = Sign(Key(a.Text).compare(Key(b.Text)));
                return ascending ? c < 0 : c > 0;
            });
        QStringList expectedNames;
        for (const Ref<IPersistentObject>& expectedRow : expected)
            expectedNames << TDBQueryRows::FieldText(expectedRow, QStringLiteral("Name"));
        rows.Sort(key, ascending);
        EXPECT_EQ(Names(rows), expectedNames) << (ascending ? "ascending" : "descending");
    }
}

TEST(DBQueryRowsTest, AFieldReadInPlaceHasTheTextOfItsValue)
{
    const char* kRow = R"({"Text":"a b","Whole":42,"Negative":-7,"Fraction":2.5,"Big":1e17,)"
                       R"("True":true,"False":false,"Null":null,"List":[1,"x"],"Record":{"a":1}})";
    for (const char* field : { "Text", "Whole", "Negative", "Fraction", "Big", "True", "False",
             "Null", "List", "Record", "Absent" }) {
        // A row of its own each time: FindValue makes the member a value of its own.
        const Ref<IPersistentObject> inPlace = Parsed(kRow)->AsObject();
        const Ref<IPersistentObject> asValue = Parsed(kRow)->AsObject();
        EXPECT_EQ(TDBQueryRows::FieldText(inPlace, QString::fromLatin1(field)),
            TDBQueryRows::ValueText(asValue->FindValue(QString::fromLatin1(field))))
            << field;
    }
    EXPECT_EQ(TDBQueryRows::FieldText({}, QStringLiteral("Text")), QString());
}
