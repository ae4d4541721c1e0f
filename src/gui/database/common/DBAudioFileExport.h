#pragma once

// Copies or downloads audio files of the library to local files: one file to a chosen
// name, or the items of a selection into a folder under their export names. A download
// or copy goes to a temporary file beside the destination and replaces it only once the
// whole file arrived, so a failure keeps the file that was there. Names made from item
// texts never leave the export folder.
//
// Threads: a worker (the progress window runs the export there); never the GUI thread.

#include "core/Interface.h"

#include <QList>
#include <QString>
#include <QStringList>

class IFilePlaylistItem;
class IInstanceData;
class IProgressIndicator;
class IProgressIndicatorAccess;

class TDBAudioFileExport {
public:
    explicit TDBAudioFileExport(const Ref<IInstanceData>& iInstance);
    ~TDBAudioFileExport();
    TDBAudioFileExport(const TDBAudioFileExport&) = delete;
    TDBAudioFileExport& operator=(const TDBAudioFileExport&) = delete;

    // Copies or downloads iSource ("http:", "https:", "ftp:", "dbserver:" or a local
    // file) to iDestination. A failure is reported on the phase started on iProgress (none
    // given: a do-nothing one) and answered with false; an abort passes on.
    bool ExportAudioFile(const QString& iSource, const QString& iDestination,
        Ref<IProgressIndicator> iProgress) const;
    // The same, raising the failure.
    void Fetch(const QString& iSource, const QString& iDestination,
        const Ref<IProgressIndicatorAccess>& iPhase) const;

    // Exports each item into iFolder under the name of the same position, one step of a
    // counted phase on iProgress each, a sub-indicator titled with the name; with iWithQMD
    // the item then names the exported file and its side-car file is written beside it.
    // Answers the number of items that failed.
    int ExportItems(const QList<Ref<IFilePlaylistItem>>& iItems, const QString& iFolder,
        const QStringList& iNames, bool iWithQMD, const Ref<IProgressIndicator>& iProgress) const;
    // The export names of the items, counted from 1, each made a name inside a folder.
    QStringList ExportFileNames(const QList<Ref<IFilePlaylistItem>>& iItems) const;

    // iName made a valid file name (MakeValidFileName), or "_" when nothing is left.
    static QString SafeFileName(const QString& iName);
    // iFolder (when not empty) with a path delimiter, then SafeFileName(iName).
    static QString DestinationIn(const QString& iFolder, const QString& iName);
    // "Successfully exported %d file(s)." when none failed, otherwise how many failed.
    static QString ResultText(int iCount, int iFailed);

private:
    void Download(const QString& iURL, const QString& iDestination,
        const Ref<IProgressIndicatorAccess>& iPhase) const;

    Ref<IInstanceData> fInstance;
};
