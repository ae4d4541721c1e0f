/*
 * Runs the sign-in around one presenter that holds the connections offered, the entries and the
 * result. When the presenter needs no dialog its choice is returned at once; otherwise the dialog
 * and TrySignIn take turns until one attempt succeeds or the user cancels.
 */
#include "gui/database/common/SelectDatabaseAndLogin.h"

#include "gui/database/common/DBLoginForm.h"

#include "gui/framework/MessageDialogs.h"

#include "app/DBConnectionIntf.h"

#include "core/Translate.h"

#include <memory>

bool SelectDatabaseAndLogin(const Ref<IInstanceData>& iInstance, TDBConnectionKind iKind,
    TDBOption iLoginOption, TDBLoginChoice& oChoice)
{
    return SelectDatabaseAndLogin(OfferedDBConnections(iInstance, iKind), iLoginOption, oChoice);
}

bool SelectDatabaseAndLogin(
    const QList<Ref<IDBConnection>>& iOffered, TDBOption iLoginOption, TDBLoginChoice& oChoice)
{
    // Cleared first, so that a false return leaves no earlier choice with the caller.
    oChoice = {};
    TDBLoginPresenter presenter(iOffered, iLoginOption);
    if (presenter.Empty()) {
        ShowInformation(_("No database connections found."));
        return false;
    }
    if (!presenter.NeedsDialog()) {
        oChoice = { presenter.Connection(), presenter.AuthData() };
        return true;
    }
    const auto form = std::make_unique<TDBLoginForm>(nullptr, presenter);
    for (;;) {
        if (form->exec() != QDialog::Accepted)
            return false;
        // An empty text means success; anything else is the message to show before the next round.
        const QString failure = presenter.TrySignIn();
        if (failure.isEmpty())
            break;
        const std::unique_ptr<QMessageBox> box(CreateMessageBox(QMessageBox::Critical, _("Error"),
            failure, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok));
        box->exec();
        // The same form serves every round, so it takes up the presenter's state again before it
        // is reopened.
        form->ShowPresenter();
    }
    oChoice = { presenter.Connection(), presenter.AuthData() };
    return true;
}
