#pragma once

// TBaseTextToolWindowForm: a screen object whose main panel shows one line of large text
// (32 pixels, Tahoma, centred) on a face with a background and a font colour that follow
// the skin mode (style colours by default). Its keys, after the base window's, under the
// prefix ConfigPrefix: "FontColor", "BackgroundColor" (colour texts; empty keeps the
// colour), "FontName", "FontSize", "FontStyle" and "Alignment" ("Left", "Right",
// "Center"; absent or another text keeps it). Main thread only.

#include "gui/framework/BaseToolWindowForm.h"
#include "gui/framework/ColorConfig.h"

class TTextPanel;

class TBaseTextToolWindowForm : public TBaseToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TBaseTextToolWindowForm(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass);

    TTextPanel* TextPanel() const { return fPanel; }
    const TColorConfig& BackgroundColor() const { return fBackgroundColor; }
    void SetBackgroundColor(const TColorConfig& iValue);
    const TColorConfig& FontColor() const { return fFontColor; }
    void SetFontColor(const TColorConfig& iValue);

    Ref<IConfigValues> GetConfig() override;
    void SetConfig(const Ref<IConfigValues>& iValues) override;
    // The face's font height in pixels and the border on both sides.
    int GetPreferredHeight() override;

    // A face's font, alignment and text under a key prefix (the text only with iCaption).
    static void WriteFace(
        const Ref<IConfigValues>& iValues, const QString& iPrefix, const TTextPanel& iPanel);
    static void ReadFace(
        const Ref<IConfigValues>& iValues, const QString& iPrefix, TTextPanel& ioPanel);
    static int FontPixelHeight(const QFont& iFont);

protected:
    void DoLoadSkin() override;

    QString fConfigPrefix;

private:
    TTextPanel* fPanel = nullptr;
    TColorConfig fBackgroundColor;
    TColorConfig fFontColor;
};
