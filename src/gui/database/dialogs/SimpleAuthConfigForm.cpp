#include "gui/database/dialogs/SimpleAuthConfigForm.h"

#include "app/SimpleAuthAdministration.h"
#include "app/SimpleAuthIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"
#include "gui/database/common/DBRequestWait.h"
#include "gui/database/dialogs/SimpleAuthConfigGroupForm.h"
#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MessageDialogs.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPalette>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kAdminThread = QStringLiteral("UserAdministration");

QToolButton* ToolButton(QToolBar* iBar, const QString& iName, const QString& iText)
{
    auto* button = new QToolButton;
    button->setObjectName(iName);
    button->setText(iText);
    iBar->addWidget(button);
    return button;
}

} // namespace

TEditPermissionsHandler DBPermissionsEditor(const Ref<IInstanceData>& iInstance)
{
    return [iInstance](QWidget*, Ref<ISimpleAuthPermissions>& ioPermissions) {
        if (!ioPermissions)
            return false;
        const Ref<ISimpleAuthPermissions> clone = ioPermissions->ClonePermissions();
        const Ref<IConfigFormAdapter> form = GetConfigFormAdapter(iInstance, clone);
        if (!form || !form->ConfigureObject(iInstance, clone, nullptr))
            return false;
        ioPermissions = clone;
        return true;
    };
}

TSimpleAuthConfigForm::TSimpleAuthConfigForm(QWidget* iOwner, TSimpleAuthManager& iManager)
    : QDialog(iOwner)
{
    setObjectName(QStringLiteral("SimpleAuthConfigForm"));
    setWindowTitle(_("User Management"));
    RunRequestOffGuiThread(
        kAdminThread, [&] { fAdmin = std::make_unique<TSimpleAuthAdministration>(iManager); });
    pcMain = new QTabWidget;
    pcMain->addTab(MakePage(0), _("Users"));
    pcMain->addTab(MakePage(1), _("Groups"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcMain, 1);
    layout->addWidget(buttons);
    Load(0);
    Load(1);
    resize(640, 420);
}

TSimpleAuthConfigForm::~TSimpleAuthConfigForm() = default;

void TSimpleAuthConfigForm::SetOnEditPermissions(TEditPermissionsHandler iHandler)
{
    fOnEditPermissions = std::move(iHandler);
}

QWidget* TSimpleAuthConfigForm::MakePage(int iPage)
{
    const QString prefix = iPage == 0 ? QStringLiteral("User") : QStringLiteral("Group");
    auto* page = new QWidget;
    auto* bar = new QToolBar;
    TPage& p = Pages[iPage];
    p.Reload = ToolButton(bar, QStringLiteral("btnReload") + prefix, _("Reload"));
    p.New = ToolButton(bar, QStringLiteral("btnNew") + prefix, _("New"));
    p.Edit = ToolButton(bar, QStringLiteral("btnEdit") + prefix, _("Edit"));
    p.Delete = ToolButton(bar, QStringLiteral("btnDelete") + prefix, _("Delete"));
    p.List = new QTreeWidget;
    p.List->setObjectName(QStringLiteral("lv") + prefix + QStringLiteral("s"));
    p.List->setRootIsDecorated(false);
    p.List->setSelectionBehavior(QAbstractItemView::SelectRows);
    p.List->setHeaderLabels({ _("Name"), _("Description"), _("Permissions") });
    p.List->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    p.List->header()->setStretchLastSection(false);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(bar);
    layout->addWidget(p.List, 1);
    connect(p.Reload, &QToolButton::clicked, this, [this, iPage] { Load(iPage); });
    connect(p.New, &QToolButton::clicked, this, [this, iPage] { Open(iPage, 0); });
    connect(p.Edit, &QToolButton::clicked, this, [this, iPage] {
        if (QTreeWidgetItem* row = Pages[iPage].List->currentItem())
            Open(iPage, row->data(0, Qt::UserRole).toInt());
    });
    connect(p.List, &QTreeWidget::itemDoubleClicked, this,
        [this, iPage](QTreeWidgetItem* iRow) { Open(iPage, iRow->data(0, Qt::UserRole).toInt()); });
    connect(p.Delete, &QToolButton::clicked, this, [this, iPage] { DeleteFocused(iPage); });
    connect(
        p.List, &QTreeWidget::currentItemChanged, this, [this, iPage] { UpdateActions(iPage); });
    return page;
}

void TSimpleAuthConfigForm::Load(int iPage)
{
    QTreeWidget* list = Pages[iPage].List;
    const int focused
        = list->currentItem() ? list->currentItem()->data(0, Qt::UserRole).toInt() : 0;
    std::vector<TAuthAccountInfo> accounts;
    try {
        RunRequestOffGuiThread(
            kAdminThread, [&] { accounts = iPage == 0 ? fAdmin->Users() : fAdmin->Groups(); });
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
    list->clear();
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    for (const TAuthAccountInfo& a : accounts) {
        auto* row = new QTreeWidgetItem(list,
            { a.Name, a.Description, a.Permissions ? a.Permissions->GetSummary() : QString() });
        row->setData(0, Qt::UserRole, a.ID);
        if (!a.HasScope)
            for (int column = 0; column < 3; ++column) {
                QFont font = row->font(column);
                font.setItalic(true);
                row->setFont(column, font);
                row->setForeground(column, grey);
            }
        if (a.ID == focused) {
            list->setCurrentItem(row);
            list->scrollToItem(row);
        }
    }
    list->resizeColumnToContents(0);
    list->resizeColumnToContents(2);
    UpdateActions(iPage);
}

void TSimpleAuthConfigForm::UpdateActions(int iPage)
{
    const bool focused = Pages[iPage].List->currentItem() != nullptr;
    Pages[iPage].Edit->setEnabled(focused);
    Pages[iPage].Delete->setEnabled(focused);
}

void TSimpleAuthConfigForm::Open(int iPage, int iID)
{
    try {
        std::unique_ptr<QDialog> dialog;
        if (iPage == 0)
            dialog = std::make_unique<TSimpleAuthConfigUserForm>(
                this, iID, *fAdmin, fOnEditPermissions);
        else
            dialog = std::make_unique<TSimpleAuthConfigGroupForm>(
                this, iID, *fAdmin, fOnEditPermissions);
        if (dialog->exec() == QDialog::Accepted)
            Load(iPage);
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        Load(iPage);
    }
}

void TSimpleAuthConfigForm::DeleteFocused(int iPage)
{
    QTreeWidgetItem* row = Pages[iPage].List->currentItem();
    if (!row)
        return;
    const QString question = iPage == 0 ? _("Are you sure that you want to delete this user?")
                                        : _("Are you sure that you want to delete this group?");
    if (!AskConfirmation(this, question, false))
        return;
    const int id = row->data(0, Qt::UserRole).toInt();
    try {
        RunRequestOffGuiThread(kAdminThread, [&] {
            if (iPage == 0)
                fAdmin->DeleteUser(id);
            else
                fAdmin->DeleteGroup(id);
        });
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
    Load(iPage);
}
