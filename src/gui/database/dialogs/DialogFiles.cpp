/*
 * Wraps the file dialog and whole-file reading and writing for dialogs. Failure is reported in two
 * ways: reading throws to the caller, while writing shows the error itself and returns false.
 */
#include "gui/database/dialogs/DialogFiles.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "core/Exception.h"
#include "core/Translate.h"

#include <QFile>
#include <QSaveFile>

QString ChooseDialogFile(
    bool iSave, const QString& iTitle, const QString& iFilter, const QString& iSuffix)
{
    TFileDialogRequest request;
    request.Save = iSave;
    request.Title = iTitle;
    request.Filter = iFilter;
    request.DefaultSuffix = iSuffix;
    const TFileDialogResult result = RunFileDialog(request);
    // A cancelled dialog and an accepted one without files look the same to the caller; of several
    // files the first counts.
    return result.Accepted && !result.Files.isEmpty() ? result.Files.first() : QString();
}

QByteArray ReadDialogFile(const QString& iFileName)
{
    QFile file(iFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(_("Cannot open file \"%1\". %2").arg(iFileName, file.errorString()));
    return file.readAll();
}

bool WriteDialogFile(QWidget* iOwner, const QString& iFileName, const QByteArray& iContents)
{
    QSaveFile file(iFileName);
    // The order matters: after a failed or short write commit is not reached, so QSaveFile drops
    // its temporary file and the target keeps its old contents.
    if (file.open(QIODevice::WriteOnly) && file.write(iContents) == iContents.size()
        && file.commit())
        return true;
    ShowErrorBox(iOwner, _("Cannot create file \"%1\". %2").arg(iFileName, file.errorString()));
    return false;
}
