/*
 * Adapts the common Radioplayer form to version 2: it binds the address box to the property URL,
 * with one suggested address, and adds a station UID field.
 */
#include "gui/config/logging/Radioplayer2LogInterfaceConfigForm.h"

#include "encoder/LogOutputIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QLineEdit>

const TConfigFormClass& TRadioplayer2LogInterfaceConfigForm::Class()
{
    // The parent descriptor is the general log form, although the C++ base class is the common
    // Radioplayer form.
    static const TConfigFormClass sClass = ConfigFormClassOf<TRadioplayer2LogInterfaceConfigForm>(
        "TRadioplayer2LogInterfaceConfigForm", TBaseLogInterfaceConfigForm::Class(),
        { IRadioplayer2LogInterface::IID });
    return sClass;
}

TRadioplayer2LogInterfaceConfigForm::TRadioplayer2LogInterfaceConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseRadioplayerLogInterfaceConfigForm(iOwner, iInstance, iObject, iContext, &Class(),
        _("URL:"), QStringLiteral("URL"),
        { QStringLiteral("https://ingest.radioplayer.cloud/ingestor/metadata/v2/np") })
{
    // Below the station ID.
    edStationUID = new QLineEdit(this);
    edStationUID->setObjectName(QStringLiteral("edStationUID"));
    // Rows count from 0, so this becomes the fourth row. The number depends on the rows the base
    // constructor puts into loAPI and must follow any change there.
    loAPI->insertRow(3, _("Station UID:"), edStationUID);
    Bind(edStationUID, QStringLiteral("StationUID"));
}
