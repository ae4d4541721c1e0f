#pragma once

// TBaseStatusToolWindowForm: a lamp with an "on" face (the text window's face, prefix
// OnPrefix) and an "off" face (OffPrefix), each with its text, colours, font and
// alignment; exactly one is shown. Keys after the base window's: the on face's text keys,
// P + "Caption", then Q + "FontColor", Q + "BackgroundColor", Q + "Caption" and the off
// face's font and alignment. The state itself is not stored. Main thread only.

#include "gui/toolwindows/BaseTextToolWindowForm.h"

class TBaseStatusToolWindowForm : public TBaseTextToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TBaseStatusToolWindowForm(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass);

    TTextPanel* OnPanel() const { return TextPanel(); }
    TTextPanel* OffPanel() const { return pnlOff; }
    bool State() const { return fOn; }
    void SetState(bool iOn);
    const TColorConfig& OffBackgroundColor() const { return fOffBackgroundColor; }
    const TColorConfig& OffFontColor() const { return fOffFontColor; }
    void SetOffColors(const TColorConfig& iBackground, const TColorConfig& iFont);

    Ref<IConfigValues> GetConfig() override;
    void SetConfig(const Ref<IConfigValues>& iValues) override;

protected:
    void DoLoadSkin() override;
    void SetPrefixes(const QString& iOn, const QString& iOff);

private:
    TTextPanel* pnlOff = nullptr;
    QString fOffConfigPrefix = QStringLiteral("Off");
    TColorConfig fOffBackgroundColor;
    TColorConfig fOffFontColor = TColorConfig::Predefined(pcRed);
    bool fOn = true;
};
