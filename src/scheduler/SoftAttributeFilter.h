#pragma once

// Soft attribute filters of a music block entry: an attribute whose value should be one of
// a weighted choice. Each pick chooses one value per filter; items that do not match it
// score the filter's penalty (or drop out when the penalty is 0). The history keeps a
// value from being chosen more often in a row than it allows.

#include "scheduler/model/DBMusicTemplateIntf.h"

#include <QString>

#include <vector>

class TPatternMatcher;

// One filter in use for a pick, with its value chosen for the pick.
struct TSoftAttributeFilterInfo {
    TSoftAttributeFilter Filter;
    TSoftAttributeFilterValue Value;

    // Whether the attribute value matches the chosen value; oError as
    // TPatternMatcher::Matches.
    bool Matches(const QString& iValue, TPatternMatcher& ioPatterns, QString& oError) const;
};

// What a filter chose in the previous picks of the run.
struct TSoftAttributeFilterHistoryInfo {
    QString LastValue;
    int LastValueCount = 0;

    bool MustSkip(const TSoftAttributeFilterValue& iValue) const;
    void Update(const TSoftAttributeFilterValue& iValue);
};
