#include "runmodes/ConfigMainWindow.h"

#include "runmodes/RunMode.h"
#include "runmodes/StopSignals.h"

#include "gui/config/ConfigForm.h"

#include "app/startup/MainWindowClasses.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>

#include <memory>

namespace {

std::function<void(TConfigForm*)>& ShownHook()
{
    static std::function<void(TConfigForm*)> sHook;
    return sHook;
}

} // namespace

const TMainWindowClassInfo TBuiltConfigMainWindowClass { "TConfigMainWindow",
    &TConfigMainWindowClass, std::nullopt, std::nullopt, &MakeRunModeWindow<TConfigMainWindow> };

void TConfigMainWindow::SetShownHook(std::function<void(TConfigForm* iForm)> iHook)
{
    ShownHook() = std::move(iHook);
}

int TConfigMainWindow::Run(const QStringList&)
{
    const QString icon = fInstance->GetConfig()->ReadString(
        QStringLiteral("gui"), QStringLiteral("Instance"), QStringLiteral("Icon"), {});
    if (!icon.isEmpty())
        QApplication::setWindowIcon(QIcon(icon));
    QPointer<TConfigForm> shown;
    TStopSignals stopSignals([&shown] {
        if (shown)
            shown->close();
    });
    auto form = std::make_unique<TConfigForm>(nullptr, fInstance);
    shown = form.get();
    // The run ends when the window closes, however it closes.
    QObject::connect(
        form.get(), &TConfigForm::Closed, qApp, &QApplication::quit, Qt::QueuedConnection);
    form->show();
    if (ShownHook())
        ShownHook()(form.get());
    return QApplication::exec();
}
