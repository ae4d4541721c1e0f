#include "InstanceFixture.h"

#include "app/CommandServices.h"
#include "app/InstanceCommands.h"
#include "app/actions/ActionsIntf.h"
#include "app/actions/StandardActionList.h"

#include "core/FactoryIntf.h"

#include "support/RecordedAction.h"

#include <QDir>
#include <QFile>

using instancetest::TInstanceFixture;
using testsupport::TActionRecorder;
using testsupport::TRecordedAction;

namespace {

class StandardActionListTest : public TInstanceFixture {
protected:
    void SetUp() override
    {
        TInstanceFixture::SetUp();
        QDir().mkpath(fDir.File(QStringLiteral("config")));
        CreateInstance();
        TRecordedAction::Register(*fInstance->GetFactory());
        TActionRecorder::Instance().Clear();
    }

    Ref<IInstanceData> Instance() { return Ref<IInstanceData>(fInstance); }
    // Writes a list of recorded actions with the given names.
    void WriteList(const QString& iFile, const QStringList& iNames)
    {
        Ref<IActionList> list = fInstance->GetFactory()->CreateActionList();
        for (const QString& name : iNames)
            list->Add(TRecordedAction::New(Instance(), name));
        list->SaveToFile(iFile);
    }
    QString ConfigFile(const QString& iName)
    {
        return fDir.File(QStringLiteral("config/") + iName);
    }
};

} // namespace

TEST_F(StandardActionListTest, OnAirAndOffAirRunTheirListsOnceEachInOrder)
{
    fInstance->SetOnAir(false); // before the lists exist
    WriteList(ConfigFile(QStringLiteral("OnAirActions.qva")), { QStringLiteral("on air") });
    WriteList(ConfigFile(QStringLiteral("OffAirActions.qva")), { QStringLiteral("off air") });

    fInstance->SetOnAir(true);
    ASSERT_TRUE(
        testsupport::WaitFor([] { return TActionRecorder::Instance().Runs().size() == 1; }));
    fInstance->SetOnAir(false);
    ASSERT_TRUE(
        testsupport::WaitFor([] { return TActionRecorder::Instance().Runs().size() == 2; }));
    // Unchanged states run nothing more.
    fInstance->SetOnAir(false);
    fInstance->IncPFLCount(); // no PFLOn list: nothing runs
    fInstance->DecPFLCount();
    EXPECT_EQ(TActionRecorder::Instance().Names(),
        (QStringList { QStringLiteral("on air"), QStringLiteral("off air") }));
}

TEST_F(StandardActionListTest, LoadAndSaveByKey)
{
    // A missing file is an empty list and no error.
    EXPECT_EQ(LoadStandardActionList(Instance(), salPFLOn)->GetCount(), 0);
    EXPECT_TRUE(LogOf(lcWarning).isEmpty());

    Ref<IActionList> list = fInstance->GetFactory()->CreateActionList();
    list->Add(TRecordedAction::New(Instance(), QStringLiteral("menu")));
    SaveStandardActionList(Instance(), salExtPFLOff, list);
    EXPECT_TRUE(QFile::exists(ConfigFile(QStringLiteral("ExtPFLOffActions.qva"))));
    EXPECT_TRUE(LoadStandardActionList(Instance(), salExtPFLOff)->Equals(list));

    // A bad file: a warning, and what was read before the failure.
    testsupport::WriteFileBytes(ConfigFile(QStringLiteral("PFLOffActions.qva")),
        "<ActionList><Action Class=\"DummyAction\"/><Action Class=\"Gone\"/></ActionList>");
    EXPECT_EQ(LoadStandardActionList(Instance(), salPFLOff)->GetCount(), 1);
    EXPECT_EQ(LogOf(lcWarning),
        QStringList {
            QStringLiteral("Error loading %1: Unknown class: Gone")
                .arg(StandardActionListFileName(fInstance->GetRootFolder(), salPFLOff)) });
}

TEST_F(StandardActionListTest, RunActionListRunsListsOfTheConfigFolderOnly)
{
    WriteList(ConfigFile(QStringLiteral("run.qva")), { QStringLiteral("inside") });
    WriteList(fDir.File(QStringLiteral("outside.qva")), { QStringLiteral("outside") });
    TInstanceCommandHost host(*fInstance, {});

    EXPECT_TRUE(ExecuteInstanceCommand(host, QStringLiteral("RUNACTIONLIST run.qva")));
    ASSERT_TRUE(
        testsupport::WaitFor([] { return TActionRecorder::Instance().Runs().size() == 1; }));
    EXPECT_THROW(ExecuteInstanceCommand(host, QStringLiteral("RUNACTIONLIST ../outside.qva")),
        EPathOutsideFolder);
    EXPECT_THROW(ExecuteInstanceCommand(host,
                     QStringLiteral("RUNACTIONLIST ") + fDir.File(QStringLiteral("outside.qva"))),
        EPathOutsideFolder);
    EXPECT_EQ(TActionRecorder::Instance().Names(), QStringList { QStringLiteral("inside") });
}
