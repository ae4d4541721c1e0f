/*
 * Builds the page in the constructor, then in FormCreate creates the presenter, fills the controls
 * and connects them. The presenter's device list is the working copy: edits go straight into the
 * entry of the selected driver, and SaveSettings has the presenter write the list to the
 * configuration. The combo box index is also the index into that list, and Selected() turns one
 * into the other for every handler. Changing the selection refills all controls from the newly
 * selected entry.
 */
#include "gui/config/audio/BassASIOConfigPageForm.h"

#include "gui/config/audio/AudioConfigPageClass.h"

#include "gui/config/audio/AudioDevicePageControls.h"
#include "gui/config/audio/BassASIOConfigPresenter.h"
#include "gui/config/audio/EditChannelGroupsForm.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/SkinManager.h"

#include "core/Exception.h"
#include "core/Translate.h"
#include "audio/intf/AudioSourceIntf.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

const TConfigPageClass& TBassASIOConfigPageForm::Class()
{
    // Built at the first call and shared afterwards, so every caller gets a reference to the same
    // object.
    static const TConfigPageClass sClass = AudioConfigPageClass<TBassASIOConfigPageForm>(
        "TBassASIOConfigPageForm", "ASIO", 497, "Audio Settings\\ASIO");
    return sClass;
}

TBassASIOConfigPageForm::TBassASIOConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    auto* layout = new QVBoxLayout(pnlMain);
    lblIgnored = new QLabel(_("The device is currently being ignored. In order to use this "
                              "device, uncheck \"Ignore this device\" in the options list below, "
                              "then restart the software."),
        pnlMain);
    lblIgnored->setObjectName(QStringLiteral("lblIgnored"));
    lblIgnored->setWordWrap(true);
    lblIgnored->setAlignment(Qt::AlignCenter);
    QFont bold = lblIgnored->font();
    bold.setBold(true);
    lblIgnored->setFont(bold);
    layout->addWidget(lblIgnored);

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
    edDeviceSampleRate = new QLineEdit(settings);
    edDeviceSampleRate->setObjectName(QStringLiteral("edDeviceSampleRate"));
    form->addRow(_("Sample rate:"), edDeviceSampleRate);
    udDeviceBufferSize = new QSpinBox(settings);
    udDeviceBufferSize->setObjectName(QStringLiteral("udDeviceBufferSize"));
    // The spin box clamps what it is given to this range, so a stored size of 40000 would be shown
    // as 32767.
    udDeviceBufferSize->setRange(0, 32767);
    udDeviceBufferSize->setSingleStep(32);
    udDeviceBufferSize->setSuffix(_(" samples (0=default)"));
    form->addRow(_("Buffer size:"), udDeviceBufferSize);
    // Builds the edit and its "..." button for one direction and stores both through the reference
    // parameters into the members. The returned layout is handed to the form layout by the caller.
    const auto groupsRow
        = [&](const char* iName, const char* iButton, QLineEdit*& oEdit, QPushButton*& oButton) {
              auto* line = new QHBoxLayout;
              oEdit = new QLineEdit(settings);
              oEdit->setObjectName(QString::fromLatin1(iName));
              oEdit->setPlaceholderText(_("(all available stereo pairs)"));
              oButton = new QPushButton(QStringLiteral("..."), settings);
              oButton->setObjectName(QString::fromLatin1(iButton));
              line->addWidget(oEdit, 1);
              line->addWidget(oButton);
              return line;
          };
    form->addRow(_("Output channels:"),
        groupsRow("edOutputChannelGroups", "btnOutputChannelGroupsEdit", edOutputChannelGroups,
            btnOutputChannelGroupsEdit));
    form->addRow(_("Input channels:"),
        groupsRow("edInputChannelGroups", "btnInputChannelGroupsEdit", edInputChannelGroups,
            btnInputChannelGroupsEdit));
    layout->addWidget(settings);

    auto* options = new QGroupBox(_("Options"), pnlMain);
    auto* optionsLayout = new QVBoxLayout(options);
    clbDeviceOptions
        = CreateOptionList(options, "clbDeviceOptions", TBassASIOConfigPresenter::Options());
    optionsLayout->addWidget(clbDeviceOptions);
    layout->addWidget(options);
    layout->addStretch(1);

    gpLevels = new QWidget(pnlMain);
    gpLevels->setObjectName(QStringLiteral("gpLevels"));
    auto* grid = new QGridLayout(gpLevels);
    grid->setContentsMargins(0, 0, 0, 0);
    pnlInLevels = new TAudioDeviceMeterPanel(gpLevels, Instance());
    pnlOutLevels = new TAudioDeviceMeterPanel(gpLevels, Instance());
    grid->addWidget(new QLabel(_("In"), gpLevels), 0, 0);
    grid->addWidget(pnlInLevels, 0, 1);
    grid->addWidget(new QLabel(_("Out"), gpLevels), 1, 0);
    grid->addWidget(pnlOutLevels, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(gpLevels);
    lblLevelsNote
        = new QLabel(_("Peakmeter is only available when the device is active."), pnlMain);
    lblLevelsNote->setObjectName(QStringLiteral("lblLevelsNote"));
    lblLevelsNote->setAlignment(Qt::AlignCenter);
    lblLevelsNote->setWordWrap(true);
    layout->addWidget(lblLevelsNote);

    // The default runner executes the dialog modally. EditChannelGroups calls it through fRunner,
    // so a replacement must also return true only if the groups are to be taken over.
    fRunner = [](TEditChannelGroupsForm& iForm) { return iForm.exec() == QDialog::Accepted; };
}

TBassASIOConfigPageForm::~TBassASIOConfigPageForm() = default;

void TBassASIOConfigPageForm::DoLoadSkin()
{
    TBaseConfigPageForm::DoLoadSkin();
    // Without a skin manager the colour for the light mode is used.
    const TSkinMode mode = SkinManager() ? SkinManager()->GetMode() : smLight;
    lblIgnored->setStyleSheet(
        QStringLiteral("color: %1;").arg(TSkinManager::WarningTextColor(mode).name()));
}

void TBassASIOConfigPageForm::FormCreate()
{
    TBaseConfigPageForm::FormCreate();
    // The presenter exists only from here on. Selected(), SaveSettings and the click handlers use
    // it without a check, so they must not be called before FormCreate.
    fPresenter = std::make_unique<TBassASIOConfigPresenter>(Instance());
    cbDevice->addItems(fPresenter->Entries());
    cbDevice->setCurrentIndex(cbDevice->count() > 0 ? 0 : -1);
    // Called directly because the change signal is not connected yet. It also puts the page into
    // its disabled state when there is no driver.
    cbDeviceChange();

    connect(cbDevice, &QComboBox::currentIndexChanged, this, [this] { cbDeviceChange(); });
    connect(btnDeviceInfo, &QPushButton::clicked, this, [this] { btnDeviceInfoClick(); });
    connect(btnOutputChannelGroupsEdit, &QPushButton::clicked, this,
        [this] { EditChannelGroups(false); });
    connect(btnInputChannelGroupsEdit, &QPushButton::clicked, this,
        [this] { EditChannelGroups(true); });
    // textEdited fires for typing only, not for setText, so refilling the edit on a change of
    // driver does not come back here. The same holds for the two channel group edits below.
    connect(edDeviceSampleRate, &QLineEdit::textEdited, this, [this](const QString& iText) {
        if (TASIODeviceSettings* device = Selected())
            device->Samplerate = IntegerOrPrevious(iText, device->Samplerate);
    });
    connect(udDeviceBufferSize, &QSpinBox::valueChanged, this, [this](int iValue) {
        // valueChanged also fires when the program sets the value. Without the fFilling check,
        // showing a driver whose stored size lies outside the range would overwrite it: 40000
        // would become 32767 although the user changed nothing.
        if (TASIODeviceSettings* device = Selected(); device && !fFilling)
            device->BufferSize = iValue;
    });
    connect(clbDeviceOptions, &QListWidget::itemChanged, this, [this] {
        if (TASIODeviceSettings* device = Selected())
            device->Options = CheckedOptions(clbDeviceOptions);
    });
    connect(edOutputChannelGroups, &QLineEdit::textEdited, this, [this](const QString& iText) {
        if (TASIODeviceSettings* device = Selected())
            device->OutputChannelGroups = iText;
    });
    connect(edInputChannelGroups, &QLineEdit::textEdited, this, [this](const QString& iText) {
        if (TASIODeviceSettings* device = Selected())
            device->InputChannelGroups = iText;
    });
}

// Returns the entry behind the combo box, or null when nothing is selected. The presenter lists
// one text per device in the same order, so entry 2 is devices[2]. The pointer leads into the
// presenter's vector and would dangle if that vector grew, so it is fetched anew for each action.
TASIODeviceSettings* TBassASIOConfigPageForm::Selected()
{
    const int entry = cbDevice->currentIndex();
    std::vector<TASIODeviceSettings>& devices = fPresenter->Devices();
    return entry >= 0 && entry < static_cast<int>(devices.size()) ? &devices[entry] : nullptr;
}

void TBassASIOConfigPageForm::cbDeviceChange()
{
    TASIODeviceSettings* device = Selected();
    // With no driver there is no entry to edit, so the controls are disabled; the handlers also
    // check for null themselves.
    for (QWidget* control : std::initializer_list<QWidget*> { btnDeviceInfo, edDeviceSampleRate,
             udDeviceBufferSize, clbDeviceOptions, edOutputChannelGroups, edInputChannelGroups,
             btnOutputChannelGroupsEdit, btnInputChannelGroupsEdit })
        control->setEnabled(device != nullptr);
    if (!device) {
        lblIgnored->hide();
        gpLevels->hide();
        lblLevelsNote->show();
        return;
    }
    lblIgnored->setVisible(!fPresenter->IsDeviceEnabled(*device));
    // Marks the following changes as made by the program, so that the buffer size handler ignores
    // them.
    fFilling = true;
    edDeviceSampleRate->setText(QString::number(device->Samplerate));
    udDeviceBufferSize->setValue(device->BufferSize);
    SetCheckedOptions(clbDeviceOptions, device->Options);
    edOutputChannelGroups->setText(device->OutputChannelGroups);
    edInputChannelGroups->setText(device->InputChannelGroups);
    fFilling = false;
    const Ref<ILevelInfo> out = fPresenter->PlaybackLevelInfo(*device);
    const Ref<ILevelInfo> in = fPresenter->RecordLevelInfo(*device);
    pnlOutLevels->SetLevelInfo(out);
    pnlInLevels->SetLevelInfo(in);
    // One direction is enough to show the meters: with playback levels but no record levels the
    // group appears and the note is hidden. The note shows only if both are missing.
    gpLevels->setVisible(out || in);
    lblLevelsNote->setVisible(!out && !in);
}

void TBassASIOConfigPageForm::btnDeviceInfoClick()
{
    TASIODeviceSettings* device = Selected();
    if (!device)
        return;
    // Asking for the details may have to open the driver, which can fail; the failure is shown to
    // the user and the page stays as it was.
    try {
        ShowInformation(fPresenter->DeviceInfo(*device).join(QLatin1Char('\n')));
    } catch (const Exception& e) {
        ShowErrorBox(this, e.Message());
    }
}

void TBassASIOConfigPageForm::EditChannelGroups(bool iInput)
{
    TASIODeviceSettings* device = Selected();
    if (!device)
        return;
    try {
        // Must come first, since the dialog needs the channel names and these are read from the
        // driver. On failure the dialog does not open and the groups stay unchanged.
        fPresenter->RetrieveDeviceInfo(*device);
    } catch (const Exception& e) {
        ShowErrorBox(this, e.Message());
        return;
    }
    // A reference into the device entry, so the assignment after the dialog changes the setting
    // itself.
    QString& groups = iInput ? device->InputChannelGroups : device->OutputChannelGroups;
    TEditChannelGroupsForm form(
        this, groups, iInput ? device->InputChannelNames : device->OutputChannelNames);
    // Cancel leaves both the entry and the edit untouched.
    if (!fRunner(form))
        return;
    // The entry and the edit are set separately, because setText does not trigger the textEdited
    // handler that would otherwise store the text.
    groups = form.Groups();
    (iInput ? edInputChannelGroups : edOutputChannelGroups)->setText(groups);
}

void TBassASIOConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    // Writes the settings of all listed drivers, not just the selected one.
    fPresenter->Save();
}
