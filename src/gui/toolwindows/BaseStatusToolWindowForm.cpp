/*
 * Keeps two text panels in one layout and shows the one that matches the state flag. The on panel
 * and its colours belong to the base window; the off panel, its colours and its key prefix are
 * kept here. Colour changes go through DoLoadSkin, which resolves the configured colours against
 * the skin and paints both panels. Reading and writing settings runs the base step first and then
 * adds the on caption and the off face.
 */
#include "gui/toolwindows/BaseStatusToolWindowForm.h"

#include "gui/toolwindows/TextPanel.h"

#include "gui/framework/ColorContrast.h"
#include "gui/framework/QtColor.h"
#include "gui/framework/StyleColors.h"

#include "core/ConfigIntf.h"

#include <QLayout>

const TToolWindowFormClass& TBaseStatusToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("TBaseStatusToolWindowForm");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseTextToolWindowForm::Class();
        return c;
    }();
    return sClass;
}

TBaseStatusToolWindowForm::TBaseStatusToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseTextToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
    , fOffBackgroundColor(
          TColorConfig::Style(StyleColorFromKey(QStringLiteral("scWindow")).value_or(0)))
{
    // The base constructor has run with an empty prefix; from here on the on face's keys are
    // "OnFontColor", "OnCaption" and so on.
    fConfigPrefix = QStringLiteral("On");
    pnlOff = new TTextPanel(MainPanel());
    pnlOff->setObjectName(QStringLiteral("pnlOff"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(32);
    pnlOff->SetTextFont(arial);
    pnlOff->SetText(QStringLiteral("OFF"));
    pnlOff->setVisible(false);
    MainPanel()->layout()->addWidget(pnlOff);
    OnPanel()->SetText(QStringLiteral("ON"));
    // Both setters run DoLoadSkin, which skips the off face while pnlOff is null. The panel is
    // created above so that it gets its colours here as well.
    SetBackgroundColor(TColorConfig::Predefined(pcRed));
    SetFontColor(TColorConfig::Predefined(pcWhite));
}

// New prefixes take effect at the next GetConfig or SetConfig and move nothing already read, so
// set them before settings are loaded. The two must differ, or both faces would share keys such as
// "Caption".
void TBaseStatusToolWindowForm::SetPrefixes(const QString& iOn, const QString& iOff)
{
    fConfigPrefix = iOn;
    fOffConfigPrefix = iOff;
}

void TBaseStatusToolWindowForm::SetState(bool iOn)
{
    fOn = iOn;
    // A hidden widget takes no room in the layout, so the visible panel fills the space of both.
    OnPanel()->setVisible(iOn);
    pnlOff->setVisible(!iOn);
}

void TBaseStatusToolWindowForm::SetOffColors(
    const TColorConfig& iBackground, const TColorConfig& iFont)
{
    fOffBackgroundColor = iBackground;
    fOffFontColor = iFont;
    DoLoadSkin();
}

void TBaseStatusToolWindowForm::DoLoadSkin()
{
    TBaseTextToolWindowForm::DoLoadSkin();
    if (!SkinManager() || !pnlOff)
        return;
    const QColor background = ToQColor(SkinManager()->GetEffectiveColor(fOffBackgroundColor));
    QColor font = ToQColor(SkinManager()->GetEffectiveColor(fOffFontColor));
    // A colour of the skin (the default red) is resolved for the mode and may nearly vanish
    // on the mode's window colour: it is lightened or darkened until it reads. A fixed
    // colour is the station's own choice and stays.
    if (fOffFontColor.Mode == cmPredefinedColor || fOffFontColor.Mode == cmSkinColor)
        font = ReadableColorNear(font, background, 4.5);
    // fOffFontColor itself keeps the configured colour, so GetConfig stores the choice and not the
    // adjusted shade, and a later skin change starts from the choice again.
    pnlOff->SetColors(background, font);
}

Ref<IConfigValues> TBaseStatusToolWindowForm::GetConfig()
{
    Ref<IConfigValues> values = TBaseTextToolWindowForm::GetConfig();
    const QString& q = fOffConfigPrefix;
    values->WriteString(fConfigPrefix + QStringLiteral("Caption"), OnPanel()->Text());
    values->WriteString(q + QStringLiteral("FontColor"), fOffFontColor.ToString());
    values->WriteString(q + QStringLiteral("BackgroundColor"), fOffBackgroundColor.ToString());
    values->WriteString(q + QStringLiteral("Caption"), pnlOff->Text());
    WriteFace(values, q, *pnlOff);
    return values;
}

void TBaseStatusToolWindowForm::SetConfig(const Ref<IConfigValues>& iValues)
{
    TBaseTextToolWindowForm::SetConfig(iValues);
    if (!iValues)
        return;
    const QString& q = fOffConfigPrefix;
    // The present text is the default, so settings without this key leave the caption, such as the
    // initial "ON", as it is.
    OnPanel()->SetText(
        iValues->ReadString(fConfigPrefix + QStringLiteral("Caption"), OnPanel()->Text()));
    fOffFontColor.FromString(iValues->ReadString(q + QStringLiteral("FontColor"), QString()));
    fOffBackgroundColor.FromString(
        iValues->ReadString(q + QStringLiteral("BackgroundColor"), QString()));
    pnlOff->SetText(iValues->ReadString(q + QStringLiteral("Caption"), pnlOff->Text()));
    ReadFace(iValues, q, *pnlOff);
}
