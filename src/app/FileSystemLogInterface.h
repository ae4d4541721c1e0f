#pragma once

// The system log's file output ("File"): each entry that passes its categories becomes a
// line "yyyy-mm-dd hh:nn:ss<TAB>caption<TAB>text" (CR LF, the legacy code page), appended
// to the file that FilenameFormat names in OutputFolder (the instance's root folder when
// empty). The date and time placeholders of the name take the entry's time, so the default
// "SystemLog-%Y-%M-%D.log" starts a file per local calendar day; nothing is ever deleted
// or rotated. A folder that cannot be made or a file that cannot be written loses that
// line; the next entry tries again.
//
// Threads: the settings are read and changed under the object's lock; the worker (see
// app/BaseSystemLogInterface.h) reads a copy of folder and name under a small lock of its
// own, refreshed whenever they change, and opens, appends and closes the file per entry,
// so two outputs on one file never hold it open against each other.

#include "app/BaseSystemLogInterface.h"

#include <QString>

#include <mutex>

class TFileSystemLogInterface : public TBaseSystemLogInterface,
                                public virtual IFileSystemLogInterface {
public:
    static const TClassInfo& ClassInfo();

    explicit TFileSystemLogInterface(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IFileSystemLogInterface
    QString GetOutputFolder() override;
    void SetOutputFolder(const QString& iValue) override;
    QString GetFilenameFormat() override;
    void SetFilenameFormat(const QString& iValue) override;

    // The path of the file an entry stamped iTimestamp goes to, for a folder and a name
    // template expanded without an item (core/TextTemplate.h) for that time;
    // iFolder empty: iRootFolder.
    static QString FilePath(const Ref<IInstanceData>& iInstance, const QString& iFolder,
        const QString& iFilenameFormat, const QString& iRootFolder, TDateTime iTimestamp);

protected:
    ~TFileSystemLogInterface() override;

    void DoLog(const TSystemLogEntry& iEntry) override;
    // "System Log File (<folder>/<name template>)".
    QString GetDescription() override;
    void IncUpdateState() override;

private:
    QString fOutputFolder;
    QString fFilenameFormat;
    // The worker's copy of the two settings.
    std::mutex fTargetLock;
    QString fTargetFolder;
    QString fTargetFormat;
};
