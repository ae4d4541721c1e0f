#include "gui/database/dialogs/SlotOverwritePrompt.h"

#include "gui/framework/MessageDialogs.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <memory>

TSlotOverwriteQuestion SlotOverwritePrompt(QWidget* iParent)
{
    QPointer<QWidget> parent(iParent);
    return [parent](const QString& iSlotText) {
        std::unique_ptr<QMessageBox> box(CreateTaskDialog(_("Overwrite existing playlists"),
            _("The playlist for %1 already exists in the database. Overwrite it?").arg(iSlotText),
            { _("Overwrite"), _("Skip"), _("Cancel") }, QMessageBox::Question, 0));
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
}
