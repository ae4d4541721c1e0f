#pragma once

// The setting of the tests of the music schedulers' and traffic systems' log readers: a
// class factory with every reader registered whose audio file items are titled with
// their base name, an ini configuration of the test's own and an ID lookup stand-in.

#include "IDLookupStub.h"
#include "StorageTestSupport.h"

#include "playlist/ContainerPlaylistItem.h"
#include "playlist/DummyPlaylistItem.h"
#include "playlist/storage/SchedulerImportClasses.h"

#include "app/IniFileConfiguration.h"

#include <QFileInfo>

// Audio file items are titled with their base name and have no length, except files
// whose name holds "long" (200 s).
class TLogFactory : public TStorageFactory {
public:
    explicit TLogFactory(const Ref<IInstanceData>& iInstance)
        : TStorageFactory(iInstance)
        , fInstance(&iInstance)
    {
        RegisterSchedulerImportClasses(*this);
    }
    Ref<IFilePlaylistItem> CreateFilePlaylistItem(
        const QString& iFilename, TFileImportTasks) override
    {
        Ref<IFilePlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(*fInstance)));
        item->SetFilename(iFilename);
        item->SetTitle(QFileInfo(iFilename).completeBaseName());
        if (iFilename.contains(QLatin1String("long")))
            item->SetDuration(200);
        return item;
    }
    // Notes the tasks each file line asks for.
    Ref<IPlaylistItem> CreatePlaylistItemFromFile(
        const QString& iFilename, TFileImportTasks iTasks, const Ref<IItemLookup>& iLookup) override
    {
        Tasks.append(iTasks);
        return TStorageFactory::CreatePlaylistItemFromFile(iFilename, iTasks, iLookup);
    }
    Ref<IPlaylistItem> CreateDummyPlaylistItem() override
    {
        return Ref<IPlaylistItem>(
            static_cast<IPlaylistItem*>(NewObject<TDummyPlaylistItem>(*fInstance)));
    }
    Ref<IPlaylistItem> CreateContainerPlaylistItem() override
    {
        return Ref<IPlaylistItem>(
            static_cast<IPlaylistItem*>(NewObject<TContainerPlaylistItem>(*fInstance)));
    }
    TFileImportTasks GetDefaultImportTasks() override { return DefaultFileImportTasks; }

    QList<TFileImportTasks> Tasks;

private:
    const Ref<IInstanceData>* fInstance;
};

class SchedulerImportFiltersTest : public StorageTest {
protected:
    SchedulerImportFiltersTest()
    {
        fInstance.UseFactory(&fFactory);
        fInstance.UseConfig(fConfig.get());
    }

    Ref<IPlaylistImporter> NewImporter(const QString& iClassID)
    {
        return Supports<IPlaylistImporter>(
            fFactory.CreateObjectByClassID(IPlaylistImporter::IID, iClassID));
    }
    // The file loaded whole (hour -1), one hour (block -1) or one block of an hour.
    Ref<IPlaylist> Load(
        const QString& iClassID, const QByteArray& iText, int iHour = -1, int iBlock = -1)
    {
        Ref<IPlaylistImporter> importer = NewImporter(iClassID);
        EXPECT_TRUE(importer) << iClassID.toStdString();
        if (!importer)
            return NewPlaylist();
        const QString path = Write("log." + iClassID, iText);
        if (iHour == -1 && iBlock == -1)
            return importer->LoadPlaylist(path, fLookup, {}, {});
        if (iBlock == -1)
            return importer->LoadPlaylistHour(path, iHour, smAutomatic, {}, fLookup, {}, {});
        return importer->LoadPlaylistBlock(
            path, iHour, iBlock, smAutomatic, {}, smAutomatic, {}, fLookup, {}, {});
    }

    QTemporaryDir fConfigFolder;
    Ref<TIniFileConfiguration> fConfig = TIniFileConfiguration::Create(fConfigFolder.path());
    TLogFactory fFactory { &fInstance };
    Ref<IItemLookup> fLookup { new TIDLookup(Instance()) };
};
