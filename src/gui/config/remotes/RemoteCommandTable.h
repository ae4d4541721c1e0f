#pragma once

// The command lists of the remote dialogs: a table with a caption column (not editable)
// and the "On" and "Off" commands of each row, edited with a combo box that offers the
// instance's command templates and takes free text. Main thread only.

#include "core/Interface.h"

#include <QString>

class IStrings;
class QTableWidget;
class QWidget;

namespace remotecommands {

inline constexpr int OnColumn = 1;
inline constexpr int OffColumn = 2;

// iRows rows in a table added to iPage's layout, the captions empty.
QTableWidget* AddTable(QWidget* iPage, const char* iName, const QString& iFirstColumn, int iRows,
    const Ref<IStrings>& iCommands);
// The open cell editor's text goes into its cell, and the editor closes.
void EndEdit(QTableWidget* iTable);

} // namespace remotecommands
