/*
 * Shows one text panel that fills the main panel, and keeps the colour settings beside it. The
 * colours are stored as configured and turned into real ones in DoLoadSkin, which the constructor,
 * the setters and SetConfig call. Font and alignment have no fields here: the panel holds them,
 * and WriteFace and ReadFace move them to and from the settings. Those two take a panel and a
 * prefix, so a window with a second face can use them for both.
 */
#include "gui/toolwindows/BaseTextToolWindowForm.h"

#include "gui/toolwindows/FontKeys.h"
#include "gui/toolwindows/TextPanel.h"

#include "gui/framework/BaseToolWindowConfigForm.h"
#include "gui/framework/QtColor.h"
#include "gui/framework/StyleColors.h"

#include "core/ConfigIntf.h"
#include "core/FontData.h"

#include <QVBoxLayout>

#include <cmath>

const TToolWindowFormClass& TBaseTextToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("TBaseTextToolWindowForm");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseToolWindowForm::BaseClass();
        return c;
    }();
    return sClass;
}

TBaseTextToolWindowForm::TBaseTextToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
    , fBackgroundColor(
          TColorConfig::Style(StyleColorFromKey(QStringLiteral("scWindow")).value_or(0)))
    , fFontColor(TColorConfig::StyleFontColor(
          StyleFontFromKey(QStringLiteral("sfWindowTextNormal")).value_or(0)))
{
    resize(252, 72);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    fPanel = new TTextPanel(MainPanel());
    fPanel->setObjectName(QStringLiteral("pnlText"));
    QFont face(QStringLiteral("Tahoma"));
    face.setPixelSize(32);
    fPanel->SetTextFont(face);
    layout->addWidget(fPanel);
    // During construction this reaches this class's version and not an override, so a derived
    // window must colour its own parts afterwards.
    DoLoadSkin();
}

void TBaseTextToolWindowForm::SetBackgroundColor(const TColorConfig& iValue)
{
    fBackgroundColor = iValue;
    DoLoadSkin();
}

void TBaseTextToolWindowForm::SetFontColor(const TColorConfig& iValue)
{
    fFontColor = iValue;
    DoLoadSkin();
}

// A font set in pixels returns that size, such as 32 for the default face. A font set in points
// reports a pixel size of -1 and is converted at 96 dots per inch: 24 points give 24 * 96 / 72 =
// 32, and 10 points give 13.33, rounded to 13.
int TBaseTextToolWindowForm::FontPixelHeight(const QFont& iFont)
{
    if (iFont.pixelSize() > 0)
        return iFont.pixelSize();
    return static_cast<int>(std::lround(iFont.pointSizeF() * 96.0 / 72.0));
}

// The panel's text is not written here; the status window stores it itself under its "Caption"
// keys.
void TBaseTextToolWindowForm::WriteFace(
    const Ref<IConfigValues>& iValues, const QString& iPrefix, const TTextPanel& iPanel)
{
    iValues->WriteFont(iPrefix, FontDataOf(iPanel.font()), false);
    iValues->WriteString(
        iPrefix + QStringLiteral("Alignment"), AlignmentToText(iPanel.Alignment()));
}

void TBaseTextToolWindowForm::ReadFace(
    const Ref<IConfigValues>& iValues, const QString& iPrefix, TTextPanel& ioPanel)
{
    QFont font = ioPanel.font();
    TFontData data = FontDataOf(font);
    data.Size = -1;
    iValues->ReadFont(iPrefix, data);
    ApplyFontData(data, font);
    ioPanel.SetTextFont(font);
    ioPanel.SetAlignment(
        TextToAlignment(iValues->ReadString(iPrefix + QStringLiteral("Alignment"), QString()),
            ioPanel.Alignment()));
}

Ref<IConfigValues> TBaseTextToolWindowForm::GetConfig()
{
    Ref<IConfigValues> values = TBaseToolWindowForm::GetConfig();
    // With an empty prefix the key is "FontColor"; with the prefix "On" it is "OnFontColor".
    // SetConfig must build the same names.
    values->WriteString(fConfigPrefix + QStringLiteral("FontColor"), fFontColor.ToString());
    values->WriteString(
        fConfigPrefix + QStringLiteral("BackgroundColor"), fBackgroundColor.ToString());
    WriteFace(values, fConfigPrefix, *fPanel);
    return values;
}

void TBaseTextToolWindowForm::SetConfig(const Ref<IConfigValues>& iValues)
{
    TBaseToolWindowForm::SetConfig(iValues);
    if (!iValues)
        return;
    fFontColor.FromString(
        iValues->ReadString(fConfigPrefix + QStringLiteral("FontColor"), QString()));
    fBackgroundColor.FromString(
        iValues->ReadString(fConfigPrefix + QStringLiteral("BackgroundColor"), QString()));
    ReadFace(iValues, fConfigPrefix, *fPanel);
    // FromString changes just the stored settings; without this call the panel would keep the old
    // colours until the next skin load.
    DoLoadSkin();
}

int TBaseTextToolWindowForm::GetPreferredHeight()
{
    // A 32 pixel font with a border of 2 gives 32 + 2 * 2 = 36.
    return FontPixelHeight(fPanel->font()) + 2 * BorderWidth();
}

void TBaseTextToolWindowForm::DoLoadSkin()
{
    TBaseToolWindowForm::DoLoadSkin();
    // Colours set while there is no skin manager stay stored, and a later call paints them.
    if (!SkinManager() || !fPanel)
        return;
    fPanel->SetColors(ToQColor(SkinManager()->GetEffectiveColor(fBackgroundColor)),
        ToQColor(SkinManager()->GetEffectiveColor(fFontColor)));
}
