#include "runmodes/PlayoutMainWindow.h"

#include "runmodes/PlayoutProcessLock.h"
#include "runmodes/RunMode.h"

#include "gui/playout/mainform/AutoMainForm.h"

#include "playout/PlayoutIntf.h"

#include "app/startup/MainWindowClasses.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/Exception.h"
#include "core/Translate.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The exit code of a run mode that has no window yet (as start-up's).
constexpr int kNotBuilt = 2;

int gSignalPipe[2] = { -1, -1 };

void OnStopSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: the event loop reads the byte.
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[1], &byte, 1);
}

// Closes the form when a stop signal arrives, while it lives.
class TStopSignals {
public:
    explicit TStopSignals(const QPointer<TMainForm>& iForm)
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) != 0)
            return;
        fNotifier = std::make_unique<QSocketNotifier>(gSignalPipe[0], QSocketNotifier::Read);
        // Read in the event loop, which runs once the form is shown.
        QObject::connect(fNotifier.get(), &QSocketNotifier::activated, fNotifier.get(), [&iForm] {
            char byte = 0;
            [[maybe_unused]] const ssize_t read = ::read(gSignalPipe[0], &byte, 1);
            if (iForm)
                iForm->close();
        });
        struct sigaction action = {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int signal : { SIGTERM, SIGINT, SIGHUP })
            ::sigaction(signal, &action, nullptr);
    }
    ~TStopSignals()
    {
        for (int signal : { SIGTERM, SIGINT, SIGHUP })
            std::signal(signal, SIG_DFL);
        fNotifier.reset();
        for (int& fd : gSignalPipe) {
            if (fd >= 0)
                ::close(fd);
            fd = -1;
        }
    }
    TStopSignals(const TStopSignals&) = delete;
    TStopSignals& operator=(const TStopSignals&) = delete;

private:
    std::unique_ptr<QSocketNotifier> fNotifier;
};

Ref<IPlayoutModule> PlayoutModule(const Ref<IInstanceData>& iInstance)
{
    return Supports<IPlayoutModule>(iInstance->GetModules()->Find(IPlayoutModule::IID, true));
}

} // namespace

const TMainWindowClassInfo TBuiltPlayoutMainWindowClass { "TPlayoutMainWindow",
    &TPlayoutMainWindowClass, std::nullopt, std::nullopt, &MakeRunModeWindow<TPlayoutMainWindow> };
const TMainWindowClassInfo TBuiltDesignerMainWindowClass { "TDesignerMainWindow",
    &TDesignerMainWindowClass, std::nullopt, std::nullopt,
    &MakeRunModeWindow<TDesignerMainWindow> };

int TBasePlayoutMainWindow::Run(const QStringList&)
{
    QPointer<TMainForm> shown;
    TPlayoutProcessLock lock(PlayoutWindowClassName(fInstance->GetRootFolder()));
    if (!lock.Acquire([&shown] {
            if (shown)
                shown->RestoreFromOtherStart();
        }))
        return 0;

    const QString icon = fInstance->GetConfig()->ReadString(
        QStringLiteral("gui"), QStringLiteral("Instance"), QStringLiteral("Icon"), {});
    if (!icon.isEmpty())
        QApplication::setWindowIcon(QIcon(icon));

    if (!HasForm()) {
        std::fputs(qPrintable(_("The run mode \"%1\" is not built yet: this version has no "
                                "window for it.\n")
                                  .arg(fMode.isEmpty() ? QStringLiteral("designer") : fMode)),
            stderr);
        return kNotBuilt;
    }

    // From here on a stop signal closes the form, once the event loop runs.
    TStopSignals stopSignals(shown);
    PlayoutModule(fInstance)->InitializePlayout();
    int status = 0;
    try {
        std::unique_ptr<TMainForm> form = DoCreateForm();
        shown = form.get();
        form->show();
        status = QApplication::exec();
    } catch (...) {
        // The engine's threads stop before the error goes on to start-up's handling.
        PlayoutModule(fInstance)->FinalizePlayout();
        throw;
    }
    PlayoutModule(fInstance)->FinalizePlayout();
    return status;
}

std::unique_ptr<TMainForm> TPlayoutMainWindow::DoCreateForm()
{
    // The designed layout (a layout.ini with the layout module) has no form yet: the
    // automatic layout serves.
    return std::make_unique<TAutoMainForm>(
        fInstance, PlayoutModule(fInstance)->GetEngine(), DefaultMainFormPanels());
}

std::unique_ptr<TMainForm> TDesignerMainWindow::DoCreateForm()
{
    return nullptr;
}
