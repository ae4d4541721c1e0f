/*
 * Builds the question about an occupied slot and runs a batch save that uses it.
 * SaveSlotPlaylistsAsking hands the question to SaveSlotPlaylists inside a progress window. The
 * question checks which thread calls it and, off the main thread, moves itself there and blocks
 * for the answer, so the main thread has to keep serving events during the save.
 */
#include "gui/database/dialogs/SlotOverwritePrompt.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"

#include "core/Translate.h"

#include <QApplication>
#include <QCheckBox>
#include <QThread>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <memory>

TSlotOverwriteQuestion SlotOverwritePrompt(QWidget* iParent)
{
    // A parent destroyed before the question comes up leaves a box without a parent instead of a
    // dangling pointer.
    QPointer<QWidget> parent(iParent);
    const auto ask = [parent](const QString& iSlotText) {
        std::unique_ptr<QMessageBox> box(CreateTaskDialog(_("Overwrite existing playlists"),
            _("The playlist for %1 already exists in the database. Overwrite it?").arg(iSlotText),
            { _("Overwrite"), _("Skip"), _("Cancel") }, QMessageBox::Question, 0));
        // Passing the flags again keeps the box a window; setParent with the parent alone would
        // reset them and embed it.
        if (parent)
            box->setParent(parent, box->windowFlags());
        box->setObjectName(QStringLiteral("SlotOverwritePrompt"));
        auto* remember = new QCheckBox(_("Remember decision"), box.get());
        box->setCheckBox(remember);
        box->exec();
        TSlotOverwriteChoice choice;
        choice.Remember = remember->isChecked();
        // The buttons in order: Overwrite, Skip, Cancel (the index the task dialog gives them).
        QAbstractButton* clicked = box->clickedButton();
        // No clicked button gives -1, which lands in the default branch as Cancel.
        switch (clicked ? clicked->property("choiceIndex").toInt() : -1) {
        case 0:
            choice.Answer = TSlotOverwriteAnswer::Overwrite;
            break;
        case 1:
            choice.Answer = TSlotOverwriteAnswer::Skip;
            break;
        default:
            choice.Answer = TSlotOverwriteAnswer::Cancel;
        }
        return choice;
    };
    // A save that runs beside a progress window asks from its worker: the box goes up on
    // the main thread while the worker waits.
    return [ask](const QString& iSlotText) {
        // A blocking queued call to the thread's own event loop would deadlock, so the main thread
        // asks directly.
        if (QThread::currentThread() == qApp->thread())
            return ask(iSlotText);
        TSlotOverwriteChoice choice;
        // The captures by reference hold because this call returns only after the lambda has run.
        QMetaObject::invokeMethod(
            qApp, [&] { choice = ask(iSlotText); }, Qt::BlockingQueuedConnection);
        return choice;
    };
}

bool SaveSlotPlaylistsAsking(QWidget* iParent, const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iAccess, int iSubPlaylist, const TDBSlotPlaylists& iList,
    bool iOverwriteAll)
{
    TSlotPlaylistsSaveResult saved;
    try {
        // Lives inside the try block, so it is destroyed before the handler shows the error box.
        TProgressFormIndicator progress(
            iInstance, _("Saving playlists..."), false, acAlways, iParent);
        const TSlotOverwriteQuestion question = SlotOverwritePrompt(iParent);
        if (!progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
                saved = SaveSlotPlaylists(iInstance, iAccess, iSubPlaylist, iList, iOverwriteAll,
                    question, iProgress.get());
            }))
            return false;
    } catch (const std::exception& e) {
        ShowErrorBox(iParent, QString::fromUtf8(e.what()));
        return false;
    }
    return !saved.Cancelled;
}
