// The mix editor for the screenshot program: three songs that overlap at their
// transitions (the first hands over at its start-next, the second rises 6 dB under the
// first up to its ramp, the third starts at the second's start-next), the whole sequence
// in view, the second selected so that its cue buttons show, and the play position in the
// first transition. The shot
// owns a playout instance of its own (a class factory for the editor's playlists) with a
// core GUI module in the mode of the program's skin manager, following its switches; the
// instance is kept to the end of the program, as the windows made in it refer to it.

#include "EditorShots.h"
#include "ShotSkinMode.h"
#include "../../audio/MetadataTestSupport.h"
#include "playout/PlaybackControlTestSupport.h"

#include "gui/editors/MixEditorForm.h"
#include "gui/editors/MultiWaveformEditor.h"

#include "gui/toolwindows/MixEditorToolWindowForm.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/MixEditorWindow.h"
#include "gui/framework/SkinManagerIntf.h"

#include "audio/BassPeakAnalyzer.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/UpdateScope.h"

#include <QApplication>
#include <QFile>

#include <chrono>
#include <map>

namespace {

constexpr double kSongSeconds = 40;

class TMixShotInstance : public playbacktest::TPlaybackTestInstance {
public:
    explicit TMixShotInstance(const Ref<IInstanceData>& iProgram)
    {
        CreateServices();
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
        fProgramSkin = GetSkinManager(iProgram);
        fSong = fDir.File(QStringLiteral("Evening Songs.wav"));
        WriteShotSong(fSong);
    }

    Ref<TCoreGUIModule> fModule;
    Ref<ISkinManager> fProgramSkin;
    QString fSong;
    std::map<IPlaylistItem*, Ref<IPeakAnalyzer>> fAnalyzers;
};

// The shot's skin manager follows the program's mode, as the window follows its own.
class TFollowProgramSkin : public QObject {
public:
    TFollowProgramSkin(QObject* iParent, TMixShotInstance& iInstance)
        : QObject(iParent)
        , fInstance(iInstance)
    {
    }

protected:
    bool eventFilter(QObject* iObject, QEvent* iEvent) override
    {
        FollowProgramSkinMode(
            iEvent, fInstance.fModule->GetSkinManager().get(), fInstance.fProgramSkin.get());
        return QObject::eventFilter(iObject, iEvent);
    }

private:
    TMixShotInstance& fInstance;
};

TMixShotInstance& ShotInstance(const Ref<IInstanceData>& iProgram)
{
    static auto* sInstance = new TMixShotInstance(iProgram);
    return *sInstance;
}

Ref<IPlaylistItem> Song(TMixShotInstance& iInstance, const QString& iTitle,
    std::initializer_list<std::pair<TCuePositionType, double>> iCues)
{
    // The test file item reads its file itself, as the other editor shots' items do.
    Ref<TTestFileItem> file(NewObject<TTestFileItem>(Ref<IInstanceData>(&iInstance)));
    TUpdateScope update(file.get());
    file->SetFilename(iInstance.fSong);
    file->SetTitle(iTitle);
    file->SetArtist(QStringLiteral("The Evening Band"));
    file->SetDuration(kSongSeconds);
    for (const auto& [type, position] : iCues)
        file->SetCuePosition(type, position);
    file->SetFadeDuration(4);
    update.End();
    return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
}

// The item's analyzer, made once.
Ref<IPeakAnalyzer> Analyzer(TMixShotInstance& iInstance, const Ref<IPlaylistItem>& iItem)
{
    Ref<IPeakAnalyzer>& analyzer = iInstance.fAnalyzers[iItem.get()];
    if (!analyzer) {
        Ref<TBassPeakAnalyzer> made(NewObject<TBassPeakAnalyzer>(Ref<IInstanceData>(&iInstance)));
        made->Initialize(iItem);
        analyzer = Ref<IPeakAnalyzer>(made.get());
    }
    return analyzer;
}

// The peaks of every row, computed before the shot as the editor shows them once the
// analyzers have read the file.
void ShowPeaks(TMixShotInstance& iInstance, TMixEditorForm& iForm)
{
    TMultiWaveformPresenter& rows = iForm.WaveformEditor()->Presenter();
    rows.SetAnalyzerMaker(
        [&iInstance](const Ref<IPlaylistItem>& iItem) { return Analyzer(iInstance, iItem); });
    for (const TWaveformInfo& row : rows.Info()) {
        const Ref<IPeakAnalyzer> analyzer = Analyzer(iInstance, row.Item);
        TSingleArray peaks(900);
        testsupport::WaitFor(
            [&] {
                QApplication::processEvents();
                return analyzer->GetData(0, 900 / kSongSeconds, peaks);
            },
            std::chrono::seconds(30));
    }
    rows.InvalidateAllData();
}

} // namespace

namespace {

// The three songs the shots show, overlapping at their transitions.
Ref<IPlaylist> ThreeSongs(TMixShotInstance& iInstance)
{
    const Ref<IPlaylist> playlist = iInstance.GetFactory()->CreatePlaylist();
    const Ref<IPlaylistItem> first = Song(iInstance, QStringLiteral("Golden Hour"),
        { { ptCueIn, 0.6 }, { ptStartNext, 33 }, { ptFadeOut, 34 }, { ptCueOut, 39 } });
    const Ref<IPlaylistItem> second = Song(iInstance, QStringLiteral("Sunrise Drive"),
        { { ptCueIn, 0.6 }, { ptRamp1, 7 }, { ptStartNext, 33.5 }, { ptOutro, 30 } });
    const Ref<IPlaylistItem> third
        = Song(iInstance, QStringLiteral("Open Roads"), { { ptCueIn, 1.2 }, { ptRamp1, 6 } });
    for (const Ref<IPlaylistItem>& item : { first, second, third })
        playlist->Add(Ref<IInterface>(item.get()));
    return playlist;
}

} // namespace

QWidget* MakeMixEditorShot(const Ref<IInstanceData>& iInstance)
{
    TMixShotInstance& instance = ShotInstance(iInstance);
    const Ref<IInstanceData> self(&instance);
    const Ref<IPlaylist> playlist = ThreeSongs(instance);

    instance.fModule->GetSkinManager()->SetMode(instance.fProgramSkin->GetMode());
    auto* form = new TMixEditorForm(nullptr, self);
    form->installEventFilter(new TFollowProgramSkin(form, instance));
    form->resize(1000, 520);
    form->SetPlaylist(playlist);
    ShowPeaks(instance, *form);
    // Laid out on screen first: the overlay is applied where the user clicks.
    form->show();
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    TMultiWaveformPresenter& rows = form->WaveformEditor()->Presenter();
    // The second song rises under the first up to its ramp.
    rows.PopupAt(
        rows.TimeToX(rows.Info()[1].PlaybackOffset + 15), rows.Info()[1].DrawRect.top() + 30);
    rows.RampOverlay(ptRamp1);
    rows.SetItemIndex(1);
    // Nothing plays: the position line stands in the first transition.
    rows.OnGetPosition = [] { return 34.0; };
    rows.PollPosition();
    return form;
}

QWidget* MakeMixEditorScreenObjectShot(const Ref<IInstanceData>& iInstance)
{
    TMixShotInstance& instance = ShotInstance(iInstance);
    const Ref<IInstanceData> self(&instance);
    // The mix editor's class, as the editors' module files it.
    static const bool sFiled = [&] {
        instance.GetFactory()->RegisterClass(IMixEditorWindow::IID,
            Ref<IFactoryClass>(CreateFormAdapter(TMixEditorForm::Class()).get()), 0);
        return true;
    }();
    (void)sFiled;
    instance.fModule->GetSkinManager()->SetMode(instance.fProgramSkin->GetMode());
    auto* window = new TMixEditorToolWindowForm(nullptr, self);
    window->installEventFilter(new TFollowProgramSkin(window, instance));
    window->resize(900, 520);
    // A playlist window selects the first song: the object shows it and the two after it.
    const Ref<IPlaylist> playlist = ThreeSongs(instance);
    const Ref<IPlaylist> selection = instance.GetFactory()->CreatePlaylist();
    selection->Add(Ref<IInterface>(playlist->GetItem(0)));
    window->PlaylistItemsSelected(playlist, selection);
    if (auto* form = dynamic_cast<TMixEditorForm*>(window->MixEditor()))
        ShowPeaks(instance, *form);
    return window;
}
