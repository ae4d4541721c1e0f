#pragma once

// TNormalizationConfigPresenter: the normalization method and the three target levels
// (peak, true peak, loudness) of the main configuration's section "Normalization". A
// missing or unknown method is true peak; the levels default to 0.0, -1.0 and -23.0 and
// are kept in single precision, shown with two decimals. Typing a level that does not
// parse keeps the previous one; a step moves it by one and rounds to a whole number
// (halves to even: -23.5 up gives -22). Written by Save only. Main thread only.

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <array>

class IInstanceData;

class TNormalizationConfigPresenter {
public:
    static constexpr int kLevelCount = 3;

    explicit TNormalizationConfigPresenter(const Ref<IInstanceData>& iInstance);

    static QStringList MethodCaptions();
    static QStringList LevelCaptions();
    // The value one step up (iDirection 1) or down (-1).
    static float Step(float iValue, int iDirection);
    static QString LevelText(float iValue);

    int Method = 0;
    std::array<float, kLevelCount> Levels {};
    // Takes a typed text; false (the level unchanged) when it does not parse.
    bool SetLevelText(int iLevel, const QString& iText);

    void Save();

private:
    Ref<IInstanceData> fInstance;
};
