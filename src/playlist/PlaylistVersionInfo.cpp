/*
 * Ties the class to persistence and interface lookup. ClassInfo maps the four fields to their
 * stored names, and QueryInterface answers for IPlaylistVersionInfo before it passes other IDs to
 * the base class.
 */
#include "playlist/intf/PlaylistVersionInfo.h"

#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"

const TClassInfo& TPlaylistVersionInfo::ClassInfo()
{
    // Built on the first call and shared by later ones; C++ runs this initialization once even if
    // several threads arrive together. An empty string, or 0 for the time, is the declared
    // default.
    static const TClassInfo sInfo = TClassInfo::Of<TPlaylistVersionInfo, TSerializableObject>(
        "TPlaylistVersionInfo",
        Attributes(ClassIDAttribute("PlaylistVersionInfo"),
            PersistentFields(
                Field(&TPlaylistVersionInfo::fVersion, PersistentStringAttribute("Version", "")),
                Field(&TPlaylistVersionInfo::fEditUser, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("EditUser", "")),
                Field(&TPlaylistVersionInfo::fEditComputer, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("EditComputer", "")),
                Field(&TPlaylistVersionInfo::fEditTime, PersistentXMLAttributeAttribute(),
                    PersistentDateTimeAttribute("EditTime", 0)))));
    return sInfo;
}

HRESULT TPlaylistVersionInfo::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaylistVersionInfo>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableObject::QueryInterface(iIID, oObject);
}
