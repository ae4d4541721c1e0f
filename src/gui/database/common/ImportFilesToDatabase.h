#pragma once

// ImportFilesToDatabase: the one way audio files enter the library. The "Import Files"
// dialog confirms the destination folder and the import settings (those of the default
// folder to begin with, then of the folder chosen); then every task is imported in list
// order through the access's ImportFile, each on a line of a progress window that stays
// open for the user to read. A file that fails shows its error on its line and the others
// go on; cancelling in the progress window ends the import. The files of tasks without an
// item are read ahead on every core of the CPU set (tags, duration and the analysis the
// settings' import tasks ask for) while the import stores them one by one. In replace
// mode the tasks' files replace the audio of the library items they name and the folder
// stays iDefaultFolder.
//
// True when at least one file was imported; the tasks tell which and hold the items as
// the database answered them. Without a destination storage once the dialog closed:
// "Error: Destination storage not specified", and nothing is imported.
//
// Main thread; the imports run on a worker thread while the window serves its events.

#include "core/Interface.h"

#include <QString>

class IDBAccess;
class IInstanceData;
class QWidget;
class TDBImportFileTaskList;

bool ImportFilesToDatabase(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iDBAccess, const QString& iStation, TDBImportFileTaskList& iList,
    bool iReplaceMode, const QString& iDefaultFolder);
