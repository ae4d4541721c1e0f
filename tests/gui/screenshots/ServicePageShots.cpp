// The configuration pages of the databases, remote controls, standard actions and
// attributes, serial ports, regions and e-mail, the TCP remote dialog and the playlist
// import dialog, for the screenshot program, on one instance with real objects: two
// configured databases, a serial and a console remote, actions in the start-up list, three
// standard attributes, eight serial ports and three regions.

#include "../GuiFixture.h"
#include "../TestTCPRemote.h"

#include "gui/config/DatabasesConfigPageForm.h"
#include "gui/config/PlaylistImportSettingsConfigForm.h"
#include "gui/config/RegionsConfigPageForm.h"
#include "gui/config/RemotesConfigPageForm.h"
#include "gui/config/SMTPConfigPageForm.h"
#include "gui/config/SerialPortsConfigPageForm.h"
#include "gui/config/StandardActionsConfigPageForm.h"
#include "gui/config/StandardAttributesConfigPageForm.h"
#include "gui/config/remotes/BaseTCPRemoteConfigForm.h"

#include "remotes/BaseRemote.h"
#include "remotes/RemoteClasses.h"
#include "remotes/RemotesIntf.h"
#include "remotes/SerialRemote.h"
#include "remotes/TandriRemote.h"

#include "db/LocalSQLDBConnection.h"
#include "db/NetworkSQLDBConnection.h"
#include "db/SQLDBConnectionClasses.h"

#include "playlist/storage/PlaylistImportSettings.h"
#include "playlist/storage/PlaylistStorageClasses.h"

#include "app/AppActionClasses.h"
#include "app/DatabaseList.h"
#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "app/RemoteController.h"
#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"
#include "app/actions/StandardActionList.h"
#include "audio/SerialPortManager.h"
#include "core/ClassAttributes.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentAttributes.h"
#include "core/StandardAttribute.h"
#include "core/StandardAttributeList.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>

namespace {

// Sets up one shared instance filled with sample objects, then builds a page or dialog on it in
// each Make function. The constructor fills it in a fixed order: factory and class registrations
// first, then configuration entries, then the objects, which go into the fields that the
// overridden getters return. ServiceShotInstance creates the instance on first use, and Page and
// ListPage build the configuration pages on it. The two dialogs at the end also take an object of
// their own, kept in a function static. Because the instance is shared, a change made through one
// page can show up in those built later.
class TServiceShotInstance : public TGuiInstance {
public:
    explicit TServiceShotInstance(const Ref<IInstanceData>& iInstance)
    {
        UseFactory(&fFactory);
        SetModules(iInstance->GetModules());
        // The classes are registered before the constructor asks the factory for an object by
        // class ID, as it does for the start-up actions further down.
        RegisterActionClasses(fFactory);
        RegisterAppActionClasses(fFactory);
        RegisterRemoteClasses(fFactory);
        RegisterPlaylistStorageClasses(fFactory);
        RegisterSQLDBConnectionClasses(fFactory);
        RegisterStandardAttributeClass(fFactory);
        // Gives COM1 to COM8 a Device entry each, all on the null device, so no real hardware is
        // named. The entries are written before the port manager is created, so it can find all
        // eight from the start.
        for (int n = 1; n <= 8; ++n)
            fConfig->WriteString(QStringLiteral("serial"), QStringLiteral("COM%1").arg(n),
                QStringLiteral("Device"), QStringLiteral("/dev/null"));
        // Only COM1 gets a speed and stop bits of its own; the other seven ports have nothing but
        // their Device entry.
        fConfig->WriteString(QStringLiteral("serial"), QStringLiteral("COM1"),
            QStringLiteral("BaudRate"), QStringLiteral("19200"));
        fConfig->WriteString(QStringLiteral("serial"), QStringLiteral("COM1"),
            QStringLiteral("StopBits"), QStringLiteral("1.5"));
        // From here on objects are created with Self() while the constructor is still running. A
        // getter called by one of them returns an empty reference for any field not yet assigned,
        // so keep the port manager ahead of the remotes that name its ports.
        fPorts = Ref<ISerialPortManager>(NewObject<TSerialPortManager>(Self()));
        fAttributes = CreateStandardAttributeList(Self());
        for (const char* name : { "Mood", "Tempo", "Language" }) {
            Ref<IStandardAttribute> attribute(
                static_cast<IStandardAttribute*>(NewObject<TStandardAttribute>(Self())));
            attribute->SetName(QString::fromLatin1(name));
            // The first letter picks the kind: "Tempo" becomes a single-line attribute, "Mood" and
            // "Language" become drop-down lists. Another name starting with T would also be
            // single-line.
            attribute->SetKind(name[0] == 'T' ? akSingleLine : akDropDownList);
            fAttributes->Add(Ref<IInterface>(attribute.get()));
        }
        fDatabases = Ref<IDatabaseList>(NewObject<TDatabaseList>(Self()));
        Ref<TLocalSQLDBConnection> local(NewObject<TLocalSQLDBConnection>(Self()));
        local->SetFilename(fRoot.Path() + QStringLiteral("/music.qvdb"));
        local->SetCustomCaption(QStringLiteral("Music library"));
        fDatabases->Add(Ref<IInterface>(static_cast<IDatabase*>(local.get())));
        Ref<TNetworkSQLDBConnection> network(NewObject<TNetworkSQLDBConnection>(Self()));
        network->SetServerType(stPG);
        // The .example domain is reserved for samples, so this name cannot belong to a real
        // server.
        network->SetHost(QStringLiteral("db.studio.example"));
        network->SetDatabase(QStringLiteral("music"));
        network->SetCustomCaption(QStringLiteral("Station archive"));
        fDatabases->Add(Ref<IInterface>(static_cast<IDatabase*>(network.get())));
        fRemotes = Ref<IRemoteController>(
            static_cast<IRemoteController*>(NewObject<TRemoteController>(Self())));
        Ref<TSerialRemote> serial(NewObject<TSerialRemote>(Self()));
        serial->SetPort(QStringLiteral("COM2"));
        fRemotes->Add(Ref<IInterface>(static_cast<IRemote*>(serial.get())));
        Ref<TTandriRemote> console(NewObject<TTandriRemote>(Self()));
        console->SetPort(QStringLiteral("COM3"));
        // Only this remote has its enabled state set; the serial one above keeps its default.
        console->SetEnabled(false);
        fRemotes->Add(Ref<IInterface>(static_cast<IRemote*>(console.get())));
        // Loads the start-up list, appends two actions and saves it under the same identifier,
        // which is also the list MakeStandardActionsPageShot selects. The constructor runs once
        // per program, so the actions are not appended again for each shot.
        const Ref<IActionList> startup = LoadStandardActionList(Self(), salStartup);
        for (const char* title : { "Automation on", "Load the morning show" }) {
            Ref<IAction> action = Supports<IAction>(
                fFactory.CreateObjectByClassID(IAction::IID, QStringLiteral("ExecuteCommand")));
            action->SetTitle(QString::fromLatin1(title));
            startup->Add(Ref<IInterface>(action.get()));
        }
        SaveStandardActionList(Self(), salStartup, startup);
    }
    Ref<ISerialPortManager> GetSerialPortManager() override { return fPorts; }
    Ref<IStandardAttributeList> GetStandardAttributes() override { return fAttributes; }
    Ref<IDatabaseList> GetDatabases() override { return fDatabases; }
    Ref<IRemoteController> GetRemoteController() override { return fRemotes; }
    // One less than the number of names in GetRegionNames, so the regions page has a name beyond
    // the active count.
    std::int32_t GetActiveRegionCount() override { return 2; }
    // Builds a new list at each call, so a caller that changes its copy does not affect the next
    // one.
    Ref<IStrings> GetRegionNames() override
    {
        Ref<IStrings> names = CreateStrings();
        names->AddStringArray(
            { QStringLiteral("North"), QStringLiteral("South"), QStringLiteral("Coast") });
        return names;
    }

    // Its initialiser calls Instance() on the base class, which is complete before any member is
    // built. The constructor body can therefore pass the address of a finished factory to
    // UseFactory.
    TFactory fFactory { Instance(), TFactoryCreators::Defaults() };
    Ref<ISerialPortManager> fPorts;
    Ref<IStandardAttributeList> fAttributes;
    Ref<IDatabaseList> fDatabases;
    Ref<IRemoteController> fRemotes;
};

// Made once and kept to the end of the program, as the objects made in it refer to it.
TServiceShotInstance* ServiceShotInstance(const Ref<IInstanceData>& iInstance)
{
    // The argument matters at the first call only. Later calls get the same object, with the
    // module list taken from the first caller, whatever instance they pass.
    static auto* sInstance = new TServiceShotInstance(iInstance);
    return sInstance;
}

// Returns the concrete form type rather than QWidget, so that callers can reach the form's own
// widgets, such as cbActionList or edHost.
template <class T> T* Page(const Ref<IInstanceData>& iInstance, int iWidth, int iHeight)
{
    auto* page
        = TBaseConfigPageForm::New<T>(nullptr, false, ServiceShotInstance(iInstance)->Self());
    page->resize(iWidth, iHeight);
    return page;
}

// The list page with its first row focused, so that its actions show as they would.
template <class T> QWidget* ListPage(const Ref<IInstanceData>& iInstance)
{
    auto* page = Page<T>(iInstance, 520, 280);
    // Needs a list with at least one row; the constructor adds two databases, two remotes and
    // three attributes for the pages made this way.
    page->TreeView()->setCurrentIndex(page->TreeView()->model()->index(0, 0));
    return page;
}

} // namespace

QWidget* MakeDatabasesPageShot(const Ref<IInstanceData>& iInstance)
{
    return ListPage<TDatabasesConfigPageForm>(iInstance);
}

QWidget* MakeRemotesPageShot(const Ref<IInstanceData>& iInstance)
{
    return ListPage<TRemotesConfigPageForm>(iInstance);
}

QWidget* MakeStandardActionsPageShot(const Ref<IInstanceData>& iInstance)
{
    auto* page = Page<TStandardActionsConfigPageForm>(iInstance, 520, 300);
    // The enum value serves as the row number, so the entries of the combo box must stay in the
    // order of the enum.
    page->cbActionList->setCurrentIndex(salStartup);
    return page;
}

QWidget* MakeStandardAttributesPageShot(const Ref<IInstanceData>& iInstance)
{
    return ListPage<TStandardAttributesConfigPageForm>(iInstance);
}

QWidget* MakeSerialPortsPageShot(const Ref<IInstanceData>& iInstance)
{
    return Page<TSerialPortsConfigPageForm>(iInstance, 520, 340);
}

QWidget* MakeRegionsPageShot(const Ref<IInstanceData>& iInstance)
{
    return Page<TRegionsConfigPageForm>(iInstance, 520, 320);
}

QWidget* MakeEmailPageShot(const Ref<IInstanceData>& iInstance)
{
    auto* page = Page<TSMTPConfigPageForm>(iInstance, 480, 320);
    // The values go straight into the widgets, after the page is made, and not through the
    // configuration as the serial ports do. Port 587 is the standard mail submission port, which
    // goes with STARTTLS. The encryption enum is again used as a row number.
    page->edHost->setText(QStringLiteral("mail.studio.example"));
    page->edPort->setText(QStringLiteral("587"));
    page->cbEncryption->setCurrentIndex(encSTARTTLS);
    page->edUser->setText(QStringLiteral("playout"));
    page->edPassword->setText(QStringLiteral("not shown"));
    page->edDefaultRecipient->setText(QStringLiteral("engineers@studio.example"));
    return page;
}

QWidget* MakeTCPRemoteShot(const Ref<IInstanceData>& iInstance)
{
    TServiceShotInstance* instance = ServiceShotInstance(iInstance);
    // The lambda runs at the first call only, and later dialogs show the same remote. The static
    // reference keeps the remote alive after this function returns, and the instance it was made
    // in is never deleted, so it outlasts the remote.
    static Ref<TTestTCPRemote> sRemote = [&] {
        Ref<TTestTCPRemote> remote(NewObject<TTestTCPRemote>(instance->Self()));
        remote->SetHost(QStringLiteral("console.studio.example"));
        remote->SetPort(9100);
        return remote;
    }();
    return TBaseConfigForm::New<TBaseTCPRemoteConfigForm>(nullptr, instance->Self(),
        Ref<IInterface>(static_cast<ITCPRemote*>(sRemote.get())), nullptr);
}

QWidget* MakePlaylistImportShot(const Ref<IInstanceData>& iInstance)
{
    TServiceShotInstance* instance = ServiceShotInstance(iInstance);
    // Kept in a static for the same reason as the TCP remote: the settings must still exist while
    // the returned dialog is open.
    static Ref<IPlaylistImportSettings> sSettings = [&] {
        Ref<IPlaylistImportSettings> settings(static_cast<IPlaylistImportSettings*>(
            NewObject<TPlaylistImportSettings>(instance->Self())));
        settings->SetFileFormat(QStringLiteral("M3U"));
        settings->SetImportStyle(isHour);
        settings->SetSourceFolder(QStringLiteral("/srv/scheduler/export"));
        settings->SetFilenameFormat(QStringLiteral("yyyymmddhh'.m3u'"));
        return settings;
    }();
    return TBaseConfigForm::New<TPlaylistImportSettingsConfigForm>(
        nullptr, instance->Self(), Ref<IInterface>(sSettings.get()), nullptr);
}
