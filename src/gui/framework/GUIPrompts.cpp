/*
 * Asks the user before switching the ON AIR mode, and labels the monitors one box at a time.
 */
#include "gui/framework/GUIPrompts.h"

#include "gui/framework/MessageDialogs.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

bool SetOnAirModeConfirmed(const Ref<IInstanceData>& iInstance, bool iOn)
{
    // The option is tested first, so without it no question appears.
    if (iInstance->GetOptions().Contains(goOnAirConfirmation)
        && !ConfirmYesNo(iOn ? _("Enter ON AIR mode?") : _("Leave ON AIR mode?"), true))
        return false;
    iInstance->SetOnAir(iOn);
    return true;
}

void IdentifyMonitors()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i) {
        QMessageBox box(QMessageBox::Information, _("Information"),
            _("This is monitor %1.").arg(i + 1), QMessageBox::Ok);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.move(screens[i]->geometry().center());
        // Blocks until the box is closed; only then does the next monitor's box appear.
        box.exec();
    }
}
