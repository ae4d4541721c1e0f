/*
 * Turns an existing cartwall widget into a top-level window and looks after its placement. The
 * constructor reads the options once and sets the window's parent; Show then either maximizes it
 * on a chosen monitor or restores its kept placement. The widget is held by a plain pointer and
 * not deleted here, so it must still exist when Close or SavePlacement is called.
 */
#include "gui/playout/mainform/OwnCartwallWindow.h"

#include "gui/playout/mainform/MainFormSettings.h"

#include "gui/framework/CartwallWindowIntf.h"
#include "gui/framework/WindowPlacement.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

const QString kCartwallCategory = QStringLiteral("gui");
const QString kCartwallSection = QStringLiteral("Cartwall");

} // namespace

TOwnCartwallWindow::TOwnCartwallWindow(
    const Ref<IInstanceData>& iInstance, QWidget* iCartwall, QWidget* iMainWindow)
    : fInstance(iInstance)
    , fCartwall(iCartwall)
{
    const Ref<IConfiguration> config = InstanceConfig(iInstance);
    // Without a configuration the window isn't kept on top, its position is remembered and no
    // monitor is chosen.
    const bool onTop = config
        && config->ReadOnOff(
            kCartwallCategory, kCartwallSection, QStringLiteral("AlwaysOnTop"), false);
    if (config) {
        fRememberPosition = config->ReadOnOff(
            kCartwallCategory, kCartwallSection, QStringLiteral("RememberPosition"), true);
        fMonitor = config->ReadInteger(
            kCartwallCategory, kCartwallSection, QStringLiteral("Monitor"), 0);
    }
    // Kept above the main window: a window that belongs to it (no task-bar button of its
    // own); else a window on its own.
    fCartwall->setParent(onTop ? iMainWindow : nullptr, Qt::Window);
    // Its close never ends the program, even while the main window is in the tray.
    fCartwall->setAttribute(Qt::WA_QuitOnClose, false);
}

TOwnCartwallWindow::~TOwnCartwallWindow() = default;

void TOwnCartwallWindow::Show()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The screens are counted at each call, so a monitor unplugged since is allowed for: Monitor 3
    // with two screens gives 2, which is index 1 in the list.
    const int monitor = EffectiveMonitor(fMonitor, int(screens.size()));
    if (monitor > 0) {
        QScreen* screen = screens[monitor - 1];
        fCartwall->setScreen(screen);
        // Moved onto the screen before it is maximized, so that it fills that screen and not the
        // one it was on.
        fCartwall->setGeometry(screen->availableGeometry());
        fCartwall->setWindowState(fCartwall->windowState() | Qt::WindowMaximized);
        fCartwall->show();
        return;
    }
    // Sized to its pages first, so that a kept placement, restored next, has the last word.
    if (ICartwallWindow* pages = AsCartwallWindow(fCartwall))
        pages->FitToPages();
    RestoreWindowPlacement(fInstance, kCartwallSection, fCartwall, false);
    fCartwall->show();
}

void TOwnCartwallWindow::Close()
{
    fCartwall->close();
}

void TOwnCartwallWindow::SavePlacement()
{
    if (fRememberPosition)
        SaveWindowPlacement(fInstance, kCartwallSection, fCartwall);
}
