#pragma once

// A central instance with a real file manager for the file-manager and file-item tests,
// and an observer that keeps the messages it receives.

#include "audio/FileManager.h"

#include "FileDataTestInstance.h"
#include "StandInDBClient.h"

#include "app/DatabaseClients.h"
#include "app/DatabaseList.h"

#include "core/BaseMessage.h"
#include "core/UpdateObject.h"

#include <QStringList>
#include <QVariantList>

#include <mutex>

class TFileManagerTestInstance : public TFileDataTestInstance {
public:
    ~TFileManagerTestInstance()
    {
        fFileManager = nullptr;
        fDatabases = nullptr;
    }
    // A database list holding one stand-in database-server client "Main" whose storages
    // are folders of the test folder.
    TStandInDBClient& AddDBClient()
    {
        InstallDatabaseClientWalk();
        fDatabases = Ref<IDatabaseList>(NewObject<TDatabaseList>(Instance()));
        Ref<TStandInDBClient> client(NewObject<TStandInDBClient>(Instance(), "Main", fDir.Path()));
        fDatabases->Add(Ref<IInterface>(static_cast<IDatabase*>(client.get())));
        return *client;
    }

    // A new file manager from the configuration as it is now.
    TFileManager& MakeFileManager()
    {
        fFileManager = Ref<TFileManager>(NewObject<TFileManager>(Instance()));
        return *fFileManager;
    }
    Ref<IFileManager> GetFileManager() override { return fFileManager; }
    Ref<IDatabaseList> GetDatabases() override { return fDatabases; }
    TGlobalOptions GetOptions() override { return fOptions; }

    Ref<TFileManager> fFileManager;
    TGlobalOptions fOptions;
    Ref<IDatabaseList> fDatabases;
};

// Keeps the type and data of every message its queue receives.
class TMessageRecorder : public TUpdateObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TMessageRecorder, TUpdateObject>(
            "TMessageRecorder", Attributes(MessageQueueTypeAttribute(mqtThread)));
        return sInfo;
    }
    using TUpdateObject::TUpdateObject;

    struct TReceived {
        QString Type;
        QVariantList Data;
    };
    std::vector<TReceived> Received(const QString& iType)
    {
        std::lock_guard guard(fLock);
        std::vector<TReceived> result;
        for (const TReceived& received : fReceived)
            if (received.Type == iType)
                result.push_back(received);
        return result;
    }

protected:
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override
    {
        TReceived received { iMessage->GetMessageType(), {} };
        for (std::int32_t i = 0; i < iMessage->GetDataCount(); ++i)
            received.Data.append(iMessage->GetData(i));
        std::lock_guard guard(fLock);
        fReceived.push_back(received);
    }

private:
    std::mutex fLock;
    std::vector<TReceived> fReceived;
};
