/*
 * Puts a waveform above the base cue editor and joins the two. Picks, clicks and double clicks on
 * the waveform go through its callbacks to the base's presenter, and zoom requests from the
 * presenter's two marker lists come back to the display. Toolbar buttons and command words from
 * the remote controller end in the same zoom calls. The constructor registers the message queue
 * with the controller as its last step and the destructor undoes that first, so messages meet a
 * complete form.
 */
#include "gui/editors/GraphicalCueEditorForm.h"

#include "gui/editors/QueueObserving.h"
#include "gui/editors/WaveformDisplay.h"

#include "gui/widgets/ALGraphicButton.h"

#include "app/RemoteControllerIntf.h"

#include "core/BaseMessage.h"
#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/Translate.h"
#include "core/VCLMessageQueue.h"

#include <QHBoxLayout>

namespace {

const QString kGraphicalGui = QStringLiteral("gui");
const QString kGraphicalSection = QStringLiteral("CueEditor");
const QString kWaveformPrefix = QStringLiteral("Waveform");

} // namespace

const TFormClass& TGraphicalCueEditorForm::Class()
{
    // The constructor passes this object's address to the base, so it has to outlive the form; the
    // lambda fills it once, on the first call.
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QLatin1String(kClassID);
        c.Description = QStringLiteral("Graphical Cue Editor");
        c.Priority = kPriority;
        c.Parent = &TBaseCueEditorForm::Class();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) -> TBaseInstanceForm* {
            return new TGraphicalCueEditorForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TGraphicalCueEditorForm::TGraphicalCueEditorForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseCueEditorForm(iOwner, iInstance, &Class())
{
    fWaveformDisplay = new TWaveformDisplay(pnlTop, iInstance);
    SetTopView(fWaveformDisplay);
    pnlTop->setAttribute(Qt::WA_OpaquePaintEvent, false);

    if (const Ref<IConfiguration> config = iInstance ? iInstance->GetConfig() : nullptr) {
        const Ref<IConfigValues> values
            = config->ReadSectionValues(kGraphicalGui, kGraphicalSection);
        fWaveformDisplay->SetOptions(TEnumSet<TWaveformOption>::FromConfigValues(
            values, DefaultWaveformOptions(), kWaveformPrefix));
        // The editor's own skin values stand over the skin's, also after a skin change.
        fWaveformDisplay->OnSkinLoaded
            = [values](TWaveformSkin& ioSkin) { ioSkin.LoadSkin(values, kWaveformPrefix); };
        // The hook is set before this call, so that the first load can already apply the section's
        // values; the lambda keeps its own reference to them for later loads.
        fWaveformDisplay->LoadSkin();
    }

    TWaveformPresenter& waveform = fWaveformDisplay->Presenter();
    waveform.OnSelectCueMarker
        = [this](TCuePositionType iType) { Presenter().SelectCueMarker(iType); };
    waveform.OnSelectCueDataItem = [](const Ref<ICueDataItem>&) {};
    waveform.OnGetPosition = [this] { return Presenter().GetPosition(); };
    waveform.OnSetPosition = [this](double iSeconds) { Presenter().SetPosition(iSeconds); };
    fWaveformDisplay->OnDoubleClick = [this] { RunReporting([this] { Presenter().Play(); }); };

    // Shows 4 s that begin 2 s before the position: position 10 gives the window from 8 to 12.
    const auto zoomTo = [this](double iPosition) { fWaveformDisplay->ZoomTo(4, iPosition - 2); };
    Presenter().Favorites().OnZoomToPosition = zoomTo;
    Presenter().All().OnZoomToPosition = zoomTo;

    ToolbarLayout()->addSpacing(8);
    btnZoomOutFull
        = NewToolButton(QStringLiteral("icons8\\zoom-to-extends"), _("Zoom out full"), 30);
    btnZoomOut = NewToolButton(QStringLiteral("icons8\\zoom-out"), _("Zoom out"), 30);
    btnZoomIn = NewToolButton(QStringLiteral("icons8\\zoom-in"), _("Zoom in"), 30);
    btnReload = NewToolButton(QStringLiteral("icons8\\synchronize"), _("Reload waveform"), 30);
    connect(btnZoomOutFull, &QAbstractButton::clicked, this,
        [this] { fWaveformDisplay->ZoomOutFull(); });
    // Passes the same argument as ExecuteZoomCommand, so a button and its command word act alike.
    connect(btnZoomOut, &QAbstractButton::clicked, this, [this] { fWaveformDisplay->ZoomOut(-1); });
    connect(btnZoomIn, &QAbstractButton::clicked, this, [this] { fWaveformDisplay->ZoomIn(-1); });
    connect(
        btnReload, &QAbstractButton::clicked, this, [this] { fWaveformDisplay->ReloadWaveform(); });

    // The zoom commands come from the remote controller, as the PFL words do.
    if (iInstance)
        ObserveWithQueue(
            MessageQueue(), Ref<IInterface>(iInstance->GetRemoteController().get()), true);
}

TGraphicalCueEditorForm::~TGraphicalCueEditorForm()
{
    // Messages stop before the display goes, because HandleMessage can call into it. The queue and
    // controller are those given in the constructor, now with false.
    if (Instance())
        ObserveWithQueue(
            MessageQueue(), Ref<IInterface>(Instance()->GetRemoteController().get()), false);
    // The display asks the editor's presenter for positions: it goes first.
    delete fWaveformDisplay;
    // A deleted child widget leaves its parent's list, so pnlTop does not delete the display a
    // second time.
    fWaveformDisplay = nullptr;
}

void TGraphicalCueEditorForm::SetItem(const Ref<IPlaylistItem>& iItem)
{
    // The base goes first: the display gets its positions from the base's presenter.
    TBaseCueEditorForm::SetItem(iItem);
    fWaveformDisplay->SetItem(iItem);
}

void TGraphicalCueEditorForm::ReleaseFile()
{
    TBaseCueEditorForm::ReleaseFile();
    fWaveformDisplay->ReleasePeakAnalyzer();
}

bool TGraphicalCueEditorForm::ExecuteZoomCommand(const QString& iCommand)
{
    // The match is exact and case-sensitive; other text returns false and changes nothing.
    if (iCommand == QLatin1String("CUEEDITOR ZOOM IN"))
        fWaveformDisplay->ZoomIn(-1);
    else if (iCommand == QLatin1String("CUEEDITOR ZOOM OUT"))
        fWaveformDisplay->ZoomOut(-1);
    else if (iCommand == QLatin1String("CUEEDITOR ZOOM OUT FULL"))
        fWaveformDisplay->ZoomOutFull();
    else
        return false;
    return true;
}

void TGraphicalCueEditorForm::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseCueEditorForm::HandleMessage(iMessage);
    // The count is tested before GetData(0). The result is dropped, as a word that is no zoom
    // command is simply not meant for the waveform.
    if (iMessage->GetMessageType() == QLatin1String("EXECUTE") && iMessage->GetDataCount() > 0)
        ExecuteZoomCommand(iMessage->GetData(0).toString());
}
