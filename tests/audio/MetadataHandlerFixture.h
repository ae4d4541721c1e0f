#pragma once

// The metadata handler tests' fixture: an instance, a temporary folder, file items over
// its files and handlers for them.

#include "MetadataTestSupport.h"

#include "app/actions/ActionClasses.h"
#include "support/MemorySystemLog.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// A factory with the file import options, the QMD folder and the action lists the
// handler asks for.
class TMetadataFactory : public TFactoryStub {
public:
    TFileImportOptions GetFileImportOptions() override { return fOptions; }
    void SetFileImportOptions(TFileImportOptions iValue) override { fOptions = iValue; }
    QString GetQMDFolder() override { return fQMDFolder; }
    void SetQMDFolder(const QString& iValue) override { fQMDFolder = iValue; }
    Ref<IActionList> CreateActionList() override { return CreateTActionList(*fInstance); }
    // The instance outlives no test; it is not held.
    void UseInstance(const Ref<IInstanceData>& iInstance) { fInstance = &iInstance; }

private:
    TFileImportOptions fOptions;
    QString fQMDFolder;
    const Ref<IInstanceData>* fInstance = nullptr;
};

class MetadataHandlerTest : public ::testing::Test {
protected:
    MetadataHandlerTest()
    {
        fInstance.UseFactory(&fFactory);
        fInstance.UseSystemLog(&fLog);
        fFactory.UseInstance(&fInstance);
    }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    QString Path(const QString& iName) const { return fDir.File(iName); }

    Ref<IFilePlaylistItem> NewItem(const QString& iFilename)
    {
        Ref<IFilePlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TTestFileItem>(Instance())));
        item->SetFilename(iFilename);
        return item;
    }
    Ref<TBassMetadataHandler> NewHandler(const Ref<IFilePlaylistItem>& iItem)
    {
        Ref<TBassMetadataHandler> handler(NewObject<TBassMetadataHandler>(Instance()));
        handler->SetItem(iItem);
        return handler;
    }

    testsupport::TempDir fDir;
    TMemorySystemLog fLog;
    TMetadataFactory fFactory;
    TInstanceStub<> fInstance;
};
