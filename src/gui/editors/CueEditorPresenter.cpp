/*
 * Ties an item, its two marker lists and a pre-listening control together, and turns user actions
 * and remote command words into calls on them. The lists write marker edits straight to the item,
 * while their requests to play, loop or audition come back through callbacks set in the
 * constructor. Play, PlayFromPosition and EndMon fetch the control before they touch fSource,
 * because fetching it is what fills fSource. The position lives in fSource when there is one and
 * in fCurrentPosition otherwise. Queue messages enter at HandleMessage, which refreshes the
 * buttons or runs Execute.
 */
#include "gui/editors/CueEditorPresenter.h"

#include "gui/editors/QueueObserving.h"

#include "playout/SourceControlIntf.h"

#include "app/DatabaseIntf.h"
#include "app/DatabaseListIntf.h"
#include "app/RemoteControllerIntf.h"
#include "audio/intf/AudioSourceIntf.h"
#include "audio/intf/MetadataHandlerIntf.h"
#include "playlist/ItemRoutines.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceServicesIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/UpdateScope.h"
#include "core/VCLMessageQueue.h"
#include "core/InstanceObjectIntf.h"

#include <QRegularExpression>

namespace {

const QString kCueGui = QStringLiteral("gui");
const QString kCueSection = QStringLiteral("CueEditor");
const QString kCueTimeFormat = QStringLiteral("hh:nn:ss.zzz");
const QString kPFLPrefix = QStringLiteral("PFL ");

// A file name with a scheme names a stream or a file held elsewhere, never a local file.
bool IsNoLocalFile(const QString& iName)
{
    // Matched as prefixes, so a drive path such as "C:/a.wav" fits none of them and counts as
    // local despite its colon.
    static const char* const kSchemes[] = { "http:", "https:", "ftp:", "ram:", "dbserver:" };
    for (const char* scheme : kSchemes)
        if (iName.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return false;
}

// Fading counts as sounding: during a fade the play button stays active and "PFL PLAY/PAUSE"
// pauses. A null control is silent.
bool ControlSounds(const Ref<ISourceControl>& iControl)
{
    if (!iControl)
        return false;
    const TSourceControlState state = iControl->GetState();
    return state == scsPlaying || state == scsFading;
}

} // namespace

bool HasAutoCueEngine(const Ref<IInstanceData>& iInstance)
{
    const Ref<IFactory> factory = iInstance ? iInstance->GetFactory() : Ref<IFactory>();
    return factory && !factory->GetClasses(IAutoCueEngine::IID).isEmpty();
}

TCueEditorPresenter::TCueEditorPresenter(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
{
    if (const Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : nullptr) {
        fStutter = config->ReadOnOff(kCueGui, kCueSection, QStringLiteral("Stutter"), false);
        fFavoriteMarkers = TCuePositionTypes::FromBits(EnumSetBitsFromString(
            EnumTypeInfo<TCuePositionType>(),
            config->ReadString(kCueGui, kCueSection, QStringLiteral("FavoriteMarkers"), QString()),
            0));
    }
    // Asked once, so an engine registered later does not enable AUTO in these lists.
    const bool autoCue = HasAutoCueEngine(fInstance);
    fFavorites = std::make_unique<TCueMarkerListPresenter>(fFavoriteMarkers, autoCue);
    fAll = std::make_unique<TCueMarkerListPresenter>(
        TEnumSet<TCuePositionType>::AllValues(), autoCue);
    // Both lists get the same handlers, so a button acts alike in either. Zoom and file work are
    // not connected here: until an owner sets those events through Favorites() or All(), zoom does
    // nothing and the AUTO search runs inline. Capturing this is sound because the presenter owns
    // the lists and cannot be copied.
    for (TCueMarkerListPresenter* list : { fFavorites.get(), fAll.get() }) {
        list->OnGetPosition = [this] { return GetPosition(); };
        list->OnCueModeOn = [this](double iPosition) { CueModeOn(iPosition); };
        list->OnSetLoopMode = [this] { SetLoopMode(true); };
        list->OnPlayFromPosition = [this](double iPosition) { PlayFromPosition(iPosition); };
    }
    // Without a dispatcher fQueue stays null and no queue feeds HandleMessage; the play buttons
    // then refresh only on this class's own calls.
    if (fInstance && fInstance->GetMessageDispatcher()) {
        fQueue = std::make_unique<TVCLMessageQueue>(
            fInstance, QStringLiteral("TBaseCueEditorForm"), false);
        fQueue->SetOnMessage(
            [this](const Ref<IBaseMessage>& iMessage) { HandleMessage(iMessage); });
    }
    if (fInstance)
        fRemoteController = Ref<IInterface>(fInstance->GetRemoteController().get());
    // Must follow the creation of the queue, which Observe passes along.
    Observe(fRemoteController, true);
}

TCueEditorPresenter::~TCueEditorPresenter()
{
    // Both are detached in the destructor's body, while fQueue still exists; the members are
    // destroyed only afterwards.
    Observe(fSourceControl, false);
    Observe(fRemoteController, false);
}

void TCueEditorPresenter::Observe(const Ref<IInterface>& iObject, bool iOn)
{
    ObserveWithQueue(fQueue.get(), iObject, iOn);
}

void TCueEditorPresenter::PlayButtonsChanged()
{
    if (OnPlayButtonsChanged)
        OnPlayButtonsChanged();
}

void TCueEditorPresenter::SetItem(const Ref<IPlaylistItem>& iItem)
{
    fItem = iItem;
    fFavorites->SetItem(iItem);
    fAll->SetItem(iItem);
    // The host supplies a control for the new item when one is needed.
    Observe(fSourceControl, false);
    // Control and source are dropped together. A source left behind would make GetPosition report
    // the previous item's time.
    fSourceControl = nullptr;
    fSource = nullptr;
    fDatabase = nullptr;
    if (fItem && fInstance && !fItem->GetDatabase().isEmpty())
        if (const Ref<IDatabaseList> databases = fInstance->GetDatabases())
            fDatabase = databases->FindByUniqueID(fItem->GetDatabase());
    PlayButtonsChanged();
}

void TCueEditorPresenter::SetSourceControl(const Ref<ISourceControl>& iValue)
{
    // The old control is detached while fSourceControl still refers to it; after the assignment
    // there would be nothing left to detach it by.
    Observe(fSourceControl, false);
    fSourceControl = iValue;
    Observe(fSourceControl, true);
    // fSource is a cached copy and has to change with the control. A null control clears it, and
    // GetPosition falls back to the stored start position.
    fSource = fSourceControl ? fSourceControl->GetSource() : Ref<IAudioSource>();
    PlayButtonsChanged();
}

// Raises instead of returning null, so callers use the result unchecked. On return fSourceControl
// is the control that was supplied, whether the host set it itself during the call or only
// returned it.
Ref<ISourceControl> TCueEditorPresenter::GetPFLSourceControl()
{
    if (!fSourceControl) {
        if (!OnGetPFLSourceControl)
            throw Exception(QStringLiteral("Unable to get PFL source control"));
        const Ref<ISourceControl> control = OnGetPFLSourceControl();
        if (!control)
            throw Exception(QStringLiteral("Unable to get PFL source control"));
        // The host may have handed the control over already (SetSourceControl).
        if (control.get() != fSourceControl.get())
            SetSourceControl(control);
    }
    return fSourceControl;
}

double TCueEditorPresenter::GetPosition() const
{
    return fSource ? fSource->GetPosition() : fCurrentPosition;
}

void TCueEditorPresenter::SetPosition(double iValue)
{
    // Only one of the two places is written. While a source exists the stored start position keeps
    // its old value, and it counts again once the source is gone.
    if (fSource)
        fSource->SetPosition(iValue);
    else
        fCurrentPosition = iValue;
    if (OnTimesChanged)
        OnTimesChanged();
}

void TCueEditorPresenter::SelectCueMarker(TCuePositionType iType)
{
    // Both lists take the focus, even where the favourites filter hides the type. The event comes
    // last, so its handler already sees the new focus.
    fFavorites->SetFocused(iType);
    fAll->SetFocused(iType);
    if (OnSelectCueMarker)
        OnSelectCueMarker(iType);
}

void TCueEditorPresenter::Play()
{
    if (!fItem)
        return;
    // Read before the control is fetched, since fetching may set fSourceControl. With no control
    // and a stored start of 12.5, a new control is moved to 12.5 before it plays. With a control
    // already present start is -1, so playback goes on from where that control stands.
    const double start = fSourceControl ? -1 : fCurrentPosition;
    const Ref<ISourceControl> control = GetPFLSourceControl();
    TUpdateScope update(control.get());
    if (fSource)
        fSource->CueModeOff();
    if (start >= 0)
        control->SetPosition(start);
    control->Play();
    update.End();
}

void TCueEditorPresenter::Pause()
{
    GetPFLSourceControl()->Pause();
}

void TCueEditorPresenter::PlayFromBeginning()
{
    const Ref<ISourceControl> control = GetPFLSourceControl();
    control->Stop();
    control->Play();
}

void TCueEditorPresenter::EndMon()
{
    const Ref<ISourceControl> control = GetPFLSourceControl();
    if (fSource)
        fSource->CueModeOff();
    control->EndMon(-1);
}

void TCueEditorPresenter::SetLoopMode(bool iOn)
{
    fLoopMode = iOn;
    const Ref<ISourceControl> control = GetPFLSourceControl();
    // The options are read, changed in the one flag and written back, so the control's other
    // options survive.
    TSourceControlOptions options = control->GetOptions();
    if (iOn)
        options.Include(scoLoop);
    else
        options.Exclude(scoLoop);
    control->SetOptions(options);
    PlayButtonsChanged();
}

void TCueEditorPresenter::PlayFromPosition(double iPosition)
{
    // The control comes first so that SetPosition reaches its source. Without a source the value
    // would go into fCurrentPosition, and Play on the control would not start there.
    const Ref<ISourceControl> control = GetPFLSourceControl();
    SetPosition(iPosition);
    if (fSource)
        fSource->CueModeOff();
    control->Play();
}

void TCueEditorPresenter::CueModeOn(double iPosition)
{
    // Tests fSource and does not ask the host for a control, so nudging a marker before any
    // playback stays silent.
    if (fStutter && fSource)
        fSource->CueModeOn(iPosition);
}

void TCueEditorPresenter::SpaceBar()
{
    // With no control yet, the first press goes to Play, which fetches one. Only scsPlaying
    // pauses; a fading control gets Play here, unlike with "PFL PLAY/PAUSE".
    if (fSourceControl && fSourceControl->GetState() == scsPlaying)
        Pause();
    else
        Play();
}

TCueEditorToolbar TCueEditorPresenter::Toolbar() const
{
    TCueEditorToolbar bar;
    bar.PlaybackEnabled = fItem != nullptr;
    bar.PauseEnabled = fSourceControl != nullptr;
    const TSourceControlState state = fSourceControl ? fSourceControl->GetState() : scsStopped;
    // Pause shows as active without a control too, although PauseEnabled is false then.
    bar.PauseActive = !fSourceControl || state == scsPaused || state == scsEOF;
    bar.PlayActive = ControlSounds(fSourceControl);
    bar.LoopActive = fLoopMode;
    // A negative position means none, without an item or a stored start, and leaves the three time
    // texts empty. For a 180 s item at 30 s, Remain is made from 150 s.
    const double p = fItem ? GetPosition() : -1;
    if (p >= 0) {
        bar.Elapsed = FormatTimeValue(kCueTimeFormat, false, p);
        bar.Remain = FormatTimeValue(kCueTimeFormat, false, fItem->GetDuration() - p);
        bar.Ramp = FormatRampTimesAt(fItem, true, QStringLiteral("ss"), QString(), p);
    }
    return bar;
}

TCueEditorExports TCueEditorPresenter::Exports() const
{
    TCueEditorExports exports;
    if (!fItem)
        return exports;
    const Ref<IFilePlaylistItem> file = fItem->AsFile();
    // AsFile gives null for an item that is not a file, which turns both exports off.
    exports.Tag = exports.QMD = file && !IsNoLocalFile(file->GetFilename());
    // No database saves items back yet, whatever it announces.
    exports.Database = false;
    return exports;
}

void TCueEditorPresenter::ExportTag()
{
    // Exports() is asked again so that a call for an unsuitable item does nothing; a true Tag also
    // proves that fItem is set.
    if (Exports().Tag && fInstance)
        fInstance->GetFactory()->CreateMetadataHandler(fItem)->WriteCustomTag();
}

void TCueEditorPresenter::ExportQMD()
{
    if (Exports().QMD)
        fItem->AsFile()->SaveQMD();
}

void TCueEditorPresenter::ExecuteRow(TCuePositionType iType, TCueButtonType iButton)
{
    // ExecuteButton works on the focused row, so the type has to be focused first. The empty shift
    // state makes a remote PLUS or MINUS step 0.01 s.
    SelectCueMarker(iType);
    fAll->ExecuteButton(iButton, {});
}

bool TCueEditorPresenter::Execute(const QString& iCommand)
{
    // False tells the caller that the command is not meant for the editor; from here on the result
    // is true, even for unknown words.
    if (!iCommand.startsWith(kPFLPrefix))
        return false;
    if (iCommand == QLatin1String("PFL PLAY")) {
        GetPFLSourceControl()->Play();
    } else if (iCommand == QLatin1String("PFL PAUSE")) {
        GetPFLSourceControl()->Pause();
    } else if (iCommand == QLatin1String("PFL PLAY/PAUSE")) {
        const Ref<ISourceControl> control = GetPFLSourceControl();
        if (ControlSounds(control))
            control->Pause();
        else
            control->Play();
    } else if (iCommand == QLatin1String("PFL 0")) {
        // Called for its effect: it fills fSource, or raises when there is no control.
        GetPFLSourceControl();
        if (fSource)
            fSource->Reset();
    } else if (iCommand == QLatin1String("PFL END MON")) {
        EndMon();
    } else {
        // "PFL CUEIN PLUS" leaves "CUEIN PLUS", split at index 5 into the type word "CUEIN" and
        // the action "PLUS". With no blank the action is empty and matches nothing below.
        const QString rest = iCommand.mid(kPFLPrefix.size());
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        const QString typeWord = blank < 0 ? rest : rest.left(blank);
        const QString action = blank < 0 ? QString() : rest.mid(blank + 1);
        for (int t = 0; t < TEnum<TCuePositionType>::Count(); ++t) {
            const auto type = static_cast<TCuePositionType>(t);
            if (CuePositionTypeToCommandKey(type) != typeWord)
                continue;
            if (action == QLatin1String("SET"))
                ExecuteRow(type, btSet);
            else if (action == QLatin1String("PLUS"))
                ExecuteRow(type, btPlus);
            else if (action == QLatin1String("MINUS"))
                ExecuteRow(type, btMinus);
            else if (action == QLatin1String("TEST"))
                ExecuteRow(type, btTest);
            else if (action == QLatin1String("DELETE"))
                ExecuteRow(type, btClear);
            // Also reached for an unknown action, so a command that begins with a type word never
            // gets to the jump pattern.
            return true;
        }
        static const QRegularExpression kJump(QStringLiteral("JUMP ((-?)\\d+)"));
        const QRegularExpressionMatch match = kJump.match(rest);
        if (match.hasMatch()) {
            const Ref<ISourceControl> control = GetPFLSourceControl();
            if (control->IsCueable()) {
                // Milliseconds become seconds relative to the current position: "PFL JUMP -1500"
                // at 20 s goes to 18.5 s.
                control->SetPosition(control->GetPosition() + match.captured(1).toDouble() / 1000);
                control->Play();
            }
        }
    }
    return true;
}

void TCueEditorPresenter::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    // The sender is tested first, so a message from the control only refreshes the buttons and is
    // never run as a command.
    if (fSourceControl && iMessage->GetSender() == fSourceControl->GetObjectID()) {
        PlayButtonsChanged();
        return;
    }
    if (iMessage->GetMessageType() != QLatin1String("EXECUTE") || iMessage->GetDataCount() == 0)
        return;
    // Commands raise when no control can be had. Catching that here keeps the failure from passing
    // into the queue that delivered the message.
    try {
        Execute(iMessage->GetData(0).toString());
    } catch (const std::exception& e) {
        if (OnError)
            OnError(QString::fromUtf8(e.what()));
    }
}
