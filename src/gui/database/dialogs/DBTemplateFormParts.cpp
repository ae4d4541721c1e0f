/*
 * Builds the widgets that template editor windows have in common and hands back plain pointers to
 * them. Qt's parent chain owns the widgets once they sit in a window, so the returned structs free
 * nothing. A panel has to be made before a page can be embedded in it.
 */
#include "gui/database/dialogs/DBTemplateFormParts.h"

#include "gui/database/common/BaseDBAccessForm.h"

#include "gui/framework/BaseConfigPageForm.h"
#include "gui/framework/DialogButtons.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDBTemplateGeneralPage NewDBTemplateGeneralPage()
{
    TDBTemplateGeneralPage page;
    // Created without a parent: the caller must put the page into a window or delete it.
    page.Page = new QWidget;
    page.Page->setObjectName(QStringLiteral("tsGeneral"));
    auto* form = new QFormLayout(page.Page);
    page.Name = new QLineEdit;
    page.Name->setObjectName(QStringLiteral("edName"));
    page.Description = new QPlainTextEdit;
    page.Description->setObjectName(QStringLiteral("memDescription"));
    form->addRow(_("Name:"), page.Name);
    form->addRow(_("Description:"), page.Description);
    return page;
}

QWidget* NewDBTemplatePagePanel(const QString& iName)
{
    auto* panel = new QWidget;
    panel->setObjectName(iName);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    return panel;
}

void EmbedDBTemplatePage(QWidget* ioPanel, TBaseConfigPageForm* iPage)
{
    // Qt::Widget makes the form an ordinary child instead of a window of its own. Changing the
    // flags hides a widget, hence the show() at the end. The panel must already have a layout, as
    // NewDBTemplatePagePanel gives it, and becomes the page's parent.
    iPage->setWindowFlags(Qt::Widget);
    ioPanel->layout()->addWidget(iPage);
    iPage->show();
}

TDBTemplateDialogButtons AddDBTemplateDialogButtons(
    TBaseDBAccessForm* iForm, QBoxLayout* iLayout, std::function<void()> iOk)
{
    const TOkCancelButtons buttons = AddOkCancelRow(iForm, iLayout);
    buttons.Ok->setObjectName(QStringLiteral("btnOk"));
    buttons.Cancel->setObjectName(QStringLiteral("btnCancel"));
    // The handler runs before EndModal, so whatever it writes to the template is in place when
    // ShowModal returns true. It returns nothing and so cannot keep the window open. Cancel skips
    // it.
    QObject::connect(buttons.Ok, &QPushButton::clicked, iForm, [iForm, ok = std::move(iOk)] {
        if (ok)
            ok();
        iForm->EndModal(true);
    });
    QObject::connect(
        buttons.Cancel, &QPushButton::clicked, iForm, [iForm] { iForm->EndModal(false); });
    return { buttons.Ok, buttons.Cancel };
}

TDBFolderPickRow AddDBFolderPickRow(QBoxLayout* iLayout)
{
    TDBFolderPickRow row;
    auto* line = new QHBoxLayout;
    row.Folder = new QLineEdit;
    row.Folder->setObjectName(QStringLiteral("edFolder"));
    // The path cannot be typed; the caller fills it in and connects the button, as no signal is
    // connected here.
    row.Folder->setReadOnly(true);
    row.Select = new QPushButton(QStringLiteral("..."));
    row.Select->setObjectName(QStringLiteral("btnFolderSelect"));
    line->addWidget(row.Folder, 1);
    line->addWidget(row.Select);
    iLayout->addLayout(line);
    row.Recursive = new QCheckBox(_("Include subfolders"));
    row.Recursive->setObjectName(QStringLiteral("cbRecursive"));
    iLayout->addWidget(row.Recursive);
    return row;
}
