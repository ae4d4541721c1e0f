#pragma once

// A real central instance over a configuration folder in a temporary folder, with a
// stand-in system log the test can read and an observer that records what the instance
// broadcasts.

#include "app/InstanceData.h"
#include "support/QtPrinters.h"
#include "app/InstanceService.h"
#include "app/StandInSystemLog.h"

#include "audio/intf/FileManagerIntf.h"
#include "audio/intf/SerialPortIntf.h"

#include "core/BaseMessage.h"
#include "core/LocalSettings.h"
#include "core/MessageDispatcherIntf.h"

#include "support/TestSupport.h"
#include "playlist/PlaylistCreators.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <mutex>

namespace instancetest {

class TInstanceFixture : public ::testing::Test {
protected:
    void SetUp() override { LoadLocalSettingsFrom(fDir.File("nowhere")); }

    void TearDown() override
    {
        if (fInstance) {
            if (fObserver)
                fInstance->GetMessageDispatcher()->DeleteQueue(fObserver);
            fInstance->Finalize();
            fInstance = nullptr;
        }
    }

    // Writes config/<iCategory>.ini as the store keeps it: UTF-8 with byte-order mark, CR LF.
    void WriteConfig(const QString& iCategory, const QStringList& iLines)
    {
        QByteArray data("\xEF\xBB\xBF");
        data += iLines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
        testsupport::WriteFileBytes(fDir.File("config/" + iCategory + ".ini"), data);
    }

    // Creates the instance with the services and module classes of the test.
    void CreateInstance(QList<TModuleClass> iModules = {}, TInstanceRunMode iRunMode = rmOther)
    {
        TInstanceServices services = fServices;
        Ref<TStandInSystemLog> log(new TStandInSystemLog);
        fLog = log;
        services.Install(MakeInstanceService<ISystemLog>(
            "ISystemLog", [log](const Ref<IInstanceData>&) { return Ref<ISystemLog>(log); }));
        fInstance = TInstanceData::Create(fDir.Path(), QString(), QString(), iRunMode,
            AllInstanceConfigParts, services, fFactoryCreators, iModules);
        fObserver = fInstance->GetMessageDispatcher()->CreateQueue(
            [this](const Ref<IBaseMessage>& iMessage) {
                std::lock_guard guard(fLock);
                fMessages.append(iMessage->GetMessageType());
                fLastData = QVariantList();
                for (int i = 0; i < iMessage->GetDataCount(); ++i)
                    fLastData.append(iMessage->GetData(i));
            },
            false);
        fInstance->AddObserver(fObserver);
    }

    QStringList Messages()
    {
        std::lock_guard guard(fLock);
        return fMessages;
    }
    int CountOf(const QString& iType) { return static_cast<int>(Messages().count(iType)); }
    QVariantList LastData()
    {
        std::lock_guard guard(fLock);
        return fLastData;
    }
    QStringList LogOf(TLogCategory iCategory)
    {
        QStringList result;
        for (const auto& entry : fLog->Entries())
            if (entry.Category == iCategory)
                result.append(entry.Message);
        return result;
    }
    // The messages of iCategory that begin with iPrefix, without it, in order.
    QStringList LogOf(TLogCategory iCategory, const QString& iPrefix)
    {
        QStringList result;
        for (const QString& message : LogOf(iCategory))
            if (message.startsWith(iPrefix))
                result.append(message.mid(iPrefix.size()));
        return result;
    }

    // Without serial ports and file manager unless a test installs the audio unit's.
    static TInstanceServices WithoutAudioServices()
    {
        TInstanceServices services = PlaylistInstanceServices();
        services.Install(MakeInstanceService<ISerialPortManager>("ISerialPortManager"));
        services.Install(MakeInstanceService<IFileManager>("IFileManager"));
        return services;
    }

    testsupport::TempDir fDir;
    TInstanceServices fServices = WithoutAudioServices();
    TFactoryCreators fFactoryCreators = PlaylistFactoryCreators();
    Ref<TInstanceData> fInstance;
    Ref<TStandInSystemLog> fLog;
    TMessageHandle fObserver = 0;
    std::mutex fLock;
    QStringList fMessages;
    QVariantList fLastData;
};

} // namespace instancetest
