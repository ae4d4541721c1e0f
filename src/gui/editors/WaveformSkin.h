#pragma once

// TWaveformSkin: the look every waveform control shares: one colour setting per waveform
// colour (skin colours by default, so the real colours follow the skin and its light or
// dark mode), four fonts and four line widths. Loaded from skin sections, each of which only
// changes what it names. Owned by its control; GUI thread.

#include "gui/editors/WaveformTypes.h"

#include "gui/framework/ColorConfig.h"
#include "gui/framework/FontConfig.h"

#include <array>
#include <functional>

class IConfigValues;

class TWaveformSkin {
public:
    TWaveformSkin();

    // Every colour, font and width to its default; then OnChange.
    void LoadDefaults();
    // Overlays the values of one skin section: iPrefix + key + "Color" for the colours,
    // the font keys under iPrefix + key + "Font", iPrefix + key for the widths; an absent
    // or empty value keeps what is there. Then OnChange.
    void LoadSkin(const Ref<IConfigValues>& iValues, const QString& iPrefix);

    std::array<TColorConfig, kWaveformColorCount> Colors;
    std::array<TFontConfig, kWaveformFontCount> Fonts;
    std::array<int, kWaveformDimensionCount> Dimensions {};
    std::function<void()> OnChange;

    const TColorConfig& Color(TWaveformColor iColor) const { return Colors[iColor]; }
    const TFontConfig& Font(TWaveformFont iFont) const { return Fonts[iFont]; }
    int Dimension(TWaveformDimension iDimension) const { return Dimensions[iDimension]; }

private:
    void Changed();
};
