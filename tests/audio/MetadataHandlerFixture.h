#pragma once

// The metadata handler tests' fixture: an instance, a temporary folder, file items over
// its files and handlers for them.

#include "MetadataTestSupport.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

class MetadataHandlerTest : public ::testing::Test {
protected:
    MetadataHandlerTest() { fInstance.UseFactory(&fFactory); }

    Ref<IInstanceData> Instance() { return Ref<IInstanceData>(&fInstance); }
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
    TFactoryStub fFactory;
    TInstanceStub<> fInstance;
};
