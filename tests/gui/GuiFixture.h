#pragma once

// A small instance for the GUI tests: a temporary root folder with the configuration
// folder "config" inside, the real ini-file configuration store on it, a memory system
// log and the real message dispatcher. A test observes objects with Observer(), which
// records every message it receives (on the dispatcher's worker thread).

#include "support/InstanceStub.h"
#include "support/MemorySystemLog.h"
#include "support/TestSupport.h"

#include "app/IniFileConfiguration.h"
#include "app/ModuleIntf.h"

#include "core/MessageDispatcherIntf.h"

#include <QApplication>
#include <QDir>
#include <QStringList>

#include <chrono>
#include <functional>
#include <mutex>

class TGuiInstance : public TInstanceStub<> {
public:
    TGuiInstance()
    {
        QDir(fRoot.Path()).mkpath(QStringLiteral("config"));
        fConfig = TIniFileConfiguration::Create(GetConfigFolder());
        UseConfig(fConfig.get());
        UseSystemLog(&fLog);
    }
    QString GetRootFolder() override { return fRoot.Path() + QLatin1Char('/'); }
    QString GetConfigFolder() override { return fRoot.Path() + QStringLiteral("/config"); }
    Ref<IModuleList> GetModules() override { return fModules; }

    const Ref<IInstanceData>& Self() { return Instance(); }
    void SetModules(const Ref<IModuleList>& iModules) { fModules = iModules; }

    testsupport::TempDir fRoot;
    TMemorySystemLog fLog;
    Ref<TIniFileConfiguration> fConfig;
    Ref<IModuleList> fModules;
};

// Records the types of the messages one queue receives, and the command texts of its
// "EXECUTE" messages.
class TMessageRecorder {
public:
    explicit TMessageRecorder(IMessageDispatcher* iDispatcher)
        : fDispatcher(iDispatcher)
    {
        fHandle = fDispatcher->CreateQueue(
            [this](const Ref<IBaseMessage>& iMessage) {
                std::lock_guard guard(fLock);
                fTypes.append(iMessage->GetMessageType());
                if (fTypes.back() == QLatin1String("EXECUTE") && iMessage->GetDataCount() > 0)
                    fCommands.append(iMessage->GetData(0).toString());
            },
            false);
    }
    ~TMessageRecorder() { fDispatcher->DeleteQueue(fHandle); }

    TMessageHandle Handle() const { return fHandle; }
    int Count(const QString& iType)
    {
        std::lock_guard guard(fLock);
        return static_cast<int>(fTypes.count(iType));
    }
    QStringList Commands()
    {
        std::lock_guard guard(fLock);
        return fCommands;
    }

private:
    IMessageDispatcher* fDispatcher;
    TMessageHandle fHandle = 0;
    std::mutex fLock;
    QStringList fTypes;
    QStringList fCommands;
};

// The application object of widget tests and benchmarks, on the offscreen platform unless
// one is set; made once and never freed (freed among the static objects at exit, it would
// run the clean-up of Qt's SQL module, which the GUI's caches use, after that module's own
// statics are gone).
inline void EnsureWidgetApplication()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quorvane_gui";
    static char* argv[] = { name, nullptr };
    new QApplication(argc, argv);
}

// Handles the main thread's events (and with them the main-thread queues) until the
// condition holds; false when iLimit passed first.
inline bool ServeEventsUntil(
    const std::function<bool()>& iCondition, std::chrono::seconds iLimit = std::chrono::seconds(20))
{
    return testsupport::WaitFor(
        [&] {
            QApplication::processEvents();
            return iCondition();
        },
        iLimit);
}
