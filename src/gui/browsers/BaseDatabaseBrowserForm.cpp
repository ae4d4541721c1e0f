/*
 * Puts the database tree and a status line on a browser page and connects both to the tree's
 * model. Key and double-click callbacks lead to InsertSelection, which fetches the tree's
 * selection through GetSelection. Model signals change fFillError, and UpdateStatus rebuilds the
 * line from that text and the databases still connecting.
 */
#include "gui/browsers/BaseDatabaseBrowserForm.h"

#include "gui/browsers/DatabaseTreeModel.h"
#include "gui/browsers/DatabaseTreeView.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/Translate.h"

#include <QLabel>
#include <QVBoxLayout>

TBaseDatabaseBrowserForm::TBaseDatabaseBrowserForm(QWidget* iOwner, const QString& iCustomCaption,
    const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass)
    : TBaseVTBrowserForm(iOwner, iCustomCaption, iInstance, iClass)
{
    Build();
}

TBaseDatabaseBrowserForm::TBaseDatabaseBrowserForm(QWidget* iOwner, const Ref<ISXMLNode>& iXML,
    const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass)
    : TBaseVTBrowserForm(iOwner, iXML, iInstance, iClass)
{
    Build();
}

void TBaseDatabaseBrowserForm::Build()
{
    fTreeView = new TDatabaseTreeView(this, Instance());
    fStatus = new QLabel(this);
    fStatus->setObjectName(QStringLiteral("lblErrorMessage"));
    fStatus->setWordWrap(true);
    fStatus->setVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(fTreeView, 1);
    layout->addWidget(fStatus);
    // The base class gets the tree before RestoreHeaderFromXML runs below, so there is a view
    // whose header can be restored.
    SetView(fTreeView);
    fTreeView->OnKeyAction = [this] {
        InsertSelection(ipAuto);
        return true;
    };
    fTreeView->OnNodeDblClick = [this] { InsertSelection(ipAuto); };
    TDatabaseTreeModel& model = fTreeView->Model();
    connect(&model, &TDatabaseTreeModel::StatesChanged, this, [this] {
        // A change of connection state makes the last fill error out of date, so it is dropped
        // before the line is rebuilt.
        fFillError.clear();
        UpdateStatus();
    });
    connect(&model, &TDatabaseTreeModel::FillFailed, this, [this](const QString& iMessage) {
        fFillError = iMessage;
        UpdateStatus();
    });
    // A database that answers again takes the error away.
    connect(&model, &TDatabaseTreeModel::Filled, this, [this](const QModelIndex&, bool iOK) {
        if (iOK && !fFillError.isEmpty()) {
            fFillError.clear();
            UpdateStatus();
        }
    });
    RestoreHeaderFromXML();
    UpdateStatus();
}

void TBaseDatabaseBrowserForm::UpdateStatus()
{
    // Two databases connecting and one failed fill give three lines, the error last. With no lines
    // the label is hidden and takes no room under the tree.
    QStringList lines;
    for (const QString& caption : fTreeView->Model().ConnectingDatabases())
        lines.append(_("Connecting to %1 ...").arg(caption));
    if (!fFillError.isEmpty())
        lines.append(_("Error: %1").arg(fFillError));
    fStatus->setText(lines.join(u'\n'));
    fStatus->setVisible(!lines.isEmpty());
}

Ref<IPlaylist> TBaseDatabaseBrowserForm::GetSelection()
{
    return fTreeView->GetSelection();
}
