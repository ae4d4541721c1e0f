/*
 * Binds the stored form of a watched folder to its fields and turns such a folder into the plain
 * TDBImporterWatch that the engine works with. ClassInfo describes the fields for loading and
 * saving, RegisterDBImporterClasses makes the class available to the factory, and WatchOf reads a
 * folder through its interface, so that the engine does not depend on the configuration object.
 */
#include "db/DBImporterFolder.h"

#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"
#include "db/intf/DBImportSettings.h"
#include "db/DBImporterEngine.h"

#include "core/FactoryIntf.h"
#include "core/InstanceObject.h"

// The quoted names are the stored format: renaming one would leave values saved earlier unread.
// The defaults given here have to agree with the initial values of the members, such as
// EmbeddedPlaylists for fOptions.
const TClassInfo& TDBImporterFolder::ClassInfo()
{
    using T = TDBImporterFolder;
    static const TClassInfo sInfo = TClassInfo::Of<T, TConfigObject>("TDBImporterFolder",
        Attributes(ClassIDAttribute("Folder"), ClassDescriptionAttribute("Monitored Folder"),
            ClassTypeDescriptionAttribute("Monitored folder"),
            PersistentXMLNodeNameAttribute("DBImporterFolder"),
            PersistentFields(Field(&T::fFolder, PersistentStringAttribute("Folder", "")),
                Field(&T::fDBFolder, PersistentStringAttribute("DBFolder", "")),
                Field(&T::fImportTasks, PersistentEnumSetListAttribute("ImportTasks", "All")),
                Field(&T::fImportSettingsOverride,
                    PersistentOnOffAttribute("ImportSettingsOverride", false)),
                Field(&T::fImportSettings, PersistentBaseConfigObjectAttribute("ImportSettings")),
                Field(&T::fOptions,
                    PersistentEnumSetListAttribute("Options", "EmbeddedPlaylists")))));
    return sInfo;
}

// The import settings exist from the start, so GetImportSettings has an object to hand out even
// for a folder that was not loaded from a configuration.
TDBImporterFolder::TDBImporterFolder(const Ref<IInstanceData>& iInstance)
    : TConfigObject(iInstance)
    , fImportTasks(TDBImporterWatch::AllFileImportTasks())
    , fImportSettings(NewObject<TDBImportSettings>(iInstance))
{
}

TDBImporterFolder::~TDBImporterFolder() = default;

// The class's own interface is tried first; other identifiers go on to the base class.
HRESULT TDBImporterFolder::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBImporterFolder>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObject::QueryInterface(iIID, oObject);
}

// Hands out the object itself, not a copy: changes made through it change this folder. There is no
// setter for it.
Ref<IDBImportSettings> TDBImporterFolder::GetImportSettings()
{
    return fImportSettings;
}

TDBImporterWatch WatchOf(const Ref<IInstanceData>& iInstance, const Ref<IDBImporterFolder>& iFolder)
{
    TDBImporterWatch watch;
    watch.Enabled = iFolder->GetEnabled();
    watch.Folder = iFolder->GetFolder();
    watch.DBFolder = iFolder->GetDBFolder();
    watch.ImportTasks = iFolder->GetImportTasks();
    watch.ImportSettingsOverride = iFolder->GetImportSettingsOverride();
    // Assigned into a new object, as sharing the folder's own would let later edits reach an
    // import that is under way.
    watch.ImportSettings = Ref<IDBImportSettings>(NewObject<TDBImportSettings>(iInstance));
    watch.ImportSettings->Assign(iFolder->GetImportSettings());
    watch.EmbeddedPlaylists = iFolder->GetOptions().Contains(ifoEmbeddedPlaylists);
    return watch;
}

void RegisterDBImporterClasses(IFactory& iFactory)
{
    iFactory.RegisterClass(
        IDBImporterFolder::IID, TInstanceObject::CreateAdapter(TDBImporterFolder::ClassInfo()), 0);
    iFactory.RegisterClass(
        IDBImportSettings::IID, TInstanceObject::CreateAdapter(TDBImportSettings::ClassInfo()), 0);
}
