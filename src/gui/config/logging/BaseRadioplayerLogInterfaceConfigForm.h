#pragma once

// TBaseRadioplayerLogInterfaceConfigForm: what the forms of both Radioplayer outputs show.
// Tab "General": group "Ingestor API" with the ingest address (an editable box offering
// the service's published ones), the user, the station ID (and, for version 2, the station
// UID) and the password; group "Log Format" with the artist, title, description and image
// address templates. Main thread only.

#include "gui/config/logging/BaseLogInterfaceConfigForm.h"

class QComboBox;
class QFormLayout;
class QLineEdit;

class TBaseRadioplayerLogInterfaceConfigForm : public TBaseLogInterfaceConfigForm {
    Q_OBJECT
public:
    QComboBox* cbAddress;
    QLineEdit* edUser;
    QLineEdit* edStationID;
    QLineEdit* edPassword;
    QLineEdit* edArtistFormat;
    QLineEdit* edTitleFormat;
    QLineEdit* edDescriptionFormat;
    QLineEdit* edImageURLFormat;

protected:
    // iAddressCaption and iAddressKey name the address row ("Host:" and "Host", "URL:" and
    // "URL"); iOffered fills its box.
    TBaseRadioplayerLogInterfaceConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext, const TConfigFormClass* iClass,
        const QString& iAddressCaption, const QString& iAddressKey, const QStringList& iOffered);

    QFormLayout* loAPI;
};
