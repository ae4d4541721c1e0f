#pragma once

// Option sets the settings pages keep as tables of their own (key, caption, default):
// shown as check lists in table order, stored either as one on/off key per option
// (prefix + key) or as a set text: the keys joined by "," without blanks, "-" for none and
// "All" for every option (keys compared without regard to case when read). Main thread
// for the check lists; the rest anywhere.

#include <QList>
#include <QString>

#include <span>

class IConfiguration;
class QListWidget;

struct TOptionKey {
    const char* Key;
    const char* Caption;
    bool Default;
};
using TOptionTable = std::span<const TOptionKey>;
using TOptionValues = QList<bool>;

TOptionValues DefaultOptions(TOptionTable iTable);
// Fills an empty list with the translated captions, then checks the entries.
void ShowOptionValues(QListWidget* iList, TOptionTable iTable, const TOptionValues& iValues);
TOptionValues CheckedOptionValues(QListWidget* iList);

TOptionValues ReadOnOffOptions(IConfiguration& iConfig, const QString& iCategory,
    const QString& iSection, TOptionTable iTable, const QString& iPrefix = {});
void WriteOnOffOptions(IConfiguration& iConfig, const QString& iCategory, const QString& iSection,
    TOptionTable iTable, const TOptionValues& iValues, const QString& iPrefix = {});

QString OptionSetText(TOptionTable iTable, const TOptionValues& iValues);
TOptionValues OptionSetFromText(TOptionTable iTable, const QString& iText);
