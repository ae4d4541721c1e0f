/*
 * Edits the device address, the polling interval and the commands of the digital inputs. The
 * remote keeps an On and an Off command together per input, while the dialog spreads them over two
 * lists, so DoLoad splits the record and DoSave joins it again by row number. AddList builds both
 * lists alike. The tables hold the commands while the dialog is open; no copy of the record is
 * kept.
 */
#include "gui/config/remotes/K8055RemoteConfigForm.h"

#include "gui/config/remotes/RemoteCommandTable.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The longest pause between two polls that the dialog offers: a minute.
constexpr int kMaxUpdateInterval = 60000;

} // namespace

const TConfigFormClass& TK8055RemoteConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TK8055RemoteConfigForm");
        c.Form.Description = QStringLiteral("Configure K8055 Remote");
        c.Form.Parent = &TBaseRemoteConfigForm::Class().Form;
        c.Parent = &TBaseRemoteConfigForm::Class();
        c.SupportsObject = { IK8055Remote::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            // New takes the same four arguments as the constructor; the class record itself is
            // supplied by the constructor through &Class().
            return TBaseConfigForm::New<TK8055RemoteConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
    return sClass;
}

TK8055RemoteConfigForm::TK8055RemoteConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseRemoteConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    setWindowTitle(_("Configure K8055 Remote"));
    tsDevice = AddPage(QStringLiteral("tsDevice"), _("Device"));
    gbGeneral = new QGroupBox(_("General"), tsDevice);
    gbGeneral->setObjectName(QStringLiteral("gbGeneral"));
    tsDevice->layout()->addWidget(gbGeneral);
    static_cast<QVBoxLayout*>(tsDevice->layout())->addStretch(1);
    auto* form = new QFormLayout(gbGeneral);
    edDeviceAddress = new QSpinBox(gbGeneral);
    edDeviceAddress->setObjectName(QStringLiteral("edDeviceAddress"));
    // QSpinBox clamps to its range, in setValue too: with the limits here an address of 5 would be
    // shown as 3, and an interval of 90000 as 60000.
    edDeviceAddress->setRange(0, 3);
    form->addRow(_("Device address:"), edDeviceAddress);
    edUpdateInterval = new QSpinBox(gbGeneral);
    edUpdateInterval->setObjectName(QStringLiteral("edUpdateInterval"));
    edUpdateInterval->setRange(0, kMaxUpdateInterval);
    edUpdateInterval->setSuffix(QStringLiteral(" ms"));
    form->addRow(_("Update interval:"), edUpdateInterval);

    // The page has to exist before the AddList calls, which put their groups into tsCommands.
    tsCommands = AddPage(QStringLiteral("tsCommands"), _("Commands"));
    vlePortOn = AddList(gbPortOn, _("Command when Digital Input Goes ON"), "vlePortOn");
    vlePortOff = AddList(gbPortOff, _("Command when Digital Input Goes OFF"), "vlePortOff");
    resize(520, 560);
}

TK8055RemoteConfigForm::~TK8055RemoteConfigForm() = default;

// Makes a titled group with one command table in it and returns the table. The group is handed
// back through oGroup, a reference to the caller's pointer, so gbPortOn and gbPortOff are set by
// the call itself.
QTableWidget* TK8055RemoteConfigForm::AddList(
    QGroupBox*& oGroup, const QString& iCaption, const char* iName)
{
    oGroup = new QGroupBox(iCaption, tsCommands);
    // The layout is installed before Create receives the group as its page; nothing below adds the
    // table to it.
    new QVBoxLayout(oGroup);
    tsCommands->layout()->addWidget(oGroup);
    QTableWidget* list = TRemoteCommandTable::Create(
        oGroup, iName, { _("Input"), _("Command") }, K8055InputCount, fCommandList);
    // Row i is input i in the record, but the caption counts from 1, so row 0 reads "Input 1".
    for (int i = 0; i < K8055InputCount; ++i)
        TRemoteCommandTable::SetCaption(list, i, _("Input %1").arg(i + 1));
    // All five inputs without scrolling.
    list->setMinimumHeight(list->horizontalHeader()->sizeHint().height()
        + K8055InputCount * list->verticalHeader()->defaultSectionSize() + 2 * list->frameWidth());
    return list;
}

void TK8055RemoteConfigForm::DoLoad()
{
    TBaseRemoteConfigForm::DoLoad();
    const Ref<IK8055Remote> remote = Supports<IK8055Remote>(EditedObject());
    // Without the interface the spin boxes and lists stay as the constructor left them.
    if (!remote)
        return;
    edDeviceAddress->setValue(remote->GetDeviceAddress());
    edUpdateInterval->setValue(remote->GetUpdateInterval());
    const TK8055RemoteConfigData commands = remote->GetConfigData();
    for (int i = 0; i < K8055InputCount; ++i) {
        // Column 1 is the command. "Input 3" is row 2 in both lists and takes On and Off from
        // Commands[2].
        vlePortOn->item(i, 1)->setText(commands.Commands[static_cast<std::size_t>(i)].On);
        vlePortOff->item(i, 1)->setText(commands.Commands[static_cast<std::size_t>(i)].Off);
    }
}

void TK8055RemoteConfigForm::DoSave()
{
    TBaseRemoteConfigForm::DoSave();
    // The two tables can have an editor open independently, so both are ended before any cell is
    // read below.
    TRemoteCommandTable::EndEdit(vlePortOn);
    TRemoteCommandTable::EndEdit(vlePortOff);
    const Ref<IK8055Remote> remote = Supports<IK8055Remote>(EditedObject());
    if (!remote)
        return;
    remote->SetDeviceAddress(edDeviceAddress->value());
    remote->SetUpdateInterval(edUpdateInterval->value());
    // Starts from an empty record and fills On and Off for all inputs, so a cell that was cleared
    // replaces the old command with empty text.
    TK8055RemoteConfigData commands;
    for (int i = 0; i < K8055InputCount; ++i) {
        commands.Commands[static_cast<std::size_t>(i)].On = vlePortOn->item(i, 1)->text();
        commands.Commands[static_cast<std::size_t>(i)].Off = vlePortOff->item(i, 1)->text();
    }
    remote->SetConfigData(commands);
}
