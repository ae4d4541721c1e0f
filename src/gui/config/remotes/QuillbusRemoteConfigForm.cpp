#include "gui/config/remotes/QuillbusRemoteConfigForm.h"

#include "gui/config/remotes/RemoteCommandTable.h"
#include "gui/framework/MessageDialogs.h"

#include "remotes/QbxLibrary.h"

#include "core/SerializableIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

const TConfigFormClass& TQuillbusRemoteConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TQuillbusRemoteConfigForm>("TQuillbusRemoteConfigForm",
            TBaseRemoteConfigForm::Class(), { IQuillbusRemote::IID }, "K&V Quillbus Configuration");
    return sClass;
}

TQuillbusRemoteConfigForm::TQuillbusRemoteConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseRemoteConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    setWindowTitle(_("K&V Quillbus Configuration"));
    tsGeneral = AddPage(QStringLiteral("tsGeneral"), _("General"));
    gbCommunication = new QGroupBox(_("Communication"), tsGeneral);
    gbCommunication->setObjectName(QStringLiteral("gbCommunication"));
    tsGeneral->layout()->addWidget(gbCommunication);
    static_cast<QVBoxLayout*>(tsGeneral->layout())->addStretch(1);
    auto* form = new QFormLayout(gbCommunication);
    auto* modes = new QHBoxLayout;
    const auto radio = [&](const char* iName, const QString& iCaption, TCommunicationMode iMode) {
        auto* button = new QRadioButton(iCaption, gbCommunication);
        button->setObjectName(QString::fromLatin1(iName));
        modes->addWidget(button);
        fLinks.append(
            { button, { QStringLiteral("CommunicationMode"), QString::number(iMode), {} } });
        return button;
    };
    rbTCP = radio("rbTCP", _("TCP"), cmTCP);
    rbUDP = radio("rbUDP", _("UDP"), cmUDP);
    rbEthernet = radio("rbEthernet", _("Ethernet"), cmEthernet);
    modes->addStretch(1);
    form->addRow(modes);
    const auto number = [&](const char* iName, const char* iKey, int iMinimum) {
        auto* box = new QSpinBox(gbCommunication);
        box->setObjectName(QString::fromLatin1(iName));
        box->setRange(iMinimum, 65535);
        fLinks.append({ box, { QString::fromLatin1(iKey), {}, {} } });
        return box;
    };
    edIP = new QLineEdit(gbCommunication);
    edIP->setObjectName(QStringLiteral("edIP"));
    edIP->setMinimumWidth(240);
    fLinks.append({ edIP, { QStringLiteral("IP"), {}, {} } });
    form->addRow(_("IP:"), edIP);
    edPort = number("edPort", "Port", 1);
    form->addRow(_("Port:"), edPort);
    cbEthernetDevice = new QComboBox(gbCommunication);
    cbEthernetDevice->setObjectName(QStringLiteral("cbEthernetDevice"));
    cbEthernetDevice->setEditable(true);
    fLinks.append({ cbEthernetDevice, { QStringLiteral("EthernetDevice"), {}, {} } });
    form->addRow(_("Device:"), cbEthernetDevice);
    edAddress = number("edAddress", "Address", 0);
    form->addRow(_("Address:"), edAddress);
    edUniqueID = number("edUniqueID", "UniqueID", 0);
    form->addRow(_("Unique ID:"), edUniqueID);

    tsCommands = AddPage(QStringLiteral("tsCommands"), _("Commands"));
    lvCommands = TRemoteCommandTable::Create(tsCommands, "lvCommands", { _("Actuator"), _("On"), _("Off") }, QuillbusActuatorCount, fCommandList);
    for (int a = 0; a < QuillbusActuatorCount; ++a)
        lvCommands->item(a, 0)->setText(QString::number(a));
    connect(lvCommands, &QTableWidget::cellChanged, this,
        [this](int iRow, int iColumn) { CellChanged(iRow, iColumn); });
    // Editing begins once the table has finished its own handling of the click.
    connect(lvCommands, &QTableWidget::currentCellChanged, this,
        [this] { QTimer::singleShot(0, this, [this] { StartEdit(); }); });
    ListAdapters();
    resize(560, 520);
}

TQuillbusRemoteConfigForm::~TQuillbusRemoteConfigForm() = default;

void TQuillbusRemoteConfigForm::ListAdapters()
{
    const TQbxLibrary* library = TQbxLibrary::Load(Instance());
    QStringList adapters;
    QString error;
    if (!library)
        error = _("The Quillbus remote is not available: %1").arg(TQbxLibrary::Error());
    else
        library->EthernetAdapters(adapters, error);
    cbEthernetDevice->addItems(adapters);
    if (!error.isEmpty())
        ShowErrorBox(this, error);
}

void TQuillbusRemoteConfigForm::StartEdit()
{
    const int column = lvCommands->currentColumn();
    QTableWidgetItem* item = lvCommands->currentItem();
    // Not when its editor is open already.
    if (item
        && (column == TRemoteCommandTable::OnColumn || column == TRemoteCommandTable::OffColumn)
        && !lvCommands->indexWidget(lvCommands->currentIndex()))
        lvCommands->editItem(item);
}

void TQuillbusRemoteConfigForm::DoLoad()
{
    TBaseRemoteConfigForm::DoLoad();
    BindLinkToControlsLoad(fLinks, Supports<ISerializable>(EditedObject()));
    if (const Ref<IQuillbusRemote> remote = Supports<IQuillbusRemote>(EditedObject()))
        fConfigData = remote->GetConfigData();
    ShowCommands();
}

void TQuillbusRemoteConfigForm::ShowCommands()
{
    fShowing = true;
    for (int a = 0; a < QuillbusActuatorCount; ++a) {
        const auto& commands = fConfigData.ActuatorCommands[static_cast<std::size_t>(a)];
        lvCommands->item(a, TRemoteCommandTable::OnColumn)->setText(commands[1]);
        lvCommands->item(a, TRemoteCommandTable::OffColumn)->setText(commands[0]);
    }
    fShowing = false;
}

void TQuillbusRemoteConfigForm::CellChanged(int iRow, int iColumn)
{
    if (fShowing || iRow < 0 || iRow >= QuillbusActuatorCount
        || (iColumn != TRemoteCommandTable::OnColumn && iColumn != TRemoteCommandTable::OffColumn))
        return;
    fConfigData.ActuatorCommands[static_cast<std::size_t>(iRow)]
                                [iColumn == TRemoteCommandTable::OnColumn ? 1 : 0]
        = lvCommands->item(iRow, iColumn)->text();
}

void TQuillbusRemoteConfigForm::DoSave()
{
    TBaseRemoteConfigForm::DoSave();
    TRemoteCommandTable::EndEdit(lvCommands);
    BindLinkToControlsSave(fLinks, Supports<ISerializable>(EditedObject()));
    if (const Ref<IQuillbusRemote> remote = Supports<IQuillbusRemote>(EditedObject()))
        remote->SetConfigData(fConfigData);
}
