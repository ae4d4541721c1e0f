#pragma once

// TXMLLogInterfaceConfigForm: the XML file output's form. Tab "General": the file name
// with "..." to choose where it goes, and the XML template. Main thread only.

#include "gui/config/logging/BaseLogInterfaceConfigForm.h"

class QLineEdit;
class QPlainTextEdit;

class TXMLLogInterfaceConfigForm : public TBaseLogInterfaceConfigForm {
    Q_OBJECT
public:
    // Supports IXMLLogInterface.
    static const TConfigFormClass& Class();

    TXMLLogInterfaceConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QLineEdit* edFilename;
    QPlainTextEdit* mmXMLTemplate;

private:
    void SelectFilename();
};
