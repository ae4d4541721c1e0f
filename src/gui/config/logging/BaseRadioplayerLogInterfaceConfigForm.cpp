/*
 * Lays out the "General" tab common to the Radioplayer forms; every field is bound to a key of the
 * output, so loading and saving stay with the base class.
 */
#include "gui/config/logging/BaseRadioplayerLogInterfaceConfigForm.h"

#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

// iClass goes to the base unchanged, and null there would select the base form's descriptor, so a
// descendant should pass its own. The address caption, key and offered list are parameters because
// the outputs differ in them; loAPI is kept so that a descendant can append rows to the first
// group.
TBaseRadioplayerLogInterfaceConfigForm::TBaseRadioplayerLogInterfaceConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass, const QString& iAddressCaption, const QString& iAddressKey,
    const QStringList& iOffered)
    : TBaseLogInterfaceConfigForm(iOwner, iInstance, iObject, iContext, iClass)
{
    QWidget* general = AddSettingsTab(_("General"), "tsGeneral");
    loAPI = AddGroup(general, _("Ingestor API"), "gbIngestorAPI");
    auto* address = new QComboBox(general);
    address->setEditable(true);
    // An address typed by hand stays in the edit field and is not added to the offered list.
    address->setInsertPolicy(QComboBox::NoInsert);
    address->addItems(iOffered);
    cbAddress = Bound(loAPI, iAddressCaption, "cbAddress", iAddressKey, address);
    edUser = Bound(loAPI, _("User:"), "edUser", QStringLiteral("User"), new QLineEdit(general));
    edStationID = Bound(loAPI, _("Station ID:"), "edStationID", QStringLiteral("StationID"),
        new QLineEdit(general));
    edPassword = Bound(
        loAPI, _("Password:"), "edPassword", QStringLiteral("Password"), new QLineEdit(general));
    // The echo mode changes only what is drawn; the field's text, which the binding works with,
    // remains the real password.
    edPassword->setEchoMode(QLineEdit::Password);

    QFormLayout* format = AddGroup(general, _("Log Format"), "gbLogFormat");
    edArtistFormat = Bound(format, _("Artist:"), "edArtistFormat", QStringLiteral("ArtistFormat"),
        new QLineEdit(general));
    edTitleFormat = Bound(format, _("Title:"), "edTitleFormat", QStringLiteral("TitleFormat"),
        new QLineEdit(general));
    edDescriptionFormat = Bound(format, _("Description:"), "edDescriptionFormat",
        QStringLiteral("DescriptionFormat"), new QLineEdit(general));
    edImageURLFormat = Bound(format, _("Image URL:"), "edImageURLFormat",
        QStringLiteral("ImageURLFormat"), new QLineEdit(general));
}
