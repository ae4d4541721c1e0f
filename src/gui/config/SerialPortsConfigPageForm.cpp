#include "gui/config/SerialPortsConfigPageForm.h"

#include "audio/intf/SerialPortIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

QComboBox* AddList(QGroupBox* iGroup, QFormLayout* iForm, const char* iName,
    const QString& iCaption, const QStringList& iItems, bool iEditable)
{
    auto* box = new QComboBox(iGroup);
    box->setObjectName(QLatin1String(iName));
    box->addItems(iItems);
    box->setEditable(iEditable);
    iForm->addRow(iCaption, box);
    return box;
}

} // namespace

const TConfigPageClass& TSerialPortsConfigPageForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TSerialPortsConfigPageForm");
        c.Form.Description = QStringLiteral("Serial Ports");
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        c.ConfigPath = QStringLiteral("Miscellaneous\\Serial Ports");
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       bool iRuntime) -> TBaseConfigPageForm* {
            return TBaseConfigPageForm::New<TSerialPortsConfigPageForm>(
                iOwner, iRuntime, iInstance);
        };
        return c;
    }();
    return sClass;
}

TSerialPortsConfigPageForm::TSerialPortsConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    setWindowTitle(_("Serial Ports"));
    auto* layout = new QVBoxLayout(pnlMain);
    tcComPorts = new QTabBar(pnlMain);
    tcComPorts->setObjectName(QStringLiteral("tcComPorts"));
    tcComPorts->setExpanding(false);
    layout->addWidget(tcComPorts);
    gbSettings = new QGroupBox(_("Settings"), pnlMain);
    gbSettings->setObjectName(QStringLiteral("gbSettings"));
    auto* form = new QFormLayout(gbSettings);
    cbBaudRate = AddList(
        gbSettings, form, "cbBaudRate", _("Baud rate:"), TSerialPortsPresenter::BaudRates(), true);
    cbBaudRate->setValidator(new QIntValidator(1, 4000000, cbBaudRate));
    cbByteSize = AddList(
        gbSettings, form, "cbByteSize", _("Byte size:"), TSerialPortsPresenter::ByteSizes(), false);
    cbParity = AddList(
        gbSettings, form, "cbParity", _("Parity:"), TSerialPortsPresenter::Parities(), false);
    cbStopBits = AddList(gbSettings, form, "cbStopBits", _("Stop bits:"),
        TSerialPortsPresenter::StopBitTexts(), false);
    edRxBuffer = new QLineEdit(gbSettings);
    edRxBuffer->setObjectName(QStringLiteral("edRxBuffer"));
    form->addRow(_("Receive Buffer:"), edRxBuffer);
    edTxBuffer = new QLineEdit(gbSettings);
    edTxBuffer->setObjectName(QStringLiteral("edTxBuffer"));
    form->addRow(_("Transmit Buffer:"), edTxBuffer);
    layout->addWidget(gbSettings);
    cbShowAllPorts = new QCheckBox(_("Show all ports (requires restart)"), pnlMain);
    cbShowAllPorts->setObjectName(QStringLiteral("cbShowAllPorts"));
    layout->addWidget(cbShowAllPorts);
    layout->addStretch(1);

    auto handler = [this](auto iSetter) {
        return [this, iSetter](const auto& iValue) {
            if (!fShowing)
                (fPresenter.*iSetter)(iValue);
        };
    };
    connect(cbBaudRate, &QComboBox::currentTextChanged, this,
        handler(&TSerialPortsPresenter::SetBaudRateText));
    connect(cbByteSize, &QComboBox::currentTextChanged, this,
        handler(&TSerialPortsPresenter::SetByteSizeText));
    connect(cbParity, &QComboBox::currentTextChanged, this,
        handler(&TSerialPortsPresenter::SetParityText));
    connect(cbStopBits, &QComboBox::currentIndexChanged, this,
        handler(&TSerialPortsPresenter::SetStopBitsIndex));
    connect(
        edRxBuffer, &QLineEdit::textEdited, this, handler(&TSerialPortsPresenter::SetRxBufferText));
    connect(
        edTxBuffer, &QLineEdit::textEdited, this, handler(&TSerialPortsPresenter::SetTxBufferText));
    connect(cbShowAllPorts, &QCheckBox::toggled, this,
        [this](bool iOn) { fPresenter.SetShowAllPorts(iOn); });
    connect(tcComPorts, &QTabBar::currentChanged, this, [this](int iIndex) {
        fPresenter.Select(iIndex);
        ShowSelected();
    });
}

void TSerialPortsConfigPageForm::FormCreate()
{
    TBaseConfigPageForm::FormCreate();
    QStringList ports;
    const Ref<ISerialPortManager> manager
        = Instance() ? Instance()->GetSerialPortManager() : Ref<ISerialPortManager>();
    if (const Ref<IStrings> list = manager ? manager->GetPortList() : Ref<IStrings>())
        for (std::int32_t i = 0; i < list->GetCount(); ++i)
            ports.append(list->GetItem(i));
    fPresenter.Load(Instance() ? Instance()->GetConfig() : Ref<IConfiguration>(), ports);
    fShowing = true;
    for (const QString& port : ports)
        tcComPorts->addTab(port);
    cbShowAllPorts->setChecked(fPresenter.ShowAllPorts());
    fShowing = false;
    tcComPorts->setVisible(!ports.isEmpty());
    gbSettings->setVisible(!ports.isEmpty());
    ShowSelected();
}

void TSerialPortsConfigPageForm::ShowSelected()
{
    fShowing = true;
    cbBaudRate->setCurrentText(fPresenter.BaudRateText());
    cbByteSize->setCurrentIndex(fPresenter.ByteSizeIndex());
    cbParity->setCurrentIndex(fPresenter.ParityIndex());
    cbStopBits->setCurrentIndex(fPresenter.StopBitsIndex());
    edRxBuffer->setText(fPresenter.RxBufferText());
    edTxBuffer->setText(fPresenter.TxBufferText());
    fShowing = false;
}

void TSerialPortsConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    fPresenter.Save(Instance() ? Instance()->GetConfig() : Ref<IConfiguration>());
}
