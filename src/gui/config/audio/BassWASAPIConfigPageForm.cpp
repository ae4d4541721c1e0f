/*
 * Edits the WASAPI endpoints held by the presenter, one list per tab. The control flow is a
 * cascade: tcMainChange refills the endpoint box and calls cbDeviceChange, which fills the
 * controls and calls rbModeSharedClick, which settles the format boxes. Edits go straight into the
 * settings returned by Selected(), so nothing has to be collected when the selection moves on.
 * fFilling keeps values set by the code from being taken for edits by the number boxes.
 * Configuration is written only in SaveSettings, and FormCreate must have run before it because
 * the presenter is created there.
 */
#include "gui/config/audio/BassWASAPIConfigPageForm.h"

#include "gui/config/audio/AudioConfigPageClass.h"

#include "gui/config/audio/AudioDevicePageControls.h"
#include "gui/config/audio/BassWASAPIConfigPresenter.h"

#include "core/Translate.h"
#include "audio/intf/AudioSourceIntf.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Builds a number box whose range starts at 0; iStep affects the arrows only, so a typed value
// need not be a multiple of it.
QSpinBox* UpDown(QWidget* iParent, const char* iName, int iMax, int iStep, const QString& iSuffix)
{
    auto* box = new QSpinBox(iParent);
    box->setObjectName(QString::fromLatin1(iName));
    box->setRange(0, iMax);
    box->setSingleStep(iStep);
    box->setSuffix(iSuffix);
    return box;
}

} // namespace

const TConfigPageClass& TBassWASAPIConfigPageForm::Class()
{
    static const TConfigPageClass sClass = AudioConfigPageClass<TBassWASAPIConfigPageForm>(
        "TBassWASAPIConfigPageForm", "WASAPI", 498, "Audio Settings\\WASAPI");
    return sClass;
}

TBassWASAPIConfigPageForm::TBassWASAPIConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    auto* layout = new QVBoxLayout(pnlMain);
    tcMain = new QTabBar(pnlMain);
    tcMain->setObjectName(QStringLiteral("tcMain"));
    tcMain->addTab(_("Playback Devices"));
    tcMain->addTab(_("Record Devices"));
    layout->addWidget(tcMain);

    auto* row = new QHBoxLayout;
    cbDevice = new QComboBox(pnlMain);
    cbDevice->setObjectName(QStringLiteral("cbDevice"));
    btnDeviceInfo = new QPushButton(_("Info..."), pnlMain);
    btnDeviceInfo->setObjectName(QStringLiteral("btnDeviceInfo"));
    row->addWidget(cbDevice, 1);
    row->addWidget(btnDeviceInfo);
    layout->addLayout(row);

    auto* settings = new QGroupBox(_("Settings"), pnlMain);
    auto* form = new QFormLayout(settings);
    auto* mode = new QHBoxLayout;
    rbModeShared = new QRadioButton(_("shared"), settings);
    rbModeShared->setObjectName(QStringLiteral("rbModeShared"));
    rbModeExclusive = new QRadioButton(_("exclusive"), settings);
    rbModeExclusive->setObjectName(QStringLiteral("rbModeExclusive"));
    auto* modes = new QButtonGroup(settings);
    modes->addButton(rbModeShared);
    modes->addButton(rbModeExclusive);
    mode->addWidget(rbModeShared);
    mode->addWidget(rbModeExclusive);
    mode->addStretch(1);
    form->addRow(_("Mode:"), mode);
    edSampleRate = new QLineEdit(settings);
    edSampleRate->setObjectName(QStringLiteral("edSampleRate"));
    form->addRow(_("Sample rate:"), edSampleRate);
    udChannels = UpDown(settings, "udChannels", 64, 2, {});
    form->addRow(_("Channel count:"), udChannels);
    udBufferSize = UpDown(settings, "udBufferSize", 32767, 10, QStringLiteral(" ms"));
    form->addRow(_("Buffer size:"), udBufferSize);
    udUpdatePeriod = UpDown(settings, "udUpdatePeriod", 32767, 100, QStringLiteral(" ms"));
    // Qt shows this text in place of the number at the box's minimum, so it appears for 0, while
    // 100 reads "100 ms".
    udUpdatePeriod->setSpecialValueText(_("0 = default"));
    form->addRow(_("Update period:"), udUpdatePeriod);
    layout->addWidget(settings);

    auto* options = new QGroupBox(_("Options"), pnlMain);
    auto* optionsLayout = new QVBoxLayout(options);
    clbOptions = CreateOptionList(options, "clbOptions", TBassWASAPIConfigPresenter::Options());
    optionsLayout->addWidget(clbOptions);
    layout->addWidget(options);
    layout->addStretch(1);

    pnlPeakmeter = new TAudioDeviceMeterPanel(pnlMain, Instance());
    pnlPeakmeter->setObjectName(QStringLiteral("pnlPeakmeter"));
    layout->addWidget(pnlPeakmeter);
}

TBassWASAPIConfigPageForm::~TBassWASAPIConfigPageForm() = default;

void TBassWASAPIConfigPageForm::FormCreate()
{
    TBaseConfigPageForm::FormCreate();
    // The presenter has to exist before tcMainChange, which reaches the device lists through it.
    // The signals are connected after this first fill, so the fill triggers no handler.
    fPresenter = std::make_unique<TBassWASAPIConfigPresenter>(Instance());
    tcMainChange();

    connect(tcMain, &QTabBar::currentChanged, this, [this] { tcMainChange(); });
    connect(cbDevice, &QComboBox::currentIndexChanged, this, [this] { cbDeviceChange(); });
    // One connection serves both buttons: in an exclusive pair, choosing either one toggles
    // rbModeShared. Qt has already updated the other button when the signal arrives, so the
    // handler can read rbModeExclusive.
    connect(rbModeShared, &QRadioButton::toggled, this, [this] { rbModeSharedClick(); });
    // textEdited fires for typing but not for setText, so showing another rate never overwrites
    // the stored one and fFilling is not needed here.
    connect(edSampleRate, &QLineEdit::textEdited, this, [this](const QString& iText) {
        if (TWASAPIDeviceSettings* device = Selected(); device && device->Mode == wmExclusive)
            device->SampleRate = IntegerOrPrevious(iText, device->SampleRate);
    });
    // valueChanged also fires for setValue, hence the fFilling test. The mode test keeps the mix
    // format's channel count, shown in shared mode, out of the exclusive setting.
    connect(udChannels, &QSpinBox::valueChanged, this, [this](int iValue) {
        if (TWASAPIDeviceSettings* device = Selected();
            device && device->Mode == wmExclusive && !fFilling)
            device->Channels = iValue;
    });
    connect(udBufferSize, &QSpinBox::valueChanged, this, [this](int iValue) {
        if (TWASAPIDeviceSettings* device = Selected(); device && !fFilling)
            device->BufferSize = iValue;
    });
    connect(udUpdatePeriod, &QSpinBox::valueChanged, this, [this](int iValue) {
        if (TWASAPIDeviceSettings* device = Selected(); device && !fFilling)
            device->UpdatePeriod = iValue;
    });
    connect(clbOptions, &QListWidget::itemChanged, this, [this] {
        if (TWASAPIDeviceSettings* device = Selected())
            device->Options = CheckedOptions(clbOptions);
    });
}

// The pointer refers to an element of the presenter's vector, so an edit through it is an edit of
// the stored settings. It would dangle if the list were resized; the presenter fills its lists in
// its constructor only. An empty list gives index -1 and therefore null.
TWASAPIDeviceSettings* TBassWASAPIConfigPageForm::Selected()
{
    const int entry = cbDevice->currentIndex();
    std::vector<TWASAPIDeviceSettings>& devices = fPresenter->Devices(tcMain->currentIndex());
    return entry >= 0 && entry < static_cast<int>(devices.size()) ? &devices[entry] : nullptr;
}

void TBassWASAPIConfigPageForm::tcMainChange()
{
    // clear() and addItem() change the current index, which would run cbDeviceChange on a
    // half-filled list. With the signals blocked it runs once, by the explicit call at the end,
    // and also when both tabs show index 0.
    const QSignalBlocker block(cbDevice);
    cbDevice->clear();
    for (const TWASAPIDeviceSettings& device : fPresenter->Devices(tcMain->currentIndex()))
        cbDevice->addItem(device.DeviceName);
    cbDevice->setCurrentIndex(cbDevice->count() > 0 ? 0 : -1);
    cbDeviceChange();
}

void TBassWASAPIConfigPageForm::cbDeviceChange()
{
    TWASAPIDeviceSettings* device = Selected();
    // The sample rate and channel boxes are left out because they depend on the mode too;
    // rbModeSharedClick sets them.
    for (QWidget* control : std::initializer_list<QWidget*> { btnDeviceInfo, rbModeShared,
             rbModeExclusive, udBufferSize, udUpdatePeriod, clbOptions })
        control->setEnabled(device != nullptr);
    if (device) {
        // A stored value outside a box's range is clamped for display, and the guard keeps the
        // clamped number from being written back. A stored buffer size of 40000 shows as 32767 and
        // stays 40000 until the user changes it.
        fFilling = true;
        // An unblocked toggle would enter rbModeSharedClick in the middle of the fill, and that
        // method resets fFilling to false on its way out, leaving the boxes below unguarded.
        const QSignalBlocker blockShared(rbModeShared);
        const QSignalBlocker blockExclusive(rbModeExclusive);
        (device->Mode == wmExclusive ? rbModeExclusive : rbModeShared)->setChecked(true);
        udBufferSize->setValue(device->BufferSize);
        udUpdatePeriod->setValue(device->UpdatePeriod);
        SetCheckedOptions(clbOptions, device->Options);
        fFilling = false;
        pnlPeakmeter->SetLevelInfo(fPresenter->LevelInfo(*device));
    } else {
        // Detaches the meter from the endpoint shown before.
        pnlPeakmeter->SetLevelInfo(nullptr);
    }
    // Needed with no endpoint as well: it then disables the format boxes and clears the sample
    // rate.
    rbModeSharedClick();
}

void TBassWASAPIConfigPageForm::rbModeSharedClick()
{
    TWASAPIDeviceSettings* device = Selected();
    const bool exclusive = device && rbModeExclusive->isChecked();
    edSampleRate->setEnabled(exclusive);
    udChannels->setEnabled(exclusive);
    if (!device) {
        edSampleRate->clear();
        return;
    }
    // The mode must be stored before the boxes are filled, since ShownSampleRate and ShownChannels
    // choose by it. With an exclusive rate of 96000 and a mix rate of 48000, switching to shared
    // shows 48000, and switching back shows 96000 again.
    device->Mode = exclusive ? wmExclusive : wmShared;
    fFilling = true;
    edSampleRate->setText(QString::number(device->ShownSampleRate()));
    udChannels->setValue(device->ShownChannels());
    fFilling = false;
}

void TBassWASAPIConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    fPresenter->Save();
}
