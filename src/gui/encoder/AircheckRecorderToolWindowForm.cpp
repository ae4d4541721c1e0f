/*
 * Puts a recorder behind a small tool window and keeps buttons, status line and level meter in
 * step with its state. Clicks and remote commands both go to the recorder, and the controls are
 * then refreshed from the state it reports, whether or not the action succeeded. A one-second
 * timer renews only the status text. Messages from the observed logger pass the started item to
 * the recorder. Configuration is read and written through the base class first, then the recorder.
 */
#include "gui/encoder/AircheckRecorderToolWindowForm.h"

#include "gui/widgets/Peakmeter.h"

#include "encoder/AircheckRecorder.h"

#include "audio/intf/LevelInfoIntf.h"
#include "audio/BassFileEncoderSettingsIntf.h"

#include "core/LoggerIntf.h"

#include "core/BaseMessage.h"
#include "core/ConfigIntf.h"
#include "core/Exception.h"
#include "core/FileRoutines.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "core/VCLMessageQueue.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Indexed by TAircheckRecorderToolbarButton, so the order must match that enum. The text is
// translated for the caption and used untranslated in object names such as btnRecord.
const char* const kCaptions[] = { "Record", "Pause", "Open", "Close" };

} // namespace

const TToolWindowFormClass& TAircheckRecorderToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("AircheckRecorder");
        c.Description = QStringLiteral("Aircheck recorder");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseToolWindowForm::BaseClass();
        c.OwnCapabilities = { twcExecuteCommand };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TAircheckRecorderToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

// A derived class can pass its own class record; null selects the one from Class().
TAircheckRecorderToolWindowForm::TAircheckRecorderToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
    , fRecorder(std::make_unique<TAircheckRecorder>(iInstance))
{
    SetRemoteID(TAircheckRecorder::kDefaultRemoteID);
    resize(320, 90);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto* toolbar = new QWidget(MainPanel());
    toolbar->setObjectName(QStringLiteral("pnlToolbar"));
    auto* buttons = new QHBoxLayout(toolbar);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (int i = artbRecord; i <= artbClose; ++i) {
        auto* button = new QPushButton(_(kCaptions[i]), toolbar);
        button->setObjectName(QStringLiteral("btn%1").arg(QLatin1String(kCaptions[i])));
        // Only these two show a lasting state. Qt toggles a checkable button on each click, and
        // UpdateButtons then sets the mark to the real state.
        button->setCheckable(i == artbRecord || i == artbPause);
        button->setMinimumWidth(0);
        // With the width hint ignored and no minimum width, the window can become narrower than
        // the captions need.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        const auto which = static_cast<TAircheckRecorderToolbarButton>(i);
        connect(button, &QPushButton::clicked, this, [this, which] { ButtonClicked(which); });
        buttons->addWidget(button);
        fButtons[i] = button;
    }
    layout->addWidget(toolbar);
    pnlFilename = new QLabel(MainPanel());
    pnlFilename->setObjectName(QStringLiteral("pnlFilename"));
    // Keeps a long file name from forcing the window wider.
    pnlFilename->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(pnlFilename);
    fPeakmeter = new TPeakmeter(MainPanel(), iInstance);
    fPeakmeter->setObjectName(QStringLiteral("pnlPeakmeter"));
    fPeakmeter->SetMuted(true);
    fPeakmeter->setMinimumHeight(14);
    layout->addWidget(fPeakmeter, 1);
    timTimer = new QTimer(this);
    timTimer->setInterval(1000);
    connect(timTimer, &QTimer::timeout, this, [this] { UpdateStatus(); });
    timTimer->start();
    if (Ref<ILogger> logger = iInstance ? iInstance->GetLogger() : nullptr) {
        // fLogger is set only if the logger can be observed; the destructor uses it to tell
        // whether there is an observation to end.
        fLogger = Supports<IObservable>(logger);
        if (fLogger)
            MessageQueue()->BeginObserve(fLogger);
    }
    // Must come after all the controls exist, since it touches the buttons, the meter and the
    // status label.
    UpdateButtons();
}

TAircheckRecorderToolWindowForm::~TAircheckRecorderToolWindowForm()
{
    // Observation ends before the recorder is destroyed, because HandleMessage uses the recorder.
    if (fLogger)
        MessageQueue()->EndObserve(fLogger);
    // The meter is a child widget and outlives the recorder briefly, so it gives up the level
    // source first.
    fPeakmeter->SetLevelInfo(nullptr);
    fRecorder.reset();
}

void TAircheckRecorderToolWindowForm::Report(const QString& iError)
{
    // Without a system log the text is dropped.
    if (Ref<ISystemLog> log = InstanceSystemLog(Instance()))
        log->Log(lcError, QStringLiteral("AircheckRecorder: %1").arg(iError), {}, false);
}

void TAircheckRecorderToolWindowForm::ButtonClicked(TAircheckRecorderToolbarButton iButton)
{
    try {
        switch (iButton) {
        case artbRecord:
            fRecorder->Start();
            break;
        case artbPause:
            fRecorder->Pause(true);
            break;
        case artbOpen:
            OpenInteractive();
            break;
        case artbClose:
            fRecorder->Close();
            break;
        }
    } catch (const Exception& e) {
        Report(e.Message());
        // A click reports its error to the user as well as to the log; DoExecuteCommand only logs,
        // so a command does not wait on a message box.
        QMessageBox::warning(this, GetCaption(), e.Message());
    }
    // Also reached after a caught error, where it undoes the check mark that Qt set on a button
    // whose action failed.
    UpdateButtons();
}

void TAircheckRecorderToolWindowForm::OpenInteractive()
{
    // This method is public, so it checks the state itself and does not rely on the Open button
    // being disabled.
    if (fRecorder->GetState() != asNotInitialized)
        return;
    const QString proposed = fRecorder->DefaultFilename();
    const QString folder = QFileInfo(proposed).absolutePath();
    // Created before the dialog opens so that the proposed folder can be shown; it remains even if
    // the user cancels.
    QDir().mkpath(folder);
    const QString extension = fRecorder->GetEncoderSettings()->GetEffectiveExtension();
    // An extension of mp3 gives the filter "MP3 files (*.mp3)".
    const QString filter = _("%1 files (*.%2)").arg(extension.toUpper(), extension);
    const QString chosen
        = QFileDialog::getSaveFileName(this, _("Select Output File"), proposed, filter);
    // A cancelled dialog returns an empty name and opens nothing. Exceptions are not caught here;
    // for a click, ButtonClicked handles them.
    if (!chosen.isEmpty())
        fRecorder->Open(chosen);
}

void TAircheckRecorderToolWindowForm::DoExecuteCommand(const QString& iCommand)
{
    try {
        fRecorder->ExecuteCommand(iCommand);
    } catch (const Exception& e) {
        Report(e.Message());
    }
    UpdateButtons();
}

void TAircheckRecorderToolWindowForm::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseToolWindowForm::HandleMessage(iMessage);
    // The count is checked first because GetData(0) needs at least one entry. Other message types
    // get only the base class handling.
    if (iMessage->GetMessageType() == QLatin1String("ITEM_START") && iMessage->GetDataCount() > 0)
        fRecorder->ItemStarted(
            Supports<IPlaylistItem>(iMessage->GetData(0).value<Ref<IInterface>>()));
}

void TAircheckRecorderToolWindowForm::UpdateButtons()
{
    const TAircheckState state = fRecorder->GetState();
    // With no file only Open is enabled, while recording only Pause, and when paused Record and
    // Close. An active recording therefore has to be paused before the buttons can close it.
    fButtons[artbRecord]->setEnabled(state == asPaused);
    fButtons[artbPause]->setEnabled(state == asActive);
    fButtons[artbOpen]->setEnabled(state == asNotInitialized);
    fButtons[artbClose]->setEnabled(state == asPaused);
    fButtons[artbRecord]->setChecked(state == asActive);
    fButtons[artbPause]->setChecked(state == asPaused);
    // Fetched again on each refresh, so the meter shows the level source the recorder currently
    // supplies.
    fPeakmeter->SetLevelInfo(fRecorder->GetLevelInfo());
    fPeakmeter->SetMuted(state != asActive);
    UpdateStatus();
}

void TAircheckRecorderToolWindowForm::UpdateStatus()
{
    pnlFilename->setText(fRecorder->StatusText());
}

int TAircheckRecorderToolWindowForm::GetPreferredHeight()
{
    // The 22 pixels equal the top and bottom margins (4), two gaps between the three rows (4) and
    // the meter's minimum height (14). Changes to these values in the constructor must be carried
    // over here.
    return fButtons[0]->sizeHint().height() + pnlFilename->sizeHint().height() + 22;
}

Ref<IConfigValues> TAircheckRecorderToolWindowForm::GetConfig()
{
    Ref<IConfigValues> values = TBaseToolWindowForm::GetConfig();
    // The recorder adds its values to the same object that the base class returned, so one set
    // holds both.
    fRecorder->WriteConfig(values);
    return values;
}

void TAircheckRecorderToolWindowForm::SetConfig(const Ref<IConfigValues>& iValues)
{
    TBaseToolWindowForm::SetConfig(iValues);
    // With null values the recorder keeps its present settings, although the base class is still
    // called.
    if (iValues)
        fRecorder->ReadConfig(iValues);
}
