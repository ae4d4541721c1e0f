#pragma once

// The steps of putting one file into the library that the access object's ImportFile and
// the auto importer share: the copy in the storage format the import settings ask for, and
// the name the file gets in its storage.
//
// TImportTranscode encodes the item's file when the settings' transcode condition says so
// into a folder of its own in the temporary folder (named by a new GUID) and removes that
// folder again when it ends, however the import ended.
//
// Threads: the caller's; one object per import.

#include "core/Interface.h"

#include <QString>

#include <functional>

class IDBImportSettings;
class IFilePlaylistItem;
class IInstanceData;
class IProgressIndicator;

class TImportTranscode {
public:
    TImportTranscode() = default;
    ~TImportTranscode();
    TImportTranscode(const TImportTranscode&) = delete;
    TImportTranscode& operator=(const TImportTranscode&) = delete;

    // The item to store: iFile itself when nothing is to be converted, else a copy that
    // names the encoded file. iConverting runs just before the encoding starts and answers
    // the encoder's progress indicator (may be null). Failures: no encoder or no format
    // ("Transcoding is not available on this system"), "Unable to create temporary
    // directory %s", and those of the encoder.
    Ref<IFilePlaylistItem> Run(const Ref<IInstanceData>& iInstance,
        const Ref<IDBImportSettings>& iSettings, const Ref<IFilePlaylistItem>& iFile,
        const std::function<Ref<IProgressIndicator>()>& iConverting = {});

    // The folder of the encoded file; empty when nothing was converted.
    const QString& Folder() const { return fFolder; }

private:
    QString fFolder;
};

// The file's name in its storage: the settings' storage subfolder (refused with
// EInvalidRequest when it leads out of the storage, TDBStorageNames::CheckSubfolder), each
// of its folders expanded on its own as a text template for the item at the current time
// and cleaned of "/", "\" and "..", so that a value of the item adds no folder and leaves
// none; then the item's file name, cleaned alike.
QString ImportTargetName(const Ref<IInstanceData>& iInstance,
    const Ref<IDBImportSettings>& iSettings, const Ref<IFilePlaylistItem>& iFile);
