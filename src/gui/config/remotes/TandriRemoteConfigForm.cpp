#include "gui/config/remotes/TandriRemoteConfigForm.h"

#include "gui/config/remotes/BaseComPortRemoteConfigForm.h"
#include "gui/config/remotes/RemoteCommandTable.h"

#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QTableWidget>
#include <QVBoxLayout>

const TConfigFormClass& TTandriRemoteConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TTandriRemoteConfigForm");
        c.Form.Description = QStringLiteral("K&V Tandri Configuration");
        c.Form.Parent = &TBaseRemoteConfigForm::Class().Form;
        c.Parent = &TBaseRemoteConfigForm::Class();
        c.SupportsObject = { ITandriRemote::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TTandriRemoteConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
    return sClass;
}

TTandriRemoteConfigForm::TTandriRemoteConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseRemoteConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    setWindowTitle(_("K&V Tandri Configuration"));
    tsCommunication = AddPage(QStringLiteral("tsCommunication"), _("Communication"));
    gbSerialPort = new QGroupBox(_("Serial Port Setup"), tsCommunication);
    gbSerialPort->setObjectName(QStringLiteral("gbSerialPort"));
    tsCommunication->layout()->addWidget(gbSerialPort);
    static_cast<QVBoxLayout*>(tsCommunication->layout())->addStretch(1);
    auto* form = new QFormLayout(gbSerialPort);
    cbPort = new QComboBox(gbSerialPort);
    cbPort->setObjectName(QStringLiteral("cbPort"));
    form->addRow(_("COM Port:"), cbPort);

    tsChannels = AddPage(QStringLiteral("tsChannels"), _("Channels"));
    lvChannels = AddList(tsChannels, "lvChannels", _("Ch #"), TandriChannelCount);
    tsOnAir = AddPage(QStringLiteral("tsOnAir"), _("On Air"));
    lvOnAir = AddList(tsOnAir, "lvOnAir", _("Signal"), TandriOnAirSignalCount);
    for (int c = 0; c < TandriChannelCount; ++c)
        lvChannels->item(c, 0)->setText(QString::number(c + 1));
    for (int s = 0; s < TandriOnAirSignalCount; ++s)
        lvOnAir->item(s, 0)->setText(QStringLiteral("ON AIR %1").arg(s + 1));
    resize(620, 560);
}

TTandriRemoteConfigForm::~TTandriRemoteConfigForm() = default;

QTableWidget* TTandriRemoteConfigForm::AddList(
    QWidget* iPage, const char* iName, const QString& iFirstColumn, int iRows)
{
    QTableWidget* list = TRemoteCommandTable::Create(
        iPage, iName, { iFirstColumn, _("On"), _("Off") }, iRows, fCommandList);
    connect(list, &QTableWidget::cellChanged, this,
        [this, list](int iRow, int iColumn) { CellChanged(list, iRow, iColumn); });
    return list;
}

void TTandriRemoteConfigForm::DoLoad()
{
    TBaseRemoteConfigForm::DoLoad();
    const Ref<ITandriRemote> remote = Supports<ITandriRemote>(EditedObject());
    if (!remote)
        return;
    TBaseComPortRemoteConfigForm::ShowPorts(cbPort, Instance(), remote->GetPort());
    fConfigData = remote->GetConfigData();
    ShowCommands();
}

void TTandriRemoteConfigForm::ShowCommands()
{
    fShowing = true;
    for (int c = 0; c < TandriChannelCount; ++c) {
        lvChannels->item(c, TRemoteCommandTable::OnColumn)
            ->setText(fConfigData.ChannelCommands[c][1]);
        lvChannels->item(c, TRemoteCommandTable::OffColumn)
            ->setText(fConfigData.ChannelCommands[c][0]);
    }
    for (int s = 0; s < TandriOnAirSignalCount; ++s) {
        lvOnAir->item(s, TRemoteCommandTable::OnColumn)->setText(fConfigData.OnAirCommands[s][1]);
        lvOnAir->item(s, TRemoteCommandTable::OffColumn)->setText(fConfigData.OnAirCommands[s][0]);
    }
    fShowing = false;
}

void TTandriRemoteConfigForm::CellChanged(QTableWidget* iList, int iRow, int iColumn)
{
    if (fShowing
        || (iColumn != TRemoteCommandTable::OnColumn && iColumn != TRemoteCommandTable::OffColumn))
        return;
    const QString text = iList->item(iRow, iColumn)->text();
    const std::size_t on = iColumn == TRemoteCommandTable::OnColumn ? 1 : 0;
    if (iList == lvChannels && iRow < TandriChannelCount)
        fConfigData.ChannelCommands[static_cast<std::size_t>(iRow)][on] = text;
    else if (iList == lvOnAir && iRow < TandriOnAirSignalCount)
        fConfigData.OnAirCommands[static_cast<std::size_t>(iRow)][on] = text;
}

void TTandriRemoteConfigForm::DoSave()
{
    TBaseRemoteConfigForm::DoSave();
    TRemoteCommandTable::EndEdit(lvChannels);
    TRemoteCommandTable::EndEdit(lvOnAir);
    const Ref<ITandriRemote> remote = Supports<ITandriRemote>(EditedObject());
    if (!remote)
        return;
    if (cbPort->currentIndex() >= 0)
        remote->SetPort(cbPort->currentText());
    remote->SetConfigData(fConfigData);
}
