/*
 * Adds one tab with the three bound TuneIn credentials to the general log form; loading and saving
 * are left entirely to the base class and the bindings.
 */
#include "gui/config/logging/TuneInLogInterfaceConfigForm.h"

#include "encoder/LogOutputIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QLineEdit>

const TConfigFormClass& TTuneInLogInterfaceConfigForm::Class()
{
    // Matching is by ITuneInLogInterface, so the form belongs to objects that support that
    // interface.
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TTuneInLogInterfaceConfigForm>("TTuneInLogInterfaceConfigForm",
            TBaseLogInterfaceConfigForm::Class(), { ITuneInLogInterface::IID });
    return sClass;
}

TTuneInLogInterfaceConfigForm::TTuneInLogInterfaceConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseLogInterfaceConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    QWidget* tab = AddSettingsTab(_("TuneIn"), "tsTuneIn");
    QFormLayout* keys = AddGroup(tab, _("API Keys"), "gbAPIKeys");
    edPartnerID = Bound(
        keys, _("Partner ID:"), "edPartnerID", QStringLiteral("PartnerID"), new QLineEdit(tab));
    edPartnerKey = Bound(
        keys, _("Partner Key:"), "edPartnerKey", QStringLiteral("PartnerKey"), new QLineEdit(tab));
    // This masks only what is drawn on screen; text() still returns the real key, so the binding
    // is unaffected.
    edPartnerKey->setEchoMode(QLineEdit::Password);
    edStationID = Bound(
        keys, _("Station ID:"), "edStationID", QStringLiteral("StationID"), new QLineEdit(tab));
}
