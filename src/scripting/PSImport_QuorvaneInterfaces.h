#pragma once

// The binding of the program's shared interfaces as scripts see them, and the script
// values of the program objects that script functions hand out.
//
// Every interface keeps its place and the slots of its methods; the interfaces are
// declared in full where scripts use them today (string lists, mixers) and for the rest
// so far as the slots of the methods they use need (the list and playlist chain of a
// playback control); the others are declared by name. A slot whose method is not bound
// yet has no name, so that no script compiles a call into it.

#include "scripting/ScriptImport.h"

#include "core/Interface.h"

#include "platform/pascalscript/Value.h"

#include <QByteArray>
#include <QString>

#include <functional>

class ICartwallControl;
class IComPort;
class IConfiguration;
class IDatabase;
class IFactory;
class IInstanceData;
class IMixer;
class IPlaybackControl;
class IPlaylist;
class IPlaylistItem;
class IStrings;

class TPSImport_QuorvaneInterfaces : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("QuorvaneInterfaces"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
};

// How scripts reach the album-art service of the core GUI module, which lives above the
// script host: the program's composition root installs the lookup. The extractor is
// that of IAlbumArtService (any thread); an empty one means the module is missing.
using TAlbumArtExtractor
    = std::function<bool(const QString& iFilename, QString& oMimeType, QByteArray& oData)>;
using TAlbumArtLookup = std::function<TAlbumArtExtractor(const Ref<IInstanceData>& iInstance)>;
// Replaces the lookup (an empty one removes it); returns the one it replaced.
TAlbumArtLookup SetAlbumArtLookup(TAlbumArtLookup iLookup);

// Script values of program objects; nil for none.
namespace scriptinterfaces {

pascalscript::TValue StringsValue(const Ref<IStrings>& iValue);
pascalscript::TValue PlaylistValue(const Ref<IPlaylist>& iValue);
pascalscript::TValue PlaylistItemValue(const Ref<IPlaylistItem>& iValue);
pascalscript::TValue PlaybackControlValue(const Ref<IPlaybackControl>& iValue);
pascalscript::TValue CartwallControlValue(const Ref<ICartwallControl>& iValue);
pascalscript::TValue DatabaseValue(const Ref<IDatabase>& iValue);
pascalscript::TValue ComPortValue(const Ref<IComPort>& iValue);
pascalscript::TValue FactoryValue(const Ref<IFactory>& iValue);
pascalscript::TValue ConfigurationValue(const Ref<IConfiguration>& iValue);
pascalscript::TValue InstanceValue(const Ref<IInstanceData>& iValue);
pascalscript::TValue MixerValue(const Ref<IMixer>& iValue);
// The instance's album-art service; raises "Module not found" when the core GUI module is
// missing.
pascalscript::TValue AlbumArtServiceValue(const Ref<IInstanceData>& iInstance);

} // namespace scriptinterfaces
