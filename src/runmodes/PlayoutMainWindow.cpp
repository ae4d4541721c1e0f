#include "runmodes/PlayoutMainWindow.h"

#include "runmodes/PlayoutProcessLock.h"
#include "runmodes/PlayoutRESTServer.h"
#include "runmodes/RunMode.h"
#include "runmodes/StopSignals.h"

#include "gui/database/DBPlayoutWindows.h"
#include "gui/database/common/VoiceTrackLibraryImport.h"
#include "gui/playout/mainform/AutoMainForm.h"
#include "gui/playout/mainform/LayoutMainForm.h"
#include "gui/playout/LayoutSkinModuleIntf.h"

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

#include <cstdio>

namespace {

// The exit code of a run mode that has no window yet (as start-up's).
constexpr int kNotBuilt = 2;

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

    // From here on a stop signal closes the form without asking, once the event loop
    // runs; what it saves is the form's rule (TMainForm::StopBySignal).
    TStopSignals stopSignals([&shown] {
        if (shown)
            shown->StopBySignal();
    });
    PlayoutModule(fInstance)->InitializePlayout();
    // Recorded voice tracks go into the library through the database program's import.
    TVoiceTrackLibraryImport voiceTrackImport;
    SetLibraryFileImport(&voiceTrackImport);
    // The Database button opens the database program's window.
    TDBPlayoutWindows databaseWindows;
    SetDatabaseWindows(&databaseWindows);
    struct TUninstall {
        ~TUninstall()
        {
            SetDatabaseWindows(nullptr);
            SetLibraryFileImport(nullptr);
        }
    } uninstall;
    int status = 0;
    std::unique_ptr<TPlayoutRESTServer> rest;
    try {
        // The REST server over the plugins; one that cannot start leaves the playout
        // running and says why.
        if (ServesREST()) {
            try {
                rest = std::make_unique<TPlayoutRESTServer>(fInstance);
            } catch (const Exception& e) {
                std::fputs(
                    qPrintable(_("The REST server cannot start: %1\n").arg(e.Message())), stderr);
            }
        }
        std::unique_ptr<TMainForm> form = DoCreateForm();
        shown = form.get();
        // Its close ends the program, whatever helper windows are still open.
        form->SetOnClosed([] { QCoreApplication::exit(0); });
        form->show();
        status = QApplication::exec();
    } catch (...) {
        // The engine's threads stop before the error goes on to start-up's handling.
        rest.reset();
        PlayoutModule(fInstance)->FinalizePlayout();
        throw;
    }
    rest.reset();
    PlayoutModule(fInstance)->FinalizePlayout();
    return status;
}

std::unique_ptr<TMainForm> TPlayoutMainWindow::DoCreateForm()
{
    const Ref<IPlayoutEngine> engine = PlayoutModule(fInstance)->GetEngine();
    // The designed layout where a layout.ini exists and the layout module is loaded.
    if (fInstance->GetConfig()->ConfigExists(QStringLiteral("layout"))
        && fInstance->GetModules()->Contains(ILayoutSkinModule::IID))
        return std::make_unique<TLayoutMainForm>(fInstance, engine, DefaultMainFormPanels(), false);
    return std::make_unique<TAutoMainForm>(fInstance, engine, DefaultMainFormPanels());
}

std::unique_ptr<TMainForm> TDesignerMainWindow::DoCreateForm()
{
    return std::make_unique<TLayoutMainForm>(
        fInstance, PlayoutModule(fInstance)->GetEngine(), DefaultMainFormPanels(), true);
}
