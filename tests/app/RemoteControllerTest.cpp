#include "app/RemoteController.h"

#include "CommandTestSupport.h"
#include "core/ConfigObject.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>

using apptest::TRecorder;
using apptest::TTestInstance;
using namespace std::chrono_literals;
using testsupport::WaitFor;

namespace {

// A remote that hands its command texts to its observers, as every remote does.
class TTestRemote : public TConfigObject, public virtual IRemote {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TTestRemote, TConfigObject>(
            "TTestRemote", Attributes(ClassIDAttribute("TestRemote")));
        return sInfo;
    }
    using TConfigObject::TConfigObject;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IRemote>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TConfigObject::QueryInterface(iIID, oObject);
    }
    void Send(const QString& iText)
    {
        if (!iText.isEmpty())
            NotifyObserversWithData(QStringLiteral("REMOTE_COMMAND"), { iText });
    }
};

class RemoteController : public ::testing::Test {
protected:
    void SetUp() override
    {
        fController = Ref<IRemoteController>(NewObject<TRemoteController>(fInstanceRef, false));
        fObserver = Ref<IUpdateObject>(NewObject<TRecorder>(fInstanceRef));
        Supports<IUpdateObject>(fController)->AddObserver(fObserver->GetMessageHandle());
        fRemote = NewObject<TTestRemote>(fInstanceRef);
        fRemoteRef = Ref<IRemote>(fRemote);
        fController->Add(fRemoteRef);
    }
    void TearDown() override
    {
        fController->Clear();
        fObserver = {};
        fController = {};
        fRemoteRef = {};
    }

    TRecorder& Observer() { return *dynamic_cast<TRecorder*>(fObserver.get()); }
    QStringList Executed() { return Observer().Texts(QStringLiteral("EXECUTE")); }
    void PostRemoteCommand(const QString& iText) { fRemote->Send(iText); }

    TTestInstance fInstance;
    const Ref<IInstanceData>& fInstanceRef = &fInstance;
    Ref<IRemoteController> fController;
    Ref<IUpdateObject> fObserver;
    TTestRemote* fRemote = nullptr;
    Ref<IRemote> fRemoteRef;
};

} // namespace

TEST_F(RemoteController, PostsEveryPartInOrder)
{
    fController->ExecuteCommand(QStringLiteral(" A ;\"SYSTEMLOG x;y\";;sleep 5; B;"));
    ASSERT_TRUE(WaitFor([&] { return Executed().size() == 4; }));
    EXPECT_EQ(Executed(), QStringList({ "A", "SYSTEMLOG x;y", "sleep 5", "B" }));
}

TEST_F(RemoteController, APauseOnTheSharedWorkerLetsOtherObjectsThrough)
{
    Ref<IUpdateObject> other(NewObject<TRecorder>(fInstanceRef));
    auto& otherRecorder = *dynamic_cast<TRecorder*>(other.get());

    PostRemoteCommand(QStringLiteral("A;SLEEP 500;B;SLEEP 100;C"));
    ASSERT_TRUE(WaitFor([&] { return Executed().size() == 1; }));
    // While the controller waits for B, another object on the shared worker is served.
    fInstance.fDispatcher.PostMessage(
        other->GetMessageHandle(), NewMessage(1, QStringLiteral("PING")));
    ASSERT_TRUE(WaitFor([&] { return otherRecorder.Received().size() == 1; }));
    ASSERT_TRUE(WaitFor([&] { return Executed().size() == 3; }));

    std::vector<TRecorder::TReceived> received;
    for (const auto& r : Observer().Received())
        if (r.Type == QStringLiteral("EXECUTE"))
            received.push_back(r);
    ASSERT_EQ(Executed(), QStringList({ "A", "B", "C" }));
    EXPECT_LT(otherRecorder.Received()[0].At, received[1].At);
    EXPECT_GE(received[1].At - received[0].At, 450ms);
    EXPECT_GE(received[2].At - received[0].At, 500ms);
}

TEST_F(RemoteController, APauseOnTheSharedWorkerKeepsTheSendersLaterCommandsBehind)
{
    // OFF, then ON after a pause, then OFF again: the last must not overtake the ON.
    PostRemoteCommand(QStringLiteral("OFF;SLEEP 200;ON"));
    PostRemoteCommand(QStringLiteral("OFF"));
    PostRemoteCommand(QStringLiteral("X;SLEEP 50;Y"));
    PostRemoteCommand(QStringLiteral("Z"));
    ASSERT_TRUE(WaitFor([&] { return Executed().size() == 6; }));
    EXPECT_EQ(Executed(), QStringList({ "OFF", "ON", "OFF", "X", "Y", "Z" }));
    // With nothing waiting any more, a command runs at once again.
    PostRemoteCommand(QStringLiteral("LAST"));
    ASSERT_TRUE(WaitFor([&] { return Executed().size() == 7; }));
}

TEST_F(RemoteController, RunsRemoteCommandsOnlyFromItsOwnRemotes)
{
    Ref<IRemote> stranger(NewObject<TTestRemote>(fInstanceRef));
    Supports<IUpdateObject>(stranger)->AddObserver(
        Supports<IUpdateObject>(fController)->GetMessageHandle());
    dynamic_cast<TTestRemote*>(stranger.get())->Send(QStringLiteral("OFF AIR"));
    fInstance.fDispatcher.PostMessage(Supports<IUpdateObject>(fController)->GetMessageHandle(),
        NewMessage(4711, QStringLiteral("REMOTE_COMMAND"), { QStringLiteral("OFF AIR") }));
    PostRemoteCommand(QStringLiteral("ON AIR"));
    ASSERT_TRUE(WaitFor([&] { return Executed().size() == 1; }));
    EXPECT_EQ(Executed(), QStringList { "ON AIR" });

    // A remote removed from the list is no longer heard.
    fController->Clear();
    PostRemoteCommand(QStringLiteral("OFF AIR"));
    fController->ExecuteCommand(QStringLiteral("END"));
    ASSERT_TRUE(WaitFor([&] { return Executed().size() == 2; }));
    EXPECT_EQ(Executed(), QStringList({ "ON AIR", "END" }));
}

TEST_F(RemoteController, ItsEmptyCopyIsAPassiveRemoteList)
{
    Ref<IBaseList> copy = fController->CreateEmpty();
    ASSERT_TRUE(Supports<IRemoteList>(copy));
    EXPECT_FALSE(Supports<IRemoteController>(copy));
    EXPECT_TRUE(dynamic_cast<TConfigObjectList*>(copy.get())->IsPassive());
    EXPECT_EQ(Supports<IRemoteList>(copy)->GetSectionPrefix(), QStringLiteral("Remote"));
    fController->SetActive(true);
    EXPECT_TRUE(fRemoteRef->GetActive());
    copy->Add(fRemoteRef);
    copy->Clear();
    EXPECT_TRUE(fRemoteRef->GetActive());
    fController->SetActive(false);
    EXPECT_FALSE(fRemoteRef->GetActive());
}

TEST_F(RemoteController, APauseOnAThreadOfItsOwnKeepsTheCallersLaterCommandsBehind)
{
    const auto start = std::chrono::steady_clock::now();
    fController->ExecuteCommand(QStringLiteral("A;SLEEP 200;B"));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 180ms);
    fController->ExecuteCommand(QStringLiteral("C"));
    fController->ExecuteCommand(QStringLiteral("SLEEP 1"));
    ASSERT_TRUE(WaitFor([&] { return Executed().size() == 3; }));
    EXPECT_EQ(Executed(), QStringList({ "A", "B", "C" }));
}

TEST_F(RemoteController, APauseBeyondTheIntegerRangeStopsTheText)
{
    EXPECT_ANY_THROW(fController->ExecuteCommand(QStringLiteral("A;SLEEP 99999999999;B")));
    fController->ExecuteCommand(QStringLiteral("C"));
    ASSERT_TRUE(WaitFor([&] { return Executed().size() == 2; }));
    EXPECT_EQ(Executed(), QStringList({ "A", "C" }));
}

TEST_F(RemoteController, BugReportIsCarriedOutByTheController)
{
    int saved = 0;
    dynamic_cast<TRemoteController*>(fController.get())->SetBugReportProc([&] {
        ++saved;
        return QStringLiteral("/var/lib/quorvane/bugreport.txt");
    });
    fController->ExecuteCommand(QStringLiteral("BUGREPORT;A"));
    ASSERT_TRUE(WaitFor([&] { return Executed().size() == 1; }));
    EXPECT_EQ(Executed(), QStringList { "A" });
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(fInstance.fLog.Count(
                  lcError, QStringLiteral("Bug report saved as /var/lib/quorvane/bugreport.txt")),
        1);
}

TEST_F(RemoteController, PFLCountAnnouncesItsEdgesAndNeverGoesBelowZero)
{
    fController->BeginPFL();
    fController->BeginPFL();
    EXPECT_EQ(fController->GetPFLCount(), 2);
    fController->EndPFL();
    fController->EndPFL();
    EXPECT_EQ(fController->GetPFLCount(), 0);
    EXPECT_EQ(fInstance.fLog.Count(lcWarning, QStringLiteral("PFL")), 0);

    fController->EndPFL();
    EXPECT_EQ(fController->GetPFLCount(), 0);
    EXPECT_EQ(fInstance.fLog.Count(lcWarning, QStringLiteral("PFL")), 1);
    fController->BeginPFL();
    EXPECT_EQ(fController->GetPFLCount(), 1);

    fController->ExecuteCommand(QStringLiteral("END")); // a marker after the PFL messages
    ASSERT_TRUE(WaitFor([&] { return Executed().size() == 1; }));
    QStringList types;
    for (const auto& r : Observer().Received())
        if (r.Type.startsWith(QStringLiteral("PFL_")))
            types.append(r.Type);
    EXPECT_EQ(types, QStringList({ "PFL_ON", "PFL_OFF", "PFL_ON" }));
}
