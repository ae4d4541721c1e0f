#pragma once

// What the browser tests share: an instance with the core GUI module, the real class
// factory with the item classes, the playlist readers, the audio layer's metadata reader and
// the browser classes, a recycle bin and a remote controller; and a folder of test files.

#include "gui/GuiApplication.h"

#include "playout/ToneAnalysis.h"
#include "support/TestSupport.h"

#include "gui/browsers/BrowserClasses.h"

#include "audio/BassMetadataHandler.h"
#include "audio/FileManager.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/RecycleBinPlaylist.h"
#include "playlist/storage/PlaylistStorageClasses.h"

#include "app/Factory.h"
#include "app/RemoteController.h"

#include "core/FactoryIntf.h"

#include <QFile>

#include <gtest/gtest.h>

// What the browsers need of the factory: the item classes, the playlist readers, the
// audio extensions the tests' files have, the metadata reader and the browser classes.
inline void RegisterBrowserTestClasses(TFactory& ioFactory)
{
    RegisterPlaylistItemClasses(Ref<IFactory>(&ioFactory));
    RegisterPlaylistStorageClasses(ioFactory);
    for (const char* extension : { "wav", "mp3", "ogg" })
        ioFactory.RegisterAudioFileExtension(QString::fromLatin1(extension));
    ioFactory.RegisterClass(IMetadataHandler::IID,
        TInstanceObject::CreateAdapter(TBassMetadataHandler::ClassInfo()), 0);
    RegisterBrowserClasses(ioFactory);
}

class TBrowserTestInstance : public TGuiModuleInstance {
public:
    TBrowserTestInstance()
        : fFactory(Instance(), PlaylistFactoryCreators())
    {
        UseFactory(&fFactory);
        RegisterBrowserTestClasses(fFactory);
        fFileManager
            = Ref<IFileManager>(static_cast<IFileManager*>(NewObject<TFileManager>(Self())));
        fBin = Ref<IRecycleBinPlaylist>(
            static_cast<IRecycleBinPlaylist*>(NewObject<TRecycleBinPlaylist>(Self())));
        fRemotes = Ref<IRemoteController>(
            static_cast<IRemoteController*>(NewObject<TRemoteController>(Self())));
    }
    ~TBrowserTestInstance() override
    {
        fRemotes = nullptr;
        fFileManager = nullptr;
        fBin = nullptr;
        fFactory.ReleaseInstance();
    }
    Ref<IRecycleBinPlaylist> GetRecycleBin() override { return fBin; }
    Ref<IRemoteController> GetRemoteController() override { return fRemotes; }
    Ref<IFileManager> GetFileManager() override { return fFileManager; }

    TFactory fFactory;
    Ref<IRecycleBinPlaylist> fBin;
    Ref<IRemoteController> fRemotes;
    Ref<IFileManager> fFileManager;
};

namespace browsertest {

// A tone file of iSeconds in the format of the name's extension.
inline void WriteTone(const QString& iPath, double iSeconds)
{
    ASSERT_EQ(tonetest::MakeToneFile(iPath, 440, iSeconds), QString());
}

inline void WriteText(const QString& iPath, const QByteArray& iText)
{
    QFile file(iPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(iText);
}

} // namespace browsertest
