#pragma once

// TRemoteCommandTable: the command tables of the remote dialogs: a first column of
// captions that cannot be edited, then command columns edited in place with a combo box
// that offers the instance's command templates and takes free text. Main thread only.

#include "core/Interface.h"

#include <QStringList>

class IStrings;
class QTableWidget;
class QWidget;

class TRemoteCommandTable {
public:
    // The command columns of a table of on and off commands.
    static constexpr int OnColumn = 1;
    static constexpr int OffColumn = 2;

    // A table of iRows rows with the columns iHeaders, added to iPage's layout.
    static QTableWidget* Create(QWidget* iPage, const char* iName, const QStringList& iHeaders,
        int iRows, const Ref<IStrings>& iCommands);
    // The open cell editor's text goes into its cell, and the editor closes.
    static void EndEdit(QTableWidget* iTable);
    // Row iRow's caption (column 0).
    static void SetCaption(QTableWidget* iTable, int iRow, const QString& iCaption);
};
