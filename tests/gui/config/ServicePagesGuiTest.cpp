// The configuration pages of the serial ports, regions, e-mail, standard actions and
// standard attributes, the TCP remote dialog and the playlist import dialog, each on the
// configuration store of a test instance: what they show of the stored values, what the
// controls change and what saving writes.

#include "../ConfigGuiFixture.h"
#include "../TestTCPRemote.h"

#include "gui/config/ConfigProgramClasses.h"
#include "gui/config/PlaylistImportSettingsConfigForm.h"
#include "gui/config/RegionsConfigPageForm.h"
#include "gui/config/RemotesConfigPageForm.h"
#include "gui/config/SMTPConfigPageForm.h"
#include "gui/config/SerialPortsConfigPageForm.h"
#include "gui/config/StandardActionsConfigPageForm.h"
#include "gui/config/StandardAttributesConfigPageForm.h"
#include "gui/config/remotes/BaseTCPRemoteConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"

#include "remotes/BaseRemote.h"
#include "remotes/RemotesIntf.h"
#include "remotes/SerialRemote.h"
#include "remotes/JoystickRemote.h"
#include "remotes/K8055Remote.h"
#include "remotes/TandriRemote.h"

#include "playlist/storage/PlaylistImportSettings.h"
#include "playlist/storage/PlaylistStorageClasses.h"

#include "app/actions/ActionClasses.h"
#include "app/RemoteController.h"
#include "app/actions/ActionsIntf.h"
#include "app/actions/StandardActionList.h"
#include "audio/SerialPortManager.h"
#include "core/ClassAttributes.h"
#include "core/ConfigStringList.h"
#include "core/ConfigurationIntf.h"
#include "core/PersistentAttributes.h"
#include "core/StandardAttribute.h"
#include "core/StandardAttributeList.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>

#include <memory>

#include <pty.h>
#include <unistd.h>

namespace {

// A pseudo terminal whose other end a port's "Device" names, as a serial line would.
class TPtyLine {
public:
    TPtyLine()
    {
        char name[256] = {};
        // On success openpty sets both descriptors and the name of the slave end. On failure Path
        // stays empty, which the tests check before they use it.
        if (::openpty(&fMaster, &fSlave, name, nullptr, nullptr) == 0)
            Path = QString::fromLocal8Bit(name);
    }
    ~TPtyLine()
    {
        // A descriptor still at -1 was not opened and must not be closed.
        if (fSlave >= 0)
            ::close(fSlave);
        if (fMaster >= 0)
            ::close(fMaster);
    }
    // A copy would close the same two descriptors a second time.
    TPtyLine(const TPtyLine&) = delete;
    TPtyLine& operator=(const TPtyLine&) = delete;

    QString Path;

private:
    int fMaster = -1;
    int fSlave = -1;
};

// Hands the pages the services they ask an instance for. Tests set the public members before they
// create a page, as pages read them while they are built.
class TPagesInstance : public TConfigGuiInstance {
public:
    // The attribute list exists from the start, whereas the serial-port manager waits for
    // MakePorts, because the test first has to write the sections that it reads.
    TPagesInstance() { fAttributes = CreateStandardAttributeList(Self()); }
    // The manager was created with this instance and holds the ports, so it goes before the base
    // part does.
    ~TPagesInstance() override { fPorts = nullptr; }
    // The serial-port manager of the configuration as it stands.
    void MakePorts() { fPorts = Ref<ISerialPortManager>(NewObject<TSerialPortManager>(Self())); }
    // Null until MakePorts has run, which the test without serial ports relies on.
    Ref<ISerialPortManager> GetSerialPortManager() override { return fPorts; }
    Ref<IStandardAttributeList> GetStandardAttributes() override { return fAttributes; }
    std::int32_t GetActiveRegionCount() override { return fRegionCount; }
    Ref<IRemoteController> GetRemoteController() override { return fRemotes; }
    Ref<IStrings> GetRegionNames() override
    {
        // Every call builds a new list, so a page that changes what it got does not alter
        // fRegionNames.
        Ref<IStrings> names = CreateStrings();
        names->AddStringArray(fRegionNames);
        return names;
    }

    Ref<ISerialPortManager> fPorts;
    Ref<IStandardAttributeList> fAttributes;
    Ref<IRemoteController> fRemotes;
    // Independent of the number of names: a test may have three names and two active regions.
    std::int32_t fRegionCount = 0;
    QStringList fRegionNames;
};

class ServicePagesTest : public ConfigGuiTest {
protected:
    const Ref<IConfiguration>& Config() { return fConfig; }
    QString Read(const char* iCategory, const char* iSection, const char* iKey)
    {
        // The default is a text that no test stores, so a missing key can be told from an empty
        // value.
        return fConfig->ReadString(QString::fromLatin1(iCategory), QString::fromLatin1(iSection),
            QString::fromLatin1(iKey), QStringLiteral("<none>"));
    }
    template <class T> std::unique_ptr<T> Page()
    {
        // Created without a parent widget, which leaves the returned pointer as the only owner.
        return std::unique_ptr<T>(TBaseConfigPageForm::New<T>(nullptr, false, fInstance.Self()));
    }

    TPagesInstance fInstance;
    // Must stay declared after fInstance, from which it is initialised.
    Ref<IConfiguration> fConfig { fInstance.GetConfig() };
};

TEST_F(ServicePagesTest, EveryPageAndDialogIsFoundThroughTheFactory)
{
    RegisterConfigProgramClasses(fInstance.fFactory);
    QStringList paths;
    // Collects the path of each registered page, with a star added for those that are runtime
    // pages. An expected path thus checks both at once: "Serial Ports" without a star would not be
    // found if that page became a runtime page.
    for (const Ref<IFactoryClass>& c : fInstance.fFactory.GetClasses(IConfigPageAdapter::IID))
        if (const Ref<IConfigPageAdapter> page = Supports<IConfigPageAdapter>(c))
            paths.append(page->GetConfigPath() + (page->IsRuntimePage() ? "*" : ""));
    for (const char* path :
        { "Databases*", "Remote Control*", "Actions*", "Miscellaneous\\Standard Attributes*",
            "Miscellaneous\\Serial Ports", "Regionalization", "Miscellaneous\\E-Mail*" })
        EXPECT_TRUE(paths.contains(QLatin1String(path))) << path;

    // The dialog is looked up from the object it is to configure, so a bare settings object is
    // enough and no form is created.
    Ref<IInterface> settings(static_cast<IPlaylistImportSettings*>(
        NewObject<TPlaylistImportSettings>(fInstance.Self())));
    const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(fInstance.Self(), settings);
    ASSERT_TRUE(adapter);
    EXPECT_EQ(adapter->GetClassID(), "TPlaylistImportSettingsConfigForm");
}

TEST_F(ServicePagesTest, SerialPortsShowTheirSectionsAndKeepTypedValues)
{
    // Each port gets a pseudo terminal of its own, so that the manager finds a real device behind
    // both sections.
    TPtyLine one;
    TPtyLine two;
    ASSERT_FALSE(one.Path.isEmpty());
    ASSERT_FALSE(two.Path.isEmpty());
    fConfig->WriteString("serial", "COM1", "Device", one.Path);
    // COM2 is left out on purpose of the numbering: the second tab is COM3, which shows that tabs
    // follow the ports that exist and not their numbers.
    fConfig->WriteString("serial", "COM3", "Device", two.Path);
    fConfig->WriteString("serial", "COM3", "StopBits", "1.5");
    fConfig->WriteString("serial", "COM3", "Parity", "");
    fConfig->WriteString("serial", "COM3", "BaudRate", "38400");
    // The sections must be written by now, and the page must come after, since it takes its tabs
    // from the manager.
    fInstance.MakePorts();
    auto page = Page<TSerialPortsConfigPageForm>();
    EXPECT_EQ(page->GetConfigPath(), "Miscellaneous\\Serial Ports");
    ASSERT_EQ(page->tcComPorts->count(), 2);
    EXPECT_EQ(page->tcComPorts->tabText(0), "COM1");
    EXPECT_EQ(page->tcComPorts->tabText(1), "COM3");
    EXPECT_EQ(page->cbStopBits->currentText(), "1");

    page->tcComPorts->setCurrentIndex(1);
    EXPECT_EQ(page->cbStopBits->currentText(), "1.5");
    EXPECT_EQ(page->cbParity->currentText(), "N");
    EXPECT_EQ(page->cbBaudRate->currentText(), "38400");
    // Selecting the old text first makes the typed word replace it instead of being added to it.
    page->edRxBuffer->selectAll();
    QTest::keyClicks(page->edRxBuffer, "lots");
    // Entry 2 stands for two stop bits and replaces the 1.5 loaded from the store.
    page->cbStopBits->setCurrentIndex(2);
    // Back on COM1 its own record shows, untouched by the edits of COM3.
    page->tcComPorts->setCurrentIndex(0);
    EXPECT_EQ(page->edRxBuffer->text(), "4096");
    page->cbShowAllPorts->setChecked(true);
    page->SaveSettings();

    // "lots" is no number, so the receive buffer falls back to 10240; COM1, which nobody edited,
    // keeps 4096.
    EXPECT_EQ(Read("serial", "COM3", "RxBuffer"), "10240");
    EXPECT_EQ(Read("serial", "COM3", "StopBits"), "2");
    // The key was stored empty, was shown as N and is now written out as such.
    EXPECT_EQ(Read("serial", "COM3", "Parity"), "N");
    EXPECT_EQ(Read("serial", "COM3", "Device"), two.Path);
    EXPECT_EQ(Read("serial", "COM1", "RxBuffer"), "4096");
    EXPECT_EQ(Read("serial", "Options", "ShowAllPorts"), "on");
}

TEST_F(ServicePagesTest, WithoutSerialPortsTheTabsAreHidden)
{
    // MakePorts is not called, so the instance has no manager to offer.
    auto page = Page<TSerialPortsConfigPageForm>();
    // A child widget counts as visible only once its window is shown; without this both checks
    // would see false.
    page->show();
    EXPECT_FALSE(page->tcComPorts->isVisible());
    EXPECT_TRUE(page->cbShowAllPorts->isVisible());
}

TEST_F(ServicePagesTest, RegionNamesAreRewrittenWithoutStaleKeys)
{
    fInstance.fRegionCount = 2;
    // One more name than active regions: all three are to be listed and saved.
    fInstance.fRegionNames = { "North", "South", "East" };
    fConfig->WriteString("Quorvane", "Regions", "Mapping", "1=2");
    // A leftover beyond the three names, which the first save has to remove.
    fConfig->WriteString("Quorvane", "Regions", "Item7", "Old");
    auto page = Page<TRegionsConfigPageForm>();
    EXPECT_EQ(page->edActiveRegionCount->value(), 2);
    EXPECT_EQ(page->memRegions->toPlainText(), "North\nSouth\nEast");
    page->SaveSettings();
    EXPECT_EQ(Read("Quorvane", "Regions", "Item3"), "East");
    EXPECT_EQ(Read("Quorvane", "Regions", "Item7"), "<none>");

    // The text has three lines with the blank one, the next text only two. Saving both in turn
    // checks that the shorter list leaves no Item3 behind.
    page->memRegions->setPlainText("North\n\nWest");
    page->edActiveRegionCount->setValue(1);
    page->SaveSettings();
    page->memRegions->setPlainText("North\nWest");
    page->SaveSettings();
    EXPECT_EQ(Read("Quorvane", "Regions", "ActiveCount"), "1");
    EXPECT_EQ(Read("Quorvane", "Regions", "Item1"), "North");
    EXPECT_EQ(Read("Quorvane", "Regions", "Item2"), "West");
    EXPECT_EQ(Read("Quorvane", "Regions", "Item3"), "<none>");
    // Clearing the old names must spare the other keys of the section.
    EXPECT_EQ(Read("Quorvane", "Regions", "Mapping"), "1=2");
}

TEST_F(ServicePagesTest, MailSettingsRoundTripWithTheirDefaultsAndAMaskedPassword)
{
    {
        // The page lives in a block of its own, so the second page further down can have its
        // values only from the store.
        auto page = Page<TSMTPConfigPageForm>();
        EXPECT_EQ(page->edPort->text(), "25");
        EXPECT_EQ(page->cbEncryption->currentText(), "none");
        // Nothing is stored yet, so this is a generated address; the checks ask only for its form,
        // because the text may differ between machines.
        EXPECT_TRUE(page->edSenderAddress->text().contains(u'@'));
        EXPECT_FALSE(page->edSenderAddress->text().contains(u' '));
        EXPECT_EQ(page->edPassword->echoMode(), QLineEdit::Password);
        // The blanks around the host are dropped on saving, and "submission" is no number, so the
        // port is saved as 25.
        page->edHost->setText(" mail.example.org ");
        page->edPort->setText("submission");
        page->cbEncryption->setCurrentIndex(1);
        page->edUser->setText("desk");
        page->edPassword->setText("pa55word!");
        page->edDefaultRecipient->setText("desk@example.org");
        page->SaveSettings();
    }
    EXPECT_EQ(Read("Quorvane", "SMTP", "Host"), "mail.example.org");
    EXPECT_EQ(Read("Quorvane", "SMTP", "Port"), "25");
    EXPECT_EQ(Read("Quorvane", "SMTP", "Encryption"), "STARTTLS");
    // ReadPassword gives back the plain text, while Read below sees the value as it is stored.
    EXPECT_EQ(fConfig->ReadPassword("Quorvane", "SMTP", "Password", ""), "pa55word!");
    // Stored in the store's password form, never as typed.
    EXPECT_FALSE(Read("Quorvane", "SMTP", "Password").contains("pa55word"));

    // A name that the list does not know must load as its first entry and must not keep the page
    // from opening.
    fConfig->WriteString("Quorvane", "SMTP", "Encryption", "Pigeon");
    auto page = Page<TSMTPConfigPageForm>();
    EXPECT_EQ(page->cbEncryption->currentText(), "none");
    EXPECT_EQ(page->edPassword->text(), "pa55word!");
    EXPECT_EQ(page->edDefaultRecipient->text(), "desk@example.org");
}

TEST_F(ServicePagesTest, StandardActionListsLoadEmptyAndAreAllWrittenOnApply)
{
    // The page offers the registered action classes for adding, so they have to be in the factory
    // first.
    RegisterActionClasses(fInstance.fFactory);
    {
        auto page = Page<TStandardActionsConfigPageForm>();
        // The box has one entry for each standard list, and its index is the value of
        // TStandardActionList: entry 4 is salOnAir.
        ASSERT_EQ(page->cbActionList->count(), 10);
        EXPECT_EQ(page->cbActionList->itemText(4), "When entering ON AIR mode");
        EXPECT_EQ(page->ActionList(), page->StandardList(salMenu));
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(page->StandardList(static_cast<TStandardActionList>(i))->GetCount(), 0);
        // Changing the entry changes which list ActionList() returns, so the action added below
        // lands in the ON AIR list alone.
        page->cbActionList->setCurrentIndex(4);
        ASSERT_EQ(page->ActionList(), page->StandardList(salOnAir));
        const QList<Ref<IFactoryClass>> classes = page->ItemClasses();
        ASSERT_FALSE(classes.isEmpty());
        page->ActionList()->Add(classes.first()->CreateInstance(fInstance.Self()));
        page->ApplySettings();
    }
    // Nine of the ten lists are still empty, yet each has its file after applying.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(QFile::exists(StandardActionListFileName(
            fInstance.GetRootFolder(), static_cast<TStandardActionList>(i))))
            << i;
    // A new page reads the files again: the action is back in its own list and did not spread to
    // another.
    auto page = Page<TStandardActionsConfigPageForm>();
    EXPECT_EQ(page->StandardList(salOnAir)->GetCount(), 1);
    EXPECT_EQ(page->StandardList(salOffAir)->GetCount(), 0);
}

TEST_F(ServicePagesTest, AnUnreadableActionFileStaysUnlessItsListIsChanged)
{
    RegisterActionClasses(fInstance.fFactory);
    // No page has saved anything so far, so the folder may not exist yet.
    QDir().mkpath(fInstance.GetConfigFolder());
    const QString onAir = StandardActionListFileName(fInstance.GetRootFolder(), salOnAir);
    const QString offAir = StandardActionListFileName(fInstance.GetRootFolder(), salOffAir);
    for (const QString& name : { onAir, offAir }) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text breaks off inside a tag, so parsing it has to fail.
        file.write("<?xml version=\"1.0\"?><ActionList><Action");
    }
    auto page = Page<TStandardActionsConfigPageForm>();
    // A failed load is not fatal: the page shows an empty list and the log has the error.
    EXPECT_EQ(page->StandardList(salOnAir)->GetCount(), 0);
    EXPECT_FALSE(fInstance.fLog.Lines().filter("Error loading").isEmpty());
    // Only the OFF AIR list is changed; the ON AIR list stays as the failed load left it.
    page->StandardList(salOffAir)->Add(
        page->ItemClasses().first()->CreateInstance(fInstance.Self()));
    // An untouched list has to equal its own clone. If it did not, a comparison of the two would
    // report a change that nobody made.
    ASSERT_TRUE(page->StandardList(salOnAir)->Equals(
        Ref<ISerializable>(page->StandardList(salOnAir)->CloneList().get())));
    page->ApplySettings();

    QFile kept(onAir);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The broken text is still there to its last character. Writing the empty list would have
    // destroyed what a user might yet repair by hand.
    EXPECT_TRUE(kept.readAll().endsWith("<Action"));
    // The changed list did replace its broken file, which now loads with the one new action.
    EXPECT_EQ(LoadStandardActionList(fInstance.Self(), salOffAir)->GetCount(), 1);
}

TEST_F(ServicePagesTest, RemotesAreSavedAndEachOpensItsOwnDialog)
{
    // Needed for the dialog lookups at the end, which go through the factory.
    RegisterConfigProgramClasses(fInstance.fFactory);
    Ref<IRemoteController> remotes(
        static_cast<IRemoteController*>(NewObject<TRemoteController>(fInstance.Self())));
    // Set before the page is created, because the page takes its remotes from the instance.
    fInstance.fRemotes = remotes;
    Ref<TSerialRemote> serial(NewObject<TSerialRemote>(fInstance.Self()));
    serial->SetPort("COM4");
    remotes->Add(Ref<IInterface>(static_cast<IRemote*>(serial.get())));
    Ref<TTandriRemote> console(NewObject<TTandriRemote>(fInstance.Self()));
    remotes->Add(Ref<IInterface>(static_cast<IRemote*>(console.get())));
    auto page = Page<TRemotesConfigPageForm>();
    EXPECT_EQ(page->TreeView()->model()->rowCount(), 2);
    // The remotes are written as numbered sections in list order: the serial one as Remote0, the
    // console as Remote1, and no Remote2.
    page->SaveSettings();
    EXPECT_EQ(Read("remote", "Remote0", "Type"), "Serial");
    EXPECT_EQ(Read("remote", "Remote0", "Port"), "COM4");
    EXPECT_NE(Read("remote", "Remote1", "Type"), "<none>");
    EXPECT_EQ(Read("remote", "Remote2", "Type"), "<none>");

    // Gives the class name of the dialog for an object without creating the dialog. If there is no
    // adapter the name is empty, so the comparison fails with a readable message instead of a
    // crash.
    const auto formOf = [&](IInterface* iObject) {
        const Ref<IConfigFormAdapter> adapter
            = GetConfigFormAdapter(fInstance.Self(), Ref<IInterface>(iObject));
        return (adapter ? adapter->GetClassID() : QString()).toStdString();
    };
    // The serial remote has no dialog named after it; it gets the one for remotes on a COM port.
    EXPECT_EQ(formOf(static_cast<IRemote*>(serial.get())), "TBaseComPortRemoteConfigForm");
    EXPECT_EQ(formOf(static_cast<IRemote*>(console.get())), "TTandriRemoteConfigForm");
    // This remote and the next two are not in the controller's list: the lookup needs only the
    // object.
    Ref<TJoystickRemote> joystick(NewObject<TJoystickRemote>(fInstance.Self()));
    EXPECT_EQ(formOf(static_cast<IRemote*>(joystick.get())), "TJoystickRemoteConfigForm");
    Ref<TK8055Remote> board(NewObject<TK8055Remote>(fInstance.Self()));
    EXPECT_EQ(formOf(static_cast<IRemote*>(board.get())), "TK8055RemoteConfigForm");
    Ref<IInterface> tcp(static_cast<ITCPRemote*>(NewObject<TTestTCPRemote>(fInstance.Self())));
    EXPECT_EQ(formOf(tcp.get()), "TBaseTCPRemoteConfigForm");
    // The page goes first, then the instance's reference to the controller, while the instance
    // that all of them were created with still exists.
    page.reset();
    fInstance.fRemotes = nullptr;
}

TEST_F(ServicePagesTest, StandardAttributesAreEditedOnACloneUntilApply)
{
    // A section of attributes in the configuration itself; after saving it must be gone, with the
    // attributes in an XML file instead.
    fConfig->WriteString("gui", "Attributes", "Mood", "Calm");
    Ref<IStandardAttribute> mood(
        static_cast<IStandardAttribute*>(NewObject<TStandardAttribute>(fInstance.Self())));
    mood->SetName("Mood");
    // Has to be in the list before the page is created, since the page works on a clone made from
    // it.
    fInstance.fAttributes->Add(Ref<IInterface>(mood.get()));
    auto page = Page<TStandardAttributesConfigPageForm>();
    ASSERT_TRUE(page->AttributeList());
    ASSERT_NE(page->AttributeList().get(), fInstance.fAttributes.get());
    EXPECT_EQ(page->TreeView()->model()->rowCount(), 1);

    Ref<IStandardAttribute> tempo(
        static_cast<IStandardAttribute*>(NewObject<TStandardAttribute>(fInstance.Self())));
    tempo->SetName("Tempo");
    page->AttributeList()->Add(Ref<IInterface>(tempo.get()));
    // The new attribute is so far only in the page's clone; the instance's list grows from 1 to 2
    // with ApplySettings.
    EXPECT_EQ(fInstance.fAttributes->GetCount(), 1);
    page->ApplySettings();
    ASSERT_EQ(fInstance.fAttributes->GetCount(), 2);
    EXPECT_EQ(fInstance.fAttributes->GetItem(1)->GetName(), "Tempo");
    page->SaveSettings();
    EXPECT_FALSE(fConfig->SectionExists("gui", "Attributes"));

    // A separate list, filled from nothing but the file, shows what was really written.
    const Ref<IStandardAttributeList> saved = CreateStandardAttributeList(fInstance.Self());
    saved->LoadFromFile(fInstance.GetConfigFolder() + "/StandardAttributes.xml");
    EXPECT_EQ(saved->GetNames()->GetCount(), 2);
}

TEST_F(ServicePagesTest, TCPRemoteDialogKeepsThePortWhenTheTextIsNoNumber)
{
    Ref<TTestTCPRemote> remote(NewObject<TTestTCPRemote>(fInstance.Self()));
    remote->SetHost("console.studio");
    remote->SetPort(7001);
    // The dialog gets the remote as its object: it fills its controls from it at once and writes
    // back only on Save.
    std::unique_ptr<TBaseTCPRemoteConfigForm> form(
        TBaseConfigForm::New<TBaseTCPRemoteConfigForm>(nullptr, fInstance.Self(),
            Ref<IInterface>(static_cast<ITCPRemote*>(remote.get())), nullptr));
    EXPECT_EQ(form->edHost->text(), "console.studio");
    EXPECT_EQ(form->edPort->text(), "7001");
    form->edHost->setText("10.0.0.9");
    // Each field is saved for itself: the new host is taken in the same Save in which the port
    // keeps its old 7001.
    form->edPort->setText("seven");
    form->Save();
    EXPECT_EQ(remote->GetHost(), "10.0.0.9");
    EXPECT_EQ(remote->GetPort(), 7001);
    // Blanks around a valid number do no harm.
    form->edPort->setText(" 7002 ");
    form->Save();
    EXPECT_EQ(remote->GetPort(), 7002);
}

// An external playlist source with one setting.
class TTestExtSource : public TBaseConfigObject, public virtual IExtPlaylistImporter {
public:
    static const TClassInfo& ClassInfo()
    {
        using T = TTestExtSource;
        // The class ID is what the settings store as their source, and the description is what the
        // dialog lists. Station is declared as a persistent field with an empty default, so it
        // appears in the object's configuration values under that name.
        static const TClassInfo sInfo = TClassInfo::Of<T, TBaseConfigObject>("TTestExtSource",
            Attributes(ClassIDAttribute("TestScheduler"),
                ClassDescriptionAttribute("Test scheduler"),
                PersistentFields(Field(&T::fStation, PersistentStringAttribute("Station", "")))));
        return sInfo;
    }
    using TBaseConfigObject::TBaseConfigObject;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // The importer interface is tried first because the base class does not add it; other
        // requests go on to the base.
        if (QueryInterfaceOf<IExtPlaylistImporter>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TBaseConfigObject::QueryInterface(iIID, oObject);
    }
    void SetStation(const QString& iValue)
    {
        TUpdateScope update(this);
        UpdateField(fStation, iValue, 1u);
        update.End();
    }
    Ref<IPlaylist> GetPlaylist(
        TDateTime, std::int32_t, std::int32_t, const Ref<IItemLookup>&, TFileImportTasks) override
    {
        // No test here imports anything, so there is no playlist to return.
        return {};
    }

private:
    QString fStation;
};

// Adds an external source and the playlist storage classes to the factory and creates one settings
// object that the forms of a test edit.
class PlaylistImportFormTest : public ServicePagesTest {
protected:
    void SetUp() override
    {
        ServicePagesTest::SetUp();
        // The source and the storage classes must be registered before a form is created, as the
        // form fills its source and file format boxes with them.
        fInstance.fFactory.Register<TTestExtSource>(IExtPlaylistImporter::IID);
        RegisterPlaylistStorageClasses(fInstance.fFactory);
        fSettings = Ref<IPlaylistImportSettings>(static_cast<IPlaylistImportSettings*>(
            NewObject<TPlaylistImportSettings>(fInstance.Self())));
    }
    std::unique_ptr<TPlaylistImportSettingsConfigForm> Form()
    {
        // The form reads fSettings when it is created, so a test has to set the values before it
        // calls this.
        return std::unique_ptr<TPlaylistImportSettingsConfigForm>(
            TBaseConfigForm::New<TPlaylistImportSettingsConfigForm>(
                nullptr, fInstance.Self(), Ref<IInterface>(fSettings.get()), nullptr));
    }
    static Ref<IConfigValues> Values(const QString& iLine)
    {
        // One line of the form name=value, such as "Station=North", makes a complete set of values
        // for the test source.
        Ref<IConfigValues> values(TConfigStringList::Create());
        values->Add(iLine);
        return values;
    }

    Ref<IPlaylistImportSettings> fSettings;
};

TEST_F(PlaylistImportFormTest, FileSettingsLoadAndSaveThroughTheirControls)
{
    fSettings->SetFileFormat("M3U");
    fSettings->SetImportStyle(isHour);
    fSettings->SetHourSplitMode(smTitle);
    fSettings->SetSourceFolder("/srv/logs");
    fSettings->SetFilenameFormat("yyyymmddhh'.m3u'");
    fSettings->SetFileImportTasks(TFileImportTasks { fitTags });
    auto form = Form();
    // Plain files hold entry 0 of the box, so registered sources start at entry 1.
    EXPECT_EQ(form->cbExtSource->itemText(0), "File");
    EXPECT_EQ(form->cbExtSource->itemText(1), "Test scheduler");
    EXPECT_EQ(form->cbFileFormat->currentText(), "M3U Playlist");
    EXPECT_EQ(form->cbImportStyle->currentText(), "One file per hour");
    EXPECT_EQ(form->cbHourSplitMode->currentText(), "Title");
    EXPECT_EQ(form->edSourceFolder->text(), "/srv/logs");
    // With files as the source there is nothing external to configure, and the file groups are
    // enabled instead.
    EXPECT_FALSE(form->btnExtConfig->isEnabled());
    EXPECT_TRUE(form->gbFileFormat->isEnabled());
    // The row in the check list is the value of the import task, so the enumeration and the rows
    // must keep the same order.
    EXPECT_EQ(form->clbFileImportTasks->item(fitTags)->checkState(), Qt::Checked);
    EXPECT_EQ(form->clbFileImportTasks->item(fitQMD)->checkState(), Qt::Unchecked);

    form->cbBlockSplitMode->setCurrentIndex(smDuration);
    form->edBlockSplitParameter->setText("00:15:00");
    form->clbFileImportTasks->item(fitQMD)->setCheckState(Qt::Checked);
    // Takes the place of the folder dialog. It receives the current folder, so "/srv/logs" becomes
    // "/srv/logs/hours" and the result also proves what was passed in.
    form->ChooseFolder = [](const QString& iStart) { return iStart + "/hours"; };
    form->btnSelectSourceFolderClick();
    form->Save();
    EXPECT_EQ(fSettings->GetBlockSplitMode(), smDuration);
    EXPECT_EQ(fSettings->GetBlockSplitParameter(), "00:15:00");
    EXPECT_EQ(fSettings->GetSourceFolder(), "/srv/logs/hours");
    // The box shows "M3U Playlist", but what is saved is the short name of the format.
    EXPECT_EQ(fSettings->GetFileFormat(), "M3U");
    EXPECT_EQ(fSettings->GetFileImportTasks(), (TFileImportTasks { fitQMD, fitTags }));
    // Files are stored as an empty source name, not as the word "File".
    EXPECT_EQ(fSettings->GetExtSource(), QString());
}

TEST_F(PlaylistImportFormTest, AnUnknownSourceLoadsAsFile)
{
    // No registered class has this name, so the form falls back to entry 0 and enables the file
    // groups.
    fSettings->SetExtSource("GoneScheduler");
    auto form = Form();
    EXPECT_EQ(form->cbExtSource->currentIndex(), 0);
    EXPECT_TRUE(form->gbFileLocation->isEnabled());
    EXPECT_TRUE(form->gbFileImportTasks->isEnabled());
}

TEST_F(PlaylistImportFormTest, TheExternalSourcesSettingsChangeOnlyWhenItsDialogIsConfirmed)
{
    // Name and values are set before the form is created, which loads both.
    fSettings->SetExtSource("TestScheduler");
    fSettings->SetExtConfig(Values("Station=North"));
    auto form = Form();
    ASSERT_EQ(form->cbExtSource->currentIndex(), 1);
    EXPECT_TRUE(form->btnExtConfig->isEnabled());
    EXPECT_FALSE(form->gbFileFormat->isEnabled());

    QString shown;
    bool confirm = false;
    // Takes the place of the source's own dialog. It notes the station it was given, changes it to
    // "South" each time, and returns whether the dialog was confirmed. It refers to shown and
    // confirm, so switching confirm later also changes its answer.
    form->ConfigureSource = [&](const Ref<IInterface>& iSource) {
        const Ref<IBaseConfigObject> source = Supports<IBaseConfigObject>(iSource);
        shown = source->GetConfig()->ReadString("Station", "");
        // The source arrives as an interface, so the dynamic cast first finds the object behind it
        // before the test class can be named.
        static_cast<TTestExtSource*>(dynamic_cast<TBaseConfigObject*>(source.get()))
            ->SetStation("South");
        return confirm;
    };
    // The hook has changed the source, but it returns false. The form's values must still say
    // "North", so the source must not share them.
    form->btnExtConfigClick();
    EXPECT_EQ(shown, "North");
    EXPECT_EQ(form->ExtConfig()->ReadString("Station", ""), "North");
    confirm = true;
    form->btnExtConfigClick();
    EXPECT_EQ(form->ExtConfig()->ReadString("Station", ""), "South");
    // Confirming the source's dialog changes only the form's own copy; the settings object waits
    // for the form's Save.
    EXPECT_EQ(fSettings->GetExtConfig()->ReadString("Station", ""), "North");

    // Back to files: no source, but the source's settings are kept for later.
    form->cbExtSource->setCurrentIndex(0);
    EXPECT_TRUE(form->gbFileFormat->isEnabled());
    EXPECT_FALSE(form->btnExtConfig->isEnabled());
    form->Save();
    EXPECT_EQ(fSettings->GetExtSource(), QString());
    EXPECT_EQ(fSettings->GetExtConfig()->ReadString("Station", ""), "South");
}

} // namespace
