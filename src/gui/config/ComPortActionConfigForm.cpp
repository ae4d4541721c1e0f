/*
 * Adds a port row and a data row to the linked action form. AddBoundRow ties them to the
 * properties "Port" and "Data", so there is no load or save code of its own here.
 */
#include "gui/config/ComPortActionConfigForm.h"

#include "app/actions/ActionsIntf.h"
#include "audio/intf/SerialPortIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QLineEdit>

const TConfigFormClass& TComPortActionConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TComPortActionConfigForm>(
        "TComPortActionConfigForm", TBaseActionConfigForm::Class(), { IComPortAction::IID });
    return sClass;
}

TComPortActionConfigForm::TComPortActionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TLinkedActionConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class(), _("General"))
{
    cbPort = new QComboBox(tsGeneral);
    cbPort->setObjectName(QStringLiteral("cbPort"));
    cbPort->setEditable(true);
    // Without an instance or a port manager the list stays empty, but a port can still be typed
    // because the combo box is editable.
    const Ref<ISerialPortManager> ports
        = iInstance ? iInstance->GetSerialPortManager() : Ref<ISerialPortManager>();
    // Filled before the row is bound, because the first item added to an empty combo box becomes
    // its current text.
    if (const Ref<IStrings> names = ports ? ports->GetPortList() : Ref<IStrings>())
        for (int i = 0; i < names->GetCount(); ++i)
            cbPort->addItem(names->GetItem(i));
    AddBoundRow(_("Port:"), cbPort, QStringLiteral("Port"));
    edData = new QLineEdit(tsGeneral);
    edData->setObjectName(QStringLiteral("edData"));
    AddBoundRow(_("Data:"), edData, QStringLiteral("Data"));
}
