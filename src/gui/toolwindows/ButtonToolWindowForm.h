#pragma once

// TButtonToolWindowForm (class ID Button, "Simple Button"): a push button that runs its
// action list without waiting for it. Keys after the base window's: "FontName",
// "FontSize", "FontStyle", "FontColor" (# and six hexadecimal digits), "Caption" and
// "Actions" (the list's XML text, empty without actions); absent keys keep the values.
// Remote commands: PRESS (runs the actions, also while disabled), ENABLE, DISABLE,
// ENABLE/DISABLE and the face commands TEXT, FONTNAME, FONTSIZE, FONTSTYLE, FONTCOLOR.
// Main thread only.

#include "gui/framework/BaseToolWindowForm.h"

class IActionList;
class QPushButton;

class TButtonToolWindowForm : public TBaseToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TButtonToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);
    ~TButtonToolWindowForm() override;

    QPushButton* Button() const { return btnButton; }
    const Ref<IActionList>& Actions() const { return fActions; }
    QColor FontColor() const;
    void SetFontColor(const QColor& iColor);

    QString GetCaption() override;
    int GetPreferredHeight() override;
    Ref<IConfigValues> GetConfig() override;
    void SetConfig(const Ref<IConfigValues>& iValues) override;
    void DoExecuteCommand(const QString& iCommand) override;

    void btnButtonClick();

private:
    QPushButton* btnButton = nullptr;
    Ref<IActionList> fActions;
};
