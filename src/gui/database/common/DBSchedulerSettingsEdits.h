#pragma once

// TDBSchedulerSettingsEdits: what the separation settings page shows, without widgets: the
// seven settings in their order, each with its caption, its range and whether it counts
// hours. A text typed into a setting's edit sets it to the text's integer, limited to the
// range (200 hours are 168), and leaves it when the text is no integer. Main thread only.

#include "db/intf/SchedulerSettings.h"

#include <array>

class QString;

class TDBSchedulerSettingsEdits {
public:
    struct TField {
        // The controls' name without "ed" and "ud": the setting's key.
        const char* Name;
        const char* Caption;
        int Max;
        bool Hours;
        int TDBSchedulerSettings::*Member;
    };
    static constexpr int kCount = 7;
    // In the order of the settings' fields.
    static const std::array<TField, kCount>& Fields();

    const TDBSchedulerSettings& Settings() const { return fSettings; }
    // Each value limited to its range.
    void SetSettings(const TDBSchedulerSettings& iValue);
    int Value(int iField) const;
    // The field's value now that its edit says iText.
    int Type(int iField, const QString& iText);

private:
    TDBSchedulerSettings fSettings { 0, 0, 0, 0, 0, 0, 0 };
};
