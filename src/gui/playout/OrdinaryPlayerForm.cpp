/*
 * Builds the player panel's context menu anew at each opening and passes clicks, drops and PFL
 * requests on to the presenter or directly to the player. Check marks are read while the menu is
 * built; a click reads the current options again, changes one value and writes the whole set back.
 * The presenter is created here but held by the base class, so the callback that the form installs
 * in it is removed in the destructor.
 */
#include "gui/playout/OrdinaryPlayerForm.h"

#include "gui/playout/OrdinaryPlayerPresenter.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/EditPlaylistItemWindows.h"
#include "gui/framework/ListTreeViewIntf.h"
#include "gui/framework/WaveformStrip.h"

#include "playout/PlayoutIntf.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace {

// A sub-menu of checkable entries, one per value in iValues, checked from iCurrent; a click
// hands the value and its new check state on.
template <class T>
QMenu* AddOptionMenu(QMenu* iParent, const QString& iTitle, const QList<T>& iValues,
    const std::function<bool(T)>& iCurrent, const std::function<void(T, bool)>& iClick)
{
    QMenu* menu = iParent->addMenu(iTitle);
    for (const T value : iValues) {
        QAction* action = menu->addAction(TEnum<T>::ToCaption(value));
        action->setCheckable(true);
        // The state is read once, while the menu is built. iCurrent is not kept, unlike iClick,
        // which the connection below copies because the parameter is gone by the time of a click.
        action->setChecked(iCurrent(value));
        action->setData(static_cast<int>(value));
        QObject::connect(action, &QAction::triggered, menu,
            [iClick, value](bool iChecked) { iClick(value, iChecked); });
    }
    return menu;
}

// The values come in ordinal order without those in iExcept: for an enumeration of three values
// with the second one excepted, the list holds ordinals 0 and 2.
template <class T> QList<T> AllValues(std::initializer_list<T> iExcept = {})
{
    QList<T> values;
    for (int i = 0; i < TEnum<T>::Count(); ++i) {
        const T value = TEnum<T>::FromOrd(i);
        if (std::find(iExcept.begin(), iExcept.end(), value) == iExcept.end())
            values << value;
    }
    return values;
}

// The set is taken by value, so the caller's set stays as it was and the changed copy must be
// written back through a setter.
template <class S, class T> S With(S iSet, T iValue, bool iOn)
{
    return iOn ? iSet.Include(iValue) : iSet.Exclude(iValue);
}

} // namespace

TOrdinaryPlayerForm::TOrdinaryPlayerForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistPlayerControl>& iPlayerControl,
    const Ref<IPlaybackControl>& iPlaybackControl)
    : TBasePlayerForm(iOwner, iInstance,
        std::make_unique<TOrdinaryPlayerPresenter>(
            iInstance, GetSkinManager(iInstance), iPlayerControl, iPlaybackControl))
{
    fMenu = new QMenu(this);
    Presenter().SetOnExtraPFL([this](TExtraPFLRequest iRequest) { ExtraPFL(iRequest); });
}

TOrdinaryPlayerForm::~TOrdinaryPlayerForm()
{
    // The base class still holds the presenter after this body has run, so the handler, which
    // captures this form, must be gone by then.
    Presenter().SetOnExtraPFL(nullptr);
}

TOrdinaryPlayerPresenter& TOrdinaryPlayerForm::Presenter() const
{
    // The cast holds because the constructor hands the base a TOrdinaryPlayerPresenter and nothing
    // else.
    return static_cast<TOrdinaryPlayerPresenter&>(BasePresenter());
}

void TOrdinaryPlayerForm::ExtraPFL(TExtraPFLRequest iRequest)
{
    TOrdinaryPlayerPresenter& p = Presenter();
    // The item is taken at the time of the request, not when the menu was built. An empty player
    // makes the request a no-op.
    const Ref<IPlaylistItem> item = p.PlayerControl()->GetItem();
    if (!item)
        return;
    // Only psPlaying counts as on air; in every other state the window is opened with false.
    const bool onAir = p.PlayerControl()->GetState() == psPlaying;
    const Ref<IPlaylistItemMetadata> metadata = p.PlaybackControl()->GetMetadataOfItem(item);
    switch (iRequest) {
    case eprOn:
        ShowEditPlaylistItem(this, Instance(), item, onAir, metadata);
        break;
    case eprOff:
        CloseEditPlaylistItem(item);
        break;
    case eprToggle:
        ToggleEditPlaylistItem(this, Instance(), item, onAir, metadata);
        break;
    case eprNone:
        break;
    }
}

void TOrdinaryPlayerForm::PrepareMenu()
{
    TOrdinaryPlayerPresenter& p = Presenter();
    // The same menu object serves each opening, so the entries of the last one are removed first.
    fMenu->clear();
    const bool hasItem = bool(p.PlayerControl()->GetItem());
    const bool runtime = Instance()->GetFeatures().Contains(mfRuntimePlayerOptions);
    QAction* pfl = fMenu->addAction(_("PFL"));
    pfl->setEnabled(hasItem);
    connect(pfl, &QAction::triggered, this, [this] { ExtraPFL(eprOn); });
    fMenu->addSeparator();
    const Ref<IPlayerControl> player = p.PlayerControl();
    QMenu* options = AddOptionMenu<TPlayerControlOption>(
        fMenu, _("Options"), AllValues<TPlayerControlOption>(),
        [player](TPlayerControlOption o) { return player->GetOptions().Contains(o); },
        [this, player](TPlayerControlOption o, bool iOn) {
            // The options are read again at the click, so a change made while the menu was open is
            // kept. They go straight to the player, past the presenter, which is therefore told to
            // update afterwards.
            player->SetOptions(With(player->GetOptions(), o, iOn));
            Presenter().Update();
        });
    QMenu* gui = AddOptionMenu<TPlayerOption>(
        fMenu, _("GUI Options"), AllValues<TPlayerOption>({ poDragging }),
        [&p](TPlayerOption o) { return p.Options().Contains(o); },
        [this](TPlayerOption o, bool iOn) {
            Presenter().SetPlayerOptions(With(Presenter().Options(), o, iOn));
        });
    QMenu* bar = AddOptionMenu<TProgressBarOption>(
        fMenu, _("Progress Bar"), { pboEnabled, pboRamp, pboSplit, pboNearestRamp },
        [&p](TProgressBarOption o) { return p.ProgressBarOptions().Contains(o); },
        [this](TProgressBarOption o, bool iOn) {
            Presenter().SetProgressBarOptions(With(Presenter().ProgressBarOptions(), o, iOn));
        });
    QMenu* waveform = fMenu->addMenu(_("Waveform"));
    // Waveform options are string keys rather than an enumeration, so this menu is filled by hand.
    // The two keys skipped below get no entry, yet stay in the list if they are set, since a click
    // touches only its own key.
    for (const QString& key : WaveformOptionKeys()) {
        if (key == QLatin1String("CueDataTest") || key == QLatin1String("Titles"))
            continue;
        QAction* action = waveform->addAction(key);
        action->setCheckable(true);
        action->setChecked(p.WaveformOptions().contains(key));
        connect(action, &QAction::triggered, this, [this, key](bool iOn) {
            QStringList keys = Presenter().WaveformOptions();
            // Removing the key before appending it prevents duplicates. Switching "Visible" on in
            // a list of "Visible" and "CueData" gives "CueData", "Visible".
            keys.removeAll(key);
            if (iOn)
                keys << key;
            Presenter().SetWaveformOptions(keys);
        });
    }
    AddOptionMenu<TPeakmeterOption>(
        fMenu, _("Peakmeter"), AllValues<TPeakmeterOption>(),
        [&p](TPeakmeterOption o) { return p.PeakmeterOptions().Contains(o); },
        [this](TPeakmeterOption o, bool iOn) {
            Presenter().SetPeakmeterOptions(With(Presenter().PeakmeterOptions(), o, iOn));
        });
    // The four option menus are built in any case and merely hidden when the instance lacks the
    // run-time options feature. Peakmeter and Item Types do not depend on it.
    options->menuAction()->setVisible(runtime);
    gui->menuAction()->setVisible(runtime);
    bar->menuAction()->setVisible(runtime);
    waveform->menuAction()->setVisible(runtime);
    fMenu->addSeparator();
    // Item Types needs the playlist player interface; a player without it gets no such menu. Its
    // clicks change the player directly.
    const Ref<IPlaylistPlayerControl> playlistPlayer = Supports<IPlaylistPlayerControl>(player);
    if (playlistPlayer)
        AddOptionMenu<TPlaylistItemType>(
            fMenu, _("Item Types"), AllValues<TPlaylistItemType>(),
            [playlistPlayer](
                TPlaylistItemType t) { return playlistPlayer->GetAutoLoadItemTypes().Contains(t); },
            [playlistPlayer](TPlaylistItemType t, bool iOn) {
                playlistPlayer->SetAutoLoadItemTypes(
                    With(playlistPlayer->GetAutoLoadItemTypes(), t, iOn));
            });
    fMenu->addSeparator();
    QAction* properties = fMenu->addAction(_("Properties"));
    properties->setEnabled(hasItem);
    connect(properties, &QAction::triggered, this, [this] {
        // The player may have been emptied since the menu opened, so the enabled state of the
        // entry is not enough and the item is checked again.
        const Ref<IPlaylistItem> item = Presenter().PlayerControl()->GetItem();
        if (item)
            EditPlaylistItemModal(Instance(), item);
    });
}

void TOrdinaryPlayerForm::contextMenuEvent(QContextMenuEvent* iEvent)
{
    PrepareMenu();
    // popup returns at once, while the menu is still open, so the entries must not rely on locals
    // of this call.
    fMenu->popup(iEvent->globalPos());
}

bool TOrdinaryPlayerForm::CanDropItems(const Ref<IPlaylist>& iItems, QObject* iSource)
{
    // Items of this panel's own playlist do not drop on its player.
    if (auto* list = dynamic_cast<ISerializableListDragSource*>(iSource))
        if (TOrdinaryPlayerPresenter::RefusesOwnPlaylist(
                list->GetDragDataLevel(Ref<IInterface>(Presenter().PlaybackControl()))))
            return false;
    return TBasePlayerForm::CanDropItems(iItems, iSource);
}

void TOrdinaryPlayerForm::OpenDroppedItems(const Ref<IPlaylist>& iItems, bool iShift)
{
    Presenter().OpenDroppedItems(iItems, iShift);
}
