#pragma once

// TALButtonSkin: how a graphic button looks in each of its four states (face and gradient
// colours, font, font colour) and its border colours, loaded from skin values and applied
// to the button just before it paints. Colours are colour settings resolved by the skin
// manager at paint time, so skin colours follow the light or dark mode without reloading.
//
// Skin keys, for a prefix P: P + "BorderColor", P + "HoverBorderColor", and the state keys
// "Color", "GradientColor", "FontName", "FontSize", "FontStyle", "FontColor",
// "UseGradient", either plain (P + key: every state) or behind a state key
// (P + "Active" + key: that state only, read after the plain ones). Main thread only.

#include "gui/framework/ColorConfig.h"
#include "gui/framework/SkinManagerIntf.h"

#include "core/EnumRoutines.h"
#include "core/FontData.h"

#include <QFont>

#include <array>
#include <initializer_list>

class TALGraphicButton;

enum TButtonState : std::uint8_t { bsInactive, bsActive, bsDisabled, bsDisabledActive };
template <> const TEnumTypeInfo& EnumTypeInfo<TButtonState>();
inline constexpr int kButtonStateCount = 4;

class TALButtonSkinStateConfig {
public:
    TColorConfig Color;
    TColorConfig GradientColor;
    QString FontName = QStringLiteral("Tahoma");
    int FontSize = 14;
    TFontStyles FontStyle = 0;
    TColorConfig FontColor;
    bool UseGradient = false;

    void Assign(const TALButtonSkinStateConfig& iOther) { *this = iOther; }
    // The keys without prefix, appended to ioValues behind iPrefix.
    void GetConfig(const Ref<IConfigValues>& ioValues, const QString& iPrefix) const;
    // Missing keys and empty colour texts keep the current values.
    void SetConfig(const Ref<IConfigValues>& iValues);
    QFont Font() const;
    // The font and its colour, resolved for the current mode.
    void AssignFont(QFont& oFont, QColor& oColor, ISkinManager* iSkinManager) const;
};

class TALButtonSkin {
public:
    explicit TALButtonSkin(const Ref<ISkinManager>& iSkinManager);

    TALButtonSkinStateConfig& StateConfig(TButtonState iState) { return fStateConfig[iState]; }
    const TALButtonSkinStateConfig& StateConfig(TButtonState iState) const
    {
        return fStateConfig[iState];
    }
    TColorConfig BorderColor;
    TColorConfig HoverBorderColor;

    // Every state and both borders back to the skin colours of the buttons.
    void LoadDefaults();
    // On top of the current values; see the top of this file.
    void LoadSkin(const Ref<IConfigValues>& iValues, const QString& iPrefix);
    // LoadSkin with each prefix in turn: later prefixes win.
    void LoadSkinWithPrefixes(
        const Ref<IConfigValues>& iValues, std::initializer_list<QString> iPrefixes);
    // "BorderColor", "HoverBorderColor", then each state's keys behind its state key.
    Ref<IConfigValues> GetConfig() const;
    void SetConfig(const Ref<IConfigValues>& iValues);
    void Assign(const TALButtonSkin& iOther);
    // The state a button shows.
    static TButtonState StateOf(bool iEnabled, bool iActive);
    // Styles the button for its state; called from its paint hook.
    void HandleGraphicButton(TALGraphicButton* iButton, bool iActive) const;
    // The largest font height in pixels over the four states.
    int GetMaxFontHeight() const;
    // Font commands for the states: P + state + "FONTNAME", "FONTSIZE", "FONTSTYLE" (style
    // bits as a number), "FONTCOLOR", each followed by blanks and the value; the state in
    // upper case (INACTIVE, ACTIVE, DISABLED, DISABLEDACTIVE). Unmatched text is ignored.
    void ExecuteCommand(const QString& iCommand, const QString& iPrefix);

    const Ref<ISkinManager>& SkinManager() const { return fSkinManager; }

private:
    Ref<ISkinManager> fSkinManager;
    std::array<TALButtonSkinStateConfig, kButtonStateCount> fStateConfig;
};
