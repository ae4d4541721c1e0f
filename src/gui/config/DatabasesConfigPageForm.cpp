#include "gui/config/DatabasesConfigPageForm.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"

#include "app/DatabaseIntf.h"
#include "app/DatabaseListIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QAction>
#include <QToolBar>

const TConfigPageClass& TDatabasesConfigPageForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TDatabasesConfigPageForm");
        c.Form.Description = QStringLiteral("Databases");
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        c.ConfigPath = QStringLiteral("Databases");
        c.RuntimePage = true;
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       bool iRuntime) -> TBaseConfigPageForm* {
            return TBaseConfigPageForm::New<TDatabasesConfigPageForm>(iOwner, iRuntime, iInstance);
        };
        return c;
    }();
    return sClass;
}

TDatabasesConfigPageForm::TDatabasesConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TConfigObjectListConfigPageForm(iOwner, iRuntime, iInstance, &Class(),
        Ref<IConfigObjectList>(iInstance ? iInstance->GetDatabases() : Ref<IDatabaseList>()))
{
    setWindowTitle(_("Databases"));
    tbToolbar->addSeparator();
    acTest = tbToolbar->addAction(_("Test"));
    acTest->setObjectName(QStringLiteral("acTest"));
    connect(acTest, &QAction::triggered, this, [this] { TestFocused(); });
}

void TDatabasesConfigPageForm::UpdateActions()
{
    TConfigObjectListConfigPageForm::UpdateActions();
    // The base calls this before the constructor above has made the action.
    if (acTest)
        acTest->setEnabled(fTreeView && fTreeView->List() && fTreeView->FocusedNode());
}

void TDatabasesConfigPageForm::TestConnection(const Ref<IDatabase>& iDatabase)
{
    // A database the running program uses stays connected.
    if (iDatabase->GetActive())
        return;
    try {
        iDatabase->SetActiveSync();
    } catch (...) {
        iDatabase->SetActive(false);
        throw;
    }
    iDatabase->SetActive(false);
}

void TDatabasesConfigPageForm::TestFocused()
{
    const Ref<IDatabase> database
        = fTreeView ? Supports<IDatabase>(fTreeView->FocusedListItem()) : Ref<IDatabase>();
    if (!database)
        return;
    try {
        TProgressFormIndicator progress(Instance(), _("Test"), false, acAlways, window());
        if (!progress.Run([database](const Ref<IProgressIndicator>&) { TestConnection(database); }))
            return;
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        return;
    }
    ShowInformation(_("Database connection OK!"));
}

void TDatabasesConfigPageForm::SaveSettings()
{
    TConfigObjectListConfigPageForm::SaveSettings();
    WriteListConfig(QStringLiteral("database"), QStringLiteral("Database"));
}
