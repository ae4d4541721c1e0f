// How each kind of attribute shows a stored value in its control and writes the control
// back: a table of cases per kind, and the track search's address and reply reading.

#include "gui/framework/AttributeEditValue.h"
#include "gui/framework/TrackIDSearch.h"

#include "core/Exception.h"
#include "core/InstanceDataIntf.h"

#include <gtest/gtest.h>

namespace {

// Checks the conversion between stored text and control state, and the search's address building
// and reply parsing, all on plain values without a widget or a network request. FromValue turns a
// stored text into text, tick, date and time, and ToValue turns those back for the same kind. This
// fixed moment is passed in as the current time, so the expected fallbacks do not depend on the
// clock.
const QDateTime kNow(QDate(2027, 5, 14), QTime(9, 41, 7));

// All four shown fields are compared for every kind, so a case also states the ones its kind does
// not use: empty text, no tick, today's date or midnight.
struct TShowCase {
    TAttributeKind Kind;
    const char* Value;
    const char* Text;
    bool Checked;
    QDate Date;
    QTime Time;
    // What the control writes back untouched by the editor's rule.
    const char* Written;
};

TEST(AttributeEditValueTest, EachKindShowsAndWritesItsValue)
{
    const QDate today = kNow.date();
    const QTime midnight(0, 0);
    // Writing back is not always the identity. A tick is read from "yes" in either case or from
    // "1" and written as "yes", while "no" comes back empty. A date or time that cannot be read
    // still counts as set and takes the current moment: "late" becomes 09:41:07. An empty one
    // stays unticked and is written empty. Fractions of a second are dropped, so 23:59:58.250 is
    // written as 23:59:58.
    const TShowCase cases[] = {
        { akSingleLine, "Calm", "Calm", false, today, midnight, "Calm" },
        { akITunesTrackID, "1440857781", "1440857781", false, today, midnight, "1440857781" },
        { akDropDown, "Not offered", "Not offered", false, today, midnight, "Not offered" },
        { akMultiLine, "a\r\nb", "a\r\nb", false, today, midnight, "a\r\nb" },
        { akCheck, "yes", "", true, today, midnight, "yes" },
        { akCheck, "YES", "", true, today, midnight, "yes" },
        { akCheck, "1", "", true, today, midnight, "yes" },
        { akCheck, "no", "", false, today, midnight, "" },
        { akCheck, "", "", false, today, midnight, "" },
        { akDate, "2026-02-28", "", true, QDate(2026, 2, 28), midnight, "2026-02-28" },
        { akDate, "next spring", "", true, today, midnight, "2027-05-14" },
        { akDate, "", "", false, today, midnight, "" },
        { akTime, "18:05:09", "", true, today, QTime(18, 5, 9), "18:05:09" },
        { akTime, "late", "", true, today, QTime(9, 41, 7), "09:41:07" },
        { akTime, "", "", false, today, midnight, "" },
        { akDateTime, "2026-12-31T23:59:58", "", true, QDate(2026, 12, 31), QTime(23, 59, 58),
            "2026-12-31T23:59:58" },
        { akDateTime, "2026-12-31T23:59:58.250", "", true, QDate(2026, 12, 31), QTime(23, 59, 58),
            "2026-12-31T23:59:58" },
        { akDateTime, "whenever", "", true, today, QTime(9, 41, 7), "2027-05-14T09:41:07" },
        { akDateTime, "", "", false, today, midnight, "" },
    };
    for (const TShowCase& c : cases) {
        // Many cases share their expected values, so a failure is labelled with the kind's number
        // and the stored text.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.Kind)) + " " + c.Value);
        const TAttributeEditValue shown
            = TAttributeEditValue::FromValue(c.Kind, QString::fromUtf8(c.Value), kNow);
        EXPECT_EQ(shown.Text, QString::fromUtf8(c.Text));
        EXPECT_EQ(shown.Checked, c.Checked);
        EXPECT_EQ(shown.Date, c.Date);
        EXPECT_EQ(shown.Time, c.Time);
        EXPECT_EQ(shown.ToValue(c.Kind), QString::fromUtf8(c.Written));
    }
}

TEST(AttributeEditValueTest, TheTrackSearchAsksTheServiceOverHTTPSByDefault)
{
    const TTrackIDSearch search({});
    EXPECT_EQ(search.ServiceAddress(), QStringLiteral("https://itunes.apple.com"));
    // Artist and title are joined by a space and percent-encoded. A bare ampersand would end the
    // term parameter, so it becomes %26, and the question mark becomes %3F.
    EXPECT_EQ(search.SearchURL(QStringLiteral("Nova Lane"), QStringLiteral("Rock & Roll?")),
        QStringLiteral("https://itunes.apple.com/search?term=Nova%20Lane%20Rock%20%26%20Roll%3F"));
}

TEST(AttributeEditValueTest, TheTrackSearchReadsSongsOnlyAndALaterMatchWins)
{
    const QByteArray reply = R"json({"resultCount": 4, "results": [
        {"wrapperType": "track", "kind": "song", "trackId": 11, "artistName": "Nova Lane",
         "trackName": "Harbour Song", "collectionName": "Tides"},
        {"wrapperType": "collection", "kind": "album", "trackId": 12, "artistName": "x"},
        {"wrapperType": "track", "kind": "music-video", "trackId": 13, "artistName": "y"},
        {"wrapperType": "track", "kind": "song", "trackId": 14, "artistName": "Nova Lane",
         "trackName": "Harbour Song (Live)", "collectionName": "On Stage"},
        {"wrapperType": "track", "kind": "song", "trackId": 11, "artistName": "Nova Lane",
         "trackName": "Harbour Song", "collectionName": "Best Of"}]})json";
    // Of the five entries, 12 is dropped as a collection and 13 as a music video. Track 11 occurs
    // twice and yields one match, whose caption takes the album of the later entry, "Best Of";
    // with 14 that makes two.
    const QList<TTrackIDMatch> matches = TTrackIDSearch::ParseReply(reply);
    ASSERT_EQ(matches.size(), 2);
    EXPECT_EQ(matches[0].TrackID, QStringLiteral("11"));
    EXPECT_EQ(matches[0].Caption, QStringLiteral("Nova Lane - Harbour Song (Best Of)"));
    EXPECT_EQ(matches[1].Caption, QStringLiteral("Nova Lane - Harbour Song (Live) (On Stage)"));

    // Valid JSON of the wrong shape: an array at the root, results that are not an array, and no
    // results at all. All three must give the same message.
    for (const char* bad : { "[1, 2]", "{\"results\": 3}", "{\"resultCount\": 0}" }) {
        try {
            TTrackIDSearch::ParseReply(bad);
            // Reached only when nothing was thrown; without it a reply that was accepted would
            // pass unnoticed.
            ADD_FAILURE() << bad;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("results not found in JSON")) << bad;
        }
    }
    // Text that is not JSON must throw as well, but here only the exception type is fixed, not its
    // message.
    EXPECT_THROW(TTrackIDSearch::ParseReply("<html>"), Exception);
}

} // namespace
