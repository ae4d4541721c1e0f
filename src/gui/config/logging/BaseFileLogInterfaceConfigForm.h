#pragma once

// TBaseFileLogInterfaceConfigForm: the form of the outputs that write a file. Tab
// "General", group "Filename": the file name (a text template) with "..." to pick one,
// whether each entry replaces the file, and UTF-8 in place of the legacy code page. Main
// thread only.

#include "gui/config/logging/BaseLogInterfaceConfigForm.h"

class QCheckBox;
class QLineEdit;

class TBaseFileLogInterfaceConfigForm : public TBaseLogInterfaceConfigForm {
    Q_OBJECT
public:
    // Supports IBaseFileLogInterface.
    static const TConfigFormClass& Class();

    TBaseFileLogInterfaceConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QWidget* tsGeneral;
    QLineEdit* edFilename;
    QCheckBox* cbOverwrite;
    QCheckBox* cbUTF8Encoding;

private:
    void SelectFilename();
};
