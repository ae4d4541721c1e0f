#pragma once

// The command tables of the remote dialogs: a caption column and the "On" and "Off"
// columns, whose cells a combo box edits with the instance's command templates offered
// and free text allowed. Main thread only.

#include "core/Interface.h"

#include <QString>

class IStrings;
class QTableWidget;
class QWidget;

namespace commandtable {

inline constexpr int kOnColumn = 1;
inline constexpr int kOffColumn = 2;

// iRows rows with empty, read-only captions and empty commands, added to iPage's layout.
QTableWidget* New(QWidget* iPage, const char* iName, const QString& iFirstColumn, int iRows,
    const Ref<IStrings>& iCommands);
// The open cell editor's text goes into its cell, and the editor closes.
void EndEdit(QTableWidget* iTable);

} // namespace commandtable
