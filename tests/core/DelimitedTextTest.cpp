// The one delimited-text writer and reader: RFC 4180 by default, written text read back
// equal (delimiters, quotes and line breaks inside fields, blanks kept), the formats'
// options, and the old line forms the reader still takes.

#include "core/DelimitedText.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Reads until Next reports the end and keeps the records in text order. An empty line comes back
// as a record with no fields, not as one empty field.
QList<QStringList> ReadAll(const QString& iText, const TDelimitedTextFormat& iFormat = {})
{
    TDelimitedTextReader reader(iText, iFormat);
    QList<QStringList> records;
    QStringList fields;
    while (reader.Next(fields))
        records.append(fields);
    return records;
}

} // namespace

TEST(DelimitedTextTest, WritesRFC4180AndQuotesOnlyWhereNeeded)
{
    const TDelimitedTextWriter writer;
    // A field is quoted when it holds the delimiter, a quote or a line break, and quotes inside it
    // are doubled. Blanks at the ends and a leading "=" are no reason to quote.
    const struct {
        QString Value;
        QString Written;
    } cases[] = {
        { "plain", "plain" },
        { "", "" },
        { " blanks kept ", " blanks kept " },
        { "a,b", "\"a,b\"" },
        { "say \"hi\"", "\"say \"\"hi\"\"\"" },
        { "two\r\nlines", "\"two\r\nlines\"" },
        { "line\nfeed", "\"line\nfeed\"" },
        { "=1+2", "=1+2" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(writer.Field(c.Value), c.Written) << c.Value.toStdString();
    QString text;
    writer.AppendRecord(text, { "a", "b,c" });
    // A record without fields is just its line end, which the reader turns back into a record
    // without fields.
    writer.AppendRecord(text, {});
    EXPECT_EQ(text, "a,\"b,c\"\r\n\r\n");
}

TEST(DelimitedTextTest, FormatsChangeTheDelimiterTheQuoteAndWhenItIsUsed)
{
    TDelimitedTextFormat semicolon;
    semicolon.Delimiter = u';';
    semicolon.Quoting = TDelimitedQuoting::Always;
    // With Always, even the empty field gets its pair of quotes.
    EXPECT_EQ(TDelimitedTextWriter(semicolon).Record({ "a", "b\"c", "" }), "\"a\";\"b\"\"c\";\"\"");

    TDelimitedTextFormat unquoted;
    unquoted.Delimiter = u'\t';
    // A null character switches quoting off for both writer and reader, so a quote mark in a field
    // is ordinary text.
    unquoted.Quote = QChar();
    EXPECT_EQ(TDelimitedTextWriter(unquoted).Record({ "a\"b", "c d" }), "a\"b\tc d");
    EXPECT_EQ(ReadAll("a\"b\tc d\n", unquoted), QList<QStringList>({ { "a\"b", "c d" } }));

    TDelimitedTextFormat blanks;
    // Blanks and tabs inside a field now call for quotes too, even though neither is the delimiter
    // here.
    blanks.QuoteBlanks = true;
    EXPECT_EQ(TDelimitedTextWriter(blanks).Record({ "a b", "c\td", "e" }), "\"a b\",\"c\td\",e");
}

TEST(DelimitedTextTest, ReadsRecordsWithLineBreaksInsideQuotesAndEveryLineEnd)
{
    // Mixes CR LF, LF and CR as line ends. "3," has an empty second field, the blank line is a
    // record of its own, and the unclosed quote at the end takes the rest of the text as its
    // field.
    const QString text
        = "id,comment\r\n1,\"two\r\nlines, and \"\"quotes\"\"\"\n2,plain\r3,\r\n\r\n\"open, end";
    EXPECT_EQ(ReadAll(text),
        QList<QStringList>({ { "id", "comment" }, { "1", "two\r\nlines, and \"quotes\"" },
            { "2", "plain" }, { "3", "" }, {}, { "open, end" } }));
}

TEST(DelimitedTextTest, WrittenRecordsReadBackEqual)
{
    // The fixed seed gives the same random numbers on each run, so a failure can be repeated.
    std::mt19937 random(4180);
    // Holds each delimiter used below, the quote and both line break characters, so the short
    // random fields often need quoting; fields of length 0 occur too.
    const QString alphabet = QStringLiteral(" ab,;\"\r\n\txé");
    for (const char16_t delimiter : { u',', u';', u'\t' }) {
        TDelimitedTextFormat format;
        format.Delimiter = delimiter;
        const TDelimitedTextWriter writer(format);
        QList<QStringList> records;
        QString text;
        for (int r = 0; r < 200; ++r) {
            QStringList fields;
            // A record of one empty field would be written as an empty line: a record
            // without fields. Two or more fields keep their count.
            const int count = 2 + int(random() % 4);
            for (int f = 0; f < count; ++f) {
                QString field;
                for (int c = int(random() % 6); c > 0; --c)
                    field += alphabet[qsizetype(random() % alphabet.size())];
                fields.append(field);
            }
            records.append(fields);
            writer.AppendRecord(text, fields);
        }
        EXPECT_EQ(ReadAll(text, format), records) << "delimiter " << int(delimiter);
    }
}

// The raw records for a reader that splits them later: a line break inside quotes stays in
// its record, and each record's fields read as the whole text reads.
TEST(DelimitedTextTest, RecordTextsEndOnlyAtLineBreaksOutsideQuotes)
{
    const QString text = QStringLiteral(
        "ID,Comment\r\n1,\"two\r\nlines\"\r\n2,a\"b\nc\n\"open,\r\n3,x\"\"\ny\"\r\r\n4,\"d");
    TDelimitedTextReader reader(text);
    // The views are collected while reading goes on, so a record must stay readable after later
    // calls to NextRecordText.
    QList<QStringView> records;
    QStringView record;
    while (reader.NextRecordText(record))
        records << record;
    ASSERT_EQ(records.size(), 7);
    EXPECT_EQ(records[1], QStringLiteral("1,\"two\r\nlines\""));
    EXPECT_EQ(records[2], QStringLiteral("2,a\"b")) << "a quote inside a field opens nothing";
    EXPECT_EQ(records[3], QStringLiteral("c"));
    EXPECT_EQ(records[4], QStringLiteral("\"open,\r\n3,x\"\"\ny\"")) << "quote at field start";
    // The CR after the closing quote ends the record before; the CR LF that follows is a single
    // line end and leaves one empty record.
    EXPECT_EQ(records[5], QString());
    EXPECT_EQ(records[6], QStringLiteral("4,\"d")) << "an unclosed quote runs to the end";
    QList<QStringList> split;
    for (const QStringView r : records)
        split << DelimitedFields(r);
    // Splitting the raw records one by one must agree with Next on the whole text, the empty
    // record included.
    EXPECT_EQ(split, ReadAll(text));

    // Records are lines without a quote character.
    TDelimitedTextFormat plain;
    plain.Quote = QChar();
    TDelimitedTextReader lines(QStringLiteral("a,\"b\r\nc\"\n"), plain);
    QStringList texts;
    while (lines.NextRecordText(record))
        texts << record.toString();
    EXPECT_EQ(texts, (QStringList { QStringLiteral("a,\"b"), QStringLiteral("c\"") }));
}

TEST(DelimitedTextTest, TrimUnquotedDropsBlanksOutsideQuotesOnly)
{
    TDelimitedTextFormat format;
    format.TrimUnquoted = true;
    // The blank between "a" and "b" is inside the field and stays. A field of nothing but blanks
    // becomes empty but still counts, which makes five fields.
    EXPECT_EQ(DelimitedFields(QStringLiteral("  a b , \" kept \" ,\t\"x\" \t,,  "), format),
        (QStringList { QStringLiteral("a b"), QStringLiteral(" kept "), QStringLiteral("x"),
            QString(), QString() }));
    // Trimming must not eat a tab that separates fields, or the empty middle field would be lost.
    format.Delimiter = u'\t';
    EXPECT_EQ(DelimitedFields(QStringLiteral(" a \t\t b"), format),
        (QStringList { QStringLiteral("a"), QString(), QStringLiteral("b") }))
        << "the tab delimits";
    format.Delimiter = u',';
    TDelimitedTextReader trimmed(QStringLiteral(" \"a\r\nb\" ,c\r\nd"), format);
    QStringView record;
    ASSERT_TRUE(trimmed.NextRecordText(record));
    // The raw record keeps its leading blank, as trimming applies to fields alone, yet the quote
    // after that blank still opens a quoted field and holds the line break.
    EXPECT_EQ(record, QStringLiteral(" \"a\r\nb\" ,c")) << "blanks before the opening quote";
}
