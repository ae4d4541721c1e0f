#pragma once

// What the transition rule list shows of a rule, column by column: the number of songs in
// a row after which it applies, the conditions on the song before and after the gap
// ("Tempo=Fast", the name alone when any value will do, nothing without a name), and the
// folder the transition comes from, by name ("?" for a folder the library no longer has),
// with " (+ subfolders)" when its subfolders count too.

#include "core/Interface.h"

#include <QString>

class IDBTransitionRule;
class IStrings;

class TDBTransitionRuleCells {
public:
    enum TColumn { colCount, colItem1, colItem2, colFolder, colColumnCount };

    // iFolders: one line "ID=Name" per folder.
    static QString Text(
        const Ref<IDBTransitionRule>& iRule, int iColumn, const Ref<IStrings>& iFolders);
    static QString ConditionText(const QString& iName, const QString& iValue);
    static QString FolderText(
        const Ref<IStrings>& iFolders, const QString& iFolderID, bool iRecursive);
    // "%s (+ subfolders)", translated, when iRecursive.
    static QString WithSubfolders(const QString& iText, bool iRecursive);
};
