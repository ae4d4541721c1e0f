/*
 * Extends the list page with an import button and connects it to the item's marker list.
 * SetCueData hands the list to the base page and enables the button; ImportCueSheet reads the list
 * back from the tree view, asks for a file and passes both to the importer. No copy of the list is
 * made here, so there is nothing to apply or undo afterwards.
 */
#include "gui/editors/EditCueDataForm.h"

#include "gui/editors/CueDataImport.h"
#include "gui/editors/CueDataTreeView.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/SVGCache.h"

#include "playlist/intf/CueDataIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceAccess.h"
#include "core/Translate.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

const TConfigPageClass& TEditCueDataForm::Class()
{
    // Built on the first call and kept until the program ends, so the address given to the base
    // constructor stays valid.
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("CueData");
        c.Form.Description = QStringLiteral("Cue Data");
        c.Parent = &TBaseConfigPageForm::Class();
        return c;
    }();
    return sClass;
}

TEditCueDataForm::TEditCueDataForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseListConfigPageForm(iOwner, false, iInstance, &Class())
{
    // The classes the factory offers for IAddableCueDataItem; without a factory the page's list of
    // classes is left as it was.
    if (const Ref<IFactory> factory = InstanceFactory(iInstance))
        fItemClasses = factory->GetClasses(IAddableCueDataItem::IID);
    fTreeView = new TCueDataTreeView(pnlTreeView, iInstance);
    acConfigure->setText(_("Edit"));
    tbToolbar->addSeparator();
    tbImport = new QToolButton(tbToolbar);
    tbImport->setText(_("Import..."));
    tbImport->setIcon(TSVGCache::Program().GetIcon(QStringLiteral("icons8\\import")));
    tbImport->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The main part of the button sends clicked and the arrow opens the menu; both ways end in
    // ImportCueSheet.
    tbImport->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(tbImport);
    miCueDataImportCueSheet = menu->addAction(_("Cue Sheet..."));
    menu->setDefaultAction(miCueDataImportCueSheet);
    tbImport->setMenu(menu);
    tbToolbar->addWidget(tbImport);
    connect(tbImport, &QToolButton::clicked, this, [this] { ImportCueSheet(); });
    connect(miCueDataImportCueSheet, &QAction::triggered, this, [this] { ImportCueSheet(); });
}

void TEditCueDataForm::FormCreate()
{
    TBaseListConfigPageForm::FormCreate();
    // Stays disabled until SetCueData brings a list.
    tbImport->setEnabled(false);
}

void TEditCueDataForm::SetCueData(const Ref<ICueData>& iList)
{
    SetList(Ref<IBaseList>(iList.get()));
    tbImport->setEnabled(iList != nullptr);
}

void TEditCueDataForm::ImportCueSheet()
{
    // A click without a list, or with one that is no ICueData, ends here before any dialog opens.
    const Ref<ICueData> list = Supports<ICueData>(fTreeView->List());
    if (!list)
        return;
    TFileDialogRequest request;
    request.Title = _("Import");
    const Ref<IConfiguration> config = InstanceConfig(Instance());
    // Without a configuration the reader answers with the default it was given.
    request.Folder = GetDefaultDirectory(
        [&](const QString& iCategory, const QString& iSection, const QString& iKey,
            const QString& iDefault) {
            return config ? config->ReadString(iCategory, iSection, iKey, iDefault) : iDefault;
        },
        ddImportCueSheet);
    request.Filter = QStringLiteral("All supported files|*.cue;*.csv|Cue Sheet (*.cue)|*.cue|"
                                    "Adobe Audition (*.csv)|*.csv|All Files|*.*");
    request.DefaultSuffix = QStringLiteral("cue");
    const TFileDialogResult result = RunFileDialog(request);
    if (!result.Accepted || result.Files.isEmpty())
        return;
    // The importer calls this back when it needs the answer. Closing the question counts as
    // cancel, as does any answer but Yes and No.
    ImportCueDataFile(list, result.Files.first(), [] {
        switch (ConfirmYesNoCancel(_("Replace existing track markers?"))) {
        case QMessageBox::Yes:
            return craReplace;
        case QMessageBox::No:
            return craKeep;
        default:
            return craCancel;
        }
    });
}
