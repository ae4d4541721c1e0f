// The storage and configuration dialogs of the database program for the screenshot
// program, on a SQLite music library made for the shots whose storage is a folder of
// wave files made here: the configuration dialog's pages, the storage edit dialog, the
// synchronisation window after its scan and the file-name matching dialog.

#include "DBShotLibrary.h"
#include "../GuiFixture.h"

#include "gui/database/dialogs/AdminStoragesEditForm.h"
#include "gui/database/dialogs/DBAdminConfigForm.h"
#include "gui/database/dialogs/DBAdminConfigModel.h"
#include "gui/database/dialogs/DBSyncForm.h"
#include "gui/database/dialogs/FuzzyCompareFilenamesForm.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StandardAttribute.h"
#include "core/StandardAttributeList.h"

#include "db/sync/SyncTestData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QTabWidget>

namespace {

// The library of these shots: a storage with moved and new files, items whose files are
// gone, stations, sub-playlists, attributes and artist groups.
TShotMusicLibrary& StorageShotLibrary()
{
    // Both statics are set up on the first call, in this order, because the lambda fills the
    // library it names. Later calls skip straight to the return, so the shots in this file share
    // one library, and a change made through one window is there for the next.
    static TShotMusicLibrary sLibrary;
    static const bool sFilled = [] {
        TShotMusicLibrary& l = sLibrary;
        const QString root = l.Folder.Path();
        // Registered before the storage is filled and before a window looks at it, since the
        // windows' instance uses this same factory to tell audio files from others.
        l.Instance->Factory().RegisterAudioFileExtension(QStringLiteral("wav"));
        // These six files exist on disk, while the five items of the next loop exist in the
        // database. Two names are in both lists (Golden Hour and Station ID 2), which leaves four
        // files without an item and three items without a file. The "Into the Blue" and "Blue
        // Horizon" names differ slightly between the lists, so they can be found only by a loose
        // comparison. MakeDBMatchFilenamesShot repeats exactly these four and three names, so
        // change them together.
        for (const char* file :
            { "Pop/Anna Vale - Golden Hour.wav", "Pop/Northway - Into the Blue (Radio Edit).wav",
                "Jingles/Station ID 2.wav", "Incoming/The Harbour Lights - Blue Horizon.wav",
                "Incoming/Mira Stone - Paper Planes.wav", "Rock/Iron Coast - Nightdrive.wav" })
            synctest::MakeStorageFile(root, QString::fromUtf8(file));
        for (const char* file : { "Pop/Anna Vale - Golden Hour.wav", "Jingles/Station ID 2.wav",
                 "Pop/Northway - Into The Blue.wav", "Archive/Harbour Lights - Blue Horizon.wav",
                 "Archive/Old Jingle 1998.wav" })
            synctest::AddStorageItem(
                l.Instance->Factory(), *l.Access, root, QString::fromUtf8(file));
        l.Access->CreateFolder(QStringLiteral("Music"), QStringLiteral("root"));
        l.Access->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/stations"), {},
            JSONToPersistentStorage(R"({"Name": "Radio Harbour Two"})"), nullptr);
        // MakeDBStorageEditShot asks for /storages/2 by its number, so it depends on which
        // storages exist and in which order they were made. Posting another storage ahead of this
        // one can put a different record into that dialog.
        l.Access->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/storages"), {},
            JSONToPersistentStorage(
                R"({"Name": "Jingles", "Description": "Station sounds", "DefaultLocation": "/srv/audio/jingles"})"),
            nullptr);
        l.Access->ProcessRequest(QStringLiteral("PUT"), QStringLiteral("/subplaylists"), {},
            JSONToPersistentStorage(R"([{"Name": "Master Playlist", "TargetDuration": 3600},
                {"Name": "Morning Show", "Group": "Shows", "TargetDuration": 3600},
                {"Name": "Night Mix", "Group": "Music", "TargetDuration": 1800}])"),
            nullptr);
        // The value is a JSON array of groups, each group an array of the names that belong
        // together, so this stores two groups of two names.
        l.Access->SetConfigValue(QStringLiteral("ArtistGroups"),
            QStringLiteral(R"([["Anna Vale","Anna Vale & Band"],["Northway","North Way"]])"));
        const Ref<IStandardAttributeList> attributes
            = CreateStandardAttributeList(l.Instance->Instance());
        // A braced list in a range-based for needs elements of one type. std::pair deduces const
        // char* from literals of different lengths, so "Year" and "Explicit" still give the same
        // pair type.
        for (const auto& [name, kind] :
            { std::pair { "Year", akSingleLine }, std::pair { "Genre", akDropDown },
                std::pair { "Mood", akDropDownList }, std::pair { "Explicit", akCheck } }) {
            Ref<IStandardAttribute> a(static_cast<IStandardAttribute*>(
                NewObject<TStandardAttribute>(l.Instance->Instance())));
            a->SetName(QString::fromLatin1(name));
            a->SetKind(kind);
            attributes->Add(Ref<IInterface>(a.get()));
        }
        // This setting is stored as the XML text of the whole list, unlike the JSON of the artist
        // groups, so it is written once, after the loop has added the last attribute.
        l.Access->SetConfigValue(QStringLiteral("StandardAttributes"), attributes->GetXML());
        // The access reads its stations and storages when it signs in.
        l.Access = l.Connection->CreateAccessWithAuthentication(
            l.Connection->GetDefaultAuthData(), true);
        return true;
    }();
    (void)sFilled;
    return sLibrary;
}

// Runs the event loop by hand until iDone holds or 30 seconds have passed. The condition is tested
// before events are handled, so one that already holds returns at once. A timeout is not reported:
// the caller goes on with the window as it is then.
void ServeShotEvents(const std::function<bool()>& iDone)
{
    QElapsedTimer clock;
    clock.start();
    // The 20 is the most milliseconds one pass spends on events before the condition is tested
    // again. The flags don't ask to wait for events, so an idle pass returns immediately and the
    // loop polls.
    while (!iDone() && clock.elapsed() < 30'000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The windows' instance: the library's factory (which tells the audio files and makes the
// import settings) and the shot instance's modules, so that the window follows its skin.
const Ref<IInstanceData>& StorageShotInstance(const Ref<IInstanceData>& iInstance)
{
    class TStorageShotInstance : public TGuiInstance {
    public:
        TStorageShotInstance(const Ref<IInstanceData>& iInstance, TShotMusicLibrary& iLibrary)
        {
            UseFactory(&iLibrary.Instance->Factory());
            // Passes on the module list of the shot instance itself, where TDBShotInstance copies
            // the entries into a list of its own to add more.
            SetModules(iInstance->GetModules());
        }
    };
    // Made once, from the iInstance of the first call; the argument of later calls has no effect.
    // The library is completed while the arguments are evaluated, before this object, so at exit
    // it is destroyed after the instance that uses its factory.
    static TStorageShotInstance sInstance(iInstance, StorageShotLibrary());
    return sInstance.Self();
}

// Opens the configuration dialog on page iPage, counted from 0. iSchedulerPage picks a tab inside
// the scheduler page and is -1 for pages without such tabs.
QWidget* DBAdminConfigShot(const Ref<IInstanceData>& iInstance, int iPage, int iSchedulerPage)
{
    TShotMusicLibrary& library = StorageShotLibrary();
    auto* form = new TDBAdminConfigForm(
        nullptr, StorageShotInstance(iInstance), library.Access, QStringLiteral("1"));
    form->pcPages->setCurrentIndex(iPage);
    // The inner tabs are found by their object name. If that name changes, the lookup gives null
    // and the shot silently shows the tab the dialog opened with.
    if (iSchedulerPage >= 0)
        if (auto* tabs = form->findChild<QTabWidget*>(QStringLiteral("pcScheduler")))
            tabs->setCurrentIndex(iSchedulerPage);
    return form;
}

} // namespace

QWidget* MakeDBConfigStoragesShot(const Ref<IInstanceData>& iInstance)
{
    return DBAdminConfigShot(iInstance, 0, -1);
}

QWidget* MakeDBConfigStationsShot(const Ref<IInstanceData>& iInstance)
{
    return DBAdminConfigShot(iInstance, 1, -1);
}

QWidget* MakeDBConfigSubPlaylistsShot(const Ref<IInstanceData>& iInstance)
{
    return DBAdminConfigShot(iInstance, 2, -1);
}

// Page 3 is the one with inner tabs, so this shot and the two after it differ only in the second
// number: 0, 1 and 3.
QWidget* MakeDBConfigSchedulerShot(const Ref<IInstanceData>& iInstance)
{
    return DBAdminConfigShot(iInstance, 3, 0);
}

QWidget* MakeDBConfigArtistGroupsShot(const Ref<IInstanceData>& iInstance)
{
    return DBAdminConfigShot(iInstance, 3, 1);
}

QWidget* MakeDBConfigAdvancedShot(const Ref<IInstanceData>& iInstance)
{
    return DBAdminConfigShot(iInstance, 3, 3);
}

QWidget* MakeDBConfigAttributesShot(const Ref<IInstanceData>& iInstance)
{
    return DBAdminConfigShot(iInstance, 4, -1);
}

QWidget* MakeDBConfigSettingsShot(const Ref<IInstanceData>& iInstance)
{
    return DBAdminConfigShot(iInstance, 6, -1);
}

QWidget* MakeDBStorageEditShot(const Ref<IInstanceData>& iInstance)
{
    TShotMusicLibrary& library = StorageShotLibrary();
    // The form edits the object it is given, which lives as long as the window.
    class TStorageShot : public TAdminStoragesEditForm {
    public:
        TStorageShot(const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iAccess,
            const Ref<IPersistentObject>& iStorage)
            : TAdminStoragesEditForm(nullptr, iInstance, iAccess, iStorage)
            , fStorage(iStorage)
        {
        }

    private:
        Ref<IPersistentObject> fStorage;
    };
    // The reply to the GET is turned into an object the form can edit. The reference here ends
    // with the function, so the window's own fStorage carries the object on after the return.
    const Ref<IPersistentObject> storage = library.Access
                                               ->ProcessRequest(QStringLiteral("GET"),
                                                   QStringLiteral("/storages/2"), {}, {}, nullptr)
                                               ->AsObject();
    return new TStorageShot(iInstance, library.Access, storage);
}

QWidget* MakeDBSyncShot(const Ref<IInstanceData>& iInstance)
{
    TShotMusicLibrary& library = StorageShotLibrary();
    auto* form = new TDBSyncForm(
        nullptr, StorageShotInstance(iInstance), library.Access, QStringLiteral("1"));
    // Closing the window must not delete it, because the pointer is handed to the caller, who may
    // still use it afterwards.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->Scan();
    return form;
}

QWidget* MakeDBMatchFilenamesShot(const Ref<IInstanceData>& iInstance)
{
    TShotMusicLibrary& library = StorageShotLibrary();
    // The names are given directly, first the files without an item and then the items without a
    // file, so no scan has to run before this dialog can be shown.
    auto* form = new TFuzzyCompareFilenamesForm(nullptr, library.Access, iInstance,
        { "Incoming/The Harbour Lights - Blue Horizon.wav",
            "Incoming/Mira Stone - Paper Planes.wav",
            "Pop/Northway - Into the Blue (Radio Edit).wav", "Rock/Iron Coast - Nightdrive.wav" },
        { "Archive/Harbour Lights - Blue Horizon.wav", "Pop/Northway - Into The Blue.wav",
            "Archive/Old Jingle 1998.wav" });
    form->tbAccuracy->setValue(4);
    form->FindMatches();
    // The matches reach the list while events are served, so returning right after FindMatches
    // could show an empty list. The wait ends with the first entry, not with the end of the
    // search, and without a match it lasts the full 30 seconds.
    ServeShotEvents([form] { return form->lbMatches->count() > 0; });
    return form;
}
