/*
 * Checks how log entries turn into a JSON object and into a line of text, and how they are read
 * back. Entry supplies one fixed warning, with or without attached data, for the tests of both
 * forms. The later tests cover the begin and end calls of TStringListEx, which TUserDataStringList
 * also makes around loading from XML.
 */
#include "core/SystemLogEntry.h"
#include "core/StringListEx.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TSystemLogEntry Entry(bool iWithData)
{
    TSystemLogEntry e;
    e.SeqNo = 41;
    // The time falls in an hour that much of Europe skips when summer time starts, so a conversion
    // by way of local time could shift it there.
    e.Timestamp = EncodeDateTime(2026, 3, 29, 2, 30, 15, 123);
    e.LogLevel = lcWarning;
    // Quotes, a tab, a line break and a letter outside ASCII must all survive the JSON text.
    e.LogMessage = QStringLiteral("Übergang \"A\"\tB\r\n");
    if (iWithData) {
        e.Data = CreatePersistentObject();
        e.Data->SetNumber("Count", 3)->SetString("Item", "x");
        e.Data->CreateArray("List")->AddBoolean(true);
    }
    return e;
}

TEST(SystemLogEntry, CategoryTable)
{
    using E = TEnum<TLogCategory>;
    EXPECT_EQ(E::ToKey(lcInfo), "Info");
    EXPECT_EQ(E::ToCaption(lcInfo), "Information");
    // Keys are matched without regard to case; the second argument is the result for an unknown
    // key.
    EXPECT_EQ(E::FromKey("warning", lcUnknown), lcWarning);
    EXPECT_EQ(TEnumSet<TLogCategory>::ToString({ lcError, lcDebug }), "Error,Debug");
}

TEST(SystemLogEntry, JSONFormRoundTrips)
{
    for (bool withData : { false, true }) {
        const TSystemLogEntry e = Entry(withData);
        Ref<IPersistentObject> o = SystemLogEntryToPersistent(e);
        // An entry without data has no "Data" member at all, and SeqNo is written in neither case.
        QStringList names;
        o->GetNames(names);
        EXPECT_EQ(names,
            withData ? QStringList({ "Timestamp", "Level", "Message", "Data" })
                     : QStringList({ "Timestamp", "Level", "Message" }));
        EXPECT_EQ(o->FindString("Timestamp", ""), "2026-03-29T02:30:15.123");
        EXPECT_EQ(o->FindString("Level", ""), "Warning");

        // Through the JSON text, as the daily files keep it.
        Ref<IPersistentStorage> parsed = JSONToPersistentStorage(o->AsJSon(false));
        TSystemLogEntry back;
        // Reading must leave the number alone, so 7 stays and the 41 of the source does not
        // appear.
        back.SeqNo = 7;
        SystemLogEntryFromPersistent(parsed->AsObject(), back);
        EXPECT_EQ(back.SeqNo, 7);
        EXPECT_DOUBLE_EQ(back.Timestamp, e.Timestamp);
        EXPECT_EQ(back.LogLevel, e.LogLevel);
        EXPECT_EQ(back.LogMessage, e.LogMessage);
        // Stops here on a mismatch, because the next check goes through back.Data.
        ASSERT_EQ(bool(back.Data), withData);
        if (withData) {
            EXPECT_TRUE(back.Data->Equals(Ref<IPersistentStorage>(e.Data.get())));
        }
    }
}

TEST(SystemLogEntry, MalformedMembersFallBack)
{
    TSystemLogEntry e = Entry(true);
    // A second reference to the data object, for the pointer comparison below.
    Ref<IPersistentObject> keep = e.Data;
    Ref<IPersistentObject> o = CreatePersistentObject();
    // A text that is no date gives 0, an unknown level gives lcUnknown, and a number in place of
    // the message gives an empty text. There is no "Data" member, and then the entry keeps the
    // object it had.
    o->SetString("Timestamp", "yesterday")->SetString("Level", "Verbose")->SetNumber("Message", 5);
    SystemLogEntryFromPersistent(o, e);
    EXPECT_EQ(e.Timestamp, 0);
    EXPECT_EQ(e.LogLevel, lcUnknown);
    EXPECT_EQ(e.LogMessage, "");
    EXPECT_EQ(e.Data.get(), keep.get());
    EXPECT_EQ(e.SeqNo, 41);

    o = CreatePersistentObject();
    o->SetString("Level", "warning");
    SystemLogEntryFromPersistent(o, e);
    EXPECT_EQ(e.LogLevel, lcWarning);

    // The value 0 is written as a date, not as an empty text.
    TSystemLogEntry zero;
    EXPECT_EQ(
        SystemLogEntryToPersistent(zero)->FindString("Timestamp", "?"), "1899-12-30T00:00:00.000");
}

TEST(SystemLogEntry, TextForm)
{
    const QString plain = SystemLogEntryToText(Entry(false));
    const QStringList f = plain.split('\t');
    // Date, level and the two halves of the message make four parts.
    ASSERT_EQ(f.size(), 4); // the message holds a tab itself
    EXPECT_EQ(f[0], FormatDateTime("ddddd tt", Entry(false).Timestamp));
    EXPECT_EQ(f[1], "Warning");
    EXPECT_TRUE(plain.endsWith("B\r\n"));
    // The message is written as it is, so its line break stands before the tab and the data.
    EXPECT_EQ(SystemLogEntryToText(Entry(true)),
        plain + "\t{\"Count\":3,\"Item\":\"x\",\"List\":[true]}");
}

TEST(StringListEx, OneCallAtEachEndOfNestedBatches)
{
    TStringListEx list;
    QStringList calls;
    list.SetOnBeginUpdate(
        [&](TStringListEx* s) { calls << QStringLiteral("begin %1").arg(s->Count()); });
    list.SetOnEndUpdate(
        [&](TStringListEx* s) { calls << QStringLiteral("end %1").arg(s->Count()); });
    // The outer pair makes the calls, with 0 lines at the start and 2 at the end; the inner pair
    // makes none.
    list.BeginUpdate();
    list.Add("a");
    list.BeginUpdate();
    list.Add("b");
    list.EndUpdate();
    EXPECT_EQ(calls, QStringList({ "begin 0" }));
    list.EndUpdate();
    EXPECT_EQ(calls, QStringList({ "begin 0", "end 2" }));
    list.Add("c"); // outside a batch: no calls
    EXPECT_EQ(calls.size(), 2);
}

} // namespace

#include "core/UserDataStringList.h"

namespace {

TEST(UserDataStringList, ReadsTheOlderXMLForm)
{
    Ref<ISXMLDocument> doc = CreateXMLDocFromXML(
        "<UserData>"
        "<Item><Name>Genre</Name><Value>Rock</Value></Item>"
        "<Item><Name>Mood</Name></Item>"
        "<Item><Name></Name><Value>x</Value></Item>"
        "<Other><Name>No</Name><Value>1</Value></Other>"
        "<Item><Name>First</Name><Name>Tempo</Name><Value>slow</Value><Value></Value></Item>"
        "</UserData>");
    TUserDataStringList list;
    list.Add("old=line");
    int begins = 0, ends = 0;
    list.SetOnBeginUpdate([&](TStringListEx*) { ++begins; });
    list.SetOnEndUpdate([&](TStringListEx*) { ++ends; });
    list.LoadFromXML(doc->GetDocumentElement());
    // The old line is replaced. "Mood" has no Value element and the third item has an empty name,
    // so both are skipped, as is the element that is not an Item. Where children repeat, the last
    // counts: "Tempo" with an empty value, which still gives a line.
    EXPECT_EQ(list.ToStringList(), QStringList({ "Genre=Rock", "Tempo=" }));
    // The whole load is one batch, however many items it reads.
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
}

} // namespace
