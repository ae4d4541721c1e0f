/*
 * Creates the recorder form on demand and brings an open one back to the front. Open wires the
 * form's OnSuccess, which copies the edited items back, encodes the voice item and then calls the
 * caller's callback. The guarded pointer turns null by itself when the form is deleted on closing,
 * so the next Open builds a new form.
 */
#include "gui/editors/VTRecorderWindow.h"

#include "gui/editors/VTGUITools.h"
#include "gui/editors/VTRecorderForm.h"
#include "gui/editors/VTTakeRecorder.h"

#include "gui/framework/MessageDialogs.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/InstanceDataIntf.h"

TVTRecorderWindow::~TVTRecorderWindow()
{
    delete fForm.data();
}

bool TVTRecorderWindow::IsOpen()
{
    return !fForm.isNull();
}

TVTRecorderForm* TVTRecorderWindow::Form() const
{
    return fForm.data();
}

void TVTRecorderWindow::Open(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItemA, const Ref<IPlaylistItem>& iItemB, TOnSaved iOnSaved)
{
    // While a form exists, a further call only shows it: its items and callback are not used.
    if (!fForm) {
        TVTRecorderForm* form = CreateVTRecorderForm(iOwner, iInstance, iItemA, iItemB);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->OnSuccess = [form, iInstance, iItemA, iItemB, onSaved = std::move(iOnSaved)] {
            TVTTakeRecorder& takes = form->Takes();
            try {
                if (iItemA && takes.FinalItemA())
                    iItemA->Assign(Ref<ISerializable>(takes.FinalItemA().get()));
                if (iItemB && takes.FinalItemB())
                    iItemB->Assign(Ref<ISerializable>(takes.FinalItemB().get()));
                EncodeVoiceTrackTakeWithProgress(iInstance, takes.FinalItemMic());
            } catch (const std::exception& e) {
                ShowErrorBox(form, QString::fromUtf8(e.what()));
                return;
            }
            if (onSaved)
                onSaved(takes.FinalItemVT());
        };
        fForm = form;
    }
    fForm->show();
    // Clears just the minimized bit, so a maximized window comes back maximized.
    fForm->setWindowState(fForm->windowState() & ~Qt::WindowMinimized);
    fForm->raise();
    fForm->activateWindow();
}
