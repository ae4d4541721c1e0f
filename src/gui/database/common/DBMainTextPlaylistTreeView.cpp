/*
 * Extends the text playlist view with a column for each cue position type and each attribute, and
 * with menu entries that work on the selected items. The constructor merges the attribute lists
 * first, because the columns are built from them, and NodeText later maps a column number back to
 * a cue type or an attribute. The menu handlers collect the selected top-level items through
 * SelectedItems or SelectionPlaylist and then change the playlist or hand the items to the mix
 * editor or the mixdown module. PopupMenuPopup decides anew at each popup which entries are
 * visible.
 */
#include "gui/database/common/DBMainTextPlaylistTreeView.h"

#include "gui/framework/EditPlaylistItemWindows.h"
#include "gui/framework/ListTreeModel.h"
#include "gui/framework/TreeHeader.h"

#include "audio/intf/MixdownModuleIntf.h"

#include "db/intf/DBAccessIntf.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/PlaylistIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/StandardAttributeList.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

namespace {

const QString kMainPlaylistPreferences = QStringLiteral("preferences");

// Gives 0 for a missing item or one that is not cueable. NodeText shows 0 as an empty cell, so a
// marker at exactly 0 looks the same as none.
double MainViewCuePosition(const Ref<IPlaylistItem>& iItem, TCuePositionType iType)
{
    return iItem && iItem->IsCueable() ? iItem->GetCuePosition(iType) : 0;
}

// The focused item and its neighbour, both there.
bool HasPair(const Ref<IPlaylist>& iItems)
{
    return iItems && iItems->GetCount() >= 2;
}

// An entry whose metadata lacks the playlist item interface counts as not being history.
bool MainViewHistory(const Ref<ISerializableListMetadata>& iMetadata)
{
    const Ref<IPersistentPlaylistItemMetadata> entry
        = Supports<IPersistentPlaylistItemMetadata>(iMetadata);
    return entry && IsHistoryState(entry->GetState());
}

} // namespace

// iInstance must not be null. The database is optional and only adds its attributes to the list.
TDBMainTextPlaylistTreeView::TDBMainTextPlaylistTreeView(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const QString& iColumnConfigSection,
    const Ref<IDBAccess>& iDatabase)
    : TDBTextPlaylistTreeView(iOwner, iInstance, iColumnConfigSection, iDatabase)
{
    setObjectName(QStringLiteral("DBMainTextPlaylistTreeView"));
    fAttributes = CreateStandardAttributeList(iInstance);
    if (const Ref<IStandardAttributeList> own = iInstance->GetStandardAttributes())
        fAttributes->Merge(own);
    if (iDatabase)
        if (const Ref<IStandardAttributeList> database = iDatabase->GetStandardAttributes())
            fAttributes->Merge(database);
    // The module may be absent. fMixdownModule is then null, the mixdown entry stays hidden and
    // its handler does nothing.
    if (const Ref<IModuleList> modules = iInstance->GetModules())
        fMixdownModule = Supports<IMixdownModule>(modules->Find(IMixdownModule::IID, false));
    AddMainColumns();
    AddMainMenuEntries();
}

TDBMainTextPlaylistTreeView::~TDBMainTextPlaylistTreeView() = default;

// Lays the columns out in three runs: the base columns, one per cue position type, one per
// attribute. With 20 base columns and 10 cue types, say, the markers would take columns 20 to 29
// and the attributes start at 30. NodeText and CompareNodes rely on the two start values stored
// here.
void TDBMainTextPlaylistTreeView::AddMainColumns()
{
    QStringList captions;
    for (int column = 0; column < kTextPlaylistColumnCount; ++column)
        captions << Model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    fFirstMarkerColumn = static_cast<int>(captions.size());
    for (int type = 0; type < kCuePositionTypeCount; ++type)
        captions << _(TEnum<TCuePositionType>::ToCaption(static_cast<TCuePositionType>(type)));
    fFirstAttributeColumn = static_cast<int>(captions.size());
    const Ref<IStrings> names = fAttributes->GetNames();
    for (int i = 0; names && i < names->GetCount(); ++i)
        captions << names->GetItem(i);
    // The base widths are read before SetColumns replaces the columns, and put back in the loop
    // after it.
    QList<int> widths;
    for (int column = 0; column < kTextPlaylistColumnCount; ++column)
        widths << header()->sectionSize(column);
    Model()->SetColumns(captions);
    for (int column = 0; column < captions.size(); ++column) {
        if (column < kTextPlaylistColumnCount)
            header()->resizeSection(column, widths.value(column));
        else
            header()->resizeSection(column, column < fFirstAttributeColumn ? 40 : 120);
        // Hides the cue columns and unhides all others, so the choice of default columns has to
        // come after this loop.
        header()->setSectionHidden(
            column, column >= fFirstMarkerColumn && column < fFirstAttributeColumn);
    }
    UseColumns(GetDefaultVisibleColumns());
    // These are minimum widths: 30 becomes 48 for the number column, while 60 stays. The stored
    // header layout is loaded afterwards so that the user's own widths win.
    header()->resizeSection(colNumber, std::max(48, header()->sectionSize(colNumber)));
    header()->resizeSection(colTime, std::max(82, header()->sectionSize(colTime)));
    if (!fColumnConfigSection.isEmpty())
        if (const Ref<IConfiguration> config = fInstance->GetConfig())
            LoadTreeHeader(
                config, kMainPlaylistPreferences, fColumnConfigSection, header(), QString());
    SetPlaylistOptions(PlaylistOptions() - TTextPlaylistTreeViewOptions { poSorting });
    // The playlist keeps its order: the header sorts nothing.
    disconnect(header(), &QHeaderView::sectionClicked, this, nullptr);
    Model()->sort(0, Qt::AscendingOrder);
}

// The constructor reaches this version through AddMainColumns. An override in a further derived
// class would not be used there, since that part of the object does not exist yet.
TTextPlaylistTreeViewColumns TDBMainTextPlaylistTreeView::GetDefaultVisibleColumns()
{
    return TDBTextPlaylistTreeView::GetDefaultVisibleColumns()
        | TTextPlaylistTreeViewColumns { colID, colExternalID };
}

// Handles only the added columns of item nodes; other nodes and the base columns go to the base
// class. If the markers start at column 20, column 23 shows the cue type with value 3.
QString TDBMainTextPlaylistTreeView::NodeText(TListTreeNode* iNode, int iColumn)
{
    if (iNode && iNode->Kind == TListTreeNode::kItemNode && iColumn >= fFirstMarkerColumn) {
        const Ref<IPlaylistItem> item = PlaylistItemOfNode(iNode);
        if (!item)
            return QString();
        if (iColumn < fFirstAttributeColumn) {
            const double position = MainViewCuePosition(
                item, static_cast<TCuePositionType>(iColumn - fFirstMarkerColumn));
            return position == 0 ? QString()
                                 : FormatTimeValue(QStringLiteral("hh:n!n:ss"), true, position);
        }
        // The index relies on fAttributes keeping the order in which GetNames supplied the
        // captions. Changing the list after the columns are made would put values under the wrong
        // heading.
        const Ref<IStandardAttribute> attribute
            = fAttributes->GetItem(iColumn - fFirstAttributeColumn);
        if (!attribute)
            return QString();
        const Ref<IStrings> values = item->GetAttributes();
        return FormatAttributeValue(
            attribute->GetKind(), values ? values->GetValue(attribute->GetName()) : QString());
    }
    return TDBTextPlaylistTreeView::NodeText(iNode, iColumn);
}

// An item without the marker compares as 0, so it comes before those with a positive position.
// Attribute columns are left to the base class.
int TDBMainTextPlaylistTreeView::CompareNodes(TListTreeNode* iA, TListTreeNode* iB, int iColumn)
{
    if (iColumn >= fFirstMarkerColumn && iColumn < fFirstAttributeColumn) {
        const auto type = static_cast<TCuePositionType>(iColumn - fFirstMarkerColumn);
        const double a = MainViewCuePosition(PlaylistItemOfNode(iA), type);
        const double b = MainViewCuePosition(PlaylistItemOfNode(iB), type);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    return TDBTextPlaylistTreeView::CompareNodes(iA, iB, iColumn);
}

void TDBMainTextPlaylistTreeView::AddMainMenuEntries()
{
    QMenu* menu = PopupMenu();
    // New entries go in front of the action that was first, so they appear in the order of the
    // calls below. With an empty menu this is null and Qt appends them instead.
    QAction* first = menu->actions().value(0);
    const auto insert = [&](const char* iCaption, auto iHandler) {
        auto* action = new QAction(_(QString::fromLatin1(iCaption)), menu);
        menu->insertAction(first, action);
        connect(action, &QAction::triggered, this, iHandler);
        return action;
    };
    const auto separator = [&] { menu->insertSeparator(first); };
    // The pair is fetched again on the click, and nothing happens if the neighbour is missing or
    // no handler is set.
    fMIMixEditorThisAndPrevious = insert("Mix Editor (this and previous)", [this] {
        if (const Ref<IPlaylist> items = GetFocusedAndPrevious(); HasPair(items) && fOnMixEditor)
            fOnMixEditor(items, true);
    });
    fMIMixEditorSelection = insert("Mix Editor (selection)", [this] {
        if (fOnMixEditor)
            fOnMixEditor(SelectionPlaylist(), false);
    });
    fMIMixEditorThisAndNext = insert("Mix Editor (this and next)", [this] {
        if (const Ref<IPlaylist> items = GetFocusedAndNext(); HasPair(items) && fOnMixEditor)
            fOnMixEditor(items, true);
    });
    separator();
    fMIMixdownSelection = insert("Mixdown selection", [this] {
        if (fMixdownModule)
            fMixdownModule->MixdownPlaylistInteractive(SelectionPlaylist());
    });
    fMIContainer = insert("Create Container", [this] { InsertContainer(false); });
    fMIHookContainer = insert("Create Hook Container", [this] { InsertContainer(true); });
    separator();
    fMISkip = insert("Skip", [this] { SetSelectedStates(true); });
    // What a skip to here would do where nothing plays is not defined: not offered here.
    fMISkipToHere = insert("Skip to here", [] {});
    fMISkipToHere->setVisible(false);
    fMIRecycle = insert("Recycle", [this] { SetSelectedStates(false); });
    fMIReset = insert("Reset", [this] { ResetSelected(); });
    separator();
    fMIAutoFloat = insert("Auto Float", [this] {
        if (fPlaylist)
            fPlaylist->BalanceFixTimes();
    });
    separator();
    // Added at the end of the menu, after the base class's entries, unlike those made with insert.
    fMIMassEditItem = new QAction(_("Mass Edit"), menu);
    menu->addAction(fMIMassEditItem);
    connect(fMIMassEditItem, &QAction::triggered, this, [this] { MassEditSelected(); });
}

// Takes only items directly under the root. If a container and two of its children are selected,
// the result holds just the container, so callers work with entries of the playlist itself.
std::vector<Ref<IPlaylistItem>> TDBMainTextPlaylistTreeView::SelectedItems()
{
    std::vector<Ref<IPlaylistItem>> items;
    for (TListTreeNode* node : SelectedNodes())
        if (node->Kind == TListTreeNode::kItemNode && node->Parent == Model()->Root())
            if (const Ref<IPlaylistItem> item = PlaylistItemOfNode(node))
                items.push_back(item);
    return items;
}

// Adds the selected items themselves, not clones: InsertContainer looks them up in fPlaylist
// again. The result is empty when no top-level item is selected.
Ref<IPlaylist> TDBMainTextPlaylistTreeView::SelectionPlaylist()
{
    const Ref<IPlaylist> playlist = fInstance->GetFactory()->CreatePlaylist();
    for (const Ref<IPlaylistItem>& item : SelectedItems())
        playlist->Add(item);
    return playlist;
}

void TDBMainTextPlaylistTreeView::PopupMenuPopup()
{
    // The base class goes first, so that the visibility set below, including that of the
    // properties entry, has the last word.
    TDBTextPlaylistTreeView::PopupMenuPopup();
    const std::vector<Ref<IPlaylistItem>> selected = SelectedItems();
    bool skippable = false;
    bool recyclable = false;
    bool customized = false;
    if (fPlaylist)
        for (const Ref<IPlaylistItem>& item : selected) {
            const std::int32_t index = fPlaylist->IndexOf(item);
            const bool history
                = index >= 0 && MainViewHistory(fPlaylist->GetSerializableListMetadata(index));
            // Each flag is true as soon as one selected item qualifies. A normal entry and a
            // history entry selected together therefore offer both Skip and Recycle.
            skippable = skippable || !history;
            recyclable = recyclable || history;
            customized = customized || item->GetCustomized();
        }
    fMIMixEditorThisAndPrevious->setVisible(HasPair(GetFocusedAndPrevious()));
    fMIMixEditorSelection->setVisible(!selected.empty());
    fMIMixEditorThisAndNext->setVisible(HasPair(GetFocusedAndNext()));
    fMIMixdownSelection->setVisible(fMixdownModule && fPlaylist && fPlaylist->GetCount() > 0);
    fMIContainer->setVisible(!selected.empty());
    fMIHookContainer->setVisible(!selected.empty());
    fMISkip->setVisible(skippable);
    fMIRecycle->setVisible(recyclable);
    fMIReset->setVisible(customized);
    // Mass edit needs at least two items and properties exactly one, so the two are not shown
    // together.
    fMIMassEditItem->setVisible(selected.size() > 1);
    if (fMIProperties)
        fMIProperties->setVisible(selected.size() == 1);
}

// Skip changes only entries that are not history yet, so one already there keeps its exact state.
// Recycle does the reverse and sets any history entry to pisNormal. For a normal entry A and a
// history entry B, Skip changes A alone and Recycle B alone.
void TDBMainTextPlaylistTreeView::SetSelectedStates(bool iSkip)
{
    if (!fPlaylist || ReadOnly())
        return;
    const std::vector<Ref<IPlaylistItem>> selected = SelectedItems();
    fPlaylist->BeginUpdate();
    for (const Ref<IPlaylistItem>& item : selected) {
        const std::int32_t index = fPlaylist->IndexOf(item);
        const Ref<IPersistentPlaylistItemMetadata> entry = index < 0
            ? nullptr
            : Supports<IPersistentPlaylistItemMetadata>(
                fPlaylist->GetSerializableListMetadata(index));
        // Items no longer in the playlist, or without suitable metadata, are passed over.
        if (!entry)
            continue;
        if (iSkip && !IsHistoryState(entry->GetState()))
            entry->SetState(pisSkipped);
        else if (!iSkip && IsHistoryState(entry->GetState()))
            entry->SetState(pisNormal);
    }
    fPlaylist->EndUpdate();
    viewport()->update();
}

void TDBMainTextPlaylistTreeView::ResetSelected()
{
    if (!Database() || ReadOnly())
        return;
    for (const Ref<IPlaylistItem>& item : SelectedItems()) {
        if (!item->GetCustomized())
            continue;
        // The stored item is read from the database and assigned onto the existing object, so the
        // entry keeps its place in the playlist. If the database returns none, the item stays as
        // it is.
        const Ref<IPlaylistItem> stored
            = Database()->CreatePlaylistItem(item->GetDatabaseID(), false);
        if (stored)
            item->Assign(Ref<ISerializable>(stored.get()));
    }
    viewport()->update();
}

void TDBMainTextPlaylistTreeView::InsertContainer(bool iHook)
{
    if (!fPlaylist || ReadOnly())
        return;
    const Ref<IPlaylist> selection = SelectionPlaylist();
    if (selection->GetCount() == 0)
        return;
    // Finds the topmost selected place, whatever order the selection has. With 10 entries and
    // items at 7, 3 and 5 selected, the index goes from 10 to 7 to 3, and the container is
    // inserted at 3. The selected entries are not removed.
    std::int32_t index = fPlaylist->GetCount();
    for (int i = 0; i < selection->GetCount(); ++i)
        index = std::min(index, fPlaylist->IndexOf(selection->GetItem(i)));
    Ref<IPlaylistItem> container;
    if (iHook) {
        container
            = Ref<IPlaylistItem>(fInstance->GetFactory()->CreateHookContainer(selection).get());
    } else {
        container = fInstance->GetFactory()->CreateContainerPlaylistItem();
        container->SetTitle(_("Container"));
        if (const Ref<IContainerLikePlaylistItem> content
            = Supports<IContainerLikePlaylistItem>(container))
            for (int i = 0; i < selection->GetCount(); ++i)
                content->GetPlaylist()->Add(selection->GetItem(i)->Clone());
    }
    // A null container from the factory inserts nothing. An item that IndexOf did not find makes
    // the index -1, which is raised to 0, the top of the list.
    if (container)
        fPlaylist->Insert(std::max(0, index), container);
}

void TDBMainTextPlaylistTreeView::MassEditSelected()
{
    if (!fPlaylist || ReadOnly())
        return;
    const std::vector<Ref<IPlaylistItem>> selected = SelectedItems();
    if (selected.size() < 2)
        return;
    // The dialog edits clones, so cancelling leaves the playlist's items untouched.
    const Ref<IPlaylist> clones = fInstance->GetFactory()->CreatePlaylist();
    for (const Ref<IPlaylistItem>& item : selected)
        clones->Add(item->Clone());
    if (!MassEditPlaylistItems(this, fInstance, clones))
        return;
    // Clones and originals are paired by position, so the dialog has to keep the number and order
    // of the clones.
    for (std::size_t i = 0; i < selected.size(); ++i) {
        selected[i]->Assign(
            Ref<ISerializable>(clones->GetItem(static_cast<std::int32_t>(i)).get()));
        // Set after Assign, so the flag holds whatever the clone carried. It marks each selected
        // item, even one whose values did not change, and makes Reset available for it.
        selected[i]->SetCustomized(true);
    }
}
