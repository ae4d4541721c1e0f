/*
 * Runs JSON texts through TJSONAggregate and checks what it takes and what it refuses. Read and
 * Parsed both turn their result into one string through Member, so a text the aggregate takes can
 * be compared with the full parser's view of it, and a failure prints readable members. Refused
 * texts are compared only with the word "refused". The second test reads several texts into one
 * aggregate to show that nothing is left over from an earlier one.
 */
#include "db/JSONAggregate.h"

#include "core/PersistentStorageIntf.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <cmath>

namespace {

// The sign between name and value keeps the types apart: the text "1" gives "a=1" and the number 1
// gives "a#1", so a value read as the wrong type fails the comparison.
QString Member(const QString& iName, bool iIsNumber, double iNumber, const QString& iText)
{
    if (!iIsNumber)
        return iName + u'=' + iText;
    // Seventeen digits tell any two different doubles apart, hence 4e-7 shows as
    // 3.9999999999999998e-07. Zero compares equal to negative zero, so its sign is asked for
    // separately.
    return iName + u'#'
        + (std::signbit(iNumber) && iNumber == 0 ? QStringLiteral("-0")
                                                 : QString::number(iNumber, 'g', 17));
}

// The same of the full parser's object.
QString Parsed(const QString& iText)
{
    // Takes for granted that the text is an object and that a value which is no number is a
    // string, so it is called only with texts the aggregate has taken.
    Ref<IPersistentObject> object = JSONToPersistentStorage(iText)->AsObject();
    QStringList names;
    object->GetNames(names);
    QStringList members;
    for (const QString& name : names) {
        Ref<IPersistentStorage> value = object->GetValue(name);
        const bool number = value->GetType() == ptNumber;
        members << Member(name, number, number ? value->AsNumber()->GetValue() : 0,
            number ? QString() : value->AsString()->GetValue());
    }
    return members.join(u'|');
}

// The members as "name=text" and "name#number", joined by "|"; "refused" where Read says
// false.
QString Read(TJSONAggregate& ioAggregate, const QString& iText)
{
    if (!ioAggregate.Read(iText))
        return QStringLiteral("refused");
    QStringList members;
    for (const TJSONAggregate::TMember& member : ioAggregate)
        members << Member(member.Name, member.IsNumber, member.Number, member.Text);
    return members.join(u'|');
}

} // namespace

TEST(JSONAggregateTest, ReadsFlatObjectsAndLeavesTheRestToTheParser)
{
    // The whole number -0 is expected to lose its sign while -0.0 keeps it.
    const struct {
        const char* Text;
        const char* Expected;
    } cases[] = {
        { "{}", "" },
        { " { } ", "" },
        { R"({"Genre": "Pop", "Year": "1999"})", "Genre=Pop|Year=1999" },
        { R"({"a":"x\ty\n\"q\"\\ \/ \u00fc \u0001"})", "a=x\ty\n\"q\"\\ / \u00fc \u0001" },
        { R"({"CueIn": 1.5, "Neg": -0, "NegFrac": -0.0, "E": 4e-7, "Big": 12345678901234567890})",
            "CueIn#1.5|Neg#0|NegFrac#-0|E#3.9999999999999998e-07|Big#1.2345678901234567e+19" },
        // Left to the full parser.
        { R"({"a": null})", "refused" },
        { R"({"a": true})", "refused" },
        { R"({"a": {"b": "c"}})", "refused" },
        { R"({"a": ["b"]})", "refused" },
        { R"({"a": "\ud83c\udfb5"})", "refused" },
        { R"({"a": "\x"})", "refused" },
        { "{\"a\": \"tab\there\"}", "refused" },
        { R"({"a": 01})", "refused" },
        { R"({"a": 1.})", "refused" },
        { R"({"a": .5})", "refused" },
        { R"({"a": 1e})", "refused" },
        { R"({"a": 1e999})", "refused" },
        { R"({"a": "b",})", "refused" },
        { R"({"a": "b"} x)", "refused" },
        { R"({"a" "b"})", "refused" },
        { R"({"a": "b")", "refused" },
        { R"(["a"])", "refused" },
        { "", "refused" },
    };
    // One aggregate serves all the cases, so members left by one text would show in the next.
    TJSONAggregate aggregate;
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        const QString read = Read(aggregate, text);
        EXPECT_EQ(read, QString::fromUtf8(c.Expected)) << c.Text;
        // What it takes it reads as the full parser does.
        if (read != QLatin1String("refused")) {
            EXPECT_EQ(read, Parsed(text)) << c.Text;
        }
    }
}

TEST(JSONAggregateTest, AMemberReadAgainKeepsNothingOfTheOneBefore)
{
    TJSONAggregate aggregate;
    EXPECT_EQ(Read(aggregate, QStringLiteral(R"({"a": "long text", "b": 2, "c": "x"})")),
        QStringLiteral("a=long text|b#2|c=x"));
    // The members change type in place: "a" goes from text to number, "b" from number to text, and
    // "c" has to go.
    EXPECT_EQ(Read(aggregate, QStringLiteral(R"({"a": 1, "b": "y"})")), QStringLiteral("a#1|b=y"));
    // The text breaks off after "a" has been read whole, and still no member may remain.
    EXPECT_EQ(Read(aggregate, QStringLiteral(R"({"a": 1, "b": )")), QStringLiteral("refused"));
    EXPECT_EQ(aggregate.size(), 0u);
}
