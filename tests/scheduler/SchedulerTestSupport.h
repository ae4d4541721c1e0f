#pragma once

// A small instance for the scheduling data's tests: the real message dispatcher and a
// factory that knows the template kinds and the playlist item classes and makes real
// playlists.

#include "playlist/PlaylistTestSupport.h"

#include "playlist/PlaylistCreators.h"
#include "support/TestSupport.h"
#include "scheduler/model/TemplateItemClasses.h"

#include "core/SimpleXMLIntf.h"
#include "core/PersistentStorageIntf.h"

class TSchedulerFactory : public TFactoryStub {
public:
    Ref<IPlaylist> CreatePlaylist() override
    {
        return Supports<IPlaylist>(NewPlaylist(*fInstance));
    }
    const Ref<IInstanceData>* fInstance = nullptr;
};

class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest()
    {
        fInstance.UseFactory(&fFactory);
        fFactory.fInstance = &fInstance.Instance();
        RegisterTemplateItemClasses(fFactory.Factory());
        RegisterPlaylistItemClasses(fFactory.Factory());
    }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    // Reads an object of the same class from the XML text.
    template <class T> void LoadXML(const Ref<T>& iObject, const QString& iXML)
    {
        iObject->LoadFromXML(CreateXMLDocFromXML(iXML)->GetDocumentElement());
    }
    template <class T> void LoadJSON(const Ref<T>& iObject, const QString& iJSON)
    {
        iObject->Load(JSONToPersistentStorage(iJSON));
    }

    TSchedulerFactory fFactory;
    TInstanceStub<> fInstance;
    testsupport::TempDir fDir;
};
