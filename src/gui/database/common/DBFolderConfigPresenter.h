#pragma once

// TDBFolderConfigPresenter: what the folder properties dialog shows and stores, without
// widgets. The folder's settings are the name=value object of "/folders/<ID>/config" for
// the station: its opener and closer items ("Opener", "Closer"), whether its own import
// settings apply ("ImportSettingsOverride", those settings under "Import.") and whether its
// own separation settings apply ("SchedulerSettingsOverride", the seven values under their
// names). Without the override the database's separation settings ("/config") are shown.
// Saving writes every value, the shown separation settings whether or not the override is
// on, and keeps the values of the folder's object that the dialog does not know; the whole
// object is sent with "PUT". Changing folders takes the folder manager's level, as the
// server checks too.
//
// Threads: Load and Save send requests and may run on any one thread at a time; the rest
// is the main thread's between them.

#include "db/intf/SchedulerSettings.h"

#include "core/Interface.h"

#include <QString>

class IConfigValues;
class IDBAccess;
class IDBImportSettings;
class IInstanceData;
class IPersistentObject;

class TDBFolderConfigPresenter {
public:
    TDBFolderConfigPresenter(const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iAccess,
        const QString& iFolder, const QString& iStation);
    ~TDBFolderConfigPresenter();
    TDBFolderConfigPresenter(const TDBFolderConfigPresenter&) = delete;
    TDBFolderConfigPresenter& operator=(const TDBFolderConfigPresenter&) = delete;

    // Reads the folder's settings (and the database's separation settings without the
    // override) and the signed-in user's level; a failing request raises.
    void Load();

    const QString& Folder() const { return fFolder; }
    // "Folder Properties (ID: <folder>)", translated.
    QString Caption() const;
    // From the folder manager's level.
    bool CanEdit() const { return fCanEdit; }

    QString OpenerID;
    QString CloserID;
    bool SchedulerOverride = false;
    bool ImportOverride = false;
    // What the page shows: the folder's own with the override, else the database's.
    TDBSchedulerSettings Scheduler;
    // The folder's import settings, edited in place by "Edit...".
    const Ref<IDBImportSettings>& ImportSettings() const { return fImportSettings; }

    // The object Save sends.
    Ref<IPersistentObject> Document() const;
    // Sends Document with "PUT"; a failing request raises and stores nothing.
    void Save() const;

private:
    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fAccess;
    QString fFolder;
    QString fStation;
    Ref<IConfigValues> fConfig;
    Ref<IDBImportSettings> fImportSettings;
    bool fCanEdit = false;
};
