/*
 * Edits a MIDI remote's port and command list and can watch the traffic of that port. Commands are
 * held in fClonedCommands, a separate list filled in DoLoad and written back in DoSave, with each
 * change followed by a redraw through ShowCommands. Monitor traffic arrives from the observed MIDI
 * module in HandleMessage and is kept in fMonitorMessages, whose index is also the row in
 * vstMonitor. LearnFromRow joins the two by turning a monitored row into a command.
 * fDeviceAcquired records whether the dialog itself holds the port and so has to release it.
 */
#include "gui/config/remotes/MidiRemoteConfigForm.h"

#include "gui/config/remotes/MidiCommandConfigForm.h"
#include "gui/framework/MessageDialogs.h"

#include "remotes/MidiCommand.h"
#include "remotes/MidiCommandList.h"

#include "core/BaseMessage.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "core/VCLMessageQueue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Two capital digits of the low byte: 5 gives "05" and 144 gives "90". The mask drops everything
// above the byte.
QString Hex(int iValue)
{
    return QStringLiteral("%1").arg(iValue & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

// A copy of iList's commands, through their configuration.
Ref<IMidiCommandList> CopyCommands(
    const Ref<IInstanceData>& iInstance, const Ref<IMidiCommandList>& iList)
{
    // Without a source list the result is an empty list, never null.
    Ref<IMidiCommandList> copy(NewObject<TMidiCommandList>(iInstance));
    if (iList)
        copy->SetConfig(iList->GetConfig());
    return copy;
}

} // namespace

const TConfigFormClass& TMidiRemoteConfigForm::Class()
{
    // Filled once on the first call; each later call returns the same object.
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TMidiRemoteConfigForm");
        c.Form.Description = QStringLiteral("MIDI Configuration");
        c.Form.Parent = &TBaseRemoteConfigForm::Class().Form;
        c.Parent = &TBaseRemoteConfigForm::Class();
        c.SupportsObject = { IMidiRemote::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TMidiRemoteConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
    return sClass;
}

TMidiRemoteConfigForm::TMidiRemoteConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseRemoteConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    setWindowTitle(_("MIDI Configuration"));
    // fModule stays null without an instance, a module list or a MIDI module. The port list is
    // then empty and MonitorSwitched does nothing.
    if (iInstance)
        if (const Ref<IModuleList> modules = iInstance->GetModules())
            fModule = Supports<IMidiModule>(modules->Find(IMidiModule::IID, true));
    // Gives the form an empty list from the start, so ClonedCommands() is usable before DoLoad and
    // also when the edited object is no MIDI remote.
    fClonedCommands = CopyCommands(iInstance, {});
    // The dialog edits the very object it is given. Callers therefore pass either a new command or
    // one from the cloned list, never one of the remote's own.
    fConfigureCommand = [this](const Ref<IMidiCommand>& iCommand) {
        return TBaseConfigForm::ConfigureExistingObject(
            TMidiCommandConfigForm::Class(), Instance(), Ref<IInterface>(iCommand), nullptr);
    };

    tsGeneral = AddPage(QStringLiteral("tsGeneral"), _("General"));
    gbDevice = new QGroupBox(_("Device"), tsGeneral);
    gbDevice->setObjectName(QStringLiteral("gbDevice"));
    tsGeneral->layout()->addWidget(gbDevice);
    cbDevice = new QComboBox(gbDevice);
    cbDevice->setObjectName(QStringLiteral("cbDevice"));
    (new QVBoxLayout(gbDevice))->addWidget(cbDevice);
    // Ports are added in the module's order, because the box's index is used as the device number
    // for acquiring, filtering and saving.
    if (fModule)
        if (const Ref<IStrings> devices = fModule->GetInputDevices())
            for (std::int32_t i = 0; i < devices->GetCount(); ++i)
                cbDevice->addItem(devices->GetItem(i));
    gbMonitor = new QGroupBox(_("Monitor"), tsGeneral);
    gbMonitor->setObjectName(QStringLiteral("gbMonitor"));
    tsGeneral->layout()->addWidget(gbMonitor);
    auto* monitor = new QVBoxLayout(gbMonitor);
    auto* hint = new QLabel(_("Double-click a message to add it to the command list."), gbMonitor);
    hint->setWordWrap(true);
    monitor->addWidget(hint);
    cbMonitorEnable = new QCheckBox(_("Enable Monitor"), gbMonitor);
    cbMonitorEnable->setObjectName(QStringLiteral("cbMonitorEnable"));
    monitor->addWidget(cbMonitorEnable);
    vstMonitor = new QTreeWidget(gbMonitor);
    vstMonitor->setObjectName(QStringLiteral("vstMonitor"));
    vstMonitor->setRootIsDecorated(false);
    vstMonitor->setHeaderLabels({ _("Status/Channel"), _("Data1"), _("Data2") });
    monitor->addWidget(vstMonitor, 1);

    tsCommands = AddPage(QStringLiteral("tsCommands"), _("Commands"));
    lvCommands = new QTreeWidget(tsCommands);
    lvCommands->setObjectName(QStringLiteral("lvCommands"));
    lvCommands->setRootIsDecorated(false);
    lvCommands->setHeaderLabels({ _("St/Ch"), _("D1"), _("?"), _("D2"), _("Command") });
    // The four short columns take the width of their content; the command text gets the rest.
    for (int column = 0; column < 4; ++column)
        lvCommands->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    lvCommands->header()->setStretchLastSection(true);
    tsCommands->layout()->addWidget(lvCommands);
    auto* buttons = new QHBoxLayout;
    btnAdd = new QPushButton(_("Add..."), tsCommands);
    btnEdit = new QPushButton(_("Configure..."), tsCommands);
    btnRemove = new QPushButton(_("Remove"), tsCommands);
    for (QPushButton* button : { btnAdd, btnEdit, btnRemove })
        buttons->addWidget(button);
    buttons->addStretch(1);
    static_cast<QVBoxLayout*>(tsCommands->layout())->addLayout(buttons);

    // Connected after the ports are filled in, so the selection made by the first addItem does not
    // call DeviceChanged; DoLoad calls it instead.
    connect(cbDevice, &QComboBox::currentIndexChanged, this, [this] { DeviceChanged(); });
    connect(cbMonitorEnable, &QCheckBox::toggled, this, [this](bool iOn) { MonitorSwitched(iOn); });
    // Passes the row number on, which is valid as an index into fMonitorMessages because rows are
    // only appended or cleared together with the vector.
    connect(vstMonitor, &QTreeWidget::itemDoubleClicked, this,
        [this](QTreeWidgetItem* iItem) { LearnFromRow(vstMonitor->indexOfTopLevelItem(iItem)); });
    connect(lvCommands, &QTreeWidget::itemDoubleClicked, this, [this] { EditCommand(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddCommand(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { EditCommand(); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { RemoveCommand(); });
    resize(560, 480);
}

TMidiRemoteConfigForm::~TMidiRemoteConfigForm()
{
    // Ends the observation begun in FormCreate, under the same conditions, so no module message is
    // directed to a destroyed form.
    if (fModule && MessageQueue())
        MessageQueue()->EndObserve(Supports<IObservable>(fModule));
    // Reached with a port still held when the dialog closes while its own monitor is on.
    if (fDeviceAcquired >= 0 && fModule) {
        try {
            fModule->ReleaseInputDevice(fDeviceAcquired);
        } catch (const std::exception&) {
            // released already
        }
    }
}

void TMidiRemoteConfigForm::FormCreate()
{
    TBaseRemoteConfigForm::FormCreate();
    if (fModule && MessageQueue())
        MessageQueue()->BeginObserve(Supports<IObservable>(fModule));
}

void TMidiRemoteConfigForm::DoLoad()
{
    TBaseRemoteConfigForm::DoLoad();
    const Ref<IMidiRemote> remote = Supports<IMidiRemote>(EditedObject());
    if (!remote)
        return;
    // A stored device beyond the list selects the last port: device 5 with two ports gives index
    // 1. With no ports the index is -1.
    cbDevice->setCurrentIndex(std::min(remote->GetDevice(), cbDevice->count() - 1));
    // From here on edits touch only this copy, so cancelling the dialog leaves the remote's list
    // as it was.
    fClonedCommands = CopyCommands(Instance(), remote->GetCommands());
    ShowCommands();
    const Ref<IConfigObject> object = Supports<IConfigObject>(EditedObject());
    // Set before the monitor box is touched, since DeviceChanged and MonitorSwitched both check
    // it.
    fActiveAndEnabled = object && object->GetActive() && object->GetEnabled();
    if (fActiveAndEnabled) {
        cbDevice->setEnabled(false);
        // The tick is only display here: the running remote has the port open, so MonitorSwitched
        // must not try to acquire it.
        const QSignalBlocker block(cbMonitorEnable);
        cbMonitorEnable->setChecked(true);
        cbMonitorEnable->setEnabled(false);
    } else {
        // Called by hand because setCurrentIndex above emits nothing if the index did not change.
        DeviceChanged();
    }
}

void TMidiRemoteConfigForm::DeviceChanged()
{
    // The monitor needs a selected port; for a running remote the box stays greyed whatever the
    // selection.
    if (!fActiveAndEnabled)
        cbMonitorEnable->setEnabled(cbDevice->currentIndex() >= 0);
}

void TMidiRemoteConfigForm::MonitorSwitched(bool iOn)
{
    if (fActiveAndEnabled || !fModule)
        return;
    if (iOn) {
        // Messages and rows are cleared together, otherwise row numbers would no longer match the
        // vector.
        fMonitorMessages.clear();
        vstMonitor->clear();
        try {
            fModule->AcquireInputDevice(cbDevice->currentIndex());
        } catch (const Exception& e) {
            // The port was not acquired, so fDeviceAcquired is still -1. The box is unticked with
            // its signals blocked, so this does not count as switching the monitor off.
            const QSignalBlocker block(cbMonitorEnable);
            cbMonitorEnable->setChecked(false);
            ShowErrorBox(this, e.Message());
            return;
        }
        // Recorded only after the acquire succeeded, so the destructor never releases a port the
        // dialog did not get.
        fDeviceAcquired = cbDevice->currentIndex();
        // Locked while the port is held: HandleMessage compares against the current index, which
        // has to remain the held port.
        cbDevice->setEnabled(false);
    } else if (fDeviceAcquired >= 0) {
        // The field is reset before the release, so if the release throws, the destructor does not
        // release the port a second time.
        const std::int32_t held = fDeviceAcquired;
        fDeviceAcquired = -1;
        fModule->ReleaseInputDevice(held);
        cbDevice->setEnabled(true);
    }
}

void TMidiRemoteConfigForm::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseRemoteConfigForm::HandleMessage(iMessage);
    // Data 0 is the port number. Messages from ports other than the selected one are dropped, as
    // is everything while the monitor is off.
    if (!cbMonitorEnable->isChecked() || iMessage->GetDataCount() < 2
        || iMessage->GetData(0).toInt() != cbDevice->currentIndex())
        return;
    const QString type = iMessage->GetMessageType();
    TMidiMessage message;
    // A short message carries status, data 1 and data 2 in data 1 to 3; a SYSEX message carries
    // all its bytes in data 1.
    if (type == QLatin1String("MIDI_MESSAGE") && iMessage->GetDataCount() >= 4) {
        message.Status = static_cast<std::uint8_t>(iMessage->GetData(1).toInt());
        message.Data1 = static_cast<std::uint8_t>(iMessage->GetData(2).toInt());
        message.Data2 = static_cast<std::uint8_t>(iMessage->GetData(3).toInt());
    } else if (type == QLatin1String("MIDI_SYSEX")) {
        message.SysEx = true;
        message.SysExData = iMessage->GetData(1).toByteArray();
    } else {
        return;
    }
    // The message goes in before its row is drawn, because ShowMonitorRow reads it back from the
    // vector.
    fMonitorMessages.push_back(message);
    vstMonitor->addTopLevelItem(new QTreeWidgetItem);
    ShowMonitorRow(static_cast<int>(fMonitorMessages.size()) - 1);
}

void TMidiRemoteConfigForm::ShowMonitorRow(int iRow)
{
    QTreeWidgetItem* item = vstMonitor->topLevelItem(iRow);
    const TMidiMessage& m = fMonitorMessages[static_cast<std::size_t>(iRow)];
    if (m.SysEx) {
        QStringList bytes;
        // char may be signed: the byte F0 can arrive as -16, and the cast turns it into 240 before
        // it is formatted.
        for (char byte : m.SysExData)
            bytes.append(Hex(static_cast<std::uint8_t>(byte)));
        item->setText(0, QStringLiteral("SYSEX"));
        item->setText(2, bytes.join(QLatin1Char(' ')));
    } else {
        item->setText(0, Hex(m.Status));
        item->setText(1, Hex(m.Data1));
        item->setText(2, Hex(m.Data2));
    }
    // The tick means that a command was made from this message. Removing the user-checkable flag
    // leaves it visible but not clickable.
    item->setCheckState(0, m.WasAdded ? Qt::Checked : Qt::Unchecked);
    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
}

void TMidiRemoteConfigForm::LearnFromRow(int iRow)
{
    if (iRow < 0 || iRow >= static_cast<int>(fMonitorMessages.size()))
        return;
    TMidiMessage& message = fMonitorMessages[static_cast<std::size_t>(iRow)];
    if (message.SysEx) {
        // A command holds one status and two data bytes, so a SYSEX message of any length does not
        // fit.
        ShowInformation(_("SYSEX messages cannot be used for commands."));
        return;
    }
    Ref<IMidiCommand> command(static_cast<IMidiCommand*>(NewObject<TMidiCommand>(Instance())));
    command->SetStatus(message.Status);
    command->SetData1(message.Data1);
    command->SetData2(message.Data2);
    // The new command starts out matching exactly what was received: 90 3C 7F is offered as status
    // 90, data 1 3C, data 2 "=" 7F. The user can still change it in the dialog.
    command->SetData2Condition(dcEquals);
    if (!fConfigureCommand(command))
        return;
    // Added only after the dialog was saved; a cancelled command is dropped with its last
    // reference.
    fClonedCommands->Add(Ref<IInterface>(command.get()));
    message.WasAdded = true;
    ShowMonitorRow(iRow);
    ShowCommands();
}

void TMidiRemoteConfigForm::ShowCommands()
{
    // Rebuilds all rows from the list, so row i is always command i, which EditCommand and
    // RemoveCommand depend on. The current row is lost in the process.
    lvCommands->clear();
    const TEnumTypeInfo& conditions = EnumTypeInfo<TDataCondition>();
    for (std::int32_t i = 0; i < fClonedCommands->GetCount(); ++i) {
        const Ref<IMidiCommand> command = fClonedCommands->GetItem(i);
        const TDataCondition condition = command->GetData2Condition();
        auto* item = new QTreeWidgetItem(lvCommands);
        item->setText(0, Hex(command->GetStatus()));
        item->setText(1, Hex(command->GetData1()));
        item->setText(2, EnumValueToCaption(&conditions, condition));
        // With dcAny the data 2 value has no effect on the match, so its cell stays blank although
        // the command still stores one.
        item->setText(3, condition == dcAny ? QString() : Hex(command->GetData2()));
        item->setText(4, command->GetCommand());
    }
}

void TMidiRemoteConfigForm::AddCommand()
{
    Ref<IMidiCommand> command(static_cast<IMidiCommand*>(NewObject<TMidiCommand>(Instance())));
    // Note-on for the first channel in the MIDI standard, as a starting value for the dialog.
    command->SetStatus(0x90);
    if (!fConfigureCommand(command))
        return;
    fClonedCommands->Add(Ref<IInterface>(command.get()));
    ShowCommands();
}

void TMidiRemoteConfigForm::EditCommand()
{
    // With no current item the index is -1 and nothing happens.
    const int row = lvCommands->indexOfTopLevelItem(lvCommands->currentItem());
    if (row < 0 || row >= fClonedCommands->GetCount())
        return;
    // The command is changed in place inside the cloned list, so only the display has to follow.
    if (fConfigureCommand(fClonedCommands->GetItem(row)))
        ShowCommands();
}

void TMidiRemoteConfigForm::RemoveCommand()
{
    const int row = lvCommands->indexOfTopLevelItem(lvCommands->currentItem());
    if (row < 0 || row >= fClonedCommands->GetCount())
        return;
    // Deletes from the copy only; the remote loses the command when DoSave runs.
    fClonedCommands->Delete(row);
    ShowCommands();
}

void TMidiRemoteConfigForm::DoSave()
{
    TBaseRemoteConfigForm::DoSave();
    const Ref<IMidiRemote> remote = Supports<IMidiRemote>(EditedObject());
    if (!remote)
        return;
    const Ref<IUpdateObject> update = Supports<IUpdateObject>(remote);
    // Port and commands are changed inside one update, so the remote reacts once to both.
    update->BeginUpdate();
    try {
        remote->SetDevice(cbDevice->currentIndex());
        // Copies the configuration into the list the remote already has instead of giving it the
        // dialog's list, so the two share no command objects.
        remote->GetCommands()->SetConfig(fClonedCommands->GetConfig());
    } catch (...) {
        // BeginUpdate must be matched on the error path too, or the remote would stay in its
        // update state; the exception then goes on to the caller.
        update->EndUpdate();
        throw;
    }
    update->EndUpdate(); // a running remote restarts on a changed port here
}
