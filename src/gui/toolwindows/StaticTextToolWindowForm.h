#pragma once

// TStaticTextToolWindowForm (class ID StaticText, "Static Text"): a line of text whose
// text, colours and font remote commands change (TEXT, BACKGROUNDCOLOR, FONTNAME,
// FONTSIZE, FONTSTYLE, FONTCOLOR) and which hands its click command to the remote
// controller when clicked. The commands change only what the window shows: the configured
// colours return when the skin is applied again, and "Text" keeps the configured text.
// Keys after the text keys: "Text" and "ClickCommand" (written only when not empty).
// Main thread only.

#include "gui/toolwindows/BaseTextToolWindowForm.h"

class TStaticTextToolWindowForm : public TBaseTextToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TStaticTextToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);

    const QString& Text() const { return fText; }
    // The configured text, shown at once.
    void SetText(const QString& iText);
    const QString& ClickCommand() const { return fClickCommand; }
    void SetClickCommand(const QString& iValue) { fClickCommand = iValue; }

    QString GetCaption() override;
    Ref<IConfigValues> GetConfig() override;
    void SetConfig(const Ref<IConfigValues>& iValues) override;
    void DoExecuteCommand(const QString& iCommand) override;

    void pnlMainClick();

private:
    QString fText;
    QString fClickCommand;
};
