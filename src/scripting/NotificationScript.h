#pragma once

// A background script: a configuration object ("NotificationScript") that, while active
// and enabled, keeps its script file compiled and hands the messages of its own queue
// (on a thread of its own) to the script's notification plugins. It calls ONLOAD after
// each load and ONUNLOAD before each unload when the script defines them, checks the
// file's time about once a second and, with the option AutoReload, reloads a changed
// file. A failed load, and an error in an event procedure, is logged and the object goes
// on; an event procedure that runs longer than "scripting" / "Options" / "EventTimeLimit"
// milliseconds (10,000 when absent, 0 for none) is stopped with a log line.
//
// Threads: its queue's thread for messages; loads and unloads run where the object is
// switched, under its lock. HasMethod and CallOnScriptThread serve any thread and take
// no lock that an event procedure holds.

#include "scripting/intf/NotificationScriptIntf.h"

#include "app/ConfigObjectList.h"
#include "core/ConfigObject.h"
#include "core/SystemLogEntry.h"

#include <QDateTime>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

class TQuorvaneNotificationScript;

namespace pascalscript {
class TCompiledScript;
}

class TNotificationScript : public TConfigObject, public virtual INotificationScript {
public:
    static const TClassInfo& ClassInfo();

    explicit TNotificationScript(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetFilename() override;
    void SetFilename(const QString& iValue) override;
    TNotificationScriptOptions GetOptions() override;
    void SetOptions(TNotificationScriptOptions iValue) override;
    bool IsLoaded() override;
    bool HasMethod(const QString& iMethod) override;

    // The time one event procedure may run; 0 for no limit.
    void SetEventTimeLimit(std::chrono::milliseconds iValue) { fEventTimeLimit = iValue; }

    enum class TCallResult { Done, NotLoaded, TimedOut };
    // Any thread but this object's own: runs iCall with the loaded script on this object's
    // message thread, after the messages before it and under the event time limit, and
    // waits up to iTimeout for it. NotLoaded when no script was loaded at its turn;
    // TimedOut when it had not ended in time (it then is not run, or its outcome is
    // dropped). An exception of iCall is raised here.
    TCallResult CallOnScriptThread(std::function<void(TQuorvaneNotificationScript&)> iCall,
        std::chrono::milliseconds iTimeout);

    static constexpr std::int32_t kDefaultEventTimeLimitMs = 10000;

protected:
    ~TNotificationScript() override;

    void DoActivate() override;
    void DoDeactivate() override;
    QString GetDescription() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void AfterConstruction() override;

private:
    void LoadScript();
    void UnloadScript();
    void CheckFileAge();
    // A system-log entry this object wrote (a failed load, an event's error): its script
    // does not see it, so that an error in ONSYSTEMLOG does not feed itself.
    bool IsOwnReport(const Ref<IBaseMessage>& iMessage);
    void PostFileAgeCheck();
    // Runs one call into the script under the time limit.
    template <class F> void Watched(F&& iCall);
    void LogEntry(TLogCategory iCategory, const QString& iMessage);
    void RunScriptCall(const Ref<IBaseMessage>& iMessage);
    // The compiled script HasMethod asks, set while a script is loaded.
    void SetCompiled(std::shared_ptr<const pascalscript::TCompiledScript> iCompiled);

    std::unique_ptr<TQuorvaneNotificationScript> fScript;
    QString fFilename;
    TNotificationScriptOptions fOptions { nsoAutoReload };
    bool fIsLoaded = false;
    QDateTime fLastFileAge;
    bool fLastFileAgeSuccess = false;
    QStringList fExistingCachedMethods;
    std::chrono::milliseconds fEventTimeLimit { kDefaultEventTimeLimitMs };
    std::mutex fCompiledLock;
    std::shared_ptr<const pascalscript::TCompiledScript> fCompiled; // under fCompiledLock
};

// The background scripts of the scripting module: configuration category "scripting",
// sections "NotificationScript0" ... Each item keeps its own lock, so one script's long
// event never waits on another's. Active while the playout program runs.
class TNotificationScriptList : public TConfigObjectList, public virtual INotificationScriptList {
public:
    static inline const QString kConfigCategory = QStringLiteral("scripting");

    static const TClassInfo& ClassInfo();

    // Items keep their own lock.
    explicit TNotificationScriptList(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TNotificationScriptList() override;
};
