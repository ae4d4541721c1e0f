/*
 * Adds a General page with the remote ID to the action dialog. The edit is tied to its property
 * through an entry in fLinks, which the constructor appends and which DoLoad and DoSave run over
 * in opposite directions.
 */
#include "gui/config/encoder/AircheckRecorderActionConfigForm.h"

#include "encoder/AircheckRecorderActions.h"

#include "core/SerializableIntf.h"
#include "core/Translate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

const TConfigFormClass& TBaseAircheckRecorderActionConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TBaseAircheckRecorderActionConfigForm>(
        "TBaseAircheckRecorderActionConfigForm", TBaseActionConfigForm::Class(),
        { IAircheckRecorderAction::IID });
    return sClass;
}

TBaseAircheckRecorderActionConfigForm::TBaseAircheckRecorderActionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseActionConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    auto* page = new QWidget(pcMain);
    page->setObjectName(QStringLiteral("tsGeneral"));
    auto* column = new QVBoxLayout(page);
    auto* group = new QGroupBox(_("Remote Control"), page);
    group->setObjectName(QStringLiteral("gbRemoteControl"));
    auto* rows = new QFormLayout(group);
    rows->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    edRemoteID = new QLineEdit(group);
    edRemoteID->setObjectName(QStringLiteral("edRemoteID"));
    // The link names the property RemoteID, which has to match the name the action serializes.
    // Another control needs just a further entry here, as loading and saving take the whole list.
    fLinks.append({ edRemoteID, { QStringLiteral("RemoteID"), {}, {} } });
    rows->addRow(_("Remote ID:"), edRemoteID);
    auto* note = new QLabel(
        _("Must match the Remote ID setting in the Aircheck Recorder configuration."), group);
    note->setWordWrap(true);
    rows->addRow(note);
    column->addWidget(group);
    column->addStretch(1);
    pcMain->insertTab(0, page, _("General"));
    // Inserting a page in front of the current one leaves the former page current, so the new
    // first page is selected explicitly.
    pcMain->setCurrentIndex(0);
}

void TBaseAircheckRecorderActionConfigForm::DoLoad()
{
    TBaseActionConfigForm::DoLoad();
    // The values travel through the object's ISerializable interface, so this form needs no getter
    // or setter of the action itself.
    BindLinkToControlsLoad(fLinks, Supports<ISerializable>(EditedObject()));
}

void TBaseAircheckRecorderActionConfigForm::DoSave()
{
    TBaseActionConfigForm::DoSave();
    BindLinkToControlsSave(fLinks, Supports<ISerializable>(EditedObject()));
}
