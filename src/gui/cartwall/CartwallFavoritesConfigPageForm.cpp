#include "gui/cartwall/CartwallFavoritesConfigPageForm.h"

#include "gui/framework/PlaylistFileDialogs.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceAccess.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kFavoritesCategory = QStringLiteral("gui");
const QString kFavoritesSection = QStringLiteral("Cartwall Favorites");

} // namespace

const TConfigPageClass& TCartwallFavoritesConfigPageForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TCartwallFavoritesConfigPageForm");
        c.Form.Description = QStringLiteral("Favorites");
        c.Form.Priority = 187;
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        c.ConfigPath = QStringLiteral("Cartwall\\Favorites");
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       bool iRuntime) -> TBaseConfigPageForm* {
            return TBaseConfigPageForm::New<TCartwallFavoritesConfigPageForm>(
                iOwner, iRuntime, iInstance);
        };
        return c;
    }();
    return sClass;
}

TCartwallFavoritesConfigPageForm::TCartwallFavoritesConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    auto* layout = new QHBoxLayout(pnlMain);
    lbFavorites = new QListWidget(pnlMain);
    lbFavorites->setObjectName(QStringLiteral("lbFavorites"));
    lbFavorites->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbFavorites->setDragDropMode(QAbstractItemView::DragDrop);
    lbFavorites->setDefaultDropAction(Qt::MoveAction);
    lbFavorites->viewport()->installEventFilter(this);
    layout->addWidget(lbFavorites, 1);
    auto* buttons = new QVBoxLayout;
    btnAddPage = new QPushButton(QStringLiteral("Add Page..."), pnlMain);
    btnAddFolder = new QPushButton(QStringLiteral("Add Folder..."), pnlMain);
    btnRemove = new QPushButton(QStringLiteral("Remove"), pnlMain);
    for (QPushButton* button : { btnAddPage, btnAddFolder, btnRemove })
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(btnAddPage, &QPushButton::clicked, this, [this] { AddPage(); });
    connect(btnAddFolder, &QPushButton::clicked, this, [this] { AddFolder(); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
}

void TCartwallFavoritesConfigPageForm::FormCreate()
{
    TBaseConfigPageForm::FormCreate();
    // Up to the first empty entry.
    if (const Ref<IStrings> items
        = InstanceConfig(Instance())->ReadSectionItems(kFavoritesCategory, kFavoritesSection))
        for (int i = 0; i < items->GetCount() && !items->GetItem(i).isEmpty(); ++i)
            lbFavorites->addItem(items->GetItem(i));
}

QStringList TCartwallFavoritesConfigPageForm::Entries() const
{
    QStringList entries;
    for (int i = 0; i < lbFavorites->count(); ++i)
        entries << lbFavorites->item(i)->text();
    return entries;
}

void TCartwallFavoritesConfigPageForm::SaveSettings()
{
    const Ref<IStrings> items = CreateStrings();
    for (const QString& entry : Entries())
        items->Add(entry);
    InstanceConfig(Instance())->WriteSectionItems(kFavoritesCategory, kFavoritesSection, items);
}

void TCartwallFavoritesConfigPageForm::AddPage()
{
    TFileDialogRequest request;
    request.Title = _("Load cart set");
    request.Filter = QStringLiteral("Cartwall Page|*.qcp|Cart Set|*.qvc|All Files|*.*");
    const TFileDialogResult result = RunFileDialog(request);
    if (result.Accepted && !result.Files.isEmpty())
        lbFavorites->addItem(result.Files.first());
}

void TCartwallFavoritesConfigPageForm::AddFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, _("Add folder"));
    if (!folder.isEmpty())
        lbFavorites->addItem(folder);
}

void TCartwallFavoritesConfigPageForm::RemoveSelected()
{
    for (QListWidgetItem* item : lbFavorites->selectedItems())
        delete item;
}

void TCartwallFavoritesConfigPageForm::SwapEntries(int iFrom, int iTo)
{
    if (iFrom < 0 || iTo < 0 || iFrom >= lbFavorites->count() || iTo >= lbFavorites->count())
        return;
    const QString from = lbFavorites->item(iFrom)->text();
    lbFavorites->item(iFrom)->setText(lbFavorites->item(iTo)->text());
    lbFavorites->item(iTo)->setText(from);
    lbFavorites->clearSelection();
    lbFavorites->setCurrentRow(iTo);
}

bool TCartwallFavoritesConfigPageForm::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    if (iWatched != lbFavorites->viewport())
        return TBaseConfigPageForm::eventFilter(iWatched, iEvent);
    switch (iEvent->type()) {
    case QEvent::MouseButtonPress:
        fDragRow
            = lbFavorites->indexAt(static_cast<QMouseEvent*>(iEvent)->position().toPoint()).row();
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Only drags from the list itself.
        auto* drag = static_cast<QDragMoveEvent*>(iEvent);
        if (drag->source() != lbFavorites) {
            drag->ignore();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(iEvent);
        if (drop->source() == lbFavorites)
            SwapEntries(fDragRow, lbFavorites->indexAt(drop->position().toPoint()).row());
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    default:
        break;
    }
    return TBaseConfigPageForm::eventFilter(iWatched, iEvent);
}
