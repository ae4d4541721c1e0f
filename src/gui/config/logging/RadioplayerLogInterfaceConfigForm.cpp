/*
 * Adapts the common Radioplayer form to version 1 purely through constructor arguments: the label,
 * the property Host and the two suggested hosts.
 */
#include "gui/config/logging/RadioplayerLogInterfaceConfigForm.h"

#include "encoder/LogOutputIntf.h"

#include "core/Translate.h"

const TConfigFormClass& TRadioplayerLogInterfaceConfigForm::Class()
{
    // The descriptor's parent is the general log form, not the common Radioplayer form that the
    // class derives from.
    static const TConfigFormClass sClass = ConfigFormClassOf<TRadioplayerLogInterfaceConfigForm>(
        "TRadioplayerLogInterfaceConfigForm", TBaseLogInterfaceConfigForm::Class(),
        { IRadioplayerLogInterface::IID });
    return sClass;
}

TRadioplayerLogInterfaceConfigForm::TRadioplayerLogInterfaceConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseRadioplayerLogInterfaceConfigForm(iOwner, iInstance, iObject, iContext, &Class(),
        _("Host:"), QStringLiteral("Host"),
        { QStringLiteral("ingest.radioplayer.co.uk"),
            QStringLiteral("ingest-staging.radioplayer.co.uk") })
{
}
