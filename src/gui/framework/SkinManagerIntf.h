#pragma once

// The skin manager as windows see it: the sections of skin.ini, the skin colours of the
// light and the dark mode, the user's custom colours and the switch between the modes.
// Its change message is "SKIN_CHANGE", sent whenever the skin or the mode changes.
// Any thread may call any operation.

#include "gui/framework/ColorConfig.h"
#include "gui/framework/FontConfig.h"

#include "core/UpdateObjectIntf.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class IConfigValues;

struct TCustomColor {
    QString Name;
    TColorConfig Value;
};

class ISkinManager : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{8C1B4C58-6D55-4E0B-9A8F-3E2A7D4C61B9}");

    // Reads skin.ini again.
    virtual void Reload() = 0;
    virtual QString GetFilename() = 0;
    virtual TSkinMode GetMode() = 0;
    virtual void SetMode(TSkinMode iMode) = 0;
    // A new list: the section, with the section iSection + "." + the mode key over it.
    virtual Ref<IConfigValues> GetSectionValues(const QString& iSection) = 0;
    // The sections in order, each with its mode section; later values win.
    virtual Ref<IConfigValues> GetSectionValuesEx(const QStringList& iSections) = 0;
    // The colour of the setting in each mode, light first.
    virtual TColorPair GetEffectiveColors(const TColorConfig& iColor) = 0;
    virtual TColor GetEffectiveColorForMode(const TColorConfig& iColor, TSkinMode iMode) = 0;
    virtual TColor GetEffectiveColor(const TColorConfig& iColor) = 0;
    // The colour a colour text stands for; iDefault for the empty text.
    virtual TColor GetEffectiveColorFromString(const QString& iColor, TColor iDefault) = 0;
    // Sorted by name in natural order.
    virtual QList<TCustomColor> GetCustomColors() = 0;
    // The font's name, size and style into ioFont and its colour for the current mode.
    virtual void AssignFont(QFont& ioFont, QColor& oColor, const TFontConfig& iFont) = 0;
    // The font's height in pixels (positive).
    virtual int GetFontHeight(const TFontConfig& iFont) = 0;
};
