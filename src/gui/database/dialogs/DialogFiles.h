#pragma once

// What the database program's dialogs do with the files they exchange: ask for one (the
// replaceable file dialog), read it whole, write it whole in one step (a temporary file
// renamed into place). Main thread only.

#include <QByteArray>
#include <QString>

class QWidget;

// The file the user chose; empty when the dialog was cancelled. iFilter is
// "caption|masks|...".
QString ChooseDialogFile(
    bool iSave, const QString& iTitle, const QString& iFilter, const QString& iSuffix);
// Raises with the reason when the file cannot be read.
QByteArray ReadDialogFile(const QString& iFileName);
// False after the error box when the file could not be written; what was there stays.
bool WriteDialogFile(QWidget* iOwner, const QString& iFileName, const QByteArray& iContents);
