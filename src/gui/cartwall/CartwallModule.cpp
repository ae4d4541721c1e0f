/*
 * Sets up the cartwall's classes, audio devices and command words for an instance.
 * InitializeClasses registers the classes with the factory, Initialize reads the grid size and
 * passes the player count to RecreateDeviceConfig, and that method can be called again whenever
 * the count changes. The routing nodes refer to one another by identifier, so these strings must
 * match exactly between the calls. Without an instance, or without the service a step needs, that
 * step is skipped or falls back to defaults.
 */
#include "gui/cartwall/CartwallModule.h"

#include "gui/cartwall/CartwallClasses.h"

#include "playout/CartwallTrigger.h"

#include "app/ModuleAttributes.h"

#include "audio/intf/AudioRoutingIntf.h"

#include "core/ClassAttributes.h"
#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceTypes.h"
#include "core/QuorvaneTypes.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

namespace {

// The voice-tracking cartwall module (declared by the editors family); its presence adds
// the voice-tracking devices.
constexpr TGUID kVTCartwallModuleIID = TGUID::FromString("{C45CD3AE-3038-4FCA-94AA-E27A7D6FE016}");

const char* const kFixedCommands[] = {
    "CARTWALL MODE ON AIR",
    "CARTWALL MODE OFF AIR",
    "CARTWALL MODE PFL",
    "CARTWALL MODE ON AIR IF OFF AIR",
    "CARTWALL MODE ON AIR IF PFL",
    "CARTWALL MODE OFF AIR IF ON AIR",
    "CARTWALL MODE OFF AIR IF PFL",
    "CARTWALL MODE PFL IF ON AIR",
    "CARTWALL MODE PFL IF OFF AIR",
    "CARTWALL MODE TOGGLE ON AIR/OFF AIR",
    "CARTWALL MODE TOGGLE ON AIR/PFL",
    "CARTWALL MODE TOGGLE OFF AIR/PFL",
    "CARTWALL NEXT",
    "CARTWALL STOP ALL",
    "CARTWALL FADEOUT ALL",
    "CARTWALL NEXT PAGE",
    "CARTWALL PREVIOUS PAGE",
    "CARTWALL SHOW",
    "CARTWALL HIDE",
    "CARTWALL SHOW/HIDE",
};

// Walks the enumeration by index, so its values must run from 0 without gaps; a command added
// there appears in the command list by itself.
QStringList CartCommandWords()
{
    QStringList words;
    for (int i = 0; i < EnumTypeInfo<TCartwallItemCommand>().Count(); ++i)
        words << CartwallItemCommandToString(static_cast<TCartwallItemCommand>(i));
    return words;
}

// Joins caption levels with backslashes: "Cartwall", "Player 1" and "PFL device" become
// "Cartwall\Player 1\PFL device".
QString Path(std::initializer_list<QString> iWords)
{
    return QStringList(iWords).join(QLatin1Char('\\'));
}

} // namespace

const TClassInfo& TCartwallModule::ClassInfo()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const TClassInfo sInfo = TClassInfo::Of<TCartwallModule, TModule>("TCartwallModule",
        Attributes(ClassIDAttribute("Cartwall"), ClassDescriptionAttribute("Cartwall"),
            ProvidesClassAttribute(ICartwallTrigger::IID, TCartwallTrigger::ClassInfo(), 0)));
    return sInfo;
}

TCartwallModule::TCartwallModule(const Ref<IInstanceData>& iInstance)
    : TModule(iInstance)
{
}

HRESULT TCartwallModule::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The module's own interface is tried first; everything else is left to the base class.
    if (QueryInterfaceOf<ICartwallModule>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TModule::QueryInterface(iIID, oObject);
}

void TCartwallModule::InitializeClasses()
{
    TModule::InitializeClasses();
    if (const Ref<IFactory> factory = fInstance ? fInstance->GetFactory() : nullptr)
        RegisterCartwallModuleClasses(*factory);
}

void TCartwallModule::Initialize()
{
    TModule::Initialize();
    const Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : nullptr;
    const QString section = QStringLiteral("Cartwall");
    // Missing settings and a missing configuration give the same grid of 3 x 1, so three players.
    const std::int32_t x = config
        ? config->ReadInteger(kQuorvaneCategory, section, QStringLiteral("PlayerCountX"), 3)
        : 3;
    const std::int32_t y = config
        ? config->ReadInteger(kQuorvaneCategory, section, QStringLiteral("PlayerCountY"), 1)
        : 1;
    RecreateDeviceConfig(x * y);
}

void TCartwallModule::RecreateDeviceConfig(std::int32_t iPlayerCount)
{
    const Ref<IPlaybackAudioRouting> routing
        = fInstance ? fInstance->GetPlaybackRouting() : nullptr;
    if (!routing)
        return;
    // Clearing first lets the method run repeatedly: going from 8 players to 3 leaves no nodes for
    // 4 to 8. The prefix also matches the voice-tracking nodes, which are therefore added anew
    // further down.
    routing->DeleteNodesByPrefix(QStringLiteral("Cartwall"));
    const QString cartwall = _("Cartwall");
    const QString onAir = _("ON AIR device");
    const QString pfl = _("PFL device");
    const QString onAirNode = QStringLiteral("Cartwall_OnAir");
    const QString pflNode = QStringLiteral("Cartwall_PFL");
    // The second argument names another node, and the shared nodes come before those that name
    // them. Cartwall_3_PFL names Cartwall_PFL, which names Cartwall_OnAir, which names Default.
    routing->AddNode(onAirNode, QStringLiteral("Default"), QString(), Path({ cartwall, onAir }), 2,
        ncPlayback, {});
    routing->AddNode(pflNode, onAirNode, QString(), Path({ cartwall, pfl }), 2, ncPFL, {});
    // Numbers start at 1 because 0 stands for the players without a number. A count below 1 skips
    // this loop, but the shared nodes and the 0 nodes are still added.
    for (std::int32_t n = 1; n <= iPlayerCount; ++n) {
        // The number goes in after translation, so a translated text may put %d wherever its
        // grammar needs it. Only captions are translated; the identifiers below stay the same in
        // every language.
        const QString player = _("Player %d").replace(QStringLiteral("%d"), QString::number(n));
        const QString prefix = QStringLiteral("Cartwall_%1").arg(n);
        routing->AddNode(prefix + QStringLiteral("_OnAir"), onAirNode, QString(),
            Path({ cartwall, player, onAir }), 2, ncPlayback, {});
        routing->AddNode(prefix + QStringLiteral("_PFL"), pflNode, QString(),
            Path({ cartwall, player, pfl }), 2, ncPFL, {});
    }
    const QString unnumbered = _("Player without number");
    routing->AddNode(QStringLiteral("Cartwall_0_OnAir"), onAirNode, QString(),
        Path({ cartwall, unnumbered, onAir }), 2, ncPlayback, {});
    routing->AddNode(QStringLiteral("Cartwall_0_PFL"), pflNode, QString(),
        Path({ cartwall, unnumbered, pfl }), 2, ncPFL, {});

    // fInstance needs no check here, as the routing above could only have come from it. Without
    // the voice-tracking module the device list is complete at this point.
    const Ref<IModuleList> modules = fInstance->GetModules();
    if (!modules || !modules->Find(kVTCartwallModuleIID, false))
        return;
    const QString vt = _("Voice Tracking");
    const QString vtNode = QStringLiteral("Cartwall_VT");
    routing->AddNode(
        vtNode, QStringLiteral("Default"), QString(), Path({ vt, cartwall }), 8, ncPlayback, {});
    // Mirrors the numbering above with one node per player instead of two; each names Cartwall_VT,
    // not the on-air node.
    for (std::int32_t n = 1; n <= iPlayerCount; ++n) {
        const QString player = _("Player %d").replace(QStringLiteral("%d"), QString::number(n));
        routing->AddNode(QStringLiteral("Cartwall_%1_VT").arg(n), vtNode, QString(),
            Path({ vt, cartwall, player }), 8, ncPlayback, {});
    }
    routing->AddNode(QStringLiteral("Cartwall_0_VT"), vtNode, QString(),
        Path({ vt, cartwall, unnumbered }), 8, ncPlayback, {});
}

Ref<IStrings> TCartwallModule::GetCommandList()
{
    const Ref<IStrings> list = CreateStrings();
    for (const char* command : kFixedCommands)
        list->Add(QString::fromLatin1(command));
    // Fetched once and used for the ALL, SELECTED and numbered forms alike, so these three always
    // offer the same cart commands.
    const QStringList words = CartCommandWords();
    for (const QString& word : words) {
        list->Add(QStringLiteral("CARTWALL ALL ") + word);
        list->Add(QStringLiteral("CARTWALL SELECTED ") + word);
    }
    for (const char* word : { "ON", "OFF", "ON/OFF" })
        list->Add(QStringLiteral("CARTWALL SELECTED EXTRAPFL ") + QLatin1String(word));
    // This count comes from the playout configuration, not from the grid settings that Initialize
    // reads. Without an instance it is 0 and the list ends before the numbered words.
    const std::int32_t players = fInstance ? fInstance->GetPlayoutConfig().CartPlayerCount : 0;
    for (std::int32_t n = 1; n <= players; ++n) {
        // For player 2 the prefix is "CARTWALL 2 ", its trailing blank included, which yields
        // words such as "CARTWALL 2 VOLUME".
        const QString prefix = QStringLiteral("CARTWALL %1 ").arg(n);
        for (const QString& word : words)
            list->Add(prefix + word);
        for (const char* tail : { "VOLUME", "EXTRAPFL ON", "EXTRAPFL OFF", "EXTRAPFL ON/OFF" })
            list->Add(prefix + QLatin1String(tail));
    }
    return list;
}
