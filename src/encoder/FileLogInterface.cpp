/*
 * Writes one formatted line to a text file for a logged event. The configuration is read first and
 * settles the format, falling back to two older settings; DoLog then expands it for each event.
 */
#include "encoder/FileLogInterface.h"

#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"

const TClassInfo& TFileLogInterface::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TFileLogInterface, TBaseFileLogInterface>("TFileLogInterface",
            Attributes(ClassIDAttribute("File"), ClassDescriptionAttribute("Log file"),
                PersistentFields(
                    Field(&TFileLogInterface::fFormat, PersistentStringAttribute("Format", "")))));
    return sInfo;
}

// Answers for its own interface first and leaves the rest to the base class.
HRESULT TFileLogInterface::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IFileLogInterface>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseFileLogInterface::QueryInterface(iIID, oObject);
}

void TFileLogInterface::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    // The base class goes first: the fallbacks below apply only if the format is still empty after
    // it, and a scope set here is not overwritten by its loading.
    TBaseFileLogInterface::DoSetConfig(iConfig);
    if (!fFormat.isEmpty())
        return;
    fFormat = iConfig->ReadString(QStringLiteral("StartFormat"), QString());
    if (!fFormat.isEmpty())
        return;
    fFormat = iConfig->ReadString(QStringLiteral("StopFormat"), QString());
    // Only a format taken from "StopFormat" narrows the scope to stops; one from "StartFormat"
    // leaves the scope as the base class set it.
    if (!fFormat.isEmpty())
        fScope = { lsoOnStop };
}

void TFileLogInterface::DoLog(const TInternalLoggingEvent& iEvent)
{
    // The file name is expanded for the event as well, so different events can go to different
    // files.
    WriteLine(
        FormatFileName(fFilename, iEvent), FormatText(fFormat, iEvent), fUTF8Encoding, fOverwrite);
}
