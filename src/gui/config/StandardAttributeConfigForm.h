#pragma once

// TStandardAttributeConfigForm: "Edit Standard Attribute", the dialog of one standard
// attribute: its name, the kind of its edit control and its option values, one per line.
// OK or Apply write all three into the attribute; an empty memo leaves it without values.
// Main thread only.

#include "gui/framework/BaseConfigForm.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class TStandardAttributeConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports IStandardAttribute.
    static const TConfigFormClass& Class();

    TStandardAttributeConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QLineEdit* NameEdit() const { return edName; }
    QComboBox* KindBox() const { return cbKind; }
    QPlainTextEdit* ValuesMemo() const { return memValues; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QLineEdit* edName = nullptr;
    QComboBox* cbKind = nullptr;
    QPlainTextEdit* memValues = nullptr;
};
