/*
 * Edits the items of an hour template in a grid with a palette of new item kinds beside it. A
 * palette button can be clicked or dragged: a click asks the grid for its insertion point, a drop
 * comes back from the grid through a callback, and both end in InsertNewItem. The number that
 * stands for a kind is an index into fItemClasses, filled once in FormCreate. CanEdit guards the
 * changes made from here, while export needs only a template.
 */
#include "gui/database/dialogs/EditDBTemplateForm.h"

#include "gui/database/dialogs/DBTemplateTreeView.h"

#include "gui/framework/ColorConfig.h"
#include "gui/framework/ColorContrast.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/QtColor.h"
#include "gui/framework/SkinManagerIntf.h"

#include "db/intf/DBAccessIntf.h"
#include "scheduler/model/DBTemplateIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/Translate.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Caption and masks alternate, separated by "|". Import and export share the filter.
const QString kHourTemplateFilter = QStringLiteral("XML file (*.xml)|*.xml|All files|*.*");

} // namespace

const TConfigPageClass& TEditDBTemplateForm::Class()
{
    // Initialised on the first call and never destroyed before the program ends, so the pointer
    // given to the base constructor stays valid.
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TEditDBTemplateForm");
        c.Form.Description = QStringLiteral("Items");
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        return c;
    }();
    return sClass;
}

TEditDBTemplateForm::TEditDBTemplateForm(QWidget* iOwner, const QString& iStation,
    const Ref<IDBAccess>& iDatabase, const Ref<IInstanceData>& iInstance)
    : TBaseListConfigPageForm(iOwner, true, iInstance, &Class())
    , fDBAccess(iDatabase)
    , fStation(iStation)
{
    acImport = new QAction(_("Import"), this);
    acImport->setObjectName(QStringLiteral("tbLoad"));
    acExport = new QAction(_("Export"), this);
    acExport->setObjectName(QStringLiteral("tbSave"));
    tbToolbar->addSeparator();
    tbToolbar->addAction(acImport);
    tbToolbar->addAction(acExport);
    connect(acImport, &QAction::triggered, this, [this] { ImportClick(); });
    connect(acExport, &QAction::triggered, this, [this] { ExportClick(); });
    // Only the empty panel is made here. FormCreate adds the buttons once the item classes are
    // known, and it counts on this layout being a QVBoxLayout.
    bgNewItem = new QWidget(pnlMain);
    bgNewItem->setObjectName(QStringLiteral("bgNewItem"));
    auto* palette = new QVBoxLayout(bgNewItem);
    palette->setContentsMargins(0, 0, 0, 0);
    palette->setSpacing(2);
}

TEditDBTemplateForm::~TEditDBTemplateForm() = default;

void TEditDBTemplateForm::FormCreate()
{
    // The position in this list is the kind number carried by buttons, drag data and
    // InsertNewItem, so its order must not change while the page lives.
    fItemClasses = Instance()->GetFactory()->GetClasses(IDBTemplateItem::IID);
    fGrid = new TDBTemplateTreeView(this, fStation, fDBAccess, Instance());
    fTreeView = fGrid;
    fEditData.Database = fDBAccess;
    fEditData.Station = fStation;
    // Folders and sub-playlists are taken from the grid, which therefore has to be made first.
    fEditData.Folders = fGrid->Folders();
    fEditData.SubPlaylists = fGrid->SubPlaylists();
    fEditData.ClickedColumn = 0;
    // The context is a pointer to the member, not a snapshot, which is why TreeDblClick can change
    // ClickedColumn later.
    SetEditContext(&fEditData);
    auto* layout = static_cast<QVBoxLayout*>(bgNewItem->layout());
    for (int kind = 0; kind < fItemClasses.size(); ++kind) {
        auto* button = new QPushButton(fItemClasses[kind]->GetClassDescription(), bgNewItem);
        button->setObjectName(QStringLiteral("btnNewItem%1").arg(kind));
        button->setProperty("kind", kind);
        // The filter lets the page see a button's mouse events before the button does, which
        // eventFilter needs to start a drag.
        button->installEventFilter(this);
        // A plain click inserts where the grid's insertion point is, as a drop there would.
        connect(button, &QPushButton::clicked, this, [this, kind] { InsertNewItemAtFocus(kind); });
        layout->addWidget(button);
        PaletteButtons.append(button);
    }
    ColorPaletteButtons();
    layout->addStretch(1);
    // The palette beside the grid.
    auto* main = static_cast<QVBoxLayout*>(pnlMain->layout());
    // The grid's panel moves from the main layout into a row it shares with the palette. Its
    // stretch of 1 gives it the spare width, and the palette keeps the width it needs.
    main->removeWidget(pnlTreeView);
    auto* row = new QHBoxLayout;
    row->addWidget(pnlTreeView, 1);
    row->addWidget(bgNewItem);
    main->addLayout(row, 1);
    fGrid->SetOnPaletteDrop(
        [this](int iKind, std::int32_t iIndex) { InsertNewItem(iKind, iIndex); });
    TBaseListConfigPageForm::FormCreate();
}

// Runs when the palette is made and again after each skin change, because the effective colour
// depends on the skin.
void TEditDBTemplateForm::ColorPaletteButtons()
{
    const Ref<ISkinManager> skins = SkinManager();
    for (QPushButton* button : PaletteButtons) {
        const QString color = fItemClasses.value(button->property("kind").toInt())->GetClassColor();
        const TColor effective = color.isEmpty() || !skins
            ? clNone
            : skins->GetEffectiveColor(TColorConfig::NewFromString(color, {}));
        // There are three ways to get here: the class has no colour, there is no skin manager, or
        // the skin resolves the colour to none. Clearing the style sheet also removes a fill left
        // from an earlier skin.
        if (effective == clNone) {
            button->setStyleSheet(QString());
            continue;
        }
        const QColor fill = ::ToQColor(effective);
        // The text colour is derived from the fill, so that the caption stays readable on dark and
        // light colours alike.
        button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; "
                                             "border: 1px solid palette(mid); padding: 3px; }")
                                  .arg(fill.name(), ReadableTextColor(fill).name()));
    }
}

void TEditDBTemplateForm::SkinChanged()
{
    TBaseListConfigPageForm::SkinChanged();
    ColorPaletteButtons();
    // The grid is missing until FormCreate has run, so a skin change before that only reaches the
    // base class and the still empty palette.
    if (fGrid)
        fGrid->viewport()->update();
}

// False as long as there is no grid; after that the grid decides.
bool TEditDBTemplateForm::CanEdit() const
{
    return fGrid && fGrid->CanEdit();
}

// Writes the kind as decimal text, so kind 3 becomes "3". The caller owns the result; in
// eventFilter the QDrag takes it over.
QMimeData* TEditDBTemplateForm::PaletteMimeData(int iKind)
{
    auto* mime = new QMimeData;
    mime->setData(TDBTemplateTreeView::PaletteMimeType, QByteArray::number(iKind));
    return mime;
}

bool TEditDBTemplateForm::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    auto* button = qobject_cast<QPushButton*>(iWatched);
    if (button && PaletteButtons.contains(button)) {
        // The press is only noted and still goes on to the button, so a plain click works. A drag
        // starts once the left button is held and the pointer is far enough away: with a start
        // distance of 10, going from (5,5) to (12,9) counts 7 + 4 = 11 and is enough.
        if (iEvent->type() == QEvent::MouseButtonPress)
            fPressPosition = static_cast<QMouseEvent*>(iEvent)->position().toPoint();
        else if (iEvent->type() == QEvent::MouseMove
            && (static_cast<QMouseEvent*>(iEvent)->buttons() & Qt::LeftButton)
            && (static_cast<QMouseEvent*>(iEvent)->position().toPoint() - fPressPosition)
                    .manhattanLength()
                >= QApplication::startDragDistance()) {
            auto* drag = new QDrag(button);
            drag->setMimeData(PaletteMimeData(button->property("kind").toInt()));
            // Returns when the drag is over. The insertion itself happens through the grid's drop
            // callback, so the result is not needed here.
            drag->exec(Qt::CopyAction, Qt::CopyAction);
            // The drag took the release: the button is up again without a click.
            button->setDown(false);
            return true;
        }
    }
    return TBaseListConfigPageForm::eventFilter(iWatched, iEvent);
}

// Creates an item of the given kind and puts it into the shown list. An index outside the list
// appends: with 5 items, -1 and 5 both add at the end, while 2 inserts before the third item.
void TEditDBTemplateForm::InsertNewItem(int iKind, std::int32_t iIndex)
{
    const Ref<IBaseList> list = fGrid ? fGrid->List() : Ref<IBaseList>();
    if (!CanEdit() || !list || iKind < 0 || iKind >= fItemClasses.size())
        return;
    const Ref<IInterface> item = fItemClasses[iKind]->CreateInstance(Instance());
    // If the class gives no instance, the list stays untouched.
    if (!item)
        return;
    if (iIndex < 0 || iIndex >= list->GetCount())
        list->Add(item);
    else
        list->Insert(iIndex, item);
}

void TEditDBTemplateForm::InsertNewItemAtFocus(int iKind)
{
    Ref<IBaseList> list;
    std::int32_t index = -1;
    TListTreeNode* nodeOfList = nullptr;
    // Without an insertion point in the grid the click has no effect.
    if (!fGrid || !fGrid->GetCurrentInsertionPoint(list, index, nodeOfList))
        return;
    InsertNewItem(iKind, index);
}

void TEditDBTemplateForm::AddItem(const Ref<IInterface>& iItem)
{
    // Repeats the check at the action itself, so a call that does not come through a disabled
    // button is stopped as well.
    if (CanEdit())
        TBaseListConfigPageForm::AddItem(iItem);
}

void TEditDBTemplateForm::ConfigureFocusedItem()
{
    if (CanEdit())
        TBaseListConfigPageForm::ConfigureFocusedItem();
}

void TEditDBTemplateForm::TreeDblClick()
{
    // Tells the item's dialog, through the shared edit context, which column was double-clicked.
    // It is set back to 0 afterwards so that configuring by another route does not pick up an old
    // column. Without a current cell Qt reports column -1.
    fEditData.ClickedColumn = fGrid ? fGrid->currentIndex().column() : 0;
    ConfigureFocusedItem();
    fEditData.ClickedColumn = 0;
}

void TEditDBTemplateForm::UpdateActions()
{
    TBaseListConfigPageForm::UpdateActions();
    const bool hasList = fGrid && fGrid->List();
    // Has to follow the base call, which sets these actions by its own rules. Here they are only
    // switched off, never on.
    if (!CanEdit()) {
        acAdd->setEnabled(false);
        acRemove->setEnabled(false);
    }
    // Import replaces the contents and needs edit permission; export only reads, so a shown list
    // is enough.
    acImport->setEnabled(hasList && CanEdit());
    acExport->setEnabled(hasList);
    for (QPushButton* button : PaletteButtons)
        button->setEnabled(CanEdit());
}

void TEditDBTemplateForm::ImportClick()
{
    const Ref<IDBTemplate> shown = fGrid ? fGrid->Template() : Ref<IDBTemplate>();
    if (!shown || !CanEdit())
        return;
    TFileDialogRequest request;
    request.Title = _("Load Hour Template");
    request.Folder = DefaultDialogFolder(Instance(), ddLoadHourTemplate);
    request.Filter = kHourTemplateFilter;
    const TFileDialogResult result = RunFileDialog(request);
    if (!result.Accepted || result.Files.isEmpty())
        return;
    const QString file = result.Files.front();
    // Runs from a signal handler, and Qt does not support exceptions that leave one, so a failed
    // load or assignment ends in an error box here.
    try {
        // Read into a copy first, so that a file that cannot be read leaves the template
        // as it was.
        const Ref<ISerializableList> loaded = shown->CloneList();
        loaded->LoadFromFile(file);
        shown->Assign(Ref<ISerializable>(loaded.get()));
    } catch (const std::exception& e) {
        ShowErrorBox(this, _("Error loading %1: %2").arg(file, QString::fromUtf8(e.what())));
    }
}

void TEditDBTemplateForm::ExportClick()
{
    const Ref<IDBTemplate> shown = fGrid ? fGrid->Template() : Ref<IDBTemplate>();
    // CanEdit is not asked, so a template that cannot be edited can still be exported.
    if (!shown)
        return;
    TFileDialogRequest request;
    request.Save = true;
    request.Title = _("Save Hour Template");
    request.Folder = DefaultDialogFolder(Instance(), ddSaveHourTemplate);
    request.Filter = kHourTemplateFilter;
    // Added by the dialog when the user enters a name without an extension, so "Morning" becomes
    // "Morning.xml".
    request.DefaultSuffix = QStringLiteral("xml");
    const TFileDialogResult result = RunFileDialog(request);
    if (!result.Accepted || result.Files.isEmpty())
        return;
    const QString file = result.Files.front();
    try {
        // Writes the template as it is shown now, including changes that have been made in the
        // grid.
        shown->SaveToFile(file);
    } catch (const std::exception& e) {
        ShowErrorBox(this, _("Error writing %1: %2").arg(file, QString::fromUtf8(e.what())));
    }
}
