// The action list editor, the form of each kind of action, the cue data entries' forms and
// the item dialog's Playback page, each from its real class over objects made for the shot.

#include "ActionEditorShots.h"

#include "ShotFactoryScope.h"

#include "../GuiFixture.h"
#include "support/FactoryStub.h"

#include "core/InstanceDataIntf.h"

#include "gui/config/ActionListActionConfigForm.h"
#include "gui/config/BaseFileActionConfigForm.h"
#include "gui/config/ComPortActionConfigForm.h"
#include "gui/config/DatabaseActionConfigForm.h"
#include "gui/config/DatabasePlaylistActionConfigForm.h"
#include "gui/config/DBGeneratePlaylistsActionConfigForm.h"
#include "gui/config/DownloadFileActionConfigForm.h"
#include "gui/config/ExecuteCommandActionConfigForm.h"
#include "gui/config/MixerActionConfigForm.h"
#include "gui/config/PlaylistActionConfigForm.h"
#include "gui/config/SendEmailActionConfigForm.h"
#include "gui/config/StreamActionConfigForm.h"
#include "gui/config/URLActionConfigForm.h"

#include "gui/editors/ActionsCueDataItemConfigForm.h"
#include "gui/editors/PlaybackEditPlaylistItemPageForm.h"
#include "gui/editors/TrackCueDataItemConfigForm.h"

#include "gui/framework/EditActionListForm.h"

#include "playout/actions/DatabaseActions.h"
#include "playout/actions/FileActions.h"
#include "playout/actions/PlaylistActions.h"
#include "playout/actions/URLActions.h"

#include "scheduler/actions/DBGeneratePlaylistsAction.h"

#include "playlist/ActionsCueDataItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/intf/PlaylistStorageIntf.h"
#include "playlist/TrackCueDataItem.h"
#include "playlist/storage/PlaylistStorageClasses.h"

#include "app/ComPortAction.h"
#include "app/DownloadFileAction.h"
#include "app/ExecuteCommandAction.h"
#include "app/MixerAction.h"
#include "app/SendEmailAction.h"
#include "app/actions/ActionList.h"
#include "app/actions/ActionListAction.h"
#include "app/actions/DummyAction.h"

namespace {

// Makes an action of class T, sets its title and then each listed field by name. Fields that are
// not listed keep the defaults of T, and an empty title is set like any other.
template <class T>
Ref<IAction> NewAction(const Ref<IInstanceData>& iInstance, const char* iTitle = "",
    std::initializer_list<std::pair<const char*, QVariant>> iFields = {})
{
    Ref<IAction> action(NewObject<T>(iInstance));
    action->SetTitle(QString::fromUtf8(iTitle));
    for (const auto& [name, value] : iFields)
        action->SetField(QString::fromLatin1(name), value);
    return action;
}

} // namespace

// Four different kinds of action, two with a title and two without, so the list shows both sorts
// of row. Every call builds a new list, so one shot cannot change the entries of another.
Ref<IActionList> SampleActionList(const Ref<IInstanceData>& iInstance)
{
    Ref<IActionList> list(NewObject<TActionList>(iInstance));
    list->Add(NewAction<TPlayStreamAction>(iInstance, "Network news",
        { { "URL", QStringLiteral("http://stream.radio.example/news.mp3") } }));
    list->Add(NewAction<TExecuteCommandAction>(
        iInstance, "", { { "Command", QStringLiteral("PLAYLIST 1 START") } }));
    list->Add(NewAction<TInsertFileAction>(iInstance, "Station ID jingle",
        { { "Filename", QStringLiteral("/srv/jingles/station-id.wav") } }));
    list->Add(NewAction<TDummyAction>(iInstance));
    return list;
}

namespace {

// The instance of the Playback page's item: its factory makes the item's start and stop
// lists, which the shots' own instance has no class for. Made once, kept to the end.
class TListFactory : public TFactoryStub {
public:
    // Needs fInstance to be set, because the new list is created for that instance.
    Ref<IActionList> CreateActionList() override
    {
        return Ref<IActionList>(NewObject<TActionList>(fInstance));
    }
    // Points back to the instance that contains this factory; set in the constructor of
    // TItemInstance.
    Ref<IInstanceData> fInstance;
};

class TItemInstance : public TGuiInstance {
public:
    TItemInstance()
    {
        // Set before the factory is put to use, so even the first list it makes gets a valid
        // instance.
        fFactory.fInstance = Self();
        UseFactory(&fFactory);
    }
    TListFactory fFactory;
};

// Builds the form on the action and gives it a fixed size, so shots come out alike from run to
// run. A height of 0 means the default of 330. The form has no parent, so whoever receives it must
// delete it.
template <class Form>
QWidget* FormShot(const Ref<IInstanceData>& iInstance, const Ref<IAction>& iAction, int iHeight = 0)
{
    TBaseConfigForm* form
        = TBaseConfigForm::New<Form>(nullptr, iInstance, Ref<IInterface>(iAction.get()), nullptr);
    form->resize(500, iHeight ? iHeight : 330);
    return form;
}

} // namespace

// The editor works on a list rather than on a single action, so it is made without an object and
// given the list afterwards.
QWidget* MakeActionListEditorShot(const Ref<IInstanceData>& iInstance)
{
    auto* editor = TBaseConfigPageForm::New<TEditActionListForm>(nullptr, iInstance);
    editor->SetActionList(SampleActionList(iInstance));
    editor->resize(420, 260);
    return editor;
}

QWidget* MakeActionListActionFormShot(const Ref<IInstanceData>& iInstance)
{
    const Ref<IAction> action = NewAction<TActionListAction>(iInstance, "Top of the hour");
    const Ref<IActionList> sample = SampleActionList(iInstance);
    // The action already has a list of its own, so the sample entries are copied into that one
    // instead of replacing it.
    Supports<IActionListAction>(action)->GetActionList()->Copy(
        Ref<ISerializableList>(sample.get()));
    return FormShot<TActionListActionConfigForm>(iInstance, action, 420);
}

// The file name is the only field set; everything else in the form shows the action's defaults.
QWidget* MakeFileActionFormShot(const Ref<IInstanceData>& iInstance)
{
    return FormShot<TBaseFileActionConfigForm>(iInstance,
        NewAction<TPlayFileAction>(
            iInstance, "", { { "Filename", QStringLiteral("/srv/jingles/station-id.wav") } }));
}

QWidget* MakePlaylistActionFormShot(const Ref<IInstanceData>& iInstance)
{
    // The form offers the playlist formats of the instance's factory.
    static TFactoryStub sFactory;
    // The factory is static and outlives the call, so the storage classes are registered only if
    // an earlier call has not done so.
    if (sFactory.GetClasses(IPlaylistImporter::IID).isEmpty())
        RegisterPlaylistStorageClasses(sFactory);
    // Lives until the function returns, so the form made in the last line still finds this factory
    // and its formats.
    const TShotFactoryScope scope(iInstance, &sFactory);
    const Ref<IAction> action = NewAction<TLoadPlaylistAction>(
        iInstance, "", { { "Filename", QStringLiteral("/srv/playlists/morning-show.m3u") } });
    // Format, import tasks and options are set through the interface, while the file name went in
    // as a named field. Both act on the same action.
    const Ref<IPlaylistAction> playlist = Supports<IPlaylistAction>(action);
    playlist->SetFileFormat(QStringLiteral("M3U"));
    playlist->SetFileImportTasks(DefaultFileImportTasks);
    playlist->SetPlaylistOptions({ paoCurrentHourOnly });
    return FormShot<TPlaylistActionConfigForm>(iInstance, action, 520);
}

QWidget* MakeDatabasePlaylistActionFormShot(const Ref<IInstanceData>& iInstance)
{
    const Ref<IAction> action = NewAction<TDatabaseLoadAndPlayPlaylistAction>(iInstance, "",
        { { "PostprocessingScript", QStringLiteral("/srv/scripts/hour.qvs") }, { "Hours", 2 } });
    // These options have their own setter, so they are added after the fields and before the form
    // is built on the action.
    Supports<IDatabasePlaylistAction>(action)->SetPlaylistOptions(
        { paoFixedTime, paoSkipToCurrentTime, paoErrorIfEmpty });
    return FormShot<TDatabasePlaylistActionConfigForm>(iInstance, action, 560);
}

// One number and two switches are set by field name; each QVariant carries the type of the value
// written here.
QWidget* MakeDBGeneratePlaylistsActionFormShot(const Ref<IInstanceData>& iInstance)
{
    const Ref<IAction> action = NewAction<TDBGeneratePlaylistsAction>(iInstance, "",
        { { "Hours", 24 }, { "IncludeCurrent", true }, { "OverwriteErrors", true } });
    return FormShot<TDBGeneratePlaylistsActionConfigForm>(iInstance, action, 560);
}

QWidget* MakeURLActionFormShot(const Ref<IInstanceData>& iInstance)
{
    const Ref<IAction> action = NewAction<TPlayNetworkFileAction>(iInstance);
    // Address and title are set on the action before the form is made on it, so the form starts
    // out filled.
    Supports<IURLAction>(action)->SetURL(QStringLiteral("https://news.example/latest.mp3"));
    Supports<IURLAction>(action)->SetItemTitle(QStringLiteral("Latest bulletin"));
    return FormShot<TURLActionConfigForm>(iInstance, action);
}

QWidget* MakeStreamActionFormShot(const Ref<IInstanceData>& iInstance)
{
    const Ref<IAction> action = NewAction<TPlayStreamAction>(iInstance, "Network news");
    Supports<IURLAction>(action)->SetURL(QStringLiteral("http://stream.radio.example/news.mp3"));
    // 3723.5 seconds are 1 hour, 2 minutes and 3.5 seconds (3600 + 120 + 3.5), so every part of a
    // displayed duration has a value of its own.
    Supports<IStreamAction>(action)->SetDuration(3723.5);
    return FormShot<TStreamActionConfigForm>(iInstance, action);
}

QWidget* MakeDatabaseActionFormShot(const Ref<IInstanceData>& iInstance)
{
    const Ref<IAction> action = NewAction<TDatabaseLoadPlaylistAction>(iInstance);
    // Only the sub-playlist is given; the other values in the form are the action's own.
    Supports<IDatabaseAction>(action)->SetSubPlaylist(2);
    return FormShot<TDatabaseActionConfigForm>(iInstance, action);
}

QWidget* MakeCommandActionFormShot(const Ref<IInstanceData>& iInstance)
{
    return FormShot<TExecuteCommandActionConfigForm>(iInstance,
        NewAction<TExecuteCommandAction>(
            iInstance, "", { { "Command", QStringLiteral("PLAYLIST 1 START") } }));
}

QWidget* MakeComPortActionFormShot(const Ref<IInstanceData>& iInstance)
{
    return FormShot<TComPortActionConfigForm>(iInstance,
        NewAction<TComPortAction>(iInstance, "",
            { { "Port", QStringLiteral("/dev/ttyUSB0") },
                { "Data", QStringLiteral("ON AIR\\r") } }));
}

// The %...% parts are plain text at this point. Nothing here replaces them, so the shot shows them
// as a user would type them.
QWidget* MakeEmailActionFormShot(const Ref<IInstanceData>& iInstance)
{
    return FormShot<TSendEmailActionConfigForm>(iInstance,
        NewAction<TSendEmailAction>(iInstance, "",
            { { "Recipient", QStringLiteral("engineer@radio.example") },
                { "Subject", QStringLiteral("Silence on %PLAYLIST%") },
                { "Body", QStringLiteral("The automation found silence at %TIME%.") } }),
        380);
}

// Type is given as a number, unlike the text fields beside it.
QWidget* MakeDownloadActionFormShot(const Ref<IInstanceData>& iInstance)
{
    return FormShot<TDownloadFileActionConfigForm>(iInstance,
        NewAction<TDownloadFileAction>(iInstance, "",
            { { "URL", QStringLiteral("https://news.example/feed.xml") },
                { "User", QStringLiteral("station") },
                { "LocalFilename", QStringLiteral("/srv/news/latest.mp3") }, { "Type", 1 } }),
        360);
}

// The action gets neither title nor fields, so the form shows it as newly created.
QWidget* MakeMixerActionFormShot(const Ref<IInstanceData>& iInstance)
{
    return FormShot<TMixerActionConfigForm>(iInstance, NewAction<TMuteMixerAction>(iInstance));
}

// A cue data entry is no action, so FormShot cannot be used and the form is made and sized here.
QWidget* MakeTrackCueDataShot(const Ref<IInstanceData>& iInstance)
{
    Ref<ITrackCueDataItem> entry(NewObject<TTrackCueDataItem>(iInstance));
    // The same 1:02:03.5 as in the stream shot, here as a position.
    entry->SetPosition(3723.5);
    entry->SetTitle(QStringLiteral("Golden Hour"));
    entry->SetArtist(QStringLiteral("The Tones"));
    entry->SetFilename(QStringLiteral("/music/golden-hour.flac"));
    TBaseConfigForm* form = TBaseConfigForm::New<TTrackCueDataItemConfigForm>(
        nullptr, iInstance, Ref<IInterface>(entry.get()), nullptr);
    form->resize(440, 330);
    return form;
}

QWidget* MakeActionsCueDataShot(const Ref<IInstanceData>& iInstance)
{
    Ref<IActionsCueDataItem> entry(NewObject<TActionsCueDataItem>(iInstance));
    // 95.25 seconds are 1 minute and 35.25 seconds, a position with a fraction.
    entry->SetPosition(95.25);
    const Ref<IActionList> sample = SampleActionList(iInstance);
    // Filled by copying, since the entry brings its own list; the sample is released when the
    // function ends.
    entry->GetActions()->Copy(Ref<ISerializableList>(sample.get()));
    TBaseConfigForm* form = TBaseConfigForm::New<TActionsCueDataItemConfigForm>(
        nullptr, iInstance, Ref<IInterface>(entry.get()), nullptr);
    form->resize(440, 380);
    return form;
}

// Two instances are at work: the item belongs to the one whose factory can make action lists,
// while the page and the actions use the caller's.
QWidget* MakePlaybackPageShot(const Ref<IInstanceData>& iInstance)
{
    static TItemInstance* sItemInstance = new TItemInstance;
    Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(sItemInstance->Self()));
    file->SetFilename(QStringLiteral("/music/golden-hour.flac"));
    // 215 seconds, a track of 3:35.
    file->SetDuration(215);
    // A second reference to the same object through its interface. File name and duration are set
    // through the class, the playback settings through this one.
    const Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(file.get()));
    item->SetFadeDuration(1.25);
    item->SetAmplification(-2.4);
    item->SetTiming(timSoft);
    item->SetFixTime(0.75);
    item->SetFixTimeFrame(90);
    item->SetOptions(TPlaylistItemOptions { pioNoFadeOut, pioLinked });
    // The item's start list exists because TListFactory made it; with the caller's instance there
    // would be no list to add to.
    item->GetStartActions()->Add(NewAction<TExecuteCommandAction>(
        iInstance, "", { { "Command", QStringLiteral("LIGHT ON AIR ON") } }));
    item->GetStopActions()->Add(NewAction<TDummyAction>(iInstance, "Nothing yet"));
    auto* page = new TPlaybackEditPlaylistItemPageForm(nullptr, iInstance);
    // Loaded only after all settings are made, so the page has the finished item to show. The same
    // item is passed in both item arguments.
    page->LoadItem(item, {}, item, {});
    page->resize(720, 560);
    return page;
}
