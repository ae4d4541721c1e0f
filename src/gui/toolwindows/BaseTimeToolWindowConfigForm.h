#pragma once

// TBaseTimeToolWindowConfigForm: the dialog of a time screen object (clocks, the talk
// timer, the countdowns). Below the text properties: "Time format:" (an editable list of
// common formats) and "Text format:" with its "%s" for the time. The preview shows the
// window's current time value in these formats ten times a second (plain date-time
// formatting, no offset), or the formatting error's message. The object's Offset is kept
// as it is. Main thread only.

#include "gui/toolwindows/BaseTextToolWindowConfigForm.h"

class QComboBox;
class QLineEdit;
class QTimer;

class TBaseTimeToolWindowConfigForm : public TBaseTextToolWindowConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();
    static const TToolWindowConfigFormClass& ToolWindowClass();

    TBaseTimeToolWindowConfigForm(QWidget* iOwner, TBaseToolWindowForm* iForm,
        const Ref<IInstanceData>& iInstance, const TConfigFormClass* iClass = nullptr);

    QComboBox* TimeFormatBox() const { return cbTimeFormat; }
    QLineEdit* TextFormatEdit() const { return edTextFormat; }
    // The preview's text from the formats now (the timer's and the edits' work).
    void timUpdateTimer();

protected:
    // The formats the list offers (before loading).
    virtual QStringList TimeFormats() const;
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    QComboBox* cbTimeFormat = nullptr;
    QLineEdit* edTextFormat = nullptr;
    QTimer* timUpdate = nullptr;
};
