/*
 * Keeps the look of each state in an array indexed by TButtonState. LoadDefaults fills it first;
 * LoadSkin, SetConfig and ExecuteCommand then change single values and leave the rest, so the
 * order of the calls decides the outcome. HandleGraphicButton picks the entry for the button's
 * current state and resolves its colours through the skin manager.
 */
#include "gui/widgets/ALButtonSkin.h"

#include "gui/widgets/ALGraphicButton.h"
#include "gui/framework/QtColor.h"

#include "core/ConfigIntf.h"

#include <QFontInfo>
#include <QRegularExpression>

// The entries stand in the order of the enumerators, as do the rows of kStateDefaults, because
// both are reached by a state's number. A state added to TButtonState needs an entry in each and a
// higher kButtonStateCount.
template <> const TEnumTypeInfo& EnumTypeInfo<TButtonState>()
{
    static const TEnumTypeInfo kInfo {
        "TButtonState",
        "bs",
        { "bsInactive", "bsActive", "bsDisabled", "bsDisabledActive" },
        { "Inactive", "Active", "Disabled", "Disabled+Active" },
        {},
    };
    return kInfo;
}

namespace {

struct TStateDefaults {
    TSkinColor Background;
    TSkinColor Text;
};
constexpr TStateDefaults kStateDefaults[kButtonStateCount] = {
    { scButtonInactiveBackground, scButtonInactiveText },
    { scButtonActiveBackground, scButtonActiveText },
    { scButtonDisabledInactiveBackground, scButtonDisabledInactiveText },
    { scButtonDisabledActiveBackground, scButtonDisabledActiveText },
};

void ReadColor(const Ref<IConfigValues>& iValues, const QString& iKey, TColorConfig& ioColor)
{
    // A missing key reads as empty text, which leaves ioColor as it was, so values can be layered.
    ioColor.FromString(iValues->ReadString(iKey, QString()));
}

QString StateKey(int iState)
{
    return TEnum<TButtonState>::ToKey(static_cast<TButtonState>(iState));
}

} // namespace

void TALButtonSkinStateConfig::GetConfig(
    const Ref<IConfigValues>& ioValues, const QString& iPrefix) const
{
    ioValues->WriteString(iPrefix + QStringLiteral("Color"), Color.ToString());
    ioValues->WriteString(iPrefix + QStringLiteral("GradientColor"), GradientColor.ToString());
    ioValues->WriteString(iPrefix + QStringLiteral("FontName"), FontName);
    ioValues->WriteInteger(iPrefix + QStringLiteral("FontSize"), FontSize);
    ioValues->WriteString(iPrefix + QStringLiteral("FontStyle"), FontStyleToLetters(FontStyle));
    ioValues->WriteString(iPrefix + QStringLiteral("FontColor"), FontColor.ToString());
    ioValues->WriteOnOff(iPrefix + QStringLiteral("UseGradient"), UseGradient);
}

// Each value serves as its own default, so a section that holds FontSize alone changes just the
// size.
void TALButtonSkinStateConfig::SetConfig(const Ref<IConfigValues>& iValues)
{
    ReadColor(iValues, QStringLiteral("Color"), Color);
    ReadColor(iValues, QStringLiteral("GradientColor"), GradientColor);
    ReadColor(iValues, QStringLiteral("FontColor"), FontColor);
    FontName = iValues->ReadString(QStringLiteral("FontName"), FontName);
    FontSize = iValues->ReadInteger(QStringLiteral("FontSize"), FontSize);
    FontStyle = LettersToFontStyle(iValues->ReadString(QStringLiteral("FontStyle"), {}), FontStyle);
    UseGradient = iValues->ReadOnOff(QStringLiteral("UseGradient"), UseGradient);
}

QFont TALButtonSkinStateConfig::Font() const
{
    QFont font(FontName);
    // Qt accepts only point sizes above 0, so a size of 0 or less becomes 1.
    font.setPointSize(FontSize > 0 ? FontSize : 1);
    font.setBold(FontStyle & fsBold);
    font.setItalic(FontStyle & fsItalic);
    font.setUnderline(FontStyle & fsUnderline);
    font.setStrikeOut(FontStyle & fsStrikeOut);
    return font;
}

void TALButtonSkinStateConfig::AssignFont(
    QFont& oFont, QColor& oColor, ISkinManager* iSkinManager) const
{
    oFont = Font();
    oColor = ToQColor(iSkinManager ? iSkinManager->GetEffectiveColor(FontColor) : clNone);
}

TALButtonSkin::TALButtonSkin(const Ref<ISkinManager>& iSkinManager)
    : fSkinManager(iSkinManager)
{
    LoadDefaults();
}

void TALButtonSkin::LoadDefaults()
{
    for (int s = 0; s < kButtonStateCount; ++s) {
        // A fresh entry also puts font name, size, style and UseGradient back to the initial
        // values of the class.
        TALButtonSkinStateConfig state;
        state.Color = TColorConfig::Skin(kStateDefaults[s].Background);
        state.GradientColor = state.Color;
        state.FontColor = TColorConfig::Skin(kStateDefaults[s].Text);
        fStateConfig[s] = state;
    }
    BorderColor = TColorConfig::Skin(scButtonBorder);
    HoverBorderColor = TColorConfig::Skin(scButtonBorderHover);
}

void TALButtonSkin::LoadSkin(const Ref<IConfigValues>& iValues, const QString& iPrefix)
{
    if (!iValues)
        return;
    Ref<IConfigValues> common = iValues->ReadValues(iPrefix);
    ReadColor(common, QStringLiteral("BorderColor"), BorderColor);
    ReadColor(common, QStringLiteral("HoverBorderColor"), HoverBorderColor);
    for (int s = 0; s < kButtonStateCount; ++s) {
        // The plain keys go into each state before that state's own keys, which therefore win.
        // With prefix Button, ButtonFontSize 10 and ButtonActiveFontSize 12 give 12 for the active
        // state and 10 for the other three.
        fStateConfig[s].SetConfig(common);
        fStateConfig[s].SetConfig(iValues->ReadValues(iPrefix + StateKey(s)));
    }
}

void TALButtonSkin::LoadSkinWithPrefixes(
    const Ref<IConfigValues>& iValues, std::initializer_list<QString> iPrefixes)
{
    // A later prefix wins with its plain keys too, even over a state key of an earlier one: after
    // ButtonActiveFontSize 12, PlayButtonFontSize 9 sets the active state to 9 as well.
    for (const QString& prefix : iPrefixes)
        LoadSkin(iValues, prefix);
}

Ref<IConfigValues> TALButtonSkin::GetConfig() const
{
    Ref<IConfigValues> values = CreateConfigValues();
    values->WriteString(QStringLiteral("BorderColor"), BorderColor.ToString());
    values->WriteString(QStringLiteral("HoverBorderColor"), HoverBorderColor.ToString());
    for (int s = 0; s < kButtonStateCount; ++s)
        fStateConfig[s].GetConfig(values, StateKey(s));
    return values;
}

void TALButtonSkin::SetConfig(const Ref<IConfigValues>& iValues)
{
    if (!iValues)
        return;
    ReadColor(iValues, QStringLiteral("BorderColor"), BorderColor);
    ReadColor(iValues, QStringLiteral("HoverBorderColor"), HoverBorderColor);
    // The states are read only from behind their state keys, as GetConfig writes them; a plain
    // FontSize, which LoadSkin would spread over the states, is not read here.
    for (int s = 0; s < kButtonStateCount; ++s)
        fStateConfig[s].SetConfig(iValues->ReadValues(StateKey(s)));
}

// Copies the look only; each skin keeps the skin manager it was built with.
void TALButtonSkin::Assign(const TALButtonSkin& iOther)
{
    BorderColor = iOther.BorderColor;
    HoverBorderColor = iOther.HoverBorderColor;
    fStateConfig = iOther.fStateConfig;
}

TButtonState TALButtonSkin::StateOf(bool iEnabled, bool iActive)
{
    if (iActive && !iEnabled)
        return bsDisabledActive;
    if (iEnabled)
        return iActive ? bsActive : bsInactive;
    return bsDisabled;
}

void TALButtonSkin::HandleGraphicButton(TALGraphicButton* iButton, bool iActive) const
{
    if (!iButton || !fSkinManager)
        return;
    const TALButtonSkinStateConfig& state = fStateConfig[StateOf(iButton->isEnabled(), iActive)];
    ISkinManager* skin = fSkinManager.get();
    iButton->SetColor(ToQColor(skin->GetEffectiveColor(state.Color)));
    // A disabled button keeps BorderColor under the mouse.
    const bool hover = iButton->IsMouseOver() && iButton->isEnabled();
    iButton->SetBorderColor(
        ToQColor(skin->GetEffectiveColor(hover ? HoverBorderColor : BorderColor)));
    iButton->SetUseGradient(state.UseGradient);
    iButton->SetGradientColor(ToQColor(skin->GetEffectiveColor(state.GradientColor)));
    QFont font;
    QColor color;
    state.AssignFont(font, color, skin);
    // This runs while the button paints, and a font change makes Qt send a change event and ask
    // for another paint, so an equal font is not set again.
    if (iButton->font() != font)
        iButton->setFont(font);
    iButton->SetFontColor(color);
}

int TALButtonSkin::GetMaxFontHeight() const
{
    int result = 0;
    // Measures all states, not just the one showing, so the result stays the same when a button
    // changes state.
    for (const TALButtonSkinStateConfig& state : fStateConfig)
        result = std::max(result, QFontInfo(state.Font()).pixelSize());
    return result;
}

// Tries the command on each state in turn. The patterns are case-sensitive and anchored at the
// start, and a FONT word must follow the state directly, so INACTIVEFONTSIZE 12 does not also hit
// ACTIVE, nor DISABLEDACTIVEFONTSIZE 12 the DISABLED state.
void TALButtonSkin::ExecuteCommand(const QString& iCommand, const QString& iPrefix)
{
    const QString prefix = QRegularExpression::escape(iPrefix);
    for (int s = 0; s < kButtonStateCount; ++s) {
        const QString head = QLatin1Char('^') + prefix + StateKey(s).toUpper();
        TALButtonSkinStateConfig& state = fStateConfig[s];
        QRegularExpressionMatch m;
        // The name takes the rest of the line, blanks included. Size and style take the digits
        // only, and the style keeps its low four bits: 18 becomes 2.
        if ((m = QRegularExpression(head + QStringLiteral("FONTNAME\\s+(.*)")).match(iCommand))
                .hasMatch())
            state.FontName = m.captured(1);
        else if ((m = QRegularExpression(head + QStringLiteral("FONTSIZE\\s+(\\d+)"))
                          .match(iCommand))
                     .hasMatch())
            state.FontSize = m.captured(1).toInt();
        else if ((m = QRegularExpression(head + QStringLiteral("FONTSTYLE\\s+(\\d+)"))
                          .match(iCommand))
                     .hasMatch())
            state.FontStyle = static_cast<TFontStyles>(m.captured(1).toInt() & 0x0F);
        else if ((m = QRegularExpression(head + QStringLiteral("FONTCOLOR\\s+(\\S+)"))
                          .match(iCommand))
                     .hasMatch())
            state.FontColor = TColorConfig::Parse(m.captured(1));
    }
}
