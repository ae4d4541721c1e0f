// The file tagger for the screenshot program: its window from the real class, with the
// browser family's host (a folder tree over tone files made for the shot, restored from
// the tagger's preset) and the editors' item properties dialog of the picked file on the
// right.

#include "../browsers/BrowsersFixture.h"
#include "ShotSkinMode.h"

#include "gui/tools/TagFilesForm.h"

#include "gui/editors/EditPlaylistItemPages.h"
#include "gui/editors/EditPlaylistItemWindows.h"
#include "gui/editors/MediaEditorClasses.h"

#include "gui/framework/BrowserHostIntf.h"
#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/EditPlaylistItemWindows.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/InstanceDataIntf.h"

#include <QDir>

namespace {

// The tagger's instance: the browser tests' instance (the real class factory with the
// item, playlist and browser classes, a file manager, a recycle bin, a remote controller,
// its own skin manager) with the item pages and a music folder of tone files.
class TTaggerShotInstance : public TBrowserTestInstance {
public:
    TTaggerShotInstance()
    {
        RegisterEditPlaylistItemPages(fFactory);
        RegisterMediaEditPlaylistItemPages(fFactory);
        RegisterCueEditors(fFactory);

        const char* names[] = { "Blue Horizon.mp3", "City Lights.wav", "Golden Hour.mp3",
            "Morning Jingle.wav", "Station ID.wav" };
        const double seconds[] = { 14.4, 9, 12.5, 3, 4.2 };
        QDir(fRoot.Path()).mkpath(QStringLiteral("Music"));
        fMusic = fRoot.File(QStringLiteral("Music"));
        for (int i = 0; i < 5; ++i)
            tonetest::MakeToneFile(
                fMusic + u'/' + QString::fromLatin1(names[i]), 330 + 55 * i, seconds[i]);
    }

    QString fMusic;
};

// Made once and kept to the end of the program, as the windows made in it refer to it.
TTaggerShotInstance* TaggerShotInstance()
{
    static auto* sInstance = new TTaggerShotInstance;
    return sInstance;
}

// The tagger's skin manager takes the program's mode when the program's switches, as the
// tagger's windows follow the one skin manager of the tagger program: its windows hear of
// the switch from their own instance.
class TTaggerFollowsProgramSkin : public QObject {
public:
    TTaggerFollowsProgramSkin(
        QObject* iForm, Ref<ISkinManager> iShotSkin, Ref<ISkinManager> iProgram)
        : QObject(iForm)
        , fShotSkin(std::move(iShotSkin))
        , fProgramSkin(std::move(iProgram))
    {
        iForm->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override
    {
        if (iWatched == parent())
            FollowProgramSkinMode(iEvent, fShotSkin.get(), fProgramSkin.get());
        return false;
    }

private:
    Ref<ISkinManager> fShotSkin;
    Ref<ISkinManager> fProgramSkin;
};

} // namespace

QWidget* MakeTaggerShot(const Ref<IInstanceData>& iInstance)
{
    TTaggerShotInstance* instance = TaggerShotInstance();
    const Ref<ISkinManager> skin = GetSkinManager(instance->Self());
    const Ref<ISkinManager> program = GetSkinManager(iInstance);
    skin->SetMode(program->GetMode());
    // The preset the tagger left last time: a folder tree on the music folder.
    browsertest::WriteText(instance->fRoot.File(QStringLiteral("QuorvaneTag.qvb")),
        QStringLiteral("<?xml version=\"1.0\"?>\r\n<Browsers ActivePage=\"0\">"
                       "<DirectoryTreeBrowser Directory=\"%1\" Caption=\"Music\"/></Browsers>\r\n")
            .arg(instance->fMusic)
            .toUtf8());
    static TEditPlaylistItemWindows sWindows;
    SetEditPlaylistItemWindows(&sWindows);
    auto* form = new TTagFilesForm(instance->Self());
    form->setWindowState(Qt::WindowNoState);
    form->resize(1008, 621);

    const QString song = instance->fMusic + QStringLiteral("/Golden Hour.mp3");
    Ref<IPlaylistItem> item = Supports<IPlaylistItem>(
        instance->fFactory.CreateFilePlaylistItem(song, TFileImportTasks {}));
    item->SetTitle(QStringLiteral("Golden Hour"));
    item->SetArtist(QStringLiteral("The Tones"));
    Ref<IPlaylist> picked = instance->fFactory.CreatePlaylist();
    picked->Add(Ref<IInterface>(item.get()));
    form->EditFirstItem(picked);
    // The other shots keep the program's stand-ins.
    SetEditPlaylistItemWindows(nullptr);
    new TTaggerFollowsProgramSkin(form, skin, program);
    return form;
}
