/*
 * Runs the core GUI module through its life cycle and answers requests for its services.
 * InitializeClasses files the window classes, Initialize creates the services, loads the item type
 * colours and adds the PFL nodes, and Finalize lets the services go again. Between these two calls
 * the getters hand out the services; before and after, they return empty references. The free
 * function GetSkinManager reaches the module through the instance's module list.
 */
#include "core/InstanceDataIntf.h"
#include "gui/framework/CoreGUIModule.h"

#include "gui/framework/AlbumArtService.h"
#include "gui/framework/CoreGUIClasses.h"
#include "gui/framework/CoreGUICommands.h"
#include "gui/framework/PeakDataService.h"
#include "gui/framework/SkinManager.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "core/FactoryIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

namespace {

// Indexed by item type, so the order must follow the type values. Each key also names the colour's
// entry in the configuration: after a rename, Initialize no longer finds the stored colour and
// takes clNone.
constexpr const char* kItemTypeKeys[kPlaylistItemTypeCount] = { "Unknown", "Music", "Voice", "News",
    "Weather", "Traffic", "Advertising", "Package", "Jingle", "Sound", "Trailer", "Promo",
    "Sponsorship", "Sweeper", "Drop", "StationID", "Bed", "Instrumental", "Show", "Stream",
    "Container", "Playlist", "Command", "CartwallPage", "Break", "Dummy", "Silence", "Error",
    "Other", "Custom1", "Custom2", "Custom3" };

// The PFL outputs of the windows this module serves, offered for assignment to devices;
// the captions are translated when the nodes are added.
struct TPFLNode {
    const char* ID;
    const char* Caption;
};
constexpr TPFLNode kPFLNodes[] = {
    { "CueEditor", "Cue Editor" },
    { "PFLScreenObject", "PFL Player Screen Object" },
    { "MixEditor", "Mix Editor" },
};

// Does nothing when the instance has no playback routing.
void AddPFLNodes(const Ref<IInstanceData>& iInstance)
{
    Ref<IPlaybackAudioRouting> routing = iInstance->GetPlaybackRouting();
    if (!routing)
        return;
    // The ID stays untranslated, while the caption places the node under a common "PFL" level:
    // untranslated, the first one reads "PFL\Cue Editor".
    for (const TPFLNode& node : kPFLNodes)
        routing->AddNode(QLatin1String(node.ID), QStringLiteral("DefaultPFL"), QString(),
            _("PFL") + QLatin1Char('\\') + _(node.Caption), 4, ncPFL, {});
}

} // namespace

const TClassInfo& TCoreGUIModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TCoreGUIModule, TModule>("TCoreGUIModule",
        Attributes(ClassIDAttribute("CoreGUI"), ClassDescriptionAttribute("Core GUI")));
    return sInfo;
}

TCoreGUIModule::TCoreGUIModule(const Ref<IInstanceData>& iInstance)
    : TModule(iInstance)
{
    // Until Initialize has read the configuration, GetItemTypeColors reports no colour for every
    // type.
    fItemTypeColors.fill(clNone);
}

TCoreGUIModule::~TCoreGUIModule()
{
    // Covers a module destroyed without Finalize; after Finalize the pointer is null, so the
    // manager is not freed twice.
    if (fSkinManager)
        fSkinManager->Free();
}

HRESULT TCoreGUIModule::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The module's own interfaces are tried first; any other identifier goes on to the base class.
    if (QueryInterfaceOf<ICoreGUIModule, IPeakDataModule>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TModule::QueryInterface(iIID, oObject);
}

QString TCoreGUIModule::ItemTypeKey(int iItemType)
{
    // An unknown type gives an empty key instead of a read outside the table.
    if (iItemType < 0 || iItemType >= kPlaylistItemTypeCount)
        return {};
    return QLatin1String(kItemTypeKeys[iItemType]);
}

void TCoreGUIModule::InitializeClasses()
{
    TModule::InitializeClasses();
    Ref<IInstanceData> instance = fInstance;
    // Without an instance or a factory, registration is skipped.
    if (Ref<IFactory> factory = instance ? instance->GetFactory() : Ref<IFactory>())
        RegisterCoreGUIClasses(*factory);
}

void TCoreGUIModule::Initialize()
{
    TModule::Initialize();
    Ref<IInstanceData> instance = fInstance;
    fAlbumArtService = Ref<IAlbumArtService>(NewObject<TAlbumArtService>(instance));
    fPeakDataService = Ref<IPeakDataService>(NewObject<TPeakDataService>(instance));
    fSkinManager = NewObject<TSkinManager>(instance);
    TPlaylistItemTypeColorArray colors;
    // Without a configuration the array stays as filled here, so every type ends up with no
    // colour.
    colors.fill(clNone);
    if (Ref<IConfiguration> config = instance->GetConfig())
        for (int i = 0; i < kPlaylistItemTypeCount; ++i)
            colors[i] = config->ReadColor(
                QStringLiteral("gui"), QStringLiteral("ItemTypeColors"), ItemTypeKey(i), clNone);
    {
        // The configuration was read into a local array beforehand, so the update spans just this
        // assignment and has ended before the PFL nodes are added.
        TUpdateScope scope(this);
        fItemTypeColors = colors;
    }
    AddPFLNodes(instance);
}

void TCoreGUIModule::Finalize()
{
    TModule::Finalize();
    if (fSkinManager) {
        // The field is cleared before the manager is freed, so a GetSkinManager call made during
        // Free gets an empty reference and not an object being destroyed.
        TSkinManager* skin = fSkinManager;
        fSkinManager = nullptr;
        skin->Free();
    }
    fAlbumArtService = {};
    fPeakDataService = {};
}

Ref<IAlbumArtService> TCoreGUIModule::GetAlbumArtService()
{
    return fAlbumArtService;
}

Ref<IPeakDataService> TCoreGUIModule::GetPeakDataService()
{
    return fPeakDataService;
}

Ref<ISkinManager> TCoreGUIModule::GetSkinManager()
{
    return Ref<ISkinManager>(fSkinManager);
}

TPlaylistItemTypeColorArray TCoreGUIModule::GetItemTypeColors()
{
    return ReadField(fItemTypeColors);
}

void TCoreGUIModule::SetItemTypeColors(const TPlaylistItemTypeColorArray& iValue)
{
    UpdateField(fItemTypeColors, iValue, ITEMTYPECOLORS_CHANGED);
}

Ref<ISkinManager> GetSkinManager(const Ref<IInstanceData>& iInstance)
{
    Ref<ICoreGUIModule> module
        = Supports<ICoreGUIModule>(iInstance->GetModules()->Find(ICoreGUIModule::IID, true));
    // The empty reference is for a module that was found but does not offer ICoreGUIModule.
    return module ? module->GetSkinManager() : Ref<ISkinManager>();
}

Ref<IStrings> TCoreGUIModule::GetCommandList()
{
    // Each call builds a new list from the current playout configuration, so a list fetched
    // earlier does not follow later changes.
    Ref<IStrings> list = CreateStrings();
    for (const QString& word :
        CoreGUICommandWords(Ref<IInstanceData>(fInstance)->GetPlayoutConfig()))
        list->Add(word);
    return list;
}
