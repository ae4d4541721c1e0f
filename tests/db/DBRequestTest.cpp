// The request vocabulary, the backend base and its one-request-at-a-time lock, and the
// scheduler settings.

#include "DBTestInstance.h"

#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "db/BaseDBBackend.h"
#include "db/DBPermissions.h"
#include "playlist/intf/PlaylistVersionInfo.h"
#include "db/intf/SchedulerSettings.h"
#include "support/Gate.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Checks the values that pass between a database client and a backend, and that TBaseDBBackend
// runs requests from different threads in turn. The value tests build exceptions, sign-in data,
// scheduler settings and version information directly and read them back. The backend tests call
// ProcessRequest2 on the interface, which ends in DoProcessRequest of TTestBackend; that method
// records the request and chooses its behaviour by the document. The counters and the gate are
// shared between the threads of a test, so a test that blocks a request has to open the gate
// before it joins the blocked thread.
TEST(DBTypesTest, ExceptionsCarryTheirContent)
{
    const EDBBackendException plain(400, QStringLiteral("Missing argument"), QString());
    EXPECT_EQ(plain.Code(), 400);
    EXPECT_EQ(plain.Content(), "Missing argument");
    const EDBBackendException withContent(403, QStringLiteral("No"), QStringLiteral("body"));
    EXPECT_EQ(withContent.Message(), "No");
    EXPECT_EQ(withContent.Content(), "body");
    const EDBBackendException404 missing { QString() };
    EXPECT_EQ(missing.Code(), 404);
    EXPECT_EQ(missing.Message(), "Not found");
    EXPECT_EQ(missing.Content(), "Not found");
    EXPECT_EQ(EDBBackendException404(QStringLiteral("/items/7")).Content(), "/items/7");
}

TEST(DBTypesTest, AuthDataAndVocabulary)
{
    const TDBAuthData token = TDBAuthData::NewToken(QStringLiteral("t0k"));
    EXPECT_EQ(token.Method, amToken);
    EXPECT_TRUE(token.User.isEmpty() && token.Password.isEmpty());
    const TDBAuthData cred = TDBAuthData::NewCredentials(QStringLiteral("u"), QStringLiteral("p"));
    EXPECT_EQ(cred.Method, amCredentials);
    EXPECT_TRUE(cred.Token.isEmpty());
    EXPECT_EQ(cred.User, "u");
    // Options are stored as their keys, the names less "dbo".
    EXPECT_EQ(TEnum<TDBOption>::ToKey(dboCompatibilityMode), "CompatibilityMode");
    // Captions are texts for people and may differ freely from the key; the key is the part that
    // has to stay as it is.
    EXPECT_EQ(TEnum<TDBOption>::ToCaption(dboStationsAlphaSort), "Sort stations alphabetically");
    EXPECT_EQ(TEnum<TDBOverwritePolicy>::ToCaption(opReplace), "Replace old file");
    EXPECT_EQ(TEnum<TDBUserLevel>::ToKey(ulFolderManager), "FolderManager");
}

TEST(DBTypesTest, SchedulerSettings)
{
    TDBSchedulerSettings s;
    // Load has to replace what the object held. The 99 is there so that the 3 expected below can
    // come from nowhere but the default for a missing key.
    s.TrackSeparation = 99;
    s.Load(CreateStrings());
    EXPECT_EQ(
        std::vector<int>({ s.TrackSeparation, s.TrackSeparationPenalty, s.ArtistSeparation,
            s.ArtistSeparationPenalty, s.TitleSeparation, s.TitleSeparationPenalty, s.MaxPenalty }),
        std::vector<int>({ 3, 2, 2, 1, 3, 1, 0 }));

    Ref<IStrings> values = CreateStrings();
    // Text that is no number gives the default, here 0, instead of an error. Keys are found
    // whatever their case, so "artistseparation" sets ArtistSeparation to 7.
    values->SetValue(QStringLiteral("MaxPenalty"), QStringLiteral("lots"));
    values->SetValue(QStringLiteral("artistseparation"), QStringLiteral("7"));
    s.Load(values);
    EXPECT_EQ(s.MaxPenalty, 0);
    EXPECT_EQ(s.ArtistSeparation, 7);

    // A negative number is neither clamped nor refused, on the way out or back in. The 7 read
    // under the lower-case key also survives the trip.
    s.TitleSeparationPenalty = -4;
    Ref<IStrings> saved = CreateStrings();
    s.Save(saved);
    EXPECT_EQ(saved->GetValue(QStringLiteral("TitleSeparationPenalty")), "-4");
    TDBSchedulerSettings back;
    back.Load(saved);
    EXPECT_EQ(back.TitleSeparationPenalty, -4);
    EXPECT_EQ(back.ArtistSeparation, 7);
}

TEST(DBTypesTest, PlaylistVersionInfoForms)
{
    Ref<IInstanceData> instance = NewDBTestInstance();
    Ref<IPlaylistVersionInfo> v(NewObject<TPlaylistVersionInfo>(instance));
    EXPECT_TRUE(v->GetVersion().isEmpty());
    v->SetVersion(QStringLiteral("17"));
    v->SetEditUser(QStringLiteral("anna"));
    v->SetEditComputer(QStringLiteral("studio-2"));
    // Half a day as the fraction: the round trip below has to keep the time of day and not just
    // the date.
    v->SetEditTime(45352.5);
    const QString xml = v->GetXML(false);
    // The user is written as an attribute, the version as an element of its own.
    EXPECT_TRUE(xml.contains(QLatin1String("EditUser=\"anna\""))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QLatin1String("<Version>17</Version>"))) << xml.toStdString();
    Ref<IPlaylistVersionInfo> back(NewObject<TPlaylistVersionInfo>(instance));
    back->Load(v->Save());
    EXPECT_EQ(back->GetEditComputer(), "studio-2");
    EXPECT_DOUBLE_EQ(back->GetEditTime(), 45352.5);
}

// A backend whose routes are: "/fail" raises, "/block" waits on a gate, "/nested" asks
// the backend again, anything else answers the document; it counts requests running.
class TTestBackend : public TBaseDBBackend {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TTestBackend, TBaseDBBackend>("TTestBackend", Attributes());
        return sInfo;
    }
    using TBaseDBBackend::TBaseDBBackend;

    Ref<IDBPermissions> GetPermissions() override
    {
        return Ref<IDBPermissions>(NewObject<TDBPermissions>(fInstance));
    }

    // Holds the request that came in last. With "/nested" it is written twice, and "/inner"
    // remains.
    TDBRequest fLast;
    std::atomic<int> fRunning { 0 };
    // The highest value that fRunning has reached. Requests taken in turn leave it at 1; a nested
    // one raises it to 2, since the outer request is still being counted.
    std::atomic<int> fMostRunning { 0 };
    TGate fGate;

protected:
    Ref<IPersistentStorage> DoProcessRequest(
        const TDBRequest& iRequest, IProgressIndicator*) override
    {
        const int running = ++fRunning;
        fMostRunning = std::max(fMostRunning.load(), running);
        // Counts the request out on each way of leaving, the exception of "/fail" included. A
        // plain decrement at the end would be skipped by the throw and leave fRunning at 1.
        struct Leave {
            std::atomic<int>& Count;
            ~Leave() { --Count; }
        } leave { fRunning };
        fLast = iRequest;
        if (iRequest.Document == QLatin1String("/fail"))
            throw EDBBackendException404(iRequest.Document);
        if (iRequest.Document == QLatin1String("/block"))
            fGate.Wait();
        // Asks on the thread that already holds the backend, so the lock has to let its own holder
        // in again.
        if (iRequest.Document == QLatin1String("/nested"))
            return ProcessRequest2(
                QStringLiteral("GET"), QStringLiteral("/inner"), iRequest.Station);
        return CreatePersistentString(iRequest.Document);
    }
};

class DBBackendTest : public testing::Test {
protected:
    Ref<IInstanceData> fInstance = NewDBTestInstance();
    // A plain pointer to the object that fRef keeps alive, so that tests can reach the counters
    // and the gate, which the interface does not offer.
    TTestBackend* fBackend = NewObject<TTestBackend>(fInstance);
    Ref<IDBBackend> fRef { fBackend };
};

TEST_F(DBBackendTest, ShortFormBuildsAPlainRequest)
{
    EXPECT_EQ(fRef->ProcessRequest2("DELETE", "/items/7", "2")->AsString()->GetValue(), "/items/7");
    EXPECT_EQ(fBackend->fLast.APIVersion, 1);
    EXPECT_EQ(fBackend->fLast.Method, "DELETE");
    EXPECT_EQ(fBackend->fLast.Station, "2");
    EXPECT_FALSE(fBackend->fLast.Parameters);
    EXPECT_FALSE(fBackend->fLast.UploadDocument);
    EXPECT_TRUE(fRef->IsConnectionAlive());
    // A route may ask its own backend again without blocking itself.
    EXPECT_EQ(fRef->ProcessRequest2("GET", "/nested", "")->AsString()->GetValue(), "/inner");
}

// A lock left behind by the exception would keep the second thread waiting for good. The second
// request needs a thread of its own, because the failed thread itself would be let in again even
// if it still held the lock.
TEST_F(DBBackendTest, FailureOnOneThreadLeavesTheBackendServingAnother)
{
    std::thread failing([&] {
        try {
            fRef->ProcessRequest2("GET", "/fail", "");
            ADD_FAILURE() << "no exception";
        } catch (const EDBBackendException& e) {
            EXPECT_EQ(e.Code(), 404);
            EXPECT_EQ(e.Content(), "/fail");
        }
    });
    failing.join();
    QString answer;
    std::thread serving(
        [&] { answer = fRef->ProcessRequest2("GET", "/ok", "")->AsString()->GetValue(); });
    serving.join();
    EXPECT_EQ(answer, "/ok");
}

TEST_F(DBBackendTest, RequestsFromSeveralThreadsRunOneAfterTheOther)
{
    std::thread blocked([&] { fRef->ProcessRequest2("GET", "/block", ""); });
    // Without this wait the second thread could reach the backend first and finish, and the check
    // that it is held up would fail.
    ASSERT_TRUE(testsupport::WaitFor([&] { return fBackend->fRunning.load() == 1; }));
    std::atomic<bool> secondDone { false };
    std::thread second([&] {
        fRef->ProcessRequest2("GET", "/after", "");
        secondDone = true;
    });
    // The second request cannot start while the first holds the backend.
    EXPECT_FALSE(
        testsupport::WaitFor([&] { return secondDone.load(); }, std::chrono::milliseconds(100)));
    // Must come before the joins: the first thread waits on the gate, and the second waits on the
    // first.
    fBackend->fGate.Open();
    blocked.join();
    second.join();
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(fBackend->fMostRunning.load(), 1);
}

} // namespace
