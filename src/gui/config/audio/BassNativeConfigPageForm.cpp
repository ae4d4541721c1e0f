/*
 * Lays out a playback tab and a record tab and ties their widgets to the device entries held by
 * the presenter. The selected combo box row is the position of the entry in the presenter's list:
 * the change handlers copy that entry into the widgets, and the edit signals write each change
 * back into it. Switching between devices therefore keeps earlier edits, and SaveSettings hands
 * them all to the configuration together. FormCreate makes the presenter, so it has to run before
 * the handlers, Presenter() or SaveSettings are used.
 */
#include "gui/config/audio/BassNativeConfigPageForm.h"

#include "gui/config/audio/AudioConfigPageClass.h"

#include "gui/config/audio/AudioDevicePageControls.h"
#include "gui/config/audio/BassNativeConfigPresenter.h"

#include "gui/framework/MessageDialogs.h"

#include "core/Exception.h"
#include "core/Translate.h"
#include "audio/intf/AudioSourceIntf.h"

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
#include <QVBoxLayout>

namespace {

// The device row, the settings group and the options group of one tab.
QWidget* DeviceTab(QTabWidget* iTabs, const QString& iCaption, QComboBox*& oDevice,
    QPushButton*& oInfo, QFormLayout*& oSettings, QListWidget* (*iOptions)(QWidget*),
    QListWidget*& oOptions)
{
    auto* tab = new QWidget(iTabs);
    iTabs->addTab(tab, iCaption);
    auto* layout = new QVBoxLayout(tab);
    auto* row = new QHBoxLayout;
    // The controls go out through the reference parameters, which are the form's own members; Qt
    // parentage under the tab decides when they are deleted.
    oDevice = new QComboBox(tab);
    oInfo = new QPushButton(_("Info..."), tab);
    row->addWidget(oDevice, 1);
    row->addWidget(oInfo);
    layout->addLayout(row);
    auto* settings = new QGroupBox(_("Settings"), tab);
    oSettings = new QFormLayout(settings);
    layout->addWidget(settings);
    auto* options = new QGroupBox(_("Options"), tab);
    auto* optionsLayout = new QVBoxLayout(options);
    // iOptions is a plain function pointer, so only a lambda without captures can be passed. It is
    // called here because the list needs the group box as its parent.
    oOptions = iOptions(options);
    optionsLayout->addWidget(oOptions);
    layout->addWidget(options);
    // Takes up the spare height. The constructor appends the meter panel to this layout later,
    // which puts the meter below the stretch, at the bottom of the tab.
    layout->addStretch(1);
    return tab;
}

} // namespace

const TConfigPageClass& TBassNativeConfigPageForm::Class()
{
    static const TConfigPageClass sClass = AudioConfigPageClass<TBassNativeConfigPageForm>(
        "TBassNativeConfigPageForm", "DirectSound", 499, "Audio Settings\\DirectSound");
    return sClass;
}

TBassNativeConfigPageForm::TBassNativeConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    auto* layout = new QVBoxLayout(pnlMain);
    auto* tabs = new QTabWidget(pnlMain);
    layout->addWidget(tabs);

    // Used for both tabs in turn: the second DeviceTab call overwrites it, so the playback rows
    // must all be added before that call.
    QFormLayout* settings = nullptr;
    QWidget* playback = DeviceTab(
        tabs, _("Playback Devices"), cbPlaybackDevice, btnPlaybackDeviceInfo, settings,
        [](QWidget* iParent) {
            return CreateOptionList(
                iParent, "clbPlaybackDeviceOptions", TBassNativeConfigPresenter::PlaybackOptions());
        },
        clbPlaybackDeviceOptions);
    cbPlaybackDevice->setObjectName(QStringLiteral("cbPlaybackDevice"));
    btnPlaybackDeviceInfo->setObjectName(QStringLiteral("btnPlaybackDeviceInfo"));
    edPlaybackDeviceSampleRate = new QLineEdit(playback);
    edPlaybackDeviceSampleRate->setObjectName(QStringLiteral("edPlaybackDeviceSampleRate"));
    settings->addRow(_("Sample rate:"), edPlaybackDeviceSampleRate);
    udPlaybackDeviceMixerBufferSize = new QSpinBox(playback);
    udPlaybackDeviceMixerBufferSize->setObjectName(
        QStringLiteral("udPlaybackDeviceMixerBufferSize"));
    // The spin box clamps what it is given to this range, so a stored 40000 would be displayed as
    // 32767.
    udPlaybackDeviceMixerBufferSize->setRange(0, TBassNativeConfigPresenter::kMaxMixerBufferSize);
    udPlaybackDeviceMixerBufferSize->setSingleStep(10);
    udPlaybackDeviceMixerBufferSize->setSuffix(QStringLiteral(" ms"));
    settings->addRow(_("Buffer size:"), udPlaybackDeviceMixerBufferSize);
    pnlPlaybackPeakmeter = new TAudioDeviceMeterPanel(playback, Instance());
    playback->layout()->addWidget(pnlPlaybackPeakmeter);

    QWidget* record = DeviceTab(
        tabs, _("Record Devices"), cbRecordDevice, btnRecordDeviceInfo, settings,
        [](QWidget* iParent) {
            return CreateOptionList(
                iParent, "clbRecordDeviceOptions", TBassNativeConfigPresenter::RecordOptions());
        },
        clbRecordDeviceOptions);
    cbRecordDevice->setObjectName(QStringLiteral("cbRecordDevice"));
    btnRecordDeviceInfo->setObjectName(QStringLiteral("btnRecordDeviceInfo"));
    edRecordDeviceSampleRate = new QLineEdit(record);
    edRecordDeviceSampleRate->setObjectName(QStringLiteral("edRecordDeviceSampleRate"));
    settings->addRow(_("Sample rate:"), edRecordDeviceSampleRate);
    pnlRecordPeakmeter = new TAudioDeviceMeterPanel(record, Instance());
    record->layout()->addWidget(pnlRecordPeakmeter);
}

// Defined here, where the presenter's type is complete; the header only declares it, and
// std::unique_ptr needs the full type to delete it.
TBassNativeConfigPageForm::~TBassNativeConfigPageForm() = default;

void TBassNativeConfigPageForm::FormCreate()
{
    TBaseConfigPageForm::FormCreate();
    // The device lists are read at this point and not refreshed by the page afterwards.
    fPresenter = std::make_unique<TBassNativeConfigPresenter>(Instance());
    // A row is added for each entry, also for empty or repeated names, so that row and list
    // position stay equal. The row is not the device number: playback row 0 is device 1.
    for (const TPlaybackDeviceSettings& device : fPresenter->Playback())
        cbPlaybackDevice->addItem(device.DeviceName);
    for (const TRecordDeviceSettings& device : fPresenter->Record())
        cbRecordDevice->addItem(device.DeviceName);
    // Called directly because the signals are connected only further down. This also covers an
    // empty list, where the row stays -1 and the controls have to be disabled.
    cbPlaybackDeviceChange();
    cbRecordDeviceChange();

    // Edits go straight into the selected device's settings.
    connect(cbPlaybackDevice, &QComboBox::currentIndexChanged, this,
        [this] { cbPlaybackDeviceChange(); });
    connect(
        cbRecordDevice, &QComboBox::currentIndexChanged, this, [this] { cbRecordDeviceChange(); });
    connect(btnPlaybackDeviceInfo, &QPushButton::clicked, this,
        [this] { btnPlaybackDeviceInfoClick(); });
    // textEdited reports typing only, not setText, so showing another device's rate does not come
    // back through here.
    connect(edPlaybackDeviceSampleRate, &QLineEdit::textEdited, this, [this](const QString& iText) {
        const int entry = cbPlaybackDevice->currentIndex();
        if (entry >= 0) {
            TPlaybackDeviceSettings& device = fPresenter->Playback().at(entry);
            device.Samplerate = IntegerOrPrevious(iText, device.Samplerate);
        }
    });
    // valueChanged also fires for setValue from code, which is why cbPlaybackDeviceChange blocks
    // it while loading.
    connect(udPlaybackDeviceMixerBufferSize, &QSpinBox::valueChanged, this, [this](int iValue) {
        const int entry = cbPlaybackDevice->currentIndex();
        if (entry >= 0)
            fPresenter->Playback().at(entry).MixerBufferSize = iValue;
    });
    // A change to one item rebuilds the complete option value from the list and does not flip a
    // single bit.
    connect(clbPlaybackDeviceOptions, &QListWidget::itemChanged, this, [this] {
        const int entry = cbPlaybackDevice->currentIndex();
        if (entry >= 0)
            fPresenter->Playback().at(entry).Options = CheckedOptions(clbPlaybackDeviceOptions);
    });
    connect(edRecordDeviceSampleRate, &QLineEdit::textEdited, this, [this](const QString& iText) {
        const int entry = cbRecordDevice->currentIndex();
        if (entry >= 0) {
            TRecordDeviceSettings& device = fPresenter->Record().at(entry);
            device.Samplerate = IntegerOrPrevious(iText, device.Samplerate);
        }
    });
    // The record list works the same way, with its own combo box and its own entries.
    connect(clbRecordDeviceOptions, &QListWidget::itemChanged, this, [this] {
        const int entry = cbRecordDevice->currentIndex();
        if (entry >= 0)
            fPresenter->Record().at(entry).Options = CheckedOptions(clbRecordDeviceOptions);
    });
}

void TBassNativeConfigPageForm::cbPlaybackDeviceChange()
{
    const int entry = cbPlaybackDevice->currentIndex();
    const bool selected = entry >= 0;
    // The combo box itself is left out, since it is what brings a selection back.
    for (QWidget* control :
        std::initializer_list<QWidget*> { btnPlaybackDeviceInfo, edPlaybackDeviceSampleRate,
            udPlaybackDeviceMixerBufferSize, clbPlaybackDeviceOptions })
        control->setEnabled(selected);
    // Leaves before the lookup below: at() with row -1 would throw std::out_of_range. The meter is
    // cleared so that it does not go on showing the previous device.
    if (!selected) {
        pnlPlaybackPeakmeter->SetLevelInfo(nullptr);
        return;
    }
    const TPlaybackDeviceSettings& device = fPresenter->Playback().at(entry);
    // Lasts until the end of the method. Without it, loading a stored 40000 would clamp to 32767
    // and write that into the entry although the user changed nothing.
    const QSignalBlocker block(udPlaybackDeviceMixerBufferSize);
    edPlaybackDeviceSampleRate->setText(QString::number(device.Samplerate));
    udPlaybackDeviceMixerBufferSize->setValue(device.MixerBufferSize);
    SetCheckedOptions(clbPlaybackDeviceOptions, device.Options);
    // The level source is looked up at the moment of selection, and is null while the engine does
    // not have the device open.
    pnlPlaybackPeakmeter->SetLevelInfo(fPresenter->PlaybackLevelInfo(entry));
}

void TBassNativeConfigPageForm::cbRecordDeviceChange()
{
    // Follows the playback handler, but a record device has no mixer buffer, so there is no spin
    // box to fill and no signal to block.
    const int entry = cbRecordDevice->currentIndex();
    const bool selected = entry >= 0;
    for (QWidget* control : std::initializer_list<QWidget*> {
             btnRecordDeviceInfo, edRecordDeviceSampleRate, clbRecordDeviceOptions })
        control->setEnabled(selected);
    if (!selected) {
        pnlRecordPeakmeter->SetLevelInfo(nullptr);
        return;
    }
    const TRecordDeviceSettings& device = fPresenter->Record().at(entry);
    edRecordDeviceSampleRate->setText(QString::number(device.Samplerate));
    SetCheckedOptions(clbRecordDeviceOptions, device.Options);
    pnlRecordPeakmeter->SetLevelInfo(fPresenter->RecordLevelInfo(entry));
}

void TBassNativeConfigPageForm::btnPlaybackDeviceInfoClick()
{
    const int entry = cbPlaybackDevice->currentIndex();
    if (entry < 0)
        return;
    // Reading the information opens the device, which can fail, and it raises when no device
    // manager is available. The message is then shown in a box and the page stays open.
    try {
        ShowInformation(fPresenter->PlaybackDeviceInfo(entry).join(QLatin1Char('\n')));
    } catch (const Exception& e) {
        ShowErrorBox(this, e.Message());
    }
}

void TBassNativeConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    // Runs after the base class has saved and writes the entries of both tabs, whichever device is
    // selected.
    fPresenter->Save();
}
