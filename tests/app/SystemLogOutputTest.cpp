/*
 * Exercises single outputs and their list while entries pass through them: filtering by category,
 * destinations that fail or hang, switching, new settings and the text template. Entries come
 * either from a TSystemLog, which passes them to the outputs in its list, or from a direct call of
 * an output's Log. An output records on its own worker thread, so the tests wait for the recorded
 * messages. To show that an entry was dropped, they log a later one that passes and rely on the
 * order being kept.
 */
#include "app/BaseSystemLogInterface.h"
#include "app/SystemLog.h"
#include "app/SystemLogInterfaceList.h"

#include "SystemLogFixture.h"
#include "core/ConfigStringList.h"
#include "core/CoreErrors.h"
#include "core/ThreadNameRegistry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace systemlogtest;
using testsupport::TempDir;
using testsupport::WaitFor;

namespace {

class SystemLogOutputTest : public ::testing::Test {
protected:
    const Ref<IInstanceData>& Instance() { return fInstance->Instance(); }
    // The new output is inactive and drops what it is given until SetActive(true) is called or it
    // is added to an active list.
    Ref<ISystemLogInterface> MakeOutput(TOutputMode iMode = TOutputMode::Record)
    {
        return Ref<ISystemLogInterface>(NewObject<TRecordingOutput>(Instance(), iMode));
    }
    // The pointer is borrowed and valid only while a reference to the output is held.
    static TRecordingOutput* Recorder(const Ref<ISystemLogInterface>& iOutput)
    {
        return dynamic_cast<TRecordingOutput*>(iOutput.get());
    }

    TempDir fRoot;
    Ref<TLogTestInstance> fInstance { new TLogTestInstance };
};

// The fixed timestamp keeps formatted text independent of the clock. Fields not set here, such as
// SeqNo, keep their defaults.
TSystemLogEntry Entry(TLogCategory iCategory, const QString& iMessage)
{
    TSystemLogEntry e;
    e.LogLevel = iCategory;
    e.LogMessage = iMessage;
    e.Timestamp = EncodeDateTime(2026, 5, 4, 9, 30, 15);
    return e;
}

} // namespace

TEST_F(SystemLogOutputTest, AnOutputPassesOnlyItsCategories)
{
    Ref<ISystemLogService> log(NewObject<TSystemLog>(Instance(), true, fRoot.Path()));
    auto all = MakeOutput();
    auto none = MakeOutput();
    auto errors = MakeOutput();
    // "-" has to give the empty set although the second argument is the full one.
    none->SetCategories(TEnumSet<TLogCategory>::FromString(
        QStringLiteral("-"), TEnumSet<TLogCategory>::AllValues()));
    errors->SetCategories(TLogCategories { lcError });
    for (const auto& output : { all, none, errors })
        log->GetLogInterfaces()->Add(output);
    EXPECT_TRUE(none->GetCategories().IsEmpty());

    log->Log(lcError, QStringLiteral("e"), {}, false);
    log->Log(lcStatus, QStringLiteral("s"), {}, false);
    log->Log(lcInfo, QStringLiteral("marker"), {}, false);
    ASSERT_TRUE(WaitFor([&] { return Recorder(all)->Messages().size() == 3; }));
    ASSERT_TRUE(WaitFor([&] { return Recorder(errors)->Messages().size() == 1; }));
    EXPECT_EQ(Recorder(errors)->Messages(), QStringList { "e" });
    // Each output handles entries in order: once a debug probe that only it passes has
    // arrived, it has dropped all three before it.
    none->SetCategories(TLogCategories { lcDebug });
    log->Log(lcDebug, QStringLiteral("probe"), {}, false);
    ASSERT_TRUE(WaitFor([&] { return !Recorder(none)->Messages().isEmpty(); }));
    EXPECT_EQ(Recorder(none)->Messages(), QStringList { "probe" });
}

TEST_F(SystemLogOutputTest, AFailingOutputHoldsUpNeitherTheOthersNorTheCaller)
{
    Ref<ISystemLogService> log(NewObject<TSystemLog>(Instance(), true, fRoot.Path()));
    // In this mode DoLog waits at the gate before it records, so the worker stops at its first
    // entry and the others pile up behind it.
    auto stuck = MakeOutput(TOutputMode::Hold);
    auto throwing = MakeOutput(TOutputMode::Throw);
    auto healthy = MakeOutput();
    for (const auto& output : { stuck, throwing, healthy })
        log->GetLogInterfaces()->Add(output);

    for (int i = 0; i < 1000; ++i)
        log->Log(lcInfo, QString::number(i), {}, false); // returns although one output hangs
    ASSERT_TRUE(WaitFor([&] { return Recorder(healthy)->Messages().size() == 1000; }));
    EXPECT_EQ(Recorder(healthy)->Messages().back(), QStringLiteral("999"));
    // Still empty after the healthy output has finished, which shows that the two do not share a
    // worker.
    EXPECT_TRUE(Recorder(stuck)->Messages().isEmpty());

    Recorder(stuck)->Gate().Open();
    // Nothing was lost while the worker was held. Each entry waits at the gate in turn, so the
    // gate has to stay open once opened.
    EXPECT_TRUE(WaitFor([&] { return Recorder(stuck)->Messages().size() == 1000; }));
}

TEST_F(SystemLogOutputTest, AnOutputWorksOnlyWhileActiveAndEnabled)
{
    auto output = MakeOutput();
    auto* recorder = Recorder(output);
    // Not kept for later: the message never shows up, even though the output is activated next.
    output->Log(Entry(lcInfo, "inactive"));
    output->SetActive(true);
    output->Log(Entry(lcInfo, "one"));
    // Besides checking the message, this makes sure that the worker is running before its name is
    // looked up.
    ASSERT_TRUE(WaitFor([&] { return recorder->Messages().size() == 1; }));

    // The worker carries the class description and " Worker".
    bool named = false;
    for (const auto& entry : TThreadNameRegistry::All())
        named = named || entry.second == QStringLiteral("Recording Output Worker");
    EXPECT_TRUE(named);

    // The output is enabled again right after the call, so Log itself has to check the flag. A
    // check made later by the worker could find it on again and let "disabled" through.
    output->SetEnabled(false);
    output->Log(Entry(lcInfo, "disabled"));
    output->SetEnabled(true);
    output->Log(Entry(lcInfo, "two"));
    ASSERT_TRUE(WaitFor([&] { return recorder->Messages().size() == 2; }));
    EXPECT_EQ(recorder->Messages(), (QStringList { "one", "two" }));
    EXPECT_TRUE(output->GetEnabled());
    EXPECT_EQ(output->GetCaption(), QStringLiteral("Recording Output"));
}

TEST_F(SystemLogOutputTest, ANewConfigurationAppliesToTheNextEntry)
{
    auto output = MakeOutput();
    output->SetActive(true);
    Ref<IConfigValues> config(TConfigStringList::Create());
    config->AddStringArray({ "Categories=Error" });
    output->SetConfig(config); // restarts the running output
    EXPECT_TRUE(output->GetActive());
    output->Log(Entry(lcInfo, "dropped"));
    output->Log(Entry(lcError, "kept"));
    output->Log(Entry(lcDebug, "dropped too"));
    output->Log(Entry(lcError, "last"));
    // "last" comes after "dropped too", so once it is recorded the debug entry has been passed
    // over as well.
    ASSERT_TRUE(WaitFor([&] { return Recorder(output)->Messages().size() == 2; }));
    EXPECT_EQ(Recorder(output)->Messages(), (QStringList { "kept", "last" }));
    // Settings the configuration does not name keep their values.
    EXPECT_TRUE(output->GetEnabled());
}

TEST_F(SystemLogOutputTest, TheListSwitchesItsItems)
{
    Ref<ISystemLogInterfaceList> list(NewObject<TSystemLogInterfaceList>(Instance()));
    auto first = MakeOutput();
    list->Add(first);
    EXPECT_FALSE(first->GetActive());
    list->SetActive(true);
    EXPECT_TRUE(first->GetActive());
    auto second = MakeOutput();
    list->Add(second);
    EXPECT_TRUE(second->GetActive()); // added to an active list
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetItem(1).get(), second.get());
    // The list holds indexes 0 and 1. The index equal to the count and a negative one both throw
    // instead of giving null.
    EXPECT_THROW(list->GetItem(2), EListError);
    EXPECT_THROW(list->GetItem(-1), EListError);
    list->SetActive(false);
    EXPECT_FALSE(first->GetActive());
    list->SetActive(true);
    // The list was switched on again just before, so the inactive state checked below is the work
    // of Clear.
    list->Clear();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_FALSE(second->GetActive());
}

TEST(SystemLogOutputFormatTest, FormatEntryReplacesThePlaceholdersInOrder)
{
    // The message itself contains placeholders. They must stay as they are, so text brought in by
    // $MESSAGE may not be searched again.
    TSystemLogEntry e = Entry(lcWarning, QStringLiteral("Disk $LEVEL at $TIME"));
    // Computed with the same format instead of spelled out, so the case does not depend on how the
    // date and time settings render it.
    const QString time = FormatDateTime(QStringLiteral("ddddd ttt"), e.Timestamp);
    struct Case {
        QString Template;
        QString Expected;
    };
    // The third case replaces a repeated placeholder both times, and the last shows that names in
    // another case are left alone.
    const Case cases[] = {
        { "no placeholders", "no placeholders" },
        { "$LEVEL: $MESSAGE", "Warning: Disk $LEVEL at $TIME" },
        { "[$TIME] $LEVEL $LEVEL", "[" + time + "] Warning Warning" },
        { "$level $Time $message", "$level $Time $message" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TBaseSystemLogInterface::FormatEntry(c.Template, e), c.Expected)
            << c.Template.toStdString();
}
