#include "encoder/BaseLogInterface.h"

#include "encoder/OutputRegions.h"
#include "playout/PlayoutRoutines.h"

#include "playlist/intf/ItemTextTemplate.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "playlist/intf/PlaylistTypes.h"

#include "core/BaseMessage.h"
#include "core/ClassAttributes.h"
#include "core/EnumRoutines.h"
#include "core/InstanceAccess.h"
#include "core/MessageDispatcherIntf.h"
#include "core/PersistentAttributes.h"
#include "core/TextTemplate.h"
#include "core/UpdateScope.h"

#include <algorithm>

TInternalLoggingEvent::TInternalLoggingEvent() = default;
TInternalLoggingEvent::TInternalLoggingEvent(const TInternalLoggingEvent& iOther) = default;
TInternalLoggingEvent& TInternalLoggingEvent::operator=(const TInternalLoggingEvent& iOther)
    = default;
TInternalLoggingEvent::~TInternalLoggingEvent() = default;

const TClassInfo& TBaseLogInterface::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseLogInterface, TConfigObject>(
        "TBaseLogInterface",
        Attributes(ClassTypeDescriptionAttribute("Logging interface"),
            PersistentXMLNodeNameAttribute("LogInterface"), MessageQueueTypeAttribute(mqtDefault),
            PersistentFields(Field(&TBaseLogInterface::fScope,
                                 PersistentEnumSetListAttribute("Scope", "OnStart")),
                Field(&TBaseLogInterface::fIncludeItemTypes,
                    PersistentEnumSetListAttribute("IncludeItemTypes", "All")),
                Field(
                    &TBaseLogInterface::fOptions, PersistentEnumSetListAttribute("Options", "All")),
                Field(&TBaseLogInterface::fDelay, PersistentIntegerAttribute("Delay", 0)),
                Field(&TBaseLogInterface::fDelayMilliseconds,
                    PersistentOnOffAttribute("DelayMilliseconds", false)))));
    return sInfo;
}

TBaseLogInterface::TBaseLogInterface(const Ref<IInstanceData>& iInstance)
    : TConfigObject(iInstance)
    , fScope { lsoOnStart }
    , fIncludeItemTypes(TEnumSet<TPlaylistItemType>::AllValues())
    , fOptions { lioDisableOffAir }
    , fRegions(DefaultOutputRegions())
{
}

HRESULT TBaseLogInterface::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ILogInterface>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObject::QueryInterface(iIID, oObject);
}

TLoggingScopeOptions TBaseLogInterface::GetScope()
{
    return ReadField(fScope);
}

void TBaseLogInterface::SetScope(TLoggingScopeOptions iValue)
{
    UpdateFieldDefault(fScope, iValue);
}

TPlaylistItemTypes TBaseLogInterface::GetIncludeItemTypes()
{
    return ReadField(fIncludeItemTypes);
}

void TBaseLogInterface::SetIncludeItemTypes(TPlaylistItemTypes iValue)
{
    UpdateFieldDefault(fIncludeItemTypes, iValue);
}

TSetOfByte TBaseLogInterface::GetRegions()
{
    return ReadField(fRegions);
}

void TBaseLogInterface::SetRegions(const TSetOfByte& iValue)
{
    UpdateFieldDefault(fRegions, iValue);
}

TLogInterfaceOptions TBaseLogInterface::GetOptions()
{
    return ReadField(fOptions);
}

void TBaseLogInterface::SetOptions(TLogInterfaceOptions iValue)
{
    UpdateFieldDefault(fOptions, iValue);
}

bool TBaseLogInterface::Accepts(const TLoggingEvent& iEvent)
{
    if (!fActive || !fEnabled)
        return false;
    const TPlaylistItemType type = iEvent.Item ? iEvent.Item->GetItemType() : pitUnknown;
    return fIncludeItemTypes.Contains(type) && fRegions.test(iEvent.Region)
        && fScope.Contains(iEvent.Scope) && (iEvent.OnAir || !fOptions.Contains(lioDisableOffAir));
}

void TBaseLogInterface::Log(const TLoggingEvent& iEvent)
{
    TUpdateScope update(this);
    if (Accepts(iEvent)) {
        TInternalLoggingEvent event;
        event.Event = iEvent;
        event.Items = GetUpcomingItems(fInstance, iEvent.Item, fIncludeItemTypes);
        if (fDelay <= 0) {
            DoLog(event);
        } else {
            const std::int64_t delay
                = fDelayMilliseconds ? std::int64_t(fDelay) : std::int64_t(fDelay) * 1000;
            const Ref<IMessageDispatcher> dispatcher = InstanceMessageDispatcher(fInstance);
            dispatcher->PostMessageDelayed(GetMessageHandle(),
                static_cast<std::int32_t>(std::min<std::int64_t>(delay, INT32_MAX)),
                NewMessage(GetObjectID(), kLogEventMessage, {},
                    Ref<IInterface>(new TDataWrapper<TInternalLoggingEvent>(event))));
        }
    }
    update.End();
}

void TBaseLogInterface::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TConfigObject::HandleMessage(iMessage);
    if (iMessage->GetMessageType() != kLogEventMessage)
        return;
    if (const auto wrapper = Supports<IDataWrapper<TInternalLoggingEvent>>(iMessage->GetExtData()))
        DoLog(wrapper->GetData());
}

QString TBaseLogInterface::FormatText(const QString& iTemplate, const TInternalLoggingEvent& iEvent)
{
    return ExpandTextTemplateEx(iTemplate, fInstance, iEvent.Items, 0, iEvent.Event.UniqueID,
        iEvent.Event.Timestamp, iEvent.Event.Duration);
}

QString TBaseLogInterface::StripPathParts(QString iValue)
{
    iValue.remove(u'/');
    iValue.remove(u'\\');
    while (iValue.contains(QLatin1String("..")))
        iValue.remove(QLatin1String(".."));
    return iValue;
}

QString TBaseLogInterface::FormatFileName(
    const QString& iTemplate, const TInternalLoggingEvent& iEvent)
{
    const TLoggingEvent& e = iEvent.Event;
    return ExpandPlaceholders(
        iTemplate,
        [&](int iPlus, QChar iLetter, const QString& iArgument) {
            return StripPathParts(ExpandUpcomingPlaceholder(iEvent.Items, fInstance, iPlus, iLetter,
                iArgument, 0, e.UniqueID, e.Timestamp, e.Duration));
        },
        true);
}

Ref<IConfigValues> TBaseLogInterface::DoGetConfig()
{
    Ref<IConfigValues> config = TConfigObject::DoGetConfig();
    WriteOutputRegions(config, fRegions);
    return config;
}

void TBaseLogInterface::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TConfigObject::DoSetConfig(iConfig);
    fRegions = ReadOutputRegions(iConfig);
}
