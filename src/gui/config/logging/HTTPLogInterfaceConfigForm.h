#pragma once

// THTTPLogInterfaceConfigForm: the form of the three HTTP outputs (GET, form POST,
// multipart POST). Tab "General": the base URL; the parameters as rows of name and value
// (a value is a text template, "%ALBUMART" for the multipart output's picture) with
// "Add" and "Delete" and the UTF-8 choice; the user and password the request carries.
// Rows without a name are dropped on saving. Main thread only.

#include "gui/config/logging/BaseLogInterfaceConfigForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class THTTPLogInterfaceConfigForm : public TBaseLogInterfaceConfigForm {
    Q_OBJECT
public:
    // Supports IBaseHTTPLogInterface.
    static const TConfigFormClass& Class();

    THTTPLogInterfaceConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QLineEdit* edBaseURL;
    QTableWidget* vleParameters;
    QPushButton* btnAddParameter;
    QPushButton* btnDeleteParameter;
    QCheckBox* cbUTF8Encoding;
    QLineEdit* edUser;
    QLineEdit* edPassword;

    // A new row at the end, its name cell being edited.
    void AddParameter();

protected:
    void DoLoad() override;
    void DoSave() override;
};
