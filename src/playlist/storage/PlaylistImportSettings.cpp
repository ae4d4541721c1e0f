/*
 * Keeps one set of import settings and describes its stored form. The field list gives each value
 * a stored name and a default, while the plain accessors go through the base class's read and
 * update helpers. The external importer's pairs live in a list object, so they are copied in and
 * out by hand inside a read or update bracket.
 */
#include "playlist/storage/PlaylistImportSettings.h"

#include "core/ConfigStringList.h"
#include "core/PersistentAttributes.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

const TClassInfo& TPlaylistImportSettings::ClassInfo()
{
    using T = TPlaylistImportSettings;
    // The defaults "Day" and "None" match the initializers isDay and smNone in the class; keep the
    // two in step.
    static const TClassInfo sInfo = TClassInfo::Of<T, TBaseConfigObject>("TPlaylistImportSettings",
        Attributes(ClassIDAttribute("TPlaylistImportSettings"),
            PersistentFields(Field(&T::fExtSource, PersistentStringAttribute("ExtSource", "")),
                Field(&T::fExtConfig,
                    PersistentStringsMapAttribute("ExtConfig", "Item", "Name", "Value", false)),
                Field(&T::fImportStyle, PersistentEnumAttribute("ImportStyle", "Day")),
                Field(&T::fHourSplitMode, PersistentEnumAttribute("HourSplitMode", "None")),
                Field(&T::fHourSplitParameter, PersistentStringAttribute("HourSplitParameter", "")),
                Field(&T::fBlockSplitMode, PersistentEnumAttribute("BlockSplitMode", "None")),
                Field(
                    &T::fBlockSplitParameter, PersistentStringAttribute("BlockSplitParameter", "")),
                Field(&T::fFileFormat, PersistentStringAttribute("FileFormat", "")),
                Field(&T::fSourceFolder, PersistentStringAttribute("SourceFolder", "")),
                Field(&T::fFilenameFormat, PersistentStringAttribute("FilenameFormat", "")),
                Field(&T::fFileImportTasks,
                    PersistentEnumSetListAttribute("FileImportTasks", "All")))));
    return sInfo;
}

// The list exists from construction on, because GetExtConfig and SetExtConfig use it without a
// null check.
TPlaylistImportSettings::TPlaylistImportSettings(const Ref<IInstanceData>& iInstance)
    : TBaseConfigObject(iInstance)
    , fExtConfig(TConfigStringList::Create().get())
{
}

HRESULT TPlaylistImportSettings::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaylistImportSettings>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseConfigObject::QueryInterface(iIID, oObject);
}

Ref<IConfigValues> TPlaylistImportSettings::GetExtConfig()
{
    Ref<TConfigStringList> copy = TConfigStringList::Create();
    BeginRead();
    // Assign may throw, so the read is ended on both paths before the copy or the exception
    // leaves.
    try {
        copy->Assign(fExtConfig);
    } catch (...) {
        EndRead();
        throw;
    }
    EndRead();
    return Ref<IConfigValues>(copy.get());
}

// A null iValue leaves the list empty. The changed mark is set even when the new pairs equal the
// old ones, and while the update scope is still open.
void TPlaylistImportSettings::SetExtConfig(const Ref<IConfigValues>& iValue)
{
    TUpdateScope update(this);
    fExtConfig->Clear();
    if (iValue)
        fExtConfig->Assign(Ref<IStrings>(iValue.get()));
    fChanged |= fDefaultChangedDetails;
}

QString TPlaylistImportSettings::GetSummary()
{
    const QString folder = GetSourceFolder();
    return folder.isEmpty() ? _("not configured") : folder;
}
