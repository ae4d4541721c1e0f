/*
 * Checks how the list of system-log outputs is stored in and loaded from an ini configuration, and
 * how the list's state reaches its outputs. The fixture registers the two recording classes with
 * the factory, so that the "Type" key of a section can become an object. The tests write
 * config/systemlog.ini, open it as a new configuration and pass its numbered sections to
 * SetConfig. Some use a list on its own, others the list inside a TSystemLog, whose constructor
 * flag decides whether loaded outputs start to work.
 */
#include "app/SystemLogInterfaceList.h"

#include "CommandTestSupport.h"
#include "SystemLogFixture.h"
#include "app/IniFileConfiguration.h"
#include "app/LogInterfaceList.h"
#include "app/SystemLog.h"
#include "core/ConfigurationIntf.h"
#include "core/StringsIntf.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using apptest::TTestInstance;
using namespace systemlogtest;
using testsupport::TempDir;
using testsupport::WaitFor;

namespace {

const QString kCategory = QStringLiteral("systemlog");

class SystemLogInterfaceListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The factory finds a class by its ClassID attribute. Without these two calls
        // "Type=Recording" would fail with the same "Unknown class" error that the Pager section
        // provokes on purpose.
        fInstance.fFactory.Register<TRecordingOutput>(ISystemLogInterface::IID);
        fInstance.fFactory.Register<TMirrorOutput>(ISystemLogInterface::IID);
        QDir().mkpath(fDir.File("config"));
        fInstance.fConfig = TIniFileConfiguration::Create(fDir.File("config"));
    }
    Ref<ISystemLogInterfaceList> NewList()
    {
        return Ref<ISystemLogInterfaceList>(NewObject<TSystemLogInterfaceList>(fInstanceRef, true));
    }
    // Writes config/systemlog.ini as the configuration program leaves it (BOM, CR LF).
    void WriteConfigFile(const QStringList& iLines)
    {
        // join puts CR LF only between the lines, so the last line gets its own here.
        testsupport::WriteFileBytes(fDir.File("config/systemlog.ini"),
            "\xEF\xBB\xBF" + iLines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        // A new object, so that the values come from the file just written and not from what the
        // previous configuration holds.
        fInstance.fConfig = TIniFileConfiguration::Create(fDir.File("config"));
    }
    // Takes the sections by the list's own prefix, so SystemLogInterface0 and its successors, but
    // not the section [SystemLog] of the same file. SetConfig replaces what the list held before.
    void Load(const Ref<ISystemLogInterfaceList>& iList)
    {
        iList->SetConfig(
            fInstance.fConfig->ReadMultiSectionValues(kCategory, iList->GetSectionPrefix()));
    }
    // Works for mirror outputs too, as they derive from TRecordingOutput. Gives null for an output
    // of another class, and callers use the result unchecked.
    static TRecordingOutput* Recorder(const Ref<ISystemLogInterface>& iOutput)
    {
        return dynamic_cast<TRecordingOutput*>(iOutput.get());
    }

    // Declared first and so destroyed last, after the instance whose configuration works on this
    // folder.
    TempDir fDir;
    TTestInstance fInstance;
    const Ref<IInstanceData>& fInstanceRef = &fInstance;
};

} // namespace

TEST_F(SystemLogInterfaceListTest, TheListsNameTheirSectionsAfterTheirNodeNames)
{
    EXPECT_EQ(NewList()->GetSectionPrefix(), QStringLiteral("SystemLogInterface"));
    EXPECT_EQ(Ref<ILogInterfaceList>(NewObject<TLogInterfaceList>(fInstanceRef, true))
                  ->GetSectionPrefix(),
        QStringLiteral("LogInterface"));
    Ref<ISystemLogInterfaceList> list = NewList();
    EXPECT_EQ(list->GetGUID(), ISystemLogInterfaceList::IID);
    EXPECT_EQ(list->GetItemGUID(), ISystemLogInterface::IID);
    // Copies are passive lists of the same kind.
    Ref<ISystemLogInterfaceList> copy = Supports<ISystemLogInterfaceList>(list->CreateEmpty());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(dynamic_cast<TConfigObjectList*>(copy.get())->IsPassive());
}

TEST_F(SystemLogInterfaceListTest, OutputsRoundTripThroughTheConfigurationFile)
{
    Ref<ISystemLogInterfaceList> list = NewList();
    Ref<ISystemLogInterface> errors(NewObject<TRecordingOutput>(fInstanceRef));
    // Named here as warning, error but expected in the file as "Error,Warning": the text does not
    // follow the order in which the values were given.
    errors->SetCategories(TLogCategories { lcWarning, lcError });
    Ref<ISystemLogInterface> off(NewObject<TMirrorOutput>(fInstanceRef));
    off->SetEnabled(false);
    // The empty set has to be written as "-". Leaving the key out would turn it into its opposite,
    // since a section without "Categories" passes everything.
    off->SetCategories(TLogCategories {});
    list->Add(errors);
    list->Add(off);
    // A third section from an earlier save must not survive a shorter list.
    fInstance.fConfig->WriteString(kCategory, "SystemLogInterface2", "Type", "Recording");
    fInstance.fConfig->WriteMultiSectionValues(
        kCategory, list->GetSectionPrefix(), list->GetConfig());
    // The next step compares the bytes on disk, so the values have to be written out first.
    fInstance.fConfig->Flush();

    const QByteArray file = testsupport::ReadFileBytes(fDir.File("config/systemlog.ini"));
    // The type first, then the class's own fields before those of its ancestors.
    EXPECT_TRUE(file.contains("[SystemLogInterface0]\r\nType=Recording\r\n"
                              "Categories=Error,Warning\r\nEnabled=on\r\n"))
        << file.toStdString();
    EXPECT_TRUE(
        file.contains("[SystemLogInterface1]\r\nType=Mirror\r\nCategories=-\r\nEnabled=off\r\n"));
    EXPECT_FALSE(file.contains("SystemLogInterface2"));

    fInstance.fConfig = TIniFileConfiguration::Create(fDir.File("config"));
    Ref<ISystemLogInterfaceList> loaded = NewList();
    Load(loaded);
    ASSERT_EQ(loaded->GetCount(), 2);
    // A cast to TRecordingOutput would succeed for both items, so the failing cast to the derived
    // class is what shows that item 0 kept its type.
    EXPECT_FALSE(dynamic_cast<TMirrorOutput*>(loaded->GetItem(0).get()));
    EXPECT_TRUE(dynamic_cast<TMirrorOutput*>(loaded->GetItem(1).get()));
    EXPECT_TRUE(loaded->GetItem(0)->GetEnabled());
    EXPECT_EQ(loaded->GetItem(0)->GetCategories(), (TLogCategories { lcError, lcWarning }));
    EXPECT_FALSE(loaded->GetItem(1)->GetEnabled());
    EXPECT_TRUE(loaded->GetItem(1)->GetCategories().IsEmpty());
    // The caption is the class description, not a value read from the file.
    EXPECT_EQ(loaded->GetItem(1)->GetCaption(), QStringLiteral("Mirror Output"));
    EXPECT_TRUE(fInstance.fLog.Entries().empty());
}

TEST_F(SystemLogInterfaceListTest, AnUnknownTypeIsLoggedAndTheRestLoad)
{
    // The numbers are 0, 1, 2 and 4. Section 1 names an unregistered class and is skipped, and 3
    // is missing, so the list gets a Recording from 0 and a Mirror from 2, which moves up to index
    // 1.
    WriteConfigFile({ "[SystemLog]", "Limit=50", "[SystemLogInterface0]", "Type=Recording",
        "Categories=error, DEBUG", "[SystemLogInterface1]", "Type=Pager", "Enabled=on",
        "[SystemLogInterface2]", "Type=Mirror", "[SystemLogInterface4]", "Type=Recording" });
    Ref<ISystemLogInterfaceList> list = NewList();
    Load(list);
    // Reading stops at the first missing number: the fourth section is not an output.
    ASSERT_EQ(list->GetCount(), 2);
    // Read from "error, DEBUG": neither the case of a name nor the blank after the comma matters.
    EXPECT_EQ(list->GetItem(0)->GetCategories(), (TLogCategories { lcError, lcDebug }));
    EXPECT_TRUE(dynamic_cast<TMirrorOutput*>(list->GetItem(1).get()));
    // Without a "Categories" key an output passes everything.
    EXPECT_EQ(list->GetItem(1)->GetCategories(), TEnumSet<TLogCategory>::AllValues());
    EXPECT_EQ(fInstance.fLog.Count(
                  lcError, QStringLiteral("Error creating object Pager: Unknown class: Pager")),
        1);
    // The Pager error is the only entry, so the gap at number 3 is not reported.
    EXPECT_EQ(fInstance.fLog.Entries().size(), 1u);
}

TEST_F(SystemLogInterfaceListTest, ADisabledOutputGetsNothingUntilItIsEnabled)
{
    WriteConfigFile({ "[SystemLogInterface0]", "Type=Recording", "Enabled=off",
        "[SystemLogInterface1]", "Type=Mirror" });
    Ref<ISystemLogService> log(NewObject<TSystemLog>(fInstanceRef, true, fDir.Path()));
    Load(log->GetLogInterfaces());
    ASSERT_EQ(log->GetLogInterfaces()->GetCount(), 2);
    Ref<ISystemLogInterface> disabled = log->GetLogInterfaces()->GetItem(0);
    Ref<ISystemLogInterface> enabled = log->GetLogInterfaces()->GetItem(1);
    // Outputs loaded into the list of a persistent system log are active at once.
    EXPECT_TRUE(disabled->GetActive());
    EXPECT_TRUE(enabled->GetActive());

    // The last argument marks an entry as local-only when true. Such an entry would not reach the
    // outputs, so it is false here.
    log->Log(lcError, QStringLiteral("while disabled"), {}, false);
    // Outputs get entries asynchronously. Enabling the other one before this entry has come
    // through might let it in after all.
    ASSERT_TRUE(WaitFor([&] { return Recorder(enabled)->Messages().size() == 1; }));
    disabled->SetEnabled(true);
    log->Log(lcInfo, QStringLiteral("after"), {}, false);
    ASSERT_TRUE(WaitFor([&] { return Recorder(disabled)->Messages().size() == 1; }));
    // "while disabled" was dropped for good, not kept for the time after enabling.
    EXPECT_EQ(Recorder(disabled)->Messages(), QStringList { "after" });
    ASSERT_TRUE(WaitFor([&] { return Recorder(enabled)->Messages().size() == 2; }));
}

TEST_F(SystemLogInterfaceListTest, OutsidePlayoutLoadedOutputsStayInactive)
{
    WriteConfigFile({ "[SystemLogInterface0]", "Type=Recording" });
    // The flag is false here and true in the test before. The section does not switch its output
    // off, so the inactive state comes from the log alone.
    Ref<ISystemLogService> log(NewObject<TSystemLog>(fInstanceRef, false, fDir.Path()));
    Load(log->GetLogInterfaces());
    ASSERT_EQ(log->GetLogInterfaces()->GetCount(), 1);
    EXPECT_FALSE(log->GetLogInterfaces()->GetItem(0)->GetActive());
}

TEST_F(SystemLogInterfaceListTest, ANewConfigurationReplacesTheOutputsAndStopsTheOldOnes)
{
    WriteConfigFile({ "[SystemLogInterface0]", "Type=Recording" });
    Ref<ISystemLogInterfaceList> list = NewList();
    // Switched on before loading, so the outputs made by SetConfig have to start without a further
    // call.
    list->SetActive(true);
    Load(list);
    // This reference keeps the old output alive after the list has let go of it, so that its state
    // can still be asked.
    Ref<ISystemLogInterface> old = list->GetItem(0);
    EXPECT_TRUE(old->GetActive());
    WriteConfigFile({ "[SystemLogInterface0]", "Type=Mirror" });
    Load(list);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_FALSE(old->GetActive());
    EXPECT_TRUE(list->GetItem(0)->GetActive());
    list->SetActive(false);
}
