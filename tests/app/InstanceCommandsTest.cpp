/*
 * Drives the text commands and instance messages against a host made of plain fields, so a test
 * can read off what a command did. The fixture lays out a config folder with two list files inside
 * it and one beside it. A command goes in through Run and ends as true when it was carried out,
 * false when it was not taken, or an exception. Loading notes the path before looking for the
 * file, so the record of loads also shows which names got past the path check.
 */
#include "app/InstanceCommands.h"

#include "CommandTestSupport.h"
#include "app/actions/ActionList.h"
#include "core/CoreErrors.h"
#include "core/InterfacedObject.h"

#include "support/InstanceStub.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using apptest::TMemorySystemLog;

namespace {

// A list that only counts how it was run.
class TActionListDouble : public TActionList {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TActionListDouble, TActionList>("TActionListDouble", Attributes());
        return sInfo;
    }
    using TActionList::TActionList;

    // The two ways of running have separate counters, so a test can tell that a list was started
    // asynchronously and not run in place.
    void Execute(std::int32_t, std::int32_t) override { ++fSync; }
    void ExecuteAsync(std::int32_t, std::int32_t) override { ++fAsync; }

    int fSync = 0;
    int fAsync = 0;
};

class THost : public IInstanceCommandHost {
public:
    bool GetOnAir() override { return fOnAir; }
    void SetOnAir(bool iValue) override
    {
        // Counts real changes, not calls: ON AIR sent twice from the off state gives 1.
        if (iValue != fOnAir)
            ++fOnAirChanges;
        fOnAir = iValue;
    }
    Ref<ISystemLog> GetSystemLog() override { return Ref<ISystemLog>(&fLog); }
    QString GetConfigFolder() override { return fConfigFolder; }
    Ref<IActionList> LoadActionList(const QString& iFileName) override
    {
        // Noted before the existence check, so even a failed load leaves its path here. An empty
        // fLoaded therefore means that no load was tried.
        fLoaded.append(iFileName);
        if (!QFile::exists(iFileName))
            throw Exception(QStringLiteral("Cannot open file \"%1\"").arg(iFileName));
        // Each load puts a new list here with both counters at 0. A failed load throws above and
        // leaves the earlier list in place.
        fList = Ref<IActionList>(NewObject<TActionListDouble>(&fInstance));
        return fList;
    }
    void SetFreezeTimeout(std::int32_t iMilliseconds) override { fFreezeTimeout = iMilliseconds; }
    void BroadcastInstanceMessage(const QString& iType, const QVariantList& iData) override
    {
        fBroadcasts.append({ iType, iData });
    }

    // Valid only after a successful load: fList starts out empty and is dereferenced unchecked.
    // The cast holds because LoadActionList stores no other type.
    TActionListDouble& List() { return *static_cast<TActionListDouble*>(fList.get()); }

    // Declared before fList and so destroyed after it, since the list is created with this
    // object's address.
    TInstanceStub<> fInstance;
    bool fOnAir = false;
    int fOnAirChanges = 0;
    TMemorySystemLog fLog;
    QString fConfigFolder;
    QStringList fLoaded;
    Ref<IActionList> fList;
    std::int32_t fFreezeTimeout = -1;
    QList<QPair<QString, QVariantList>> fBroadcasts;
};

class InstanceCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        fHost.fConfigFolder = fRoot.File(QStringLiteral("config"));
        QDir().mkpath(fHost.fConfigFolder);
        testsupport::WriteFileBytes(fHost.fConfigFolder + QStringLiteral("/run.qva"), "<x/>");
        testsupport::WriteFileBytes(fHost.fConfigFolder + QStringLiteral("/sub/more.qva"), "<x/>");
        // Lies in the parent of the config folder, so "../outside.qva" names a real file and its
        // refusal cannot be put down to a missing one.
        testsupport::WriteFileBytes(fRoot.File(QStringLiteral("outside.qva")), "<x/>");
    }
    bool Run(const QString& iCommand) { return ExecuteInstanceCommand(fHost, iCommand); }

    testsupport::TempDir fRoot;
    THost fHost;
};

} // namespace

TEST_F(InstanceCommands, OnAirCommandsSwitchTheState)
{
    EXPECT_TRUE(Run(QStringLiteral("ON AIR")));
    EXPECT_TRUE(Run(QStringLiteral("ON AIR")));
    EXPECT_TRUE(fHost.fOnAir);
    EXPECT_EQ(fHost.fOnAirChanges, 1);
    EXPECT_TRUE(Run(QStringLiteral("ON/OFF AIR")));
    EXPECT_FALSE(fHost.fOnAir);
    EXPECT_TRUE(Run(QStringLiteral("ON/OFF AIR")));
    EXPECT_TRUE(fHost.fOnAir);
    EXPECT_TRUE(Run(QStringLiteral("OFF AIR")));
    EXPECT_FALSE(fHost.fOnAir);
    // Commands are matched by case: this one is not taken and the state stays off.
    EXPECT_FALSE(Run(QStringLiteral("on air")));
    EXPECT_FALSE(fHost.fOnAir);
    EXPECT_FALSE(Run(QStringLiteral("PLAYER 1-1 START")));
}

TEST_F(InstanceCommands, SystemLogTakesTheRestOfTheCommand)
{
    EXPECT_FALSE(Run(QStringLiteral("SYSTEMLOG")));
    // The blanks before the text are dropped, while the semicolon stays part of the message.
    EXPECT_TRUE(Run(QStringLiteral("SYSTEMLOG  Jingle; played")));
    ASSERT_EQ(fHost.fLog.Entries().size(), 1u);
    EXPECT_EQ(fHost.fLog.Entries()[0].Category, lcInfo);
    EXPECT_EQ(fHost.fLog.Entries()[0].Message, QStringLiteral("Jingle; played"));
}

TEST_F(InstanceCommands, FreezeTimeoutIsGivenInSeconds)
{
    EXPECT_TRUE(Run(QStringLiteral("FREEZETIMEOUT 120")));
    EXPECT_EQ(fHost.fFreezeTimeout, 120000);
    EXPECT_EQ(fHost.fLog.Count(lcDebug, QStringLiteral("FreezeTimeout set to 120")), 1);
    EXPECT_FALSE(Run(QStringLiteral("FREEZETIMEOUT -5")));
    EXPECT_EQ(fHost.fFreezeTimeout, 120000);
    // 3000000 seconds would be 3000000000 ms, more than a 32-bit integer holds, so the timeout
    // stops at the maximum, 2147483647.
    EXPECT_TRUE(Run(QStringLiteral("FREEZETIMEOUT 3000000")));
    EXPECT_EQ(fHost.fFreezeTimeout, 2147483647);
    // This number exceeds 32 bits already as seconds. That raises an error instead of being
    // limited, and the earlier timeout stays.
    EXPECT_THROW(Run(QStringLiteral("FREEZETIMEOUT 99999999999")), EConvertError);
    EXPECT_EQ(fHost.fFreezeTimeout, 2147483647);
}

TEST_F(InstanceCommands, RunActionListStartsTheListAsynchronously)
{
    EXPECT_TRUE(Run(QStringLiteral("RUNACTIONLIST run.qva")));
    ASSERT_EQ(fHost.fLoaded, QStringList { fHost.fConfigFolder + QStringLiteral("/run.qva") });
    EXPECT_EQ(fHost.List().fAsync, 1);
    EXPECT_EQ(fHost.List().fSync, 0);

    EXPECT_TRUE(Run(QStringLiteral("RUNACTIONLIST sub\\more.qva")));
    EXPECT_EQ(fHost.fLoaded.last(), fHost.fConfigFolder + QStringLiteral("/sub/more.qva"));
    // An absolute path is accepted if it ends up inside the folder, and it is loaded in cleaned
    // form: "sub/.." cancels out.
    EXPECT_TRUE(Run(QStringLiteral("RUNACTIONLIST ") + fHost.fConfigFolder + "/sub/../run.qva"));
    EXPECT_EQ(fHost.fLoaded.last(), fHost.fConfigFolder + QStringLiteral("/run.qva"));

    // A missing file: the load error goes to the caller and nothing runs.
    fHost.fList = {};
    EXPECT_THROW(Run(QStringLiteral("RUNACTIONLIST missing.qva")), Exception);
    EXPECT_FALSE(fHost.fList);
}

TEST_F(InstanceCommands, RunActionListRefusesPathsOutsideTheConfigFolder)
{
    // By its text the link lies inside the folder, so only following it shows that it leads out.
    ASSERT_TRUE(QFile::link(fRoot.File(QStringLiteral("outside.qva")),
        fHost.fConfigFolder + QStringLiteral("/link.qva")));
    // Links to a folder outside and to a file that does not exist there.
    ASSERT_TRUE(QFile::link(fRoot.Path(), fHost.fConfigFolder + QStringLiteral("/linkdir")));
    ASSERT_TRUE(QFile::link(fRoot.File(QStringLiteral("none.qva")),
        fHost.fConfigFolder + QStringLiteral("/dangling.qva")));
    // In "sub/../../outside.qva" the first ".." cancels "sub" and the second leaves the folder.
    // The names with "none.qva" check that a target need not exist to be refused.
    for (const QString& path : { QStringLiteral("../outside.qva"),
             QStringLiteral("..\\outside.qva"), QStringLiteral("sub/../../outside.qva"),
             fRoot.File(QStringLiteral("outside.qva")), QStringLiteral("/etc/passwd"),
             QStringLiteral("link.qva"), QStringLiteral(".."), QStringLiteral("."),
             QStringLiteral("linkdir/none.qva"), QStringLiteral("linkdir/new/none.qva"),
             QStringLiteral("linkdir/outside.qva"), QStringLiteral("dangling.qva") }) {
        EXPECT_THROW(Run(QStringLiteral("RUNACTIONLIST ") + path), EPathOutsideFolder)
            << path.toStdString();
    }
    EXPECT_TRUE(fHost.fLoaded.isEmpty());
}

TEST_F(InstanceCommands, NetworkMessagesAreBroadcastAgain)
{
    ProcessInstanceMessage(fHost,
        NewMessage(7, QStringLiteral("MESSAGE_RECEIVED"),
            { QStringLiteral("CHAT"), QStringLiteral("studio2"), QStringLiteral("hello") }));
    ASSERT_EQ(fHost.fBroadcasts.size(), 1);
    EXPECT_EQ(fHost.fBroadcasts[0].first, QStringLiteral("NETWORKMSG"));
    EXPECT_EQ(fHost.fBroadcasts[0].second,
        QVariantList(
            { QStringLiteral("CHAT"), QStringLiteral("studio2"), QStringLiteral("hello") }));

    ProcessInstanceMessage(
        fHost, NewMessage(7, QStringLiteral("EXECUTE"), { QStringLiteral("ON AIR") }));
    EXPECT_TRUE(fHost.fOnAir);
    // A message of another type is ignored: the broadcast count stays at 1.
    ProcessInstanceMessage(fHost, NewMessage(7, QStringLiteral("CHANGE"), { 1 }));
    EXPECT_EQ(fHost.fBroadcasts.size(), 1);
}
