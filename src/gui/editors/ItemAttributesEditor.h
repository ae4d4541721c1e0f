#pragma once

// TItemAttributesEditor: the table in which an item's free attributes are edited, one row
// per name and value: the standard attributes of the instance and its databases first (their
// names fixed), then the item's other attributes, then an empty row for a new one. It stands
// in for the database program's attribute editor until that window family exists.
// Main thread.

#include "core/Interface.h"

#include <QWidget>

#include <set>

class IInstanceData;
class IPlaylistItem;
class IStandardAttributeList;
class IStrings;
class QTableWidget;

class TItemAttributesEditor : public QWidget {
    Q_OBJECT
public:
    TItemAttributesEditor(QWidget* iParent, const Ref<IStandardAttributeList>& iStandard);

    // The name=value list shown.
    void SetValues(const Ref<IStrings>& iValues);
    // A new name=value list: every row with a name and a value, and every row that came
    // with the list set even when its value was emptied.
    Ref<IStrings> GetValues() const;
    void SetItem(const Ref<IPlaylistItem>& iItem);

    QTableWidget* Table() const { return fTable; }

private:
    void AddRow(const QString& iName, const QString& iValue, bool iFixedName);
    void KeepAnEmptyRow();

    QTableWidget* fTable = nullptr;
    QStringList fStandardNames;
    std::set<QString> fLoadedNames;
    Ref<IPlaylistItem> fItem;
};
