/*
 * Runs one page of the cartwall: it places carts on the grid, drives their players, carries out
 * their triggers and loads and saves the page. Edits and messages from the list, the players and
 * the control only mark what changed; DoEndUpdate then derives the current cart, the sequence, the
 * cart numbers and the modified flag from the carts as they stand. Modified means that ChangeKey
 * differs from the key SetModified(false) last stored, so loading and saving both finish with that
 * call. Close has to run before the control is let go, because players still ask the page for it
 * while they are cleared away.
 */
#include "playout/CartwallPageControl.h"

#include "core/MemIniFile.h"

#include "playout/ActiveCartwallItemList.h"
#include "playout/ActiveCartwallItemMetadata.h"
#include "playout/AudioCartwallItem.h"
#include "playout/CartPlayerControl.h"
#include "playout/CartwallTrigger.h"
#include "playout/SourceControlIntf.h"

#include "app/actions/ActionsIntf.h"
#include "playlist/Playlist.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/BaseMessage.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/PersistentAttributes.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

#include <QVariant>

#include <algorithm>

namespace {

// The cells of a cart as an inclusive rectangle.
TCellRect CellsOf(ICartwallItem& iItem)
{
    // GetRect's Right and Bottom lie one past the last cell: a cart at column 2 that is two wide
    // has Right 4 and becomes 2..3 here. IsFree, InGrid and PositionItem take this inclusive form,
    // SetRect the other.
    const TCellRect r = iItem.GetRect();
    return { r.Left, r.Top, r.Right - 1, r.Bottom - 1 };
}

bool Overlap(const TCellRect& a, const TCellRect& b)
{
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

// The file name without folder and extension, for either separator.
QString BaseNameOf(const QString& iFilename)
{
    // Without a separator both searches give -1, and the + 1 makes the name start at 0, so it is
    // kept whole.
    QString name
        = iFilename.mid(std::max(iFilename.lastIndexOf(u'/'), iFilename.lastIndexOf(u'\\')) + 1);
    const int dot = name.lastIndexOf(u'.');
    // Only the last extension goes: "jingles.old.qvc" gives "jingles.old". A dot in first place
    // does not count, or a name such as ".qvc" would end up empty.
    return dot > 0 ? name.left(dot) : name;
}

// Leaves the carts out of the page's own hash: they are hashed one by one (ChangeKey).
constexpr std::uint32_t kWithoutCarts = 0x1;
// What a cart's load fills in (the duration measured, the levels read) is no edit.
constexpr std::uint32_t kFilledInByLoad = pidDuration | pidLevels;

} // namespace

const TClassInfo& TCartwallPageControl::ClassInfo()
{
    using T = TCartwallPageControl;
    // The flag kWithoutCarts on the items field is the one ChangeKey passes to GetHash, so both
    // places need the same constant. The file name and the modified flag are not listed here as
    // persistent fields.
    static const TClassInfo sInfo = TClassInfo::Of<TCartwallPageControl, TSerializableObject>(
        "TCartwallPageControl",
        Attributes(ClassIDAttribute("TCartwallPageControl"), MessageQueueTypeAttribute(mqtDefault),
            PersistentXMLNodeNameAttribute("CartwallPage"), PersistencyUseClassNameAttribute(false),
            PersistentFields(Field(&T::fCaption, PersistentStringAttribute("Caption", "")),
                Field(&T::fItems,
                    PersistentSerializableAttribute(
                        "CartwallItems", kWithoutCarts, kAllChanges, true)),
                Field(&T::fSequence, PersistentStringsAttribute("Sequence", "Item")))));
    return sInfo;
}

TCartwallPageControl::TCartwallPageControl(const Ref<IInstanceData>& iInstance)
    : TSerializableObject(iInstance)
{
    // This form takes neither lock nor control, so it refuses; pages are made through the
    // constructor below.
    throw Exception(QStringLiteral("Default constructor cannot be used"));
}

TCartwallPageControl::TCartwallPageControl(const Ref<IInstanceData>& iInstance,
    const Ref<IMutex>& iMutex, ICartwallControl* iCartwallControl)
    : TSerializableObject(iInstance)
    , fSequence(CreateStrings())
    , fCartwallControl(iCartwallControl)
{
    // The shared lock must be set before the item list is made, because the list is handed fMutex.
    if (iMutex)
        SetSharedLock(iMutex);
    fChangeMessage = QStringLiteral("CARTWALLPAGE_CHANGE");
    fItemList = Ref<TActiveCartwallItemList>(NewObject<TActiveCartwallItemList>(
        iInstance, fMutex, static_cast<ICartwallPageControl*>(this)));
    fItems = Ref<ICartwallItemList>(static_cast<ICartwallItemList*>(fItemList.get()));
    // The page hears its list and its control through its own message handle; Close takes both
    // registrations back.
    fItems->AddObserver(GetMessageHandle());
    if (fCartwallControl)
        fCartwallControl->AddObserver(GetMessageHandle());
    // A new page as it was made is not modified: only a change from here on counts.
    fHashBeforeModified = ChangeKey();
}

TCartwallPageControl::~TCartwallPageControl()
{
    // Here, while the page is whole: the cart players ask it for their cartwall as they go.
    Close();
}

// Makes the content just loaded the new baseline, so that a freshly loaded page does not count as
// edited.
void TCartwallPageControl::AfterLoad()
{
    TSerializableObject::AfterLoad();
    SetModified(false);
}

void TCartwallPageControl::Close()
{
    if (!fItemList)
        return;
    // From here on DoEndUpdate and HandleMessage return early, so the clearing below recomputes
    // nothing on a page that is going.
    MarkDeleting();
    if (HasMessageQueue()) {
        fItems->RemoveObserver(GetMessageHandle());
        if (fCartwallControl)
            fCartwallControl->RemoveObserver(GetMessageHandle());
        // A closed page handles no message; the queue goes now, with what waits in it. A
        // message of the cartwall about its pages may hold this page: left waiting, it
        // would keep the page to the shared worker's next turn, past the cartwall and
        // past the instance the page uses as it goes.
        FreeMessageQueue();
    }
    // Every load gives up first, so that no cart player waits on a load that waits for
    // the lock the clearing holds.
    for (TCartPlayerControl* player : GetPlayerControls())
        player->CancelLoad();
    fItems->Clear();
}

void TCartwallPageControl::DetachCartwallControl()
{
    // Close comes first because the players it clears still ask the page for its cartwall.
    // Afterwards the pointer is null, and the methods that need grid or options take their branch
    // for a page without a control.
    Close();
    TReadScope lock(this); // the cart players read it under the lock
    fCartwallControl = nullptr;
}

HRESULT TCartwallPageControl::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ICartwallPageControl>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableObject::QueryInterface(iIID, oObject);
}

// Empty for a page made without a control and after DetachCartwallControl, so callers have to
// check it.
Ref<ICartwallControl> TCartwallPageControl::GetCartwallControl()
{
    return Ref<ICartwallControl>(fCartwallControl);
}

void TCartwallPageControl::SetModified(bool iValue)
{
    TUpdateScope update(this);
    if (iValue != fModified) {
        fModified = iValue;
        fChanged |= TUpdateObject::ALL_CHANGES;
    }
    // The key is stored even when the flag was already false, since the call also declares the
    // present content unmodified. It has to happen before the update ends: UpdateModified compares
    // against it there and would otherwise set the flag again.
    if (!iValue)
        fHashBeforeModified = ChangeKey();
    update.End();
}

Ref<ICartwallItemList> TCartwallPageControl::GetItems()
{
    return fItems;
}

Ref<IStrings> TCartwallPageControl::GetSequence()
{
    TReadScope read(this);
    // Handing out fSequence itself would let callers change it outside the lock and without an
    // update; changes go through SetSequence.
    Ref<IStrings> copy = CreateStrings();
    copy->Assign(fSequence);
    return copy;
}

void TCartwallPageControl::SetSequence(const Ref<IStrings>& iValue)
{
    TUpdateScope update(this);
    fSequence->Assign(iValue);
    fChanged |= TUpdateObject::ALL_CHANGES;
    update.End();
}

// --- players ---------------------------------------------------------------------------

TCartPlayerControl* TCartwallPageControl::PlayerAt(std::int32_t iIndex)
{
    return fItemList->PlayerAt(iIndex);
}

// Null covers three cases at once: no cart given, a cart that is not on this page, and a cart
// without a player. The pointer holds no reference, so use it only under the lock.
TCartPlayerControl* TCartwallPageControl::PlayerOf(const Ref<ICartwallItem>& iItem)
{
    const std::int32_t index = iItem ? fItems->IndexOf(Ref<IInterface>(iItem)) : -1;
    return index >= 0 ? PlayerAt(index) : nullptr;
}

// The result is a snapshot, so callers loop over it and not over the list itself. Carts without a
// player are left out, which means a position in the vector is not a cart index.
std::vector<TCartPlayerControl*> TCartwallPageControl::GetPlayerControls()
{
    TReadScope read(fItemList.get());
    std::vector<TCartPlayerControl*> players;
    for (std::int32_t i = 0; i < fItemList->Count(); ++i)
        if (TCartPlayerControl* player = PlayerAt(i))
            players.push_back(player);
    return players;
}

Ref<ICartPlayerControl> TCartwallPageControl::GetPlayerControl(std::int32_t iIndex)
{
    TReadScope read(this);
    Ref<IActiveCartwallItemMetadata> metadata = fItemList->GetMetadata(iIndex);
    return metadata ? metadata->GetPlayerControl() : Ref<ICartPlayerControl>();
}

Ref<ICartPlayerControl> TCartwallPageControl::GetPlayerControlOfItem(
    const Ref<ICartwallItem>& iItem)
{
    TReadScope read(this);
    return Ref<ICartPlayerControl>(static_cast<ICartPlayerControl*>(PlayerOf(iItem)));
}

void TCartwallPageControl::GetCurrentItemEx(
    Ref<ICartwallItem>& oItem, std::int64_t& oStartTickCount)
{
    // Both values are read under one lock so that they belong to the same cart; the tick has a
    // meaning only while oItem is set.
    TReadScope read(this);
    oItem = fCurrentItem;
    oStartTickCount = fCurrentItemStartTickCount;
}

std::int32_t TCartwallPageControl::GetActiveItemCount()
{
    TReadScope read(this);
    std::int32_t count = 0;
    // Each comparison adds 1 or 0. Two playing carts and one fading cart give 2, although
    // CanCloseItem refuses all three.
    for (TCartPlayerControl* player : GetPlayerControls())
        count += player->GetState() == psPlaying;
    return count;
}

bool TCartwallPageControl::CanCloseItem(const Ref<ICartwallItem>& iItem)
{
    TReadScope read(this);
    TCartPlayerControl* player = PlayerOf(iItem);
    // A cart without a player, or one that is not on the page, has nothing running and may be
    // closed.
    return !player || !IsPlayingState(player->GetState());
}

void TCartwallPageControl::StopAll()
{
    TUpdateScope update(this);
    for (TCartPlayerControl* player : GetPlayerControls())
        player->StopOrFadeOut();
    update.End();
}

void TCartwallPageControl::FadeOutAll()
{
    TUpdateScope update(this);
    for (TCartPlayerControl* player : GetPlayerControls())
        player->FadeOut();
    update.End();
}

void TCartwallPageControl::StartNext()
{
    TUpdateScope update(this);
    // Both players are looked up before the first click, so whatever that click changes cannot
    // alter which cart is next. With no next cart only the current one is clicked, and with none
    // playing only the next.
    TCartPlayerControl* current = PlayerOf(fCurrentInSequence);
    TCartPlayerControl* next = PlayerOf(fNextInSequence);
    if (current)
        current->Click();
    if (next)
        next->Click();
    update.End();
}

// --- geometry ----------------------------------------------------------------------------

bool TCartwallPageControl::IsFree(const TCellRect& iCells, const ICartwallItem* iExcept)
{
    // Takes no lock itself, so callers hold it. iExcept lets a cart move onto cells it partly
    // covers already, for example from columns 0..1 to 1..2; with null every cart counts.
    for (std::int32_t i = 0; i < fItemList->Count(); ++i) {
        Ref<ICartwallItem> item = fItemList->CartAt(i);
        if (item && item.get() != iExcept && Overlap(CellsOf(*item), iCells))
            return false;
    }
    return true;
}

bool TCartwallPageControl::InGrid(const TCellRect& iCells)
{
    // Without a control there is no grid to leave, so any cells pass. The cells are inclusive:
    // with a width of 6 the last valid Right is 5.
    return !fCartwallControl
        || (iCells.Left >= 0 && iCells.Top >= 0 && iCells.Right < fCartwallControl->GetGridWidth()
            && iCells.Bottom < fCartwallControl->GetGridHeight());
}

Ref<ICartwallItem> TCartwallPageControl::GetItemAtPos(const TCellPoint& iPosition)
{
    TReadScope read(fItemList.get());
    for (std::int32_t i = 0; i < fItemList->Count(); ++i) {
        Ref<ICartwallItem> item = fItemList->CartAt(i);
        // The position becomes a rectangle of one cell, so a cart is found at every cell it covers
        // and not just at its top left one.
        if (item && Overlap(CellsOf(*item), { iPosition.X, iPosition.Y, iPosition.X, iPosition.Y }))
            return item;
    }
    return {};
}

bool TCartwallPageControl::GetFirstFreeSpot(const TCellPoint& iFrom, TCellPoint& oResult)
{
    TReadScope read(this);
    if (!fCartwallControl)
        return false;
    const std::int32_t w = fCartwallControl->GetGridWidth();
    const std::int32_t h = fCartwallControl->GetGridHeight();
    const TCartwallNumbering numbering = fCartwallControl->GetNumbering();
    // The search follows the numbering: down the columns for the two top-to-bottom kinds, along
    // the rows for the rest, cnNone included. Outer is the line being walked, inner the cell
    // within it.
    const bool byColumn = numbering == cnTopToBottom || numbering == cnTopToBottomOccupied;
    const std::int32_t outer = byColumn ? w : h;
    const std::int32_t inner = byColumn ? h : w;
    const std::int32_t fromOuter = byColumn ? iFrom.X : iFrom.Y;
    const std::int32_t fromInner = byColumn ? iFrom.Y : iFrom.X;
    // The inner start applies to the first line only. From column 4, row 1 of a 6 by 6 grid the
    // row search tries 4 and 5 of row 1, then row 2 from column 0. It does not wrap round to cells
    // before iFrom, and negative starts are raised to 0.
    for (std::int32_t o = std::max(0, fromOuter); o < outer; ++o)
        for (std::int32_t i = o == fromOuter ? std::max(0, fromInner) : 0; i < inner; ++i) {
            const TCellPoint cell = byColumn ? TCellPoint { o, i } : TCellPoint { i, o };
            // Looks at this one cell only; whether a larger cart fits there is for the caller to
            // test. On failure oResult stays untouched.
            if (!GetItemAtPos(cell)) {
                oResult = cell;
                return true;
            }
        }
    return false;
}

bool TCartwallPageControl::PositionItem(const Ref<ICartwallItem>& iItem, const TCellRect& iNewRect)
{
    TReadScope read(fItemList.get());
    if (!iItem || fItems->IndexOf(Ref<IInterface>(iItem)) < 0 || !IsFree(iNewRect, iItem.get()))
        return false;
    // The four setters share one update of the cart, so that the move ends as a single change and
    // not as four.
    TUpdateScope update(iItem.get());
    iItem->SetLeft(iNewRect.Left);
    iItem->SetTop(iNewRect.Top);
    // iNewRect names its last cell, hence the + 1: Left 2 and Right 3 make a width of 2.
    iItem->SetWidth(iNewRect.Right - iNewRect.Left + 1);
    iItem->SetHeight(iNewRect.Bottom - iNewRect.Top + 1);
    update.End();
    return true;
}

bool TCartwallPageControl::AddPlaylistItems(
    const Ref<IPlaylist>& iItems, const TCellPoint& iPoint, bool iAllowReplaceForFirst)
{
    TUpdateScope update(this);
    bool result = false;
    const std::int32_t defaultWidth = fCartwallControl ? fCartwallControl->GetDefaultWidth() : 1;
    const std::int32_t defaultHeight = fCartwallControl ? fCartwallControl->GetDefaultHeight() : 1;
    for (std::int32_t k = 0; iItems && k < iItems->GetCount(); ++k) {
        // Only the first item may take the place of an existing cart, and only of one that is not
        // playing or fading. Once that cart is removed, iPoint is free and the search below finds
        // it first; if the cart has to stay, the new one goes to the next free cell.
        if (k == 0 && iAllowReplaceForFirst)
            if (Ref<ICartwallItem> there = GetItemAtPos(iPoint); there && CanCloseItem(there))
                fItems->Remove(Ref<IInterface>(there));
        TCellPoint spot;
        // Carts placed before the grid ran full stay on the page, even though the result is false.
        if (!GetFirstFreeSpot(iPoint, spot)) {
            result = false;
            break;
        }
        bool placed = false;
        // Tries the default size first, then gives up height before width: a default of 2 by 2 is
        // tried as 2x2, 2x1, 1x2 and 1x1 (width first). The last one fits, because
        // GetFirstFreeSpot has just returned a free cell inside the grid.
        for (std::int32_t w = defaultWidth; w >= 1 && !placed; --w)
            for (std::int32_t h = defaultHeight; h >= 1 && !placed; --h) {
                const TCellRect cells { spot.X, spot.Y, spot.X + w - 1, spot.Y + h - 1 };
                // A cart that hangs off the grid could not be seen or clicked whole.
                if (!InGrid(cells) || !IsFree(cells, nullptr))
                    continue;
                Ref<IAudioCartwallItem> cart(static_cast<IAudioCartwallItem*>(
                    NewObject<TAudioCartwallItem>(fInstance, iItems->GetItem(k))));
                // SetRect wants the edges one past the last cell: a cart two wide at column 3 has
                // cells 3..4 but is given 3 and 5.
                cart->SetRect({ spot.X, spot.Y, spot.X + w, spot.Y + h });
                fItems->Add(Ref<IInterface>(cart));
                placed = true;
                result = true;
            }
    }
    update.End();
    return result;
}

// --- selection ---------------------------------------------------------------------------

void TCartwallPageControl::SelectItem(const Ref<ICartwallItem>& iItem)
{
    // A cart that is selected already returns here, so the column interlock does not run for it
    // again.
    if (!iItem || iItem->GetSelected())
        return;
    TUpdateScope update(this);
    const TCartwallOptions options
        = fCartwallControl ? fCartwallControl->GetOptions() : TCartwallOptions();
    const TCartwallNumbering numbering
        = fCartwallControl ? fCartwallControl->GetNumbering() : cnNone;
    // The column is worked out from the cart number, which stands for a cell only in these two
    // numberings; the occupied kinds count carts and cnNone gives 0. Without a control the
    // numbering is cnNone, so the lambda may use fCartwallControl unchecked.
    if (options.Contains(coSelectionInterlockColumn)
        && (numbering == cnLeftToRight || numbering == cnTopToBottom)) {
        const auto columnOf = [this](const Ref<ICartwallItem>& iCart) {
            return fCartwallControl->IndexToPosition(iCart->GetIndex()).X;
        };
        const std::int32_t column = columnOf(iItem);
        std::vector<Ref<ICartwallItem>> sameColumn;
        bool playing = false;
        for (std::int32_t i = 0; i < fItemList->Count(); ++i) {
            Ref<ICartwallItem> item = fItemList->CartAt(i);
            if (!item || columnOf(item) != column)
                continue;
            sameColumn.push_back(item);
            if (TCartPlayerControl* player = PlayerAt(i))
                playing |= IsPlayingState(player->GetState());
        }
        // The carts were gathered first because only the full pass shows whether the column plays.
        // Unselecting during the pass would already have changed the selection when it is refused
        // here.
        if (options.Contains(coSelectionInterlockColumnPlaying) && playing) {
            update.End();
            return;
        }
        // The list includes iItem itself, so its own selection has to be set after this loop.
        for (const Ref<ICartwallItem>& item : sameColumn)
            item->SetSelected(false);
    }
    iItem->SetSelected(true);
    update.End();
}

void TCartwallPageControl::UnselectItem(const Ref<ICartwallItem>& iItem)
{
    if (iItem)
        iItem->SetSelected(false);
}

// --- triggers ----------------------------------------------------------------------------

void TCartwallPageControl::ExecuteTriggers(
    const Ref<ICartwallItem>& iItem, TCartwallTriggerCondition iCondition)
{
    TUpdateScope update(this);
    // The trigger arrives as a message, and its cart may have left the page by the time it is
    // handled.
    if (!iItem || fItems->IndexOf(Ref<IInterface>(iItem)) < 0) {
        update.End();
        return;
    }
    Ref<ICartwallTriggerList> triggers = iItem->GetTriggers();
    // The matching triggers are copied out under the trigger list's lock and carried out after it
    // is released, so no player or action is called while that lock is held.
    std::vector<Ref<ICartwallTrigger>> matching;
    {
        TReadScope read(triggers.get());
        for (std::int32_t i = 0; i < triggers->GetCount(); ++i)
            if (Ref<ICartwallTrigger> trigger = triggers->GetItem(i);
                trigger && trigger->GetCondition() == iCondition)
                matching.push_back(trigger);
    }
    for (const Ref<ICartwallTrigger>& trigger : matching) {
        // Looked up anew for each trigger, since the one before may have changed the page. An ID
        // that no cart here has gives null, and the single-cart actions then do nothing.
        TCartPlayerControl* other = PlayerOf(fItems->FindByUniqueID(trigger->GetOtherItem()));
        TCartPlayerControl* self = PlayerOf(iItem);
        switch (trigger->GetAction()) {
        case taStartItem:
            if (other)
                other->Play();
            break;
        case taStopItem:
            if (other)
                other->Stop();
            break;
        case taFadeOutItem:
            if (other)
                other->FadeOut();
            break;
        case taStopAllOnThisPage:
            // The cart that fired the trigger is spared, otherwise a start trigger of this kind
            // would stop the very cart that was started.
            for (TCartPlayerControl* player : GetPlayerControls())
                if (player != self)
                    player->StopOrFadeOut();
            break;
        case taFadeOutAllOnThisPage:
            for (TCartPlayerControl* player : GetPlayerControls())
                if (player != self)
                    player->FadeOut();
            break;
        case taNothing:
            break;
        }
        // Additional actions run after any kind of trigger action, also after taNothing and when
        // the other cart was not found.
        if (Ref<IActionList> actions = trigger->GetAdditionalActions();
            actions && actions->GetCount() > 0)
            actions->ExecuteAsync(-1, 0);
    }
    update.End();
}

// --- the end of an update ----------------------------------------------------------------

void TCartwallPageControl::DoEndUpdate()
{
    TSerializableObject::DoEndUpdate();
    // The steps below write to carts and may cause another update of the page to end;
    // fInPageUpdate makes that inner call return instead of starting them again.
    if (IsDeleting() || fInPageUpdate || (fChanged == 0 && !fCartwallControlChanged))
        return;
    fInPageUpdate = true;
    try {
        // UpdateModified comes last, so that it hashes the carts as the numbering has left them.
        UpdateCurrentItem();
        UpdateSequence();
        UpdateNumbering();
        UpdateModified();
    } catch (...) {
        // Left set after an exception, the flag would keep the page from ever deriving these
        // values again.
        fInPageUpdate = false;
        throw;
    }
    fInPageUpdate = false;
}

void TCartwallPageControl::CheckChanged(bool& ioChanged)
{
    TSerializableObject::CheckChanged(ioChanged);
    // A change of the control leaves fChanged alone, so it is reported here as a change of the
    // page, and cleared so that it counts once.
    if (fCartwallControlChanged) {
        ioChanged = true;
        fCartwallControlChanged = false;
    }
}

void TCartwallPageControl::UpdateCurrentItem()
{
    fCurrentItem = nullptr;
    std::int64_t best = 0;
    for (std::int32_t i = 0; i < fItemList->Count(); ++i) {
        TCartPlayerControl* player = PlayerAt(i);
        if (!player || !IsPlayingState(player->GetState()))
            continue;
        Ref<ISourceControl> control = player->GetCurrentSourceControl();
        const std::int64_t tick = control ? control->GetStartTickCount() : 0;
        // Picks the latest start among playing and fading carts. The comparison is strict: with
        // ticks 500, 900 and 900 the second cart wins, and a cart without a source control, or
        // with tick 0, is not chosen.
        if (tick > best) {
            best = tick;
            fCurrentItem = fItemList->CartAt(i);
            fCurrentItemStartTickCount = tick;
        }
    }
}

void TCartwallPageControl::UpdateSequence()
{
    fCurrentInSequence = nullptr;
    fNextInSequence = nullptr;
    const auto stateOf = [this](const Ref<ICartwallItem>& iItem, TPlayerState& oState) {
        TCartPlayerControl* player = PlayerOf(iItem);
        if (player)
            oState = player->GetState();
        return player != nullptr;
    };
    // No break in this loop: the playing cart furthest along the sequence becomes the current one.
    // IDs that no cart on the page has are passed over. The state is compared only after stateOf
    // returned true, as a cart without a player leaves it unset.
    int position = -1;
    for (int s = 0; s < fSequence->GetCount(); ++s) {
        Ref<ICartwallItem> item = fItems->FindByUniqueID(fSequence->GetItem(s));
        TPlayerState state;
        if (item && stateOf(item, state) && state == psPlaying) {
            fCurrentInSequence = item;
            position = s;
        }
    }
    // With states playing, stopped, playing, stopped the third cart is current and the fourth
    // next; the second is passed over. With none playing, position is -1 and the search begins at
    // the first entry. It does not wrap, so there is no next cart after the last one.
    for (int s = position + 1; s < fSequence->GetCount(); ++s) {
        Ref<ICartwallItem> item = fItems->FindByUniqueID(fSequence->GetItem(s));
        TPlayerState state;
        if (item && stateOf(item, state) && state == psStopped) {
            fNextInSequence = item;
            break;
        }
    }
}

void TCartwallPageControl::UpdateNumbering()
{
    if (!fCartwallControl)
        return;
    const TCartwallNumbering numbering = fCartwallControl->GetNumbering();
    const std::int32_t w = fCartwallControl->GetGridWidth();
    const std::int32_t h = fCartwallControl->GetGridHeight();
    std::vector<Ref<ICartwallItem>> items;
    for (std::int32_t i = 0; i < fItemList->Count(); ++i)
        if (Ref<ICartwallItem> item = fItemList->CartAt(i))
            items.push_back(item);
    switch (numbering) {
    case cnNone:
        for (const Ref<ICartwallItem>& item : items)
            item->SetIndex(0);
        break;
    case cnLeftToRightOccupied:
    case cnTopToBottomOccupied: {
        // Numbers the carts without gaps, whatever cells lie between them. Carts at column 3 of
        // row 0 and column 1 of row 1 get 1 and 2 by rows, but 2 and 1 by columns. The stable sort
        // keeps list order for equal positions.
        const bool rows = numbering == cnLeftToRightOccupied;
        std::vector<std::pair<TCellPoint, Ref<ICartwallItem>>> sorted;
        for (const Ref<ICartwallItem>& item : items)
            sorted.push_back({ { item->GetLeft(), item->GetTop() }, item });
        std::stable_sort(sorted.begin(), sorted.end(), [rows](const auto& a, const auto& b) {
            if (rows)
                return a.first.Y != b.first.Y ? a.first.Y < b.first.Y : a.first.X < b.first.X;
            return a.first.X != b.first.X ? a.first.X < b.first.X : a.first.Y < b.first.Y;
        });
        std::int32_t n = 0;
        for (const auto& entry : sorted)
            entry.second->SetIndex(++n);
        break;
    }
    case cnLeftToRight:
    case cnTopToBottom: {
        std::vector<std::int32_t> given;
        for (const Ref<ICartwallItem>& item : items) {
            // The number belongs to the cell of the top left corner and starts at 1. In a 6 by 6
            // grid, column 2 of row 1 is 1 * 6 + 2 + 1 = 9 by rows and 2 * 6 + 1 + 1 = 14 by
            // columns.
            const std::int32_t n = numbering == cnLeftToRight
                ? item->GetTop() * w + item->GetLeft() + 1
                : item->GetLeft() * h + item->GetTop() + 1;
            // Two carts can reach the same number: column 6 of row 0 in a grid six wide gives 7,
            // as does column 0 of row 1. The first in list order keeps it and the other gets 0, so
            // FindByIndex stays unambiguous for numbers above 0.
            const bool taken = std::find(given.begin(), given.end(), n) != given.end();
            if (n != 0 && !taken) {
                given.push_back(n);
                item->SetIndex(n);
            } else {
                item->SetIndex(0);
            }
        }
        break;
    }
    }
}

void TCartwallPageControl::UpdateModified()
{
    // Only ever sets the flag; undoing an edit by hand does not clear it, SetModified(false) does.
    // The fields are written directly because this already runs at the end of an update. A page
    // known to be modified skips the hashing.
    if (!fModified && ChangeKey() != fHashBeforeModified) {
        fModified = true;
        fChanged |= TUpdateObject::ALL_CHANGES;
    }
}

QString TCartwallPageControl::ChangeKey()
{
    TReadScope read(this);
    // The carts' hashes follow the page's own in list order, so adding, removing, reordering or
    // editing a cart changes the key. Hashing them singly allows each to be given the flags for
    // what a load fills in.
    QString key = GetHash(static_cast<std::int32_t>(kWithoutCarts));
    for (std::int32_t i = 0; i < fItems->GetCount(); ++i)
        if (Ref<ICartwallItem> item = fItems->GetItem(i))
            key += QLatin1Char(' ') + item->GetHash(static_cast<std::int32_t>(kFilledInByLoad));
    return key;
}

// --- messages ----------------------------------------------------------------------------

void TCartwallPageControl::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TSerializableObject::HandleMessage(iMessage);
    if (IsDeleting())
        return;
    const QString type = iMessage->GetMessageType();
    if (type == QStringLiteral("CARTWALLITEMS_CHANGE")) {
        fChanged |= cdLCPItems;
    } else if (type == QStringLiteral("CARTWALLITEMS_ITEMCHANGE")) {
        fChanged |= cdLCPItemsItem;
    } else if (type == QStringLiteral("CARTPLAYERCONTROL_CHANGE")) {
        // Player states decide the current cart and the sequence, so a player's change has to get
        // DoEndUpdate past its early return too.
        fChanged |= cdLCPPlayer;
    } else if (type == QStringLiteral("CARTPLAYERCONTROL_TRIGGERS")) {
        // Expects the cart first and the condition second; a message with less data is ignored.
        if (iMessage->GetDataCount() >= 2)
            ExecuteTriggers(Supports<ICartwallItem>(iMessage->GetData(0).value<Ref<IInterface>>()),
                static_cast<TCartwallTriggerCondition>(iMessage->GetData(1).toInt()));
    } else if (type == QStringLiteral("CARTWALLCONTROL_CHANGE")) {
        // Kept apart from fChanged: a new numbering in the control alters the cart numbers here
        // although nothing of the page itself was edited.
        fCartwallControlChanged = true;
    }
}

// --- files -------------------------------------------------------------------------------

void TCartwallPageControl::SaveToFile(const QString& iFilename)
{
    TUpdateScope update(this);
    // The document goes to a temporary file beside the target, renamed into place.
    GetXMLDoc()->SaveToFile(iFilename, true);
    // Reached only when the write did not throw; after a failed save the page keeps its old file
    // name and its modified flag.
    fFilename = iFilename;
    fChanged |= TUpdateObject::ALL_CHANGES;
    SetModified(false);
    update.End();
}

void TCartwallPageControl::LoadFromFile(const QString& iFilename)
{
    // What a save of the page that was killed left beside it.
    TMemIniFile::RemoveAbandonedTemporaryFiles(iFilename);
    Ref<IFactory> factory = InstanceFactory(fInstance);
    Ref<ISXMLDocument> document = factory ? factory->CreateXMLDocument() : Ref<ISXMLDocument>();
    if (!document)
        document = CreateXMLDoc();
    // The document is read before the page is touched, so a file that cannot be read leaves the
    // carts as they were.
    document->LoadFromFile(iFilename);
    TUpdateScope update(this);
    if (iFilename.toLower().endsWith(QStringLiteral(".qvc"))) {
        Ref<ISXMLNode> cartwall
            = document->GetDocumentElement()->SelectNode(QStringLiteral("CartWall"));
        if (cartwall) {
            LoadFromV4XML(cartwall);
            // The caption is part of the hash, so it is set before SetModified(false) takes the
            // baseline. Unlike a page file, a cart set does not become the page's file name.
            SetCaption(BaseNameOf(iFilename));
            SetModified(false);
        }
    } else {
        LoadFromXML(document->GetDocumentElement());
        SetFilename(iFilename);
        SetModified(false);
    }
    update.End();
}

void TCartwallPageControl::LoadFromV4XML(const Ref<ISXMLNode>& iXML)
{
    TUpdateScope update(this);
    fItems->Clear();
    Ref<ISXMLNodeList> cartSlots = iXML->GetChildNodes();
    const int count = cartSlots->GetCount();
    // One entry per child node, so i addresses it directly even when some children make no cart.
    // Triggers name their target by this position, possibly a slot further on, which is why they
    // are collected in made and resolved at the end.
    std::vector<QString> ids(static_cast<std::size_t>(count));
    std::vector<Ref<ICartwallTrigger>> made;
    Ref<IFactory> factory = InstanceFactory(fInstance);
    for (int i = 0; i < count; ++i) {
        Ref<ISXMLNode> cartSlot = cartSlots->GetItem(i);
        if (cartSlot->GetNodeName() != QStringLiteral("CartSlot"))
            continue;
        Ref<IAudioCartwallItem> cart;
        Ref<ISXMLNodeList> parts = cartSlot->GetChildNodes();
        for (int p = 0; p < parts->GetCount(); ++p) {
            Ref<ISXMLNode> part = parts->GetItem(p);
            const QString name = part->GetNodeName();
            if (name == QStringLiteral("Stack") || name == QStringLiteral("Content")) {
                Ref<IPlaylist> playlist = factory ? factory->CreatePlaylist() : Ref<IPlaylist>();
                if (!playlist)
                    playlist
                        = Ref<IPlaylist>(static_cast<IPlaylist*>(NewObject<TPlaylist>(fInstance)));
                playlist->LoadFromXML(part);
                // A part without items makes no cart, and a later part of the slot may still do
                // so. Of a longer playlist only the first item is used.
                if (playlist->GetCount() == 0)
                    continue;
                TCellPoint spot;
                // A full grid ends this slot, its triggers included.
                if (!GetFirstFreeSpot({ 0, 0 }, spot))
                    break;
                cart = Ref<IAudioCartwallItem>(static_cast<IAudioCartwallItem*>(
                    NewObject<TAudioCartwallItem>(fInstance, playlist->GetItem(0))));
                cart->SetRect({ spot.X, spot.Y, spot.X + 1, spot.Y + 1 });
                fItems->Add(Ref<IInterface>(cart));
                ids[static_cast<std::size_t>(i)] = cart->GetID();
            } else if (name == QStringLiteral("Triggers") && cart) {
                // Reached only when an earlier part of the same slot has made the cart that the
                // triggers are added to.
                Ref<ISXMLNodeList> definitions = part->GetChildNodes();
                for (int t = 0; t < definitions->GetCount(); ++t) {
                    Ref<ISXMLNode> definition = definitions->GetItem(t);
                    if (definition->GetNodeName() != QStringLiteral("Trigger"))
                        continue;
                    const QString kind = definition->GetAttribute(QStringLiteral("type"));
                    TCartwallTriggerAction action;
                    if (kind == QStringLiteral("START"))
                        action = taStartItem;
                    else if (kind == QStringLiteral("STOP"))
                        action = taStopItem;
                    else if (kind == QStringLiteral("FADE"))
                        action = taFadeOutItem;
                    else
                        continue;
                    Ref<ICartwallTrigger> trigger(
                        static_cast<ICartwallTrigger*>(NewObject<TCartwallTrigger>(fInstance)));
                    trigger->SetCondition(tcOnStart);
                    trigger->SetAction(action);
                    // Holds the slot number for now; the loop at the end replaces it with a cart
                    // ID.
                    trigger->SetOtherItem(definition->GetAttribute(QStringLiteral("player")));
                    cart->GetTriggers()->Add(Ref<IInterface>(trigger));
                    made.push_back(trigger);
                }
            }
        }
    }
    // The slot numbers of the triggers become the IDs of the carts those cartSlots made.
    for (const Ref<ICartwallTrigger>& trigger : made) {
        bool isNumber = false;
        const int n = trigger->GetOtherItem().toInt(&isNumber);
        // With three children "2" becomes the ID stored for the third, while "3" or a text that is
        // no number stays as it is.
        if (isNumber && n >= 0 && n < count)
            trigger->SetOtherItem(ids[static_cast<std::size_t>(n)]);
    }
    update.End();
}
