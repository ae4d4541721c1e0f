/*
 * Connects the console's page widgets to one working record, fConfigData. DoLoad sizes the pages
 * after the model the remote reports, then copies the record out and shows it. Edits to module
 * cells go into the record at once through ModuleCellChanged, while the host, the ports and the
 * cartwall channel are read from their widgets only in DoSave. fShowingModules separates cells
 * filled by the program from cells edited by the user.
 */
#include "gui/config/remotes/LumetraRemoteConfigForm.h"

#include "gui/config/remotes/RemoteCommandTable.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The list index of a caption equals the TLumetraColor value, because the loop runs over the
// values from 0 in order.
QStringList LumetraColorCaptions()
{
    QStringList result;
    for (int c = 0; c < TEnum<TLumetraColor>::Count(); ++c)
        result.append(TEnum<TLumetraColor>::ToCaption(TLumetraColor(c)));
    return result;
}

// Row s of vstSwitches stands for TLumetraSwitch(s); DoLoad relies on this order when it hides
// rows by switch value.
QStringList LumetraSwitchCaptions()
{
    QStringList result;
    for (int s = 0; s < LumetraSwitchCount; ++s)
        result.append(TEnum<TLumetraSwitch>::ToCaption(TLumetraSwitch(s)));
    return result;
}

} // namespace

const TConfigFormClass& TLumetraRemoteConfigForm::Class()
{
    // Built on the first call and kept for the program's lifetime, so the address the constructor
    // hands to the base stays valid.
    static const TConfigFormClass sClass = ConfigFormClassOf<TLumetraRemoteConfigForm>(
        "TLumetraRemoteConfigForm", TBaseRemoteConfigForm::Class(), { ILumetraRemote::IID },
        "K&V Lumetra/Mirapostel Configuration");
    return sClass;
}

TLumetraRemoteConfigForm::TLumetraRemoteConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseConsoleRemoteConfigForm(iOwner, iInstance, iObject, iContext, &Class(),
        LumetraColorCaptions(), LumetraPlayerOptionCount, _("Switch"), LumetraSwitchCaptions(),
        true)
{
    setWindowTitle(_("K&V Lumetra/Mirapostel Configuration"));
    tsModuleCommands = AddPage(QStringLiteral("tsModuleCommands"), _("Modules"));
    // Created with rows for the largest console; DoLoad cuts the table down to the modules the
    // model has.
    vstModuleCommands = TRemoteCommandTable::Create(tsModuleCommands, "vstModuleCommands", { _("Function"), _("On"), _("Off") },
        LumetraMaxModules * LumetraModuleCommandCount, fCommandList);
    // Puts "Modules" at the tab index that "Switches" holds at this moment, so both pages must
    // exist before this line.
    pcMain->tabBar()->moveTab(pcMain->indexOf(tsModuleCommands), pcMain->indexOf(tsSwitches));
    connect(vstModuleCommands, &QTableWidget::cellChanged, this,
        [this](int iRow, int iColumn) { ModuleCellChanged(iRow, iColumn); });

    tsAdvanced = AddPage(QStringLiteral("tsAdvanced"), _("Advanced"));
    auto* advanced = new QFormLayout;
    // The cast relies on AddPage giving the page a QVBoxLayout.
    static_cast<QVBoxLayout*>(tsAdvanced->layout())->addLayout(advanced);
    static_cast<QVBoxLayout*>(tsAdvanced->layout())->addStretch(1);
    edHost = new QLineEdit(tsAdvanced);
    edHost->setObjectName(QStringLiteral("edHost"));
    advanced->addRow(_("Host:"), edHost);
    // One validator serves both port fields. It accepts zero to five digits, so a field may be
    // left empty; DoSave then keeps the stored port.
    auto* digits
        = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), this);
    edSendPort = new QLineEdit(tsAdvanced);
    edSendPort->setObjectName(QStringLiteral("edSendPort"));
    edSendPort->setValidator(digits);
    advanced->addRow(_("UDP send port:"), edSendPort);
    edReceivePort = new QLineEdit(tsAdvanced);
    edReceivePort->setObjectName(QStringLiteral("edReceivePort"));
    edReceivePort->setValidator(digits);
    advanced->addRow(_("UDP receive port:"), edReceivePort);
}

TLumetraRemoteConfigForm::~TLumetraRemoteConfigForm() = default;

void TLumetraRemoteConfigForm::DoLoad()
{
    TBaseConsoleRemoteConfigForm::DoLoad();
    const Ref<ILumetraRemote> remote = Supports<ILumetraRemote>(EditedObject());
    if (!remote)
        return;
    const TLumetraModelConfig model = remote->GetModelConfig();
    QStringList channels;
    // USB numbers count from 1 and the offset shifts them to console modules: with an offset of 3,
    // k = 1 gives "Module 4 (USB 1)".
    for (int k = 1; k <= model.USBModuleCount; ++k)
        channels.append(_("Module %1 (USB %2)").arg(k + model.USBModuleOffset).arg(k));
    SetChannelItems(channels);
    // Rows are hidden, not removed, so that the row number still equals the switch value.
    for (int s = 0; s < LumetraSwitchCount; ++s)
        vstSwitches->setRowHidden(s, !model.Switches.Contains(TLumetraSwitch(s)));
    fShowingModules = true;
    // The clamp keeps each row's module index below LumetraMaxModules, the same limit
    // ModuleCellChanged checks.
    vstModuleCommands->setRowCount(
        std::clamp(model.ModuleCount, 0, LumetraMaxModules) * LumetraModuleCommandCount);
    fShowingModules = false;

    ShowCartwall(remote);
    cbCartwallUSBChannel->setCurrentIndex(
        std::clamp(remote->GetCartwallUSBChannel(), 0, cbCartwallUSBChannel->count() - 1));
    edHost->setText(remote->GetHost());
    edSendPort->setText(QString::number(remote->GetSendPort()));
    edReceivePort->setText(QString::number(remote->GetReceivePort()));

    // The whole record is copied, including commands of modules without a row. No cell edit
    // reaches those, so they keep their texts.
    fConfigData = remote->GetConfigData();
    ShowRecord(fConfigData);
    // setText on an item emits cellChanged; without the flag every cell filled here would come
    // back as a user's edit.
    fShowingModules = true;
    for (int r = 0; r < vstModuleCommands->rowCount(); ++r) {
        // Rows run module by module. If a module had 5 commands, row 7 would be module index 1,
        // command 2, captioned "Module 2" plus the command's name.
        const auto module = static_cast<std::size_t>(r / LumetraModuleCommandCount);
        const auto command = static_cast<TLumetraModuleCommand>(r % LumetraModuleCommandCount);
        vstModuleCommands->item(r, 0)->setText(
            _("Module %1 %2")
                .arg(module + 1)
                .arg(TEnum<TLumetraModuleCommand>::ToCaption(command)));
        // In the record, index 1 is the on command and 0 the off command; ModuleCellChanged must
        // use the same order.
        vstModuleCommands->item(r, TRemoteCommandTable::OnColumn)
            ->setText(fConfigData.ModuleCommands[module][command][1]);
        vstModuleCommands->item(r, TRemoteCommandTable::OffColumn)
            ->setText(fConfigData.ModuleCommands[module][command][0]);
    }
    fShowingModules = false;
}

void TLumetraRemoteConfigForm::ModuleCellChanged(int iRow, int iColumn)
{
    // Column 0 holds only the caption, so a change there never reaches the record.
    if (fShowingModules || iRow < 0 || iRow >= LumetraMaxModules * LumetraModuleCommandCount
        || (iColumn != TRemoteCommandTable::OnColumn && iColumn != TRemoteCommandTable::OffColumn))
        return;
    fConfigData.ModuleCommands[static_cast<std::size_t>(iRow / LumetraModuleCommandCount)]
                              [static_cast<std::size_t>(iRow % LumetraModuleCommandCount)]
                              [iColumn == TRemoteCommandTable::OnColumn ? 1 : 0]
        = vstModuleCommands->item(iRow, iColumn)->text();
}

void TLumetraRemoteConfigForm::DoSave()
{
    TBaseConsoleRemoteConfigForm::DoSave();
    // Must come before SetConfigData: text still in an open cell editor gets into fConfigData only
    // through cellChanged.
    TRemoteCommandTable::EndEdit(vstModuleCommands);
    const Ref<ILumetraRemote> remote = Supports<ILumetraRemote>(EditedObject());
    if (!remote)
        return;
    TakeCartwall(remote);
    // Without a selected channel the index is -1 and the remote keeps the one it has.
    if (cbCartwallUSBChannel->currentIndex() >= 0)
        remote->SetCartwallUSBChannel(cbCartwallUSBChannel->currentIndex());
    remote->SetHost(edHost->text().trimmed());
    bool ok = false;
    // toInt clears ok for an empty field, so the setter is skipped; the receive port works the
    // same way.
    if (const std::int32_t port = edSendPort->text().toInt(&ok); ok)
        remote->SetSendPort(port);
    if (const std::int32_t port = edReceivePort->text().toInt(&ok); ok)
        remote->SetReceivePort(port);
    TakeRecord(fConfigData);
    remote->SetConfigData(fConfigData);
}
