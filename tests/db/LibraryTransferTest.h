#pragma once

// The fixture of the tests of the library's foreign file formats: a SQLite library made by
// the test with its storage in the test's folder, the transfer classes registered, a
// configuration of the test's own, and imports through the classes the database program
// makes by their IDs.

#include "SQLLibraryTest.h"

#include "db/transfer/DBLibraryImporterIntf.h"
#include "db/transfer/DBLibraryTransferClasses.h"

#include "playlist/intf/PlaylistIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "app/IniFileConfiguration.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/Interface.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/RefCountedImpl.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

// Writes down the status text an import shows for each record, in order.
class TImportStatusLog : public TRefCountedImpl<IProgressIndicator> {
public:
    QStringList Statuses;

    Ref<IProgressIndicatorAccess> StartProgressWithCount(std::int32_t, TProgressRateMode) override
    {
        throw Exception(QStringLiteral("not used"));
    }
    Ref<IProgressIndicatorAccess> StartProgressWithItems(const Ref<IStrings>&) override
    {
        throw Exception(QStringLiteral("not used"));
    }
    Ref<ISimpleProgressIndicatorAccess> StartSimpleProgress(
        std::int64_t, TProgressRateMode) override
    {
        return Ref<ISimpleProgressIndicatorAccess>(new TPhase(*this));
    }

private:
    class TPhase
        : public TRefCountedImpl<ISimpleProgressIndicatorAccess, IBaseProgressIndicatorAccess> {
    public:
        explicit TPhase(TImportStatusLog& iLog)
            : fLog(iLog)
        {
        }
        void SetPosition(std::int64_t) override { }
        void StepIt() override { fLog.Statuses << fCurrent; }
        TAbortRetryIgnore QueryAbortRetryIgnore(const QString&) override { return ariAbort; }
        void SetResult(const QString&) override { }
        void SetError(const QString&) override { }
        void SetCurrentItem(const QString& iText) override { fCurrent = iText; }

    private:
        TImportStatusLog& fLog;
        QString fCurrent;
    };
};

class LibraryTransferTest : public SQLLibraryTest {
protected:
    void SetUp() override
    {
        SQLLibraryTest::SetUp();
        if (IsSkipped())
            return;
        fInstance->UseConfig(fConfig.get());
        RegisterDBLibraryTransferClasses(fInstance->Factory());
    }

    void SetOnOff(const char* iSection, const char* iKey, bool iOn)
    {
        fConfig->WriteOnOff(
            QStringLiteral("Quorvane"), QLatin1String(iSection), QLatin1String(iKey), iOn);
    }
    // A file item of a file made in the storage's folder, stored; its ID.
    QString AddFile(const QString& iName, const QString& iTitle, const QString& iArtist,
        const std::function<void(const Ref<IPlaylistItem>&)>& iSetup = {})
    {
        QFile f(fDir.File(iName));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        const Ref<IPersistentObject> record = CreatePersistentObject();
        record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
        const Ref<IPlaylistItem> item
            = fInstance->Factory().CreatePlaylistItemFromPersistentObject(record);
        item->AsFile()->SetFilename(fDir.File(iName));
        item->SetTitle(iTitle);
        item->SetArtist(iArtist);
        item->SetDuration(200);
        if (iSetup)
            iSetup(item);
        return fAccess->AddPlaylistItem(item, {});
    }
    QString WriteBytes(const QByteArray& iBytes, const QString& iName)
    {
        QFile f(fDir.File(iName));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(iBytes);
        return fDir.File(iName);
    }
    struct TImport {
        Ref<IPlaylist> Modified;
        Ref<IPlaylist> New;
        Ref<IStrings> Warnings;
        // The status text of each record.
        QStringList Statuses;
        // The modified item of that database ID; null when it is not there.
        Ref<IPlaylistItem> ModifiedItem(const QString& iID) const
        {
            for (int i = 0; i < Modified->GetCount(); ++i)
                if (Modified->GetItem(i)->GetDatabaseID() == iID)
                    return Modified->GetItem(i);
            return nullptr;
        }
        // The item of that file among the modified ones (null: none).
        Ref<IPlaylistItem> ModifiedFile(const QString& iFilename) const
        {
            for (int i = 0; i < Modified->GetCount(); ++i)
                if (Modified->GetItem(i)->IsFile()
                    && Modified->GetItem(i)->AsFile()->GetFilename() == iFilename)
                    return Modified->GetItem(i);
            return nullptr;
        }
    };
    TImport Import(const QString& iFile, const QString& iClassID)
    {
        const Ref<IDBLibraryImporter> importer = Supports<IDBLibraryImporter>(
            fInstance->Factory().CreateObjectByClassID(IDBLibraryImporter::IID, iClassID));
        TImport result { fInstance->Factory().CreatePlaylist(),
            fInstance->Factory().CreatePlaylist(), nullptr, {} };
        const Ref<TImportStatusLog> log(new TImportStatusLog);
        importer->ImportFile(fAccess, iFile, result.Modified, result.New, log);
        result.Statuses = log->Statuses;
        result.Warnings = Supports<IFileStorage>(importer)->GetWarnings();
        return result;
    }

    QTemporaryDir fConfigFolder;
    Ref<TIniFileConfiguration> fConfig = TIniFileConfiguration::Create(fConfigFolder.path());
};
