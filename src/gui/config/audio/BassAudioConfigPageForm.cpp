/*
 * Builds the page's two tabs in the constructor and fills them in FormCreate from a presenter that
 * has read the values in force. Edits stay in the widgets until ApplySettings or SaveSettings
 * calls ReadControls, which copies them into the presenter's Values before the presenter acts on
 * them. The recording format takes another path: its dialog changes the presenter's copy directly
 * and the line edit shows just a summary. A timer started by FormCreate keeps the CPU load rows
 * current. FormCreate has to run before applying, saving or the format button, because these
 * dereference fPresenter.
 */
#include "gui/config/audio/BassAudioConfigPageForm.h"

#include "gui/config/audio/AudioConfigPageClass.h"

#include "gui/config/audio/BassAudioConfigPresenter.h"

#include "gui/framework/CheckListPopupMenu.h"
#include "gui/framework/ConfigFormAdapter.h"

#include "core/Translate.h"
#include "audio/BassFileEncoderSettingsIntf.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The range is set here, before FormCreate calls setValue, and QSpinBox forces later values into
// it. A value of 150 put into a box that ends at 100 therefore shows as 100, and ReadControls
// reads 100 back.
QSpinBox* NumberBox(QWidget* iParent, const char* iName, int iMin, int iMax, int iStep = 1)
{
    auto* box = new QSpinBox(iParent);
    box->setObjectName(QString::fromLatin1(iName));
    box->setRange(iMin, iMax);
    box->setSingleStep(iStep);
    return box;
}

} // namespace

const TConfigPageClass& TBassAudioConfigPageForm::Class()
{
    // The constructor passes the address of this object to the base class, so it has to outlive
    // the pages. The static is built on the first call and the same object is returned afterwards.
    static const TConfigPageClass sClass = AudioConfigPageClass<TBassAudioConfigPageForm>(
        "TBassAudioConfigPageForm", "General", 500, "Audio Settings\\General");
    return sClass;
}

// Creates and arranges the widgets without values, since the presenter does not exist yet. Each
// widget gets a Qt parent, so the raw pointers kept in the members own nothing.
TBassAudioConfigPageForm::TBassAudioConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    auto* layout = new QVBoxLayout(pnlMain);
    auto* tabs = new QTabWidget(pnlMain);
    layout->addWidget(tabs);

    auto* settings = new QWidget(tabs);
    tabs->addTab(settings, _("Settings"));
    auto* settingsLayout = new QVBoxLayout(settings);
    auto* performance = new QGroupBox(_("Performance"), settings);
    auto* form = new QFormLayout(performance);
    nbBassUpdatePeriod = NumberBox(performance, "nbBassUpdatePeriod", 5, 100);
    form->addRow(_("Update period (ms):"), nbBassUpdatePeriod);
    nbNetworkBuffer = NumberBox(performance, "nbNetworkBuffer", 0, 32000, 100);
    form->addRow(_("Network buffer size (ms):"), nbNetworkBuffer);
    nbPrebufferAmount = NumberBox(performance, "nbPrebufferAmount", 0, 100);
    form->addRow(_("Network pre-buffer amount (%):"), nbPrebufferAmount);
    nbNetworkConnectionTimeout = NumberBox(performance, "nbNetworkConnectionTimeout", 0, 100);
    form->addRow(_("Network connection timeout (seconds):"), nbNetworkConnectionTimeout);
    nbNetworkReadTimeout = NumberBox(performance, "nbNetworkReadTimeout", 0, 100);
    form->addRow(_("Network read timeout (seconds):"), nbNetworkReadTimeout);
    nbAsyncFileBuffer = NumberBox(performance, "nbAsyncFileBuffer", 0, 16384);
    form->addRow(_("Asynchronous file buffer (kB):"), nbAsyncFileBuffer);
    nbDefaultRecordingPrebufferLength
        = NumberBox(performance, "nbDefaultRecordingPrebufferLength", 0, 10000, 100);
    form->addRow(_("Default recording pre-buffer length (ms):"), nbDefaultRecordingPrebufferLength);
    cbNoAudioClockSource = new QComboBox(performance);
    cbNoAudioClockSource->setObjectName(QStringLiteral("cbNoAudioClockSource"));
    form->addRow(_("Clock source for \"no audio output\":"), cbNoAudioClockSource);
    settingsLayout->addWidget(performance);

    auto* options = new QGroupBox(_("Options"), settings);
    auto* optionsLayout = new QVBoxLayout(options);
    clbOptions = new QListWidget(options);
    clbOptions->setObjectName(QStringLiteral("clbOptions"));
    optionsLayout->addWidget(clbOptions);
    // The stretch factor of 1 gives the options list the spare height of the tab; the two other
    // groups keep their natural size.
    settingsLayout->addWidget(options, 1);

    auto* format = new QGroupBox(_("Default Recording Format"), settings);
    auto* formatLayout = new QHBoxLayout(format);
    edDefaultFileEncoderSettings = new QLineEdit(format);
    edDefaultFileEncoderSettings->setObjectName(QStringLiteral("edDefaultFileEncoderSettings"));
    // The text is a summary made by the encoder settings and is not parsed back, so the button's
    // dialog is the way to change it.
    edDefaultFileEncoderSettings->setReadOnly(true);
    btnSelectDefaultEncoderSettings = new QPushButton(QStringLiteral("..."), format);
    btnSelectDefaultEncoderSettings->setObjectName(
        QStringLiteral("btnSelectDefaultEncoderSettings"));
    formatLayout->addWidget(edDefaultFileEncoderSettings, 1);
    formatLayout->addWidget(btnSelectDefaultEncoderSettings);
    settingsLayout->addWidget(format);

    auto* info = new QWidget(tabs);
    tabs->addTab(info, _("Info"));
    auto* infoLayout = new QVBoxLayout(info);
    lbInfo = new QListWidget(info);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    infoLayout->addWidget(lbInfo);
    auto* load = new QGroupBox(_("CPU Load"), info);
    load->setObjectName(QStringLiteral("gbCPULoad"));
    // Starts without rows; UpdateCPULoad adds one for each output path it is given.
    flCPULoad = new QFormLayout(load);
    infoLayout->addWidget(load);
    timUpdate = new QTimer(this);
    // In milliseconds, so UpdateCPULoad runs up to a hundred times a second once FormCreate has
    // started the timer and should stay cheap.
    timUpdate->setInterval(10);
    connect(timUpdate, &QTimer::timeout, this, [this] { UpdateCPULoad(); });

    connect(btnSelectDefaultEncoderSettings, &QPushButton::clicked, this,
        [this] { btnSelectDefaultEncoderSettingsClick(); });
}

// Defined here and not in the header because the unique_ptr needs the complete presenter type to
// delete it, and the header only forward-declares that type.
TBassAudioConfigPageForm::~TBassAudioConfigPageForm() = default;

void TBassAudioConfigPageForm::FormCreate()
{
    TBaseConfigPageForm::FormCreate();
    fPresenter = std::make_unique<TBassAudioConfigPresenter>(Instance());
    const TBassAudioConfigValues& values = fPresenter->Values;
    // The items have to be there before setCurrentIndex below: an empty combo box would stay at
    // index -1.
    cbNoAudioClockSource->addItems(TBassAudioConfigPresenter::ClockSourceCaptions());
    nbBassUpdatePeriod->setValue(values.UpdatePeriod);
    nbNetworkBuffer->setValue(values.NetworkBuffer);
    nbPrebufferAmount->setValue(values.PrebufferAmount);
    nbNetworkConnectionTimeout->setValue(values.NetworkConnectionTimeout);
    nbNetworkReadTimeout->setValue(values.NetworkReadTimeout);
    nbAsyncFileBuffer->setValue(values.AsyncFileBuffer);
    nbDefaultRecordingPrebufferLength->setValue(values.DefaultRecordingPrebufferLength);
    cbNoAudioClockSource->setCurrentIndex(values.ClockSource);
    const QStringList captions = TBassAudioConfigPresenter::OptionCaptions();
    // The row number doubles as the TBassOption value, here and in ReadControls. The list must
    // keep the order of OptionCaptions; sorting it or inserting a row would tie the ticks to other
    // options.
    for (int i = 0; i < captions.size(); ++i) {
        auto* entry = new QListWidgetItem(captions.at(i), clbOptions);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(
            values.Options.Contains(static_cast<TBassOption>(i)) ? Qt::Checked : Qt::Unchecked);
    }
    TCheckListPopupMenu::Attach(clbOptions);
    edDefaultFileEncoderSettings->setText(fPresenter->EncoderSummary());
    lbInfo->addItems(fPresenter->InfoLines());
    // Fills the load rows at once, so the group is not empty until the first timer tick.
    UpdateCPULoad();
    timUpdate->start();
}

// Matches loads to rows by position: the first call adds the rows, later calls only renew the
// texts. With two loads, the first call creates rows 0 and 1 and the next finds a row count of 2
// and adds none. A row keeps the caption it got when added, so this relies on CPULoads giving the
// back-ends in a stable order.
void TBassAudioConfigPageForm::UpdateCPULoad()
{
    const auto loads = TBassAudioConfigPresenter::CPULoads();
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const auto& [backend, load] = loads[i];
        const int row = static_cast<int>(i);
        if (row >= flCPULoad->rowCount()) {
            auto* value = new QLabel(flCPULoad->parentWidget());
            value->setObjectName(QStringLiteral("lblCPULoad") + backend);
            flCPULoad->addRow(backend + u':', value);
        }
        auto* field = flCPULoad->itemAt(row, QFormLayout::FieldRole)->widget();
        auto* label = qobject_cast<QLabel*>(field);
        // Writes the label only when the text differs, so most ticks of an idle engine leave the
        // widgets alone.
        if (label && label->text() != load)
            label->setText(load);
    }
}

// The counterpart of the filling in FormCreate: a new setting needs a line in both, or the page
// shows a value it does not hand on.
void TBassAudioConfigPageForm::ReadControls()
{
    TBassAudioConfigValues& values = fPresenter->Values;
    values.UpdatePeriod = nbBassUpdatePeriod->value();
    values.NetworkBuffer = nbNetworkBuffer->value();
    values.PrebufferAmount = nbPrebufferAmount->value();
    values.NetworkConnectionTimeout = nbNetworkConnectionTimeout->value();
    values.NetworkReadTimeout = nbNetworkReadTimeout->value();
    values.AsyncFileBuffer = nbAsyncFileBuffer->value();
    values.DefaultRecordingPrebufferLength = nbDefaultRecordingPrebufferLength->value();
    values.ClockSource = cbNoAudioClockSource->currentIndex();
    // Emptied first because the loop only adds ticked options; without this, an option the user
    // unticked would stay in the set.
    values.Options = {};
    for (int i = 0; i < clbOptions->count(); ++i)
        if (clbOptions->item(i)->checkState() == Qt::Checked)
            values.Options.Include(static_cast<TBassOption>(i));
}

void TBassAudioConfigPageForm::ApplySettings()
{
    TBaseConfigPageForm::ApplySettings();
    // Has to come before Apply, which works from Values and knows nothing of the controls.
    ReadControls();
    fPresenter->Apply();
}

void TBassAudioConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    // Needed here for the clock source, which the presenter saves from Values. It saves the other
    // settings from what the engine holds, so those reach the configuration by way of
    // ApplySettings.
    ReadControls();
    fPresenter->Save();
}

// The dialog edits the presenter's copy in place, and the engine sees the result when Apply
// assigns that copy. If there are no encoder settings, the click does nothing.
void TBassAudioConfigPageForm::btnSelectDefaultEncoderSettingsClick()
{
    const Ref<IInterface> copy = Supports<IInterface>(fPresenter->EncoderSettings());
    if (!copy)
        return;
    const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(Instance(), copy);
    // The summary is read again only after ConfigureObject reports success; otherwise the old text
    // stays.
    if (adapter && adapter->ConfigureObject(Instance(), copy, nullptr))
        edDefaultFileEncoderSettings->setText(fPresenter->EncoderSummary());
}
