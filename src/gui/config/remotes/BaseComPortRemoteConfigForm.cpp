/*
 * Edits the port of a remote on a serial port and, where the remote is also an ISerialRemote, the
 * list of command words it accepts. The widgets are built once in the constructor, but which of
 * them show is decided in DoLoad, from the interfaces the edited object supports. Neither value is
 * bound to a property: DoLoad and DoSave move them through the interfaces, after the base class
 * has done its part.
 */
#include "gui/config/remotes/BaseComPortRemoteConfigForm.h"

#include "remotes/RemotesIntf.h"

#include "audio/intf/SerialPortIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

const TConfigFormClass& TBaseComPortRemoteConfigForm::Class()
{
    // The descriptor is filled in by a lambda that runs once, on the first call. Create is what
    // builds the form later, for an object that supports the interface listed in SupportsObject.
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TBaseComPortRemoteConfigForm");
        c.Form.Description = QStringLiteral("Serial Port Configuration");
        c.Form.Parent = &TBaseRemoteConfigForm::Class().Form;
        c.Parent = &TBaseRemoteConfigForm::Class();
        c.SupportsObject = { IBaseComPortRemote::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TBaseComPortRemoteConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
    return sClass;
}

TBaseComPortRemoteConfigForm::TBaseComPortRemoteConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseRemoteConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    setWindowTitle(_("Serial Port Configuration"));
    tsSetup = AddPage(QStringLiteral("tsSetup"), _("Serial Port Setup"));
    gbSettings = new QGroupBox(_("Settings"), tsSetup);
    gbSettings->setObjectName(QStringLiteral("gbSettings"));
    tsSetup->layout()->addWidget(gbSettings);
    // The stretch takes the spare height, so the group box stays at the top of the page.
    static_cast<QVBoxLayout*>(tsSetup->layout())->addStretch(1);
    auto* form = new QFormLayout(gbSettings);
    cbPort = new QComboBox(gbSettings);
    cbPort->setObjectName(QStringLiteral("cbPort"));
    form->addRow(_("COM Port:"), cbPort);
    lbAllowedCommands = new QLabel(_("Allowed commands:"), gbSettings);
    edAllowedCommands = new QLineEdit(gbSettings);
    edAllowedCommands->setObjectName(QStringLiteral("edAllowedCommands"));
    edAllowedCommands->setPlaceholderText(_("every command"));
    edAllowedCommands->setToolTip(
        _("The command words a received line may use, separated by commas; empty: every "
          "command"));
    lbAllowedCommands->setBuddy(edAllowedCommands);
    form->addRow(lbAllowedCommands, edAllowedCommands);
    resize(460, 260);
}

TBaseComPortRemoteConfigForm::~TBaseComPortRemoteConfigForm() = default;

void TBaseComPortRemoteConfigForm::ShowPorts(
    QComboBox* iBox, const Ref<IInstanceData>& iInstance, const QString& iPort)
{
    // The box is refilled from scratch, so the method can be called repeatedly. A missing
    // instance, manager or port list leaves it empty.
    iBox->clear();
    const Ref<ISerialPortManager> manager
        = iInstance ? iInstance->GetSerialPortManager() : Ref<ISerialPortManager>();
    if (const Ref<IStrings> ports = manager ? manager->GetPortList() : Ref<IStrings>())
        for (std::int32_t i = 0; i < ports->GetCount(); ++i)
            iBox->addItem(ports->GetItem(i));
    const int index = iBox->findText(iPort);
    // With COM1 and COM3 offered, COM3 gives index 1; COM7 is not found, findText returns -1 and
    // index 0, COM1, is chosen. An empty box gets -1, which DoSave reads as no choice.
    iBox->setCurrentIndex(index >= 0 ? index : (iBox->count() > 0 ? 0 : -1));
}

void TBaseComPortRemoteConfigForm::DoLoad()
{
    TBaseRemoteConfigForm::DoLoad();
    const Ref<IBaseComPortRemote> remote = Supports<IBaseComPortRemote>(EditedObject());
    ShowPorts(cbPort, Instance(), remote ? remote->GetPort() : QString());
    const Ref<ISerialRemote> serial = Supports<ISerialRemote>(EditedObject());
    // Label and field are switched together, so a remote without command filtering shows neither
    // of them.
    lbAllowedCommands->setVisible(bool(serial));
    edAllowedCommands->setVisible(bool(serial));
    if (serial)
        edAllowedCommands->setText(serial->GetAllowedCommands());
}

void TBaseComPortRemoteConfigForm::DoSave()
{
    TBaseRemoteConfigForm::DoSave();
    // Without any port offered the configured one stays.
    if (const Ref<IBaseComPortRemote> remote = Supports<IBaseComPortRemote>(EditedObject()))
        if (cbPort->currentIndex() >= 0)
            remote->SetPort(cbPort->currentText());
    // Outer blanks are removed, so a field holding only blanks is stored as empty, which stands
    // for every command.
    if (const Ref<ISerialRemote> serial = Supports<ISerialRemote>(EditedObject()))
        serial->SetAllowedCommands(edAllowedCommands->text().trimmed());
}
