#pragma once

// A font setting as skins and screen objects keep it: name, size in points, style and a
// colour setting. Read from skin values under a key prefix. A plain value type; Load runs
// on any thread, ToFont and GetHeight on the GUI thread (they ask the screen for its
// resolution).

#include "gui/framework/ColorConfig.h"

#include "core/FontData.h"
#include "core/Interface.h"

#include <QString>

class IConfigValues;
class QFont;

struct TFontConfig {
    QString Name = QStringLiteral("Sans Serif");
    int Size = 10;
    TFontStyles Style = 0;
    TColorConfig Color = TColorConfig::System(8); // WindowText

    // Reads iPrefix + "FontName", "FontSize", "FontStyle" (style letters) and "FontColor"
    // (a colour text); an absent or empty value keeps what the setting had.
    void Load(const Ref<IConfigValues>& iValues, const QString& iPrefix);
    // The height as fonts store it: a size in points is a negative pixel height.
    int GetHeight() const;
    // Name, size and style (the colour is the skin manager's to resolve).
    QFont ToFont() const;

    bool operator==(const TFontConfig& iOther) const = default;
};
