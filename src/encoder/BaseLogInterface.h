#pragma once

// The base of every item-log output. The item logger hands each start and stop to Log on
// its worker; Log keeps the events the output's settings ask for and hands them to DoLog,
// the output's own writing: at once, or after "Delay" seconds ("DelayMilliseconds": that
// many milliseconds) through the dispatcher's delay thread and the output's message queue
// (the shared default queue), which delivers "LOG_EVENT" under the output's update lock.
// The upcoming items the placeholders see are taken when the event arrives, also for a
// delayed output.
//
// Settings (configuration keys): "Scope" ("OnStart" by default; "OnStop", "All", "-"),
// "IncludeItemTypes" ("All"), "Options" ("All": lioDisableOffAir), "Delay" (0),
// "DelayMilliseconds" (off) and "Regions" (region numbers and runs, "0, 2-4"; written only
// when the set is not {0}, read as {0} when missing).
//
// Failures of DoLog are raised: on the immediate path to the logger, which logs them and
// goes on with the next output; on the delayed path to the message queue, which reports
// them. The output's lock is released either way.
//
// Threads: Log on the logger's worker, inside an update of the output; a delayed DoLog on
// the default queue's thread; getters read under the read lock, setters update.

#include "encoder/LogOutputIntf.h"

#include "app/DataWrapper.h"
#include "app/LoggingEvent.h"
#include "core/ConfigObject.h"

#include <QString>

#include <cstdint>

class IPlaylist;

// An event as DoLog receives it: the logged event and the item list its placeholders see
// (the item itself, then the upcoming items).
struct TInternalLoggingEvent {
    TLoggingEvent Event;
    Ref<IPlaylist> Items;

    TInternalLoggingEvent();
    TInternalLoggingEvent(const TInternalLoggingEvent& iOther);
    TInternalLoggingEvent& operator=(const TInternalLoggingEvent& iOther);
    ~TInternalLoggingEvent();
};

template <> struct TDataWrapperIID<TInternalLoggingEvent> {
    static constexpr TGUID Value = TGUID::FromString("{136DC440-C49F-4225-989D-1E542B972402}");
};

class TBaseLogInterface : public TConfigObject, public virtual ILogInterface {
public:
    static inline const QString kLogEventMessage = QStringLiteral("LOG_EVENT");

    static const TClassInfo& ClassInfo();

    explicit TBaseLogInterface(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // ILogInterface
    TLoggingScopeOptions GetScope() override;
    void SetScope(TLoggingScopeOptions iValue) override;
    TPlaylistItemTypes GetIncludeItemTypes() override;
    void SetIncludeItemTypes(TPlaylistItemTypes iValue) override;
    TSetOfByte GetRegions() override;
    void SetRegions(const TSetOfByte& iValue) override;
    TLogInterfaceOptions GetOptions() override;
    void SetOptions(TLogInterfaceOptions iValue) override;
    void Log(const TLoggingEvent& iEvent) override;

    // The template expanded for the event: "%a", "%b" ... of the logged item, "%+a" of the
    // next upcoming item and so on, "%g" the play's unique ID, the time placeholders of
    // the event's time stamp.
    QString FormatText(const QString& iTemplate, const TInternalLoggingEvent& iEvent);
    // The same for a file name: what the placeholders give loses "/", "\" and "..", so
    // item data never names another folder; the template's own text may.
    QString FormatFileName(const QString& iTemplate, const TInternalLoggingEvent& iEvent);
    // A placeholder's value made safe for a file name as above.
    static QString StripPathParts(QString iValue);

protected:
    ~TBaseLogInterface() override = default;

    // The output's writing; raises on failure.
    virtual void DoLog(const TInternalLoggingEvent& iEvent) = 0;

    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;

    TLoggingScopeOptions fScope;
    TPlaylistItemTypes fIncludeItemTypes;
    TLogInterfaceOptions fOptions;
    std::int32_t fDelay = 0;
    bool fDelayMilliseconds = false;
    TSetOfByte fRegions;

private:
    bool Accepts(const TLoggingEvent& iEvent);
};
