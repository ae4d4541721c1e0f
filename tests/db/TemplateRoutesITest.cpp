// The scheduling templates on every engine: each kind with its positions and its weekly
// assignments, stored, read, listed, rewritten and deleted.

#include "SQLRouteTest.h"
#include "support/QtPrinters.h"

#include "core/Exception.h"
#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/TemplateItemClasses.h"

#include <gtest/gtest.h>

namespace {

class TemplateRoutesTest : public SQLRouteTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, since the lines below use its connection and its
        // factory.
        SQLRouteTest::SetUp();
        // Positions of a template are created through the factory's classes; without this
        // registration the search for "Random" in the position test finds nothing.
        if (fDB->Connection)
            RegisterTemplateItemClasses(Ref<IFactory>(fFactory.get()));
    }
    Ref<IPersistentStorage> Json(
        const char* iMethod, const QString& iPath, const char* iUpload = nullptr)
    {
        // Without an upload the request carries an empty reference, as GET and DELETE do here;
        // otherwise the JSON text is parsed into a tree first.
        return Request(QString::fromLatin1(iMethod), iPath, {},
            iUpload ? JSONToPersistentStorage(QString::fromUtf8(iUpload))
                    : Ref<IPersistentStorage>());
    }
};

TEST_P(TemplateRoutesTest, EachKindRoundTripsWithItsAssignments)
{
    // The kinds run one after another on the same database, and each leaves its renamed second
    // template behind. The count of 2 below therefore also shows that a kind lists only its own
    // templates.
    for (const char* kind : { "hour", "music", "transitions" }) {
        SCOPED_TRACE(kind);
        const QString base = QStringLiteral("/templates/%1/").arg(QLatin1String(kind));
        // "beta" is stored before "Alpha", so finding Alpha first in the list shows that it is
        // sorted by name and not by order of creation.
        const QString beta = Json(
            "POST", base + QStringLiteral("items"), R"({"Name":"beta","Description":"The second"})")
                                 ->AsObject()
                                 ->FindString(QStringLiteral("ID"), {});
        const QString alpha = Json("POST", base + QStringLiteral("items"), R"({"Name":"Alpha"})")
                                  ->AsObject()
                                  ->FindString(QStringLiteral("ID"), {});
        ASSERT_FALSE(beta.isEmpty());
        Ref<IPersistentArray> list = Json("GET", base + QStringLiteral("items"))->AsArray();
        ASSERT_EQ(list->GetCount(), 2);
        EXPECT_EQ(list->GetItem(0)->AsObject()->FindString(QStringLiteral("Name"), {}),
            QStringLiteral("Alpha"));
        Ref<IPersistentObject> read
            = Json("GET", base + QStringLiteral("items/") + beta)->AsObject();
        EXPECT_EQ(
            read->FindString(QStringLiteral("Description"), {}), QStringLiteral("The second"));
        Json("PUT", base + QStringLiteral("items/") + beta, R"({"Name":"gamma","Description":""})");
        EXPECT_EQ(Json("GET", base + QStringLiteral("items/") + beta)
                      ->AsObject()
                      ->FindString(QStringLiteral("Name"), {}),
            QStringLiteral("gamma"));
        // Caught by hand because EXPECT_THROW cannot look at the code, message and content;
        // ADD_FAILURE reports the case where nothing is thrown.
        try {
            Json("GET", base + QStringLiteral("items/999"));
            ADD_FAILURE() << "no error";
        } catch (const EDBBackendException& e) {
            EXPECT_EQ(e.Code(), 404);
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid ID: 999"));
            EXPECT_EQ(e.Content(), QStringLiteral("Invalid ID: 999"));
        }

        // Assignments of the station's master playlist and of sub-playlist 2.
        const QString week
            = QStringLiteral(R"([{"Condition":"Default","Day":1,"Hour":5,"Template":"%1"},
            {"Condition":"Default","Day":2,"Hour":5,"Template":"%2"}])")
                  .arg(alpha, beta);
        // The same two entries go to playlists 0 and 2, so that emptying one later can be told
        // apart from the other.
        Request(QStringLiteral("PUT"), base + QStringLiteral("assignment/0"), {},
            JSONToPersistentStorage(week));
        Request(QStringLiteral("PUT"), base + QStringLiteral("assignment/2"), {},
            JSONToPersistentStorage(week));
        // The day parameter narrows the answer to one of the two stored entries. The comparison is
        // of text, so the order of the keys counts, and so does Template being a string while Day
        // and Hour are numbers.
        EXPECT_EQ(Request(QStringLiteral("GET"), base + QStringLiteral("assignment/0"),
                      { QStringLiteral("day=1") })
                      ->AsJSon(),
            QStringLiteral(R"([{"Condition":"Default","Day":1,"Hour":5,"Template":"%1"}])")
                .arg(alpha));
        EXPECT_EQ(Json("GET", base + QStringLiteral("assignment/0"))->AsArray()->GetCount(), 2);
        // A PUT replaces the playlist's whole assignment: an empty array leaves no entry.
        Json("PUT", base + QStringLiteral("assignment/2"), "[]");
        EXPECT_EQ(Json("GET", base + QStringLiteral("assignment/2"))->AsArray()->GetCount(), 0);
        // The entry has no condition, day or hour. It is refused, and the count after it shows
        // that the two stored entries survive a refused upload.
        EXPECT_THROW(Json("PUT", base + QStringLiteral("assignment/0"), R"([{"Template":"x"}])"),
            EInvalidRequest);
        EXPECT_EQ(Json("GET", base + QStringLiteral("assignment/0"))->AsArray()->GetCount(), 2);
        // Deleting a template takes its assignments along.
        Json("DELETE", base + QStringLiteral("items/") + alpha);
        // Only the day 2 entry is left. It still names beta by its ID, which the renaming to
        // "gamma" did not touch.
        EXPECT_EQ(Json("GET", base + QStringLiteral("assignment/0"))->AsJSon(),
            QStringLiteral(R"([{"Condition":"Default","Day":2,"Hour":5,"Template":"%1"}])")
                .arg(beta));
    }
}

TEST_P(TemplateRoutesTest, AnHourTemplateKeepsItsPositions)
{
    Ref<IDBTemplate> hour(static_cast<IDBTemplate*>(NewObject<TDBTemplate>(fInstance->Instance())));
    hour->SetName(QStringLiteral("Morning"));
    // The position's class is looked up by its ID among the registered ones, and the instance is
    // then asked for the template item interface.
    for (const Ref<IFactoryClass>& c : fFactory->GetClasses(IDBTemplateItem::IID))
        if (c->SupportsClassID(QStringLiteral("Random"))) {
            Ref<IDBTemplateItem> item
                = Supports<IDBTemplateItem>(c->CreateInstance(fInstance->Instance()));
            item->SetDuration(180);
            hour->Add(item);
        }
    // Guards the comparison below: with no matching class the template would be empty and the
    // round trip would prove nothing about positions.
    ASSERT_EQ(hour->GetCount(), 1);
    // Kept as text before the POST, so the expected value does not depend on the tree that is
    // uploaded.
    const QString sent = hour->Save(0)->AsJSon();
    const QString id = Request(
        QStringLiteral("POST"), QStringLiteral("/templates/hour/items"), {}, hour->Save(0))
                           ->AsObject()
                           ->FindString(QStringLiteral("ID"), {});
    Ref<IPersistentObject> read
        = Request(QStringLiteral("GET"), QStringLiteral("/templates/hour/items/") + id)->AsObject();
    // The ID is given on storing, so it is taken out of both sides before the rest, positions
    // included, is compared.
    read->DeleteValue(QStringLiteral("ID"));
    Ref<IPersistentObject> expected = JSONToPersistentStorage(sent)->AsObject();
    expected->DeleteValue(QStringLiteral("ID"));
    EXPECT_EQ(read->AsJSon(), expected->AsJSon());
}

// Runs each test once per engine. The engine's name becomes the last part of the test's name, as
// in Engines/TemplateRoutesTest.AnHourTemplateKeepsItsPositions/PG, so it may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Engines, TemplateRoutesTest, testing::Values("SQLite", "PG", "MySQL"),
    [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace
