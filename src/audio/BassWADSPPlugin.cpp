/*
 * Runs one legacy plugin file as a stream effect, tying the loaded file to the install and removal
 * steps of the base class. InstallDSP turns fFilename into fHandle and fDSP through the shared
 * registry, and RemoveDSP undoes both. A nonzero fHandle is what tells RemoveDSP that there is a
 * file to release.
 */
#include "audio/BassWADSPPlugin.h"

#include "audio/WADSPPluginRegistry.h"

#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"
#include "core/UpdateScope.h"

#include "platform/i18n/Translate.h"

#include <QFileInfo>

const TClassInfo& TBassWADSPPlugin::ClassInfo()
{
    using T = TBassWADSPPlugin;
    static const TClassInfo sInfo = TClassInfo::Of<T, TBaseBassDSPPlugin>("TBassWADSPPlugin",
        Attributes(ClassIDAttribute("WinampDSP"), ClassDescriptionAttribute("Winamp DSP Plugin"),
            PersistentFields(Field(&T::fFilename, PersistentStringAttribute("Filename", "")))));
    return sInfo;
}

TBassWADSPPlugin::~TBassWADSPPlugin()
{
    // This has to happen before the base destructors run, where virtual calls no longer reach the
    // RemoveDSP of this class.
    TurnOff();
}

HRESULT TBassWADSPPlugin::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassWADSPPlugin>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TStreamDSPPlugin::QueryInterface(iIID, oObject);
}

QString TBassWADSPPlugin::GetFilename()
{
    TReadScope read(this);
    return fFilename;
}

void TBassWADSPPlugin::SetFilename(const QString& iValue)
{
    TUpdateScope update(this);
    // Setting the same name again marks nothing as changed.
    if (fFilename != iValue) {
        fFilename = iValue;
        fChanged = 0xFFFFFFFFu;
    }
    update.End();
}

std::uint32_t TBassWADSPPlugin::GetHandle()
{
    TReadScope read(this);
    return fHandle;
}

QString TBassWADSPPlugin::GetDescription()
{
    // Both separators: stored names may come from the old system.
    QString name = fFilename;
    // Only the local copy is rewritten; a name such as dsp\a.dll then shows as a.dll, while
    // fFilename keeps its form.
    name.replace(u'\\', u'/');
    return QStringLiteral("%1 (%2)").arg(_("Winamp DSP Plugin"), QFileInfo(name).fileName());
}

void TBassWADSPPlugin::InstallDSP()
{
    TStreamDSPPlugin::InstallDSP();
    TWADSPPluginRegistry& registry = TWADSPPluginRegistry::Instance();
    fHandle = registry.Load(fFilename);
    // A failure from here on leaves the file loaded; the next removal releases it.
    fDSP = registry.Backend().Start(fHandle, fModule, fAttachedChannel, fAttachedPriority);
}

void TBassWADSPPlugin::RemoveDSP()
{
    TStreamDSPPlugin::RemoveDSP();
    fDSP = 0;
    if (fHandle != 0) {
        const std::uint32_t handle = fHandle;
        // Cleared before the release, so that a repeated removal cannot release the same handle
        // twice.
        fHandle = 0;
        TWADSPPluginRegistry::Instance().Release(handle);
    }
}
