/*
 * Exercises string lists through IStrings: name=value lines, comma text, line breaks, sorting, set
 * operations, JSON, files and locking. Lines builds a list in the given order, and the results are
 * mostly compared as whole arrays, so order and spelling count as much as content. The comma text
 * cases run in both directions from one table, while reading of looser input has its own test. The
 * collation test changes the default locale of the process and must put it back for the tests that
 * follow.
 */
#include "core/StringsAdapter.h"

#include "core/PersistentStorageIntf.h"
#include "core/StringList.h"

#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <thread>

namespace {

// Adds the lines in the order given; the list is not sorted unless a test asks for it.
Ref<IStrings> Lines(const QStringList& iLines)
{
    Ref<IStrings> s = CreateStrings();
    s->AddStringArray(iLines);
    return s;
}

} // namespace

TEST(StringsAdapter, NameValueLines)
{
    Ref<IStrings> s = Lines({ "a=1", "b=2" });
    EXPECT_EQ(s->GetValue("A"), "1");
    EXPECT_EQ(s->GetValue("missing"), "");
    // Setting an empty value removes the line, so "a=1" goes and only "b=2" is left.
    s->SetValue("a", "");
    EXPECT_EQ(s->ToStringArray(), QStringList({ "b=2" }));

    Ref<IStrings> t = Lines({ "a=1", "b=2" });
    // Here the name stays with an empty value, but its line moves to the end.
    t->AddValueOrEmpty("a", "");
    EXPECT_EQ(t->ToStringArray(), QStringList({ "b=2", "a=" }));

    // The line is replaced where it stands and takes the spelling of the call: "b=2" at index 0
    // becomes "B=3".
    t->SetValue("B", "3");
    EXPECT_EQ(t->GetItem(0), "B=3");
    EXPECT_EQ(t->IndexOfName("A"), 1);
    EXPECT_EQ(t->GetName(1), "a");
    EXPECT_EQ(t->GetValueFromIndex(0), "3");
    // A line without "=" has no name and never matches one.
    t->Add("plain");
    EXPECT_EQ(t->GetName(2), "");
    EXPECT_EQ(t->IndexOfName(""), -1);
    EXPECT_TRUE(t->Contains("PLAIN"));
}

// A pair must convert exactly both ways, so fText has to be in the form that GetCommaText writes.
struct TCommaCase {
    QStringList fLines;
    QString fText;
};

class CommaText : public ::testing::TestWithParam<TCommaCase> { };

TEST_P(CommaText, WritesAndReadsBack)
{
    const TCommaCase& c = GetParam();
    Ref<IStrings> s = Lines(c.fLines);
    EXPECT_EQ(s->GetCommaText(), c.fText);
    Ref<IStrings> back = CreateStrings();
    back->SetCommaText(c.fText);
    EXPECT_EQ(back->ToStringArray(), c.fLines);
}

// A single empty line is written as two quotes, because the empty text already means no lines at
// all. With two or more lines the commas show the empty ones, so two empty lines give ",". Spaces,
// tabs, commas and quotes cause quoting, and a quote inside is doubled; "=" and letters such as
// "Ä" do not.
INSTANTIATE_TEST_SUITE_P(StringsAdapter, CommaText,
    ::testing::Values(TCommaCase { { "a b", "c", "" }, "\"a b\",c," },
        TCommaCase { { "" }, "\"\"" }, TCommaCase { {}, "" }, TCommaCase { { "", "" }, "," },
        TCommaCase { { "", "x", "" }, ",x," },
        TCommaCase { { "say \"hi\"", "1,2" }, "\"say \"\"hi\"\"\",\"1,2\"" },
        TCommaCase { { " lead", "tab\there", "plain" }, "\" lead\",\"tab\there\",plain" },
        TCommaCase { { "Ä=ö", "x=" }, "Ä=ö,x=" }));

TEST(StringsAdapter, CommaTextReading)
{
    // Outside quotes a space separates just as a comma does, so this gives three lines.
    EXPECT_EQ(TStringsAdapter::CommaTextToLines("a,b c"), QStringList({ "a", "b", "c" }));
    // A comma at the end stands for one more, empty line.
    EXPECT_EQ(TStringsAdapter::CommaTextToLines("x,"), QStringList({ "x", "" }));
    EXPECT_EQ(TStringsAdapter::CommaTextToLines("  a ,  b  "), QStringList({ "a", "b" }));
    // A missing closing quote is accepted, and the text runs to the end.
    EXPECT_EQ(TStringsAdapter::CommaTextToLines("\"open"), QStringList({ "open" }));
    // A null character ends the reading, so ",b" is dropped. It is added as a QChar because a
    // plain literal would stop there by itself.
    EXPECT_EQ(
        TStringsAdapter::CommaTextToLines(QString("a") + QChar(0) + ",b"), QStringList({ "a" }));
}

TEST(StringsAdapter, TextLines)
{
    Ref<IStrings> s = CreateStrings();
    // CR LF, a lone CR and a lone LF each end one line, and the break at the very end adds no
    // empty line. Writing uses CR LF throughout, whatever came in.
    s->SetText("a\r\nb\rc\nd\r\n");
    EXPECT_EQ(s->ToStringArray(), QStringList({ "a", "b", "c", "d" }));
    EXPECT_EQ(s->GetText(), "a\r\nb\r\nc\r\nd\r\n");
    s->SetText("x\n\ny");
    EXPECT_EQ(s->ToStringArray(), QStringList({ "x", "", "y" }));
    EXPECT_EQ(s->Join("|"), "x||y");
}

TEST(StringsAdapter, SortingAndSets)
{
    // Digit runs compare as numbers, so 2 comes before 10, and case is ignored.
    Ref<IStrings> s = Lines({ "item10", "item2", "Item1" });
    s->SortNatural();
    EXPECT_EQ(s->ToStringArray(), QStringList({ "Item1", "item2", "item10" }));
    EXPECT_LT(CompareTextNatural("a02", "a10"), 0);
    EXPECT_EQ(CompareTextNatural("ABC", "abc"), 0);

    // The result comes out in order, and of "a" and "A" the one from the first list stays. The
    // sorted setting is not left on, so later additions to the result are not put in order.
    Ref<IStrings> u = Lines({ "b", "a" })->Union(Lines({ "A", "c" }));
    EXPECT_EQ(u->ToStringArray(), QStringList({ "a", "b", "c" }));
    EXPECT_FALSE(u->GetSorted());

    // Order and spelling come from the list the call is made on, not from the argument.
    Ref<IStrings> i = Lines({ "x", "B", "y", "a" })->Intersect(Lines({ "A", "b" }));
    EXPECT_EQ(i->ToStringArray(), QStringList({ "B", "a" }));

    // Sorting orders the lines already there. "B" is then put between them, and "A" is dropped
    // because it equals "a" but for case.
    Ref<IStrings> sorted = Lines({ "c", "a" });
    sorted->SetSorted(true);
    sorted->Add("B")->Add("A");
    EXPECT_EQ(sorted->ToStringArray(), QStringList({ "a", "B", "c" }));

    // The operands are swapped, which gives descending order. QString::compare minds case here,
    // and "i" has a higher code than "I", so "Item1" comes last; "item2" precedes "item10" because
    // '2' is above '1'.
    s->CustomSort(
        [](IStrings* l, int a, int b) { return QString::compare(l->GetItem(b), l->GetItem(a)); });
    EXPECT_EQ(s->ToStringArray(), QStringList({ "item2", "item10", "Item1" }));

    Ref<IStrings> shuffled = Lines({ "1", "2", "3", "4", "5", "6" });
    shuffled->Shuffle();
    // The new order is random, so only the content is checked: nothing lost and nothing doubled.
    QStringList back = shuffled->ToStringArray();
    back.sort();
    EXPECT_EQ(back, QStringList({ "1", "2", "3", "4", "5", "6" }));
}

TEST(StringsAdapter, SortedListsFollowTheLocalesCollation)
{
    struct Case {
        QLocale locale;
        QStringList expected;
    };
    const Case cases[] = {
        { QLocale(QLocale::German, QLocale::Germany), { "apfel", "Ärger", "été", "Zoo", "zoo" } },
        { QLocale::c(), { "apfel", "Ärger", "été", "Zoo", "zoo" } },
        // Swedish puts Ä after Z.
        { QLocale(QLocale::Swedish, QLocale::Sweden), { "apfel", "été", "Zoo", "zoo", "Ärger" } },
    };
    // A default-constructed QLocale is the default at this moment, so it has to be taken before
    // the loop changes it.
    const QLocale saved;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // Comes before the list is built and sorted, because the collation follows the default
        // locale.
        QLocale::setDefault(c.locale);
        Ref<IStrings> s = Lines({ "Zoo", "été", "zoo", "Ärger", "apfel" });
        s->SetSorted(true);
        EXPECT_EQ(s->ToStringArray(), c.expected);
        EXPECT_GE(s->IndexOf("ÄRGER"), 0); // found without regard to case
        EXPECT_EQ(s->IndexOf("Arger"), -1); // but never by a different letter
    }
    QLocale::setDefault(saved);
}

TEST(StringsAdapter, WrapsAForeignList)
{
    TStringList list;
    list.Add("b");
    list.Add("a");
    int changes = 0;
    list.OnChange = [&changes] { ++changes; };
    // The adapter works on the list it is given, here one on the stack, declared earlier so that
    // it outlives the adapter.
    Ref<IStrings> s(new TStringsAdapter(&list));
    EXPECT_FALSE(s->GetSorted());
    // On a wrapped list this must not reorder the lines: "b" stays before "a".
    s->SetSorted(true);
    EXPECT_EQ(list.ToStringList(), QStringList({ "b", "a" }));
    // Starts the count afresh, so that only the next call is measured.
    changes = 0;
    // One change signal per operation, however many lines it touches.
    s->AddStringArray({ "c", "d", "e" });
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list.Count(), 5);
}

TEST(StringsAdapter, MergeValuesMovesMergedNamesToTheEnd)
{
    Ref<IStrings> s = Lines({ "a=1", "b=2", "c=3" });
    // "B=20" matches "b=2" without regard to case, so the old line goes and the new one is added
    // at the end in its own spelling. "d=4" is simply added.
    s->MergeValues(Lines({ "B=20", "d=4" }));
    EXPECT_EQ(s->ToStringArray(), QStringList({ "a=1", "c=3", "B=20", "d=4" }));
    // Adding a list to itself must double its four lines once and not follow its own growth.
    s->AddStrings(s);
    EXPECT_EQ(s->GetCount(), 8);
    // Assigning to itself must keep the lines; clearing before copying would lose them.
    s->Assign(s);
    EXPECT_EQ(s->GetCount(), 8);
    Ref<IStrings> copy = CreateStrings();
    // This line must be gone afterwards, since Assign replaces the content.
    copy->Add("old");
    copy->Assign(s);
    EXPECT_EQ(copy->ToStringArray(), s->ToStringArray());
    EXPECT_EQ(s->Clone()->ToStringArray(), s->ToStringArray());
}

TEST(StringsAdapter, JsonForms)
{
    Ref<IStrings> s = Lines({ "b=2", "a=1", "A=9", "plain" });
    EXPECT_EQ(s->Save()->AsJSon(), "[\"b=2\",\"a=1\",\"A=9\",\"plain\"]");
    // The map is sorted; duplicate lines (case ignored) are dropped.
    EXPECT_EQ(s->SaveMap()->AsJSon(), "{\"a\":\"1\",\"A\":\"9\",\"b\":\"2\",\"\":\"\"}");
    // Of lines equal but for case the first stays; a later line of the same name sets the
    // value again; the names of one list are not mixed up with another's.
    EXPECT_EQ(Lines({ "x=2", "X=2", "x=1", "x=2" })->SaveMap()->AsJSon(), "{\"x\":\"2\"}");
    EXPECT_EQ(Lines({ "x=3", "y=" })->SaveMap()->AsJSon(), "{\"x\":\"3\",\"y\":\"\"}");
    // A long list in the order a sorted list gives it, the first of equal lines kept.
    QStringList many;
    // Each name from k00 to k19 comes up twice with different values, for example k05=25 and
    // k05=5, so the order decides which value the map ends with.
    for (int i = 40; i > 0; --i)
        many << QStringLiteral("k%1=%2").arg(i % 20, 2, 10, QLatin1Char('0')).arg(i);
    // Equals the earlier "k05=25" but for case, so it must be dropped and add no member "K05".
    many << "K05=25";
    TStringList sorted;
    sorted.SetSorted(true);
    for (const QString& line : many)
        sorted.Add(line);
    // The expected map is built the slow way: lines are set in sorted order, so a later line of
    // the same name overwrites the earlier one.
    Ref<IPersistentObject> expected = CreatePersistentObject();
    for (int i = 0; i < sorted.Count(); ++i)
        expected->SetString(sorted.Name(i), sorted.ValueFromIndex(i));
    EXPECT_EQ(Lines(many)->SaveMap()->AsJSon(), expected->AsJSon());

    Ref<IStrings> t = CreateStrings();
    // Load takes only the text members of an object, so the number under "n" gives no line.
    // LoadMap further down turns numbers and booleans into text.
    t->Load(JSONToPersistentStorage("{\"x\":\"1\",\"n\":5,\"y\":\"2\"}"));
    EXPECT_EQ(t->ToStringArray(), QStringList({ "x=1", "y=2" }));
    t->Load(JSONToPersistentStorage("[\"p\",\"q\"]"));
    EXPECT_EQ(t->ToStringArray(), QStringList({ "p", "q" }));
    // Neither an array nor an object, so the list ends up empty and does not keep "p" and "q".
    t->Load(JSONToPersistentStorage("7"));
    EXPECT_EQ(t->GetCount(), 0);
    t->LoadMap(JSONToPersistentStorage("{\"x\":\"1\",\"n\":1.5,\"b\":true}"));
    EXPECT_EQ(t->ToStringArray(), QStringList({ "x=1", "n=1.5", "b=true" }));
    // Members of every kind read alike whether they were asked for as values before or not.
    const QString map = QStringLiteral(
        "{\"s\":\"t\",\"n\":-2.25,\"i\":3,\"b\":false,\"z\":null,\"o\":{\"k\":[1,\"v\"]},"
        "\"e\":\"\",\"a\":[true]}");
    Ref<IPersistentObject> asked = JSONToPersistentStorage(map)->AsObject();
    QStringList names;
    asked->GetNames(names);
    for (const QString& name : names)
        asked->GetValue(name);
    Ref<IStrings> fresh = CreateStrings();
    fresh->LoadMap(JSONToPersistentStorage(map));
    t->LoadMap(Ref<IPersistentStorage>(asked));
    EXPECT_EQ(fresh->ToStringArray(), t->ToStringArray());
    // The null member and the empty text give no line, while nested objects and arrays become
    // their JSON text.
    EXPECT_EQ(fresh->ToStringArray(),
        QStringList({ "s=t", "n=-2.25", "i=3", "b=false", "o={\"k\":[1,\"v\"]}", "a=[true]" }));
}

TEST(StringsAdapter, FilesKeepTheirEncoding)
{
    testsupport::TempDir dir;
    QString path = dir.File("lines.txt");
    // The bytes are the UTF-8 mark, an "ä" and mixed line ends. Saving keeps the mark and ends
    // each line with CR LF, including the one read with a bare LF.
    testsupport::WriteFileBytes(path, QByteArray("\xEF\xBB\xBF") + "\xC3\xA4=1\r\nb\n");
    Ref<IStrings> s = CreateStrings();
    s->LoadFromFile(path);
    EXPECT_EQ(s->ToStringArray(), QStringList({ QString::fromUtf8("\xC3\xA4=1"), "b" }));
    s->Add("c");
    s->SaveToFile(path);
    EXPECT_EQ(testsupport::ReadFileBytes(path), QByteArray("\xEF\xBB\xBF\xC3\xA4=1\r\nb\r\nc\r\n"));

    // Without a byte-order mark: UTF-8 where the bytes are UTF-8, else the legacy code page
    // (windows-1252); either way saved as UTF-8 with its mark, so nothing is lost.
    const QByteArray utf8 = QString::fromUtf8("Café Ü Мир").toUtf8();
    // E4 opens a three-byte UTF-8 character, but only one byte of it follows, so the first text is
    // not UTF-8. In windows-1252 the two bytes are "ä" and "€".
    for (const QByteArray& bytes : { QByteArray("\xE4\x80"), utf8 }) {
        testsupport::WriteFileBytes(path, bytes + "\r\n");
        s->LoadFromFile(path);
        const QString line = bytes == utf8 ? QString::fromUtf8(utf8) : QString::fromUtf8("ä€");
        EXPECT_EQ(s->GetItem(0), line);
        s->SaveToFile(path);
        EXPECT_EQ(testsupport::ReadFileBytes(path), "\xEF\xBB\xBF" + line.toUtf8() + "\r\n");
    }
    Ref<IStrings> fresh = CreateStrings();
    fresh->Add(QString::fromUtf8("日本"));
    fresh->SaveToFile(path);
    EXPECT_EQ(
        testsupport::ReadFileBytes(path), "\xEF\xBB\xBF" + QString::fromUtf8("日本\r\n").toUtf8());
}

TEST(StringsAdapter, EnumeratorHoldsTheReadLock)
{
    Ref<IStrings> s = Lines({ "a", "b" });
    QStringList seen;
    bool written = false;
    // Declared outside the block so that it can be joined after the enumerator is gone.
    std::thread writer;
    {
        // The enumerator holds the read lock for as long as it lives, here to the end of the
        // block.
        Ref<IStringsEnumerator> e = s->GetEnumerator();
        writer = std::thread([&] {
            s->Add("c");
            written = true;
        });
        while (e->MoveNext())
            seen.append(e->GetCurrent());
        EXPECT_EQ(s->GetCount(), 2); // the writer waits for the walk
    }
    // Joining inside the block would never return, because the writer waits for the lock that the
    // enumerator holds. The join also makes it correct to read the plain bool afterwards.
    writer.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(seen, QStringList({ "a", "b" }));
    EXPECT_EQ(s->GetCount(), 3);
}
