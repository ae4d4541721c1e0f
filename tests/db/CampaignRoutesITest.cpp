// Advertising campaigns on every engine: an item's list replaced and read back, and the
// campaigns current for a station on a day.

#include "AuthTestSupport.h"
#include "SQLRouteTest.h"
#include "support/QtPrinters.h"

#include "core/Exception.h"

#include <gtest/gtest.h>

namespace {

using CampaignRoutesTest = SQLRouteTest;

// Runs once per engine as one sequence: the two campaigns uploaded at the start are what the later
// reads, the failed replacement and the final clearing count on, so the steps can't be reordered.
TEST_P(CampaignRoutesTest, AnItemsCampaignsAndThoseCurrentForAStation)
{
    ExecSQL(fDB->Connection, QStringLiteral("INSERT INTO stations (name) VALUES ('Two')"));
    const int spot = Post("File", "Spot", "", 30, pitAdvertising, "/storages/1/files/s.mp3");
    const QString path = QStringLiteral("/items/%1/campaigns").arg(spot);
    // A null pointer sends the request without an upload, which is how the list is emptied at the
    // end. The text is read as Latin-1, so characters beyond that need another conversion.
    const auto put = [&](const char* iJSON) {
        Request(QStringLiteral("PUT"), path, {},
            iJSON ? JSONToPersistentStorage(QString::fromLatin1(iJSON))
                  : Ref<IPersistentStorage>());
    };
    put(R"([{"Description":"Summer","Position":"First","Priority":2,"Reminder":"",
              "NotBefore":"2023-08-02T00:00:00","NotAfter":"2023-08-10T00:00:00",
              "Stations":["1","2"],"Regions":[3],"Entries":[{"Weekday":1,"Hour":7,"Block":0}]},
            {"Description":"Ended","NotAfter":"2023-08-02T00:00:00","Stations":["1"],
              "Enabled":false}])");
    // The list's second record is stored as campaign 2. MAX gives a single value however many rows
    // match.
    EXPECT_EQ(
        QueryText(fDB->Connection,
            QStringLiteral("SELECT MAX(campaign) FROM item_campaigns WHERE description='Ended'")),
        QStringLiteral("2"));

    Ref<IPersistentArray> own = Request(QStringLiteral("GET"), path)->AsArray();
    ASSERT_EQ(own->GetCount(), 2);
    Ref<IPersistentObject> summer = own->GetItem(0)->AsObject();
    // The order of the returned list is not relied on, so the other record is taken if the first
    // isn't "Summer".
    if (summer->FindString(QStringLiteral("Description"), {}) != QLatin1String("Summer"))
        summer = own->GetItem(1)->AsObject();
    // The "-" default tells a missing member from an empty one: "Reminder" was uploaded as "" and
    // is left out when read back.
    for (const char* absent : { "Item", "Reminder" })
        EXPECT_EQ(
            summer->FindString(QLatin1String(absent), QStringLiteral("-")), QStringLiteral("-"))
            << absent;
    EXPECT_EQ(summer->FindString(QStringLiteral("Position"), {}), QStringLiteral("First"));
    EXPECT_EQ(summer->FindNumber(QStringLiteral("Priority"), 0), 2);
    // The upload gave no "Enabled" for this campaign; with false as the default, this passes only
    // if the reply itself says true.
    EXPECT_TRUE(summer->FindBoolean(QStringLiteral("Enabled"), false));
    EXPECT_EQ(summer->FindArrayOrEmpty(QStringLiteral("Stations"))->GetCount(), 2);
    EXPECT_EQ(summer->FindArrayOrEmpty(QStringLiteral("Regions"))->AsJSon(), QStringLiteral("[3]"));
    EXPECT_EQ(summer->FindArrayOrEmpty(QStringLiteral("Entries"))->AsJSon(),
        QStringLiteral(R"([{"Weekday":1,"Hour":7,"Block":0}])"));

    // On 2 August the one that ended at midnight is over, the other has begun; only the
    // request's station is listed.
    Ref<IPersistentArray> current = Request(
        QStringLiteral("GET"), QStringLiteral("/campaigns"), { QStringLiteral("date=2023-08-02") })
                                        ->AsArray();
    ASSERT_EQ(current->GetCount(), 1);
    Ref<IPersistentObject> record = current->GetItem(0)->AsObject();
    EXPECT_EQ(record->FindString(QStringLiteral("Item"), {}), QString::number(spot));
    EXPECT_EQ(record->FindString(QStringLiteral("Description"), {}), QStringLiteral("Summer"));
    // The same campaign gives both stations in the item's own list above.
    EXPECT_EQ(
        record->FindArrayOrEmpty(QStringLiteral("Stations"))->AsJSon(), QStringLiteral(R"(["1"])"));
    EXPECT_EQ(record->FindArrayOrEmpty(QStringLiteral("Entries"))->GetCount(), 1);
    // "Summer" begins on 2 August, so the one counted for 1 August is "Ended", listed although its
    // "Enabled" is false.
    EXPECT_EQ(Request(QStringLiteral("GET"), QStringLiteral("/campaigns"),
                  { QStringLiteral("date=2023-08-01") })
                  ->AsArray()
                  ->GetCount(),
        1);
    // Without a date neither period excludes a campaign.
    EXPECT_EQ(
        Request(QStringLiteral("GET"), QStringLiteral("/campaigns"))->AsArray()->GetCount(), 2);

    // A bad record rolls the whole replacement back; no upload leaves none.
    EXPECT_THROW(put(R"([{"Description":"New"},{"Reminder":"x"}])"), EInvalidRequest);
    // Keeping the valid "New" would give 1 if it had replaced the old list, or 3 if added to it.
    EXPECT_EQ(Request(QStringLiteral("GET"), path)->AsArray()->GetCount(), 2);
    put(nullptr);
    EXPECT_EQ(Request(QStringLiteral("GET"), path)->AsArray()->GetCount(), 0);
    // Counts the whole table, so the entry of "Summer" must go along with its campaign.
    EXPECT_EQ(
        QueryText(fDB->Connection, QStringLiteral("SELECT COUNT(*) FROM item_campaign_entries")),
        QStringLiteral("0"));
}

// The engine's name becomes the test's suffix, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Engines, CampaignRoutesTest, testing::Values("SQLite", "PG", "MySQL"),
    [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace
