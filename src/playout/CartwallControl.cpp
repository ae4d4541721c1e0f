/*
 * Runs a cartwall: a list of cart pages with at most one active, an on-air mode, and text commands
 * that act on the mode, the pages or single carts. ExecuteCommand tries fixed texts first and
 * patterns after them, then hands the work to the pages and their players. Setters work inside an
 * update scope and record what changed in fChanged, from which NotifyChange reports. Messages from
 * the page list are passed on to the observers and mark the cart states as possibly stale;
 * UpdatePlayerStates then compares the active page with the states last reported and sends one
 * message per differing cart. Control, page list and pages are built on the same lock.
 */
#include "playout/CartwallControl.h"

#include "playout/CartPlayerControl.h"
#include "playout/CartwallPageControl.h"
#include "playout/CartwallPageControlList.h"

#include "app/RemoteControllerIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/BaseMessage.h"
#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/CoreErrors.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/UpdateScope.h"

#include <QRegularExpression>
#include <QVariant>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Cartwall");
// Together the two limits allow 32 * 32 = 1024 carts on a page, so the state vectors hold 1025
// entries at most.
constexpr std::int32_t kMaxCartPlayerCountX = 32;
constexpr std::int32_t kMaxCartPlayerCountY = 32;

// Wraps an interface reference so that it can travel in the data list of a notification.
QVariant InterfaceValue(const Ref<IInterface>& iValue)
{
    return QVariant::fromValue(iValue);
}

} // namespace

const TClassInfo& TCartwallControl::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TCartwallControl, TUpdateObject>(
        "TCartwallControl", Attributes(MessageQueueTypeAttribute(mqtDefault)));
    return sInfo;
}

TCartwallControl::TCartwallControl(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
    fChangeMessage = QStringLiteral("CARTWALLCONTROL_CHANGE");
    fDefaultChangedDetails = cdCOther;
    // The page list and, in AddPage, each page get this control's own lock, so one lock covers
    // them all.
    fPageList = Ref<TCartwallPageControlList>(NewObject<TCartwallPageControlList>(
        iInstance, fMutex, static_cast<ICartwallControl*>(this)));
    fPages = Ref<ICartwallPageControlList>(static_cast<ICartwallPageControlList*>(fPageList.get()));
    // The grid size must be known before the state vectors are sized from it.
    ReadConfiguration();
    // Cart numbers start at 1 and index these vectors directly, so entry 0 stays unused: a 3 x 1
    // grid gives 4 entries, of which 1 to 3 are carts. The vectors must have their size before
    // AddPage, because the end of its update can run UpdatePlayerStates, which reads them.
    const auto entries = static_cast<std::size_t>(fGridWidth * fGridHeight + 1);
    fPlayerStates.assign(entries, psEmpty);
    fPlayerSelected.assign(entries, false);
    AddPage(true);
    fPages->AddObserver(GetMessageHandle());
    // Kept so that the destructor unregisters exactly the handle that was registered here.
    fRemoteHandle = GetMessageHandle();
    if (fInstance)
        if (Ref<IRemoteController> remotes = fInstance->GetRemoteController())
            remotes->AddObserver(fRemoteHandle);
    fObserving = true;
}

TCartwallControl::~TCartwallControl()
{
    if (fObserving && fInstance)
        if (Ref<IRemoteController> remotes = fInstance->GetRemoteController())
            remotes->RemoveObserver(fRemoteHandle);
    // The loads give up first, outside any update: closing a page holds the lock while
    // each cart player waits for its load to end. A page may outlive the control (a
    // message can hold it), so each one lets go of it here.
    CancelAllLoads();
    // This is a counted reference too; dropping it keeps the control from holding the last active
    // page any longer.
    fLastActivePage = nullptr;
    for (std::int32_t p = 0; p < fPages->GetCount(); ++p)
        if (auto* page = dynamic_cast<TCartwallPageControl*>(fPages->GetItem(p).get()))
            page->DetachCartwallControl();
    // Cleared only after every page has been detached, so a page that lives on cannot reach back
    // into a control that is gone.
    fPages->Clear();
}

void TCartwallControl::ReadConfiguration()
{
    // Without a configuration the members keep the values they were initialised with.
    Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : nullptr;
    if (!config)
        return;
    // Values outside the range are pulled to its nearest end: 0 becomes 1 and 50 becomes 32. The
    // lower limit also matters to IndexToPosition, which divides by the grid's width or height.
    fGridWidth = std::clamp(
        config->ReadInteger(kQuorvaneCategory, kSection, QStringLiteral("PlayerCountX"), 3), 1,
        kMaxCartPlayerCountX);
    fGridHeight = std::clamp(
        config->ReadInteger(kQuorvaneCategory, kSection, QStringLiteral("PlayerCountY"), 1), 1,
        kMaxCartPlayerCountY);
    fOptions = TEnumSet<TCartwallOption>::FromConfig(
        config, kQuorvaneCategory, kSection, TCartwallOptions::FromBits(DefaultCartwallOptionBits));
    fEOFWarning
        = config->ReadInteger(kQuorvaneCategory, kSection, QStringLiteral("EOFWarning"), 10);
    TCartwallNumbering numbering = cnLeftToRight;
    // An unknown key falls back to left-to-right. The default is assigned again after a failed
    // lookup, so the result does not depend on what TryFromKey leaves in the variable.
    if (!TEnum<TCartwallNumbering>::TryFromKey(config->ReadString(kQuorvaneCategory, kSection,
                                                   QStringLiteral("Numbering"), "LeftToRight"),
            numbering))
        numbering = cnLeftToRight;
    fNumbering = numbering;
    TCartwallOnAirMode mode = oamOnAir;
    if (!TEnum<TCartwallOnAirMode>::TryFromKey(config->ReadString(kQuorvaneCategory, kSection,
                                                   QStringLiteral("DefaultOnAirMode"), "OnAir"),
            mode))
        mode = oamOnAir;
    // Set directly and not through SetOnAirModeEx, so the starting mode is neither checked against
    // the lock options nor recorded as a change.
    fOnAirMode = mode;
}

// Only raises each player's cancel flag and does not wait; the waiting happens when the players
// are destroyed.
void TCartwallControl::CancelAllLoads()
{
    TReadScope read(this);
    for (std::int32_t p = 0; p < fPages->GetCount(); ++p) {
        Ref<ICartwallPageControl> page = fPages->GetItem(p);
        // Item i and player i belong together on a page, so the item count bounds the player
        // index. The cast gives null for an entry without a player, which is skipped.
        for (std::int32_t i = 0; page && i < page->GetItems()->GetCount(); ++i)
            if (auto* player = dynamic_cast<TCartPlayerControl*>(page->GetPlayerControl(i).get()))
                player->CancelLoad();
    }
}

HRESULT TCartwallControl::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ICartwallControl>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

Ref<ICartwallPageControlList> TCartwallControl::GetPages()
{
    return fPages;
}

// --- mode ----------------------------------------------------------------------------------

void TCartwallControl::SetOnAirModeEx(TCartwallOnAirMode iValue, bool iForce)
{
    // Three cases leave the mode alone: voice-tracking mode is left only with iForce, the current
    // mode is asked for again, or the current mode is locked by its option while a cart is active
    // on any page. With coLockOnAir set and one cart active, a change from on air to PFL is
    // dropped. iForce does not lift that lock; it matters only for leaving voice-tracking mode.
    TUpdateScope update(this);
    const bool locked = (fOnAirMode == oamOnAir && fOptions.Contains(coLockOnAir))
        || (fOnAirMode == oamPFL && fOptions.Contains(coLockPFL));
    if ((fOnAirMode == oamVT && !iForce) || iValue == fOnAirMode
        || (locked && GetActiveItemCount() > 0)) {
        update.End();
        return;
    }
    fOnAirMode = iValue;
    fChanged |= cdCOnAirMode;
    update.End();
}

void TCartwallControl::DoBeginUpdate()
{
    TUpdateObject::DoBeginUpdate();
    // Taken as the update begins, because NotifyChange runs when fOnAirMode already holds the new
    // mode and has to report both.
    fOldOnAirMode = fOnAirMode;
}

void TCartwallControl::NotifyChange()
{
    // The message carries the old mode first and the new one second, and goes out before the base
    // class sends its own notification.
    if (fChanged & cdCOnAirMode)
        NotifyObserversWithData(QStringLiteral("CARTWALLCONTROL_ONAIRMODECHANGE"),
            { static_cast<int>(fOldOnAirMode), static_cast<int>(fOnAirMode) });
    TUpdateObject::NotifyChange();
}

// --- pages ---------------------------------------------------------------------------------

void TCartwallControl::SetActivePageIndex(std::int32_t iValue)
{
    TUpdateScope update(this);
    if (iValue != fActivePageIndex) {
        // -1 is valid and means that no page is active; with 3 pages the accepted values are -1 to
        // 2. Asking for the current index neither checks it nor records a change.
        if (iValue < -1 || iValue > fPages->GetCount() - 1)
            throw EListError(QStringLiteral("Page index out of bounds"));
        fActivePageIndex = iValue;
        fChanged |= cdCActivePage;
    }
    update.End();
}

Ref<ICartwallPageControl> TCartwallControl::GetActivePage()
{
    TReadScope read(this);
    // The index can briefly lie past the end, for example in DeletePage and CloseAllPages between
    // removing pages and correcting the index. Such an index counts as no active page.
    if (fActivePageIndex < 0 || fActivePageIndex >= fPages->GetCount())
        return {};
    return fPages->GetItem(fActivePageIndex);
}

std::int32_t TCartwallControl::GetActiveItemCount()
{
    // Sums over all pages, not just the active one, so a cart active on a page in the background
    // also holds the mode lock in SetOnAirModeEx.
    TReadScope read(this);
    std::int32_t count = 0;
    for (std::int32_t p = 0; p < fPages->GetCount(); ++p)
        count += fPages->GetItem(p)->GetActiveItemCount();
    return count;
}

TCellPoint TCartwallControl::IndexToPosition(std::int32_t iIndex)
{
    TReadScope read(this);
    // Turns a cart number, counted from 1, into a column and row counted from 0. In a grid 3 wide
    // and 2 high, cart 5 is at (4 % 3, 4 / 3) = (1, 1) left to right and at (4 / 2, 4 % 2) = (2,
    // 0) top to bottom. The number is not checked against the grid, so callers that need a cell
    // inside it check first, as LoadCart does.
    switch (fNumbering) {
    case cnLeftToRight:
        return { (iIndex - 1) % fGridWidth, (iIndex - 1) / fGridWidth };
    case cnTopToBottom:
        return { (iIndex - 1) / fGridHeight, (iIndex - 1) % fGridHeight };
    default:
        return { -1, -1 };
    }
}

Ref<ICartwallPageControl> TCartwallControl::AddPage(bool iMakeActive)
{
    TUpdateScope update(this);
    Ref<ICartwallPageControl> page(static_cast<ICartwallPageControl*>(
        NewObject<TCartwallPageControl>(fInstance, fMutex, static_cast<ICartwallControl*>(this))));
    fPages->Add(Ref<IInterface>(page));
    // When no page is active the new page becomes active even if the caller did not ask for it.
    // After CloseAllPages this makes the first page added the active one.
    if (iMakeActive || fActivePageIndex == -1)
        SetActivePageIndex(fPages->GetCount() - 1);
    update.End();
    return page;
}

void TCartwallControl::DeletePage(std::int32_t iIndex)
{
    TUpdateScope update(this);
    fPages->Delete(iIndex);
    // Corrects the index only when it now lies past the end: with 3 pages and index 2, a deletion
    // leaves 2 pages and the index becomes 1. Deleting the only page takes it from 0 to -1, no
    // active page.
    if (fActivePageIndex >= fPages->GetCount())
        SetActivePageIndex(fActivePageIndex - 1);
    update.End();
}

void TCartwallControl::MovePage(std::int32_t iOldIndex, std::int32_t iNewIndex)
{
    TUpdateScope update(this);
    if (iOldIndex != iNewIndex) {
        const std::int32_t count = fPages->GetCount();
        if (iOldIndex < 0 || iOldIndex >= count || iNewIndex < 0 || iNewIndex >= count)
            throw EListError(QStringLiteral("Page index out of bounds"));
        // The active page is remembered by reference and looked up again after the move, since any
        // move can shift its index. Moving active page 0 to position 2 makes the active index 2,
        // so the same page stays active.
        Ref<ICartwallPageControl> active = GetActivePage();
        fPages->Move(iOldIndex, iNewIndex);
        if (active)
            SetActivePageIndex(fPages->IndexOf(Ref<IInterface>(active)));
    }
    update.End();
}

void TCartwallControl::CloseAllPages()
{
    TUpdateScope update(this);
    fPages->Clear();
    SetActivePageIndex(-1);
    update.End();
}

// Reaches the pages in the background as well, whose carts may still be playing.
void TCartwallControl::StopAllPlayers()
{
    TReadScope read(this);
    for (std::int32_t p = 0; p < fPages->GetCount(); ++p)
        fPages->GetItem(p)->StopAll();
}

void TCartwallControl::AddPlaylistItems(const Ref<IPlaylist>& iItems)
{
    TUpdateScope update(this);
    if (fPages->GetCount() == 0)
        AddPage(true);
    // Pages can exist while none is active; nothing is added then.
    if (Ref<ICartwallPageControl> page = GetActivePage())
        page->AddPlaylistItems(iItems, { 0, 0 }, false);
    update.End();
}

// --- page list files -----------------------------------------------------------------------

void TCartwallControl::LoadPageListFromXML(const Ref<ISXMLNode>& iXML)
{
    TUpdateScope update(this);
    // The loaded list replaces the open pages, so they are closed even if the XML names no page at
    // all. This also sets the active index to -1, which lets the first AddPage(false) below
    // activate its page.
    CloseAllPages();
    Ref<ISXMLNodeList> children = iXML->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        Ref<ISXMLNode> child = children->GetItem(i);
        if (child->GetNodeName() != QStringLiteral("CartwallPage"))
            continue;
        Ref<ICartwallPageControl> page = AddPage(false);
        // A file that fails to load must not keep the remaining pages of the list from loading.
        try {
            page->LoadFromFile(child->GetAttribute(QStringLiteral("Filename")));
        } catch (const std::exception&) {
            // The page stays, empty or as far as it was read.
        }
    }
    update.End();
}

Ref<ISXMLNode> TCartwallControl::SavePageListAsXML(const Ref<ISXMLDocument>& iDocument)
{
    Ref<ISXMLNode> element = iDocument->CreateElement(QStringLiteral("CartwallPages"));
    TReadScope read(this);
    for (std::int32_t p = 0; p < fPages->GetCount(); ++p) {
        const QString filename = fPages->GetItem(p)->GetFilename();
        // The list stores only file names, in page order, and not the carts themselves. A page
        // without a file name could not be found again and is left out.
        if (filename.isEmpty())
            continue;
        Ref<ISXMLNode> page = iDocument->CreateElement(QStringLiteral("CartwallPage"));
        page->SetAttribute(QStringLiteral("Filename"), filename);
        element->AppendChild(page);
    }
    return element;
}

void TCartwallControl::LoadPageListFromFile(const QString& iFilename)
{
    Ref<ISXMLDocument> document = CreateXMLDoc();
    // The file is read before LoadPageListFromXML closes any page, so an exception raised here
    // leaves the open pages as they were.
    document->LoadFromFile(iFilename);
    LoadPageListFromXML(document->GetDocumentElement());
}

void TCartwallControl::SavePageListToFile(const QString& iFilename)
{
    Ref<ISXMLDocument> document = CreateXMLDoc();
    document->SetDocumentElement(SavePageListAsXML(document));
    // Written to a temporary file beside the target and renamed into place.
    document->SaveToFile(iFilename, true);
}

// --- cart states -----------------------------------------------------------------------

void TCartwallControl::DoEndUpdate()
{
    TUpdateObject::DoEndUpdate();
    // fInStateUpdate keeps an update that ends while UpdatePlayerStates is running from starting
    // it again.
    if (!IsDeleting() && !fInStateUpdate && (fChanged != 0 || fItemStatesMayHaveChanged))
        UpdatePlayerStates();
}

void TCartwallControl::CheckChanged(bool& ioChanged)
{
    TUpdateObject::CheckChanged(ioChanged);
    // A cart's state can change without any change to the control's own fields. The flag set in
    // HandleMessage is turned into a change here and cleared, so it counts once.
    if (fItemStatesMayHaveChanged) {
        ioChanged = true;
        fItemStatesMayHaveChanged = false;
    }
}

void TCartwallControl::GetActivePagePlayerStates(std::vector<TPlayerState>& oStates)
{
    TReadScope read(this);
    // Compares first, so the caller gets current states; observers may therefore be notified
    // during this call. The result is indexed by cart number, with entry 0 unused.
    UpdatePlayerStates();
    oStates = fPlayerStates;
}

void TCartwallControl::UpdatePlayerStates()
{
    fInStateUpdate = true;
    const auto entries = static_cast<std::size_t>(fGridWidth * fGridHeight + 1);
    // The new picture is built in local vectors that start out empty, so a cell whose cart has
    // gone, or every cell when there is no active page, ends up as psEmpty and is reported if it
    // was something else before.
    std::vector<TPlayerState> states(entries, psEmpty);
    std::vector<bool> selected(entries, false);
    std::vector<Ref<IAudioCartwallItem>> carts(entries);
    Ref<ICartwallPageControl> page = GetActivePage();
    // Compares the pages and not their indexes, because deleting or moving pages can put another
    // page at the same index. The remembered page is replaced only after the message, which
    // carries both the old and the new one.
    if (page != fLastActivePage) {
        NotifyObserversWithData(QStringLiteral("CARTWALL_ACTIVEPAGECHANGE"),
            { InterfaceValue(Ref<IInterface>(fLastActivePage)),
                InterfaceValue(Ref<IInterface>(page)) });
        fLastActivePage = page;
    }
    if (page) {
        Ref<ICartwallItemList> items = page->GetItems();
        TReadScope read(items.get());
        for (std::int32_t i = 0; i < items->GetCount(); ++i) {
            Ref<IAudioCartwallItem> cart = Supports<IAudioCartwallItem>(items->GetItem(i));
            // Items that are not audio carts get number 0 and are skipped with all numbers outside
            // the grid: with 4 entries only 1 to 3 pass. This check protects the vector accesses
            // below.
            const std::int32_t n = cart ? cart->GetIndex() : 0;
            if (n < 1 || n >= static_cast<std::int32_t>(entries))
                continue;
            carts[n] = cart;
            // Players are found by list position i, while the results are stored by cart number n.
            // A cart without a player stays psEmpty, but its selection is still recorded.
            if (Ref<ICartPlayerControl> player = page->GetPlayerControl(i))
                states[n] = player->GetState();
            selected[n] = cart->GetSelected();
        }
    }
    for (std::size_t n = 1; n < entries; ++n) {
        // Only state and selection are compared; a cart replaced by another with the same two
        // values sends no message.
        if (states[n] == fPlayerStates[n] && selected[n] == fPlayerSelected[n])
            continue;
        Ref<IPlaylistItem> item = carts[n] ? carts[n]->GetPlaylistItem() : Ref<IPlaylistItem>();
        // The data are, in order: cart number, old state, new state, cart, playlist item, on-air
        // mode and selection. For an emptied cell, cart and item are empty references. The stored
        // values are overwritten only afterwards, because the message needs the old state.
        NotifyObserversWithData(QStringLiteral("CARTWALL_PLAYERSTATECHANGE"),
            { static_cast<int>(n), static_cast<int>(fPlayerStates[n]), static_cast<int>(states[n]),
                InterfaceValue(Ref<IInterface>(carts[n])), InterfaceValue(Ref<IInterface>(item)),
                static_cast<int>(fOnAirMode), static_cast<bool>(selected[n]) });
        fPlayerStates[n] = states[n];
        fPlayerSelected[n] = selected[n];
    }
    fInStateUpdate = false;
}

// --- commands ------------------------------------------------------------------------------

void TCartwallControl::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TUpdateObject::HandleMessage(iMessage);
    if (IsDeleting())
        return;
    const QString type = iMessage->GetMessageType();
    if (type == QStringLiteral("CARTWALLPAGELIST_CHANGE")) {
        NotifyObservers(QStringLiteral("CARTWALLCONTROL_PAGELISTCHANGE"));
        fItemStatesMayHaveChanged = true;
    } else if (type == QStringLiteral("CARTWALLPAGELIST_PAGECHANGE")) {
        // One incoming message can cover several pages; observers get a separate message for each,
        // carrying the object ID.
        if (Ref<IObjectsChangeMessage> changes = Supports<IObjectsChangeMessage>(iMessage))
            for (const TObjectChanges& change : changes->GetChanges())
                NotifyObserversWithData(QStringLiteral("CARTWALLCONTROL_PAGECHANGE"),
                    { QVariant::fromValue(static_cast<qint64>(change.ObjectID)) });
        fItemStatesMayHaveChanged = true;
    } else if (type == QStringLiteral("EXECUTE") && iMessage->GetDataCount() > 0) {
        ExecuteCommand(iMessage->GetData(0).toString());
    }
}

// The result tells whether the text is a mode command, not whether the mode changed. "CARTWALL
// MODE PFL IF ON AIR" in off-air mode changes nothing but still returns true, so ExecuteCommand
// looks no further. Texts must match exactly, including case.
bool TCartwallControl::ExecuteModeCommand(const QString& iCommand)
{
    struct TModeCommand {
        const char* Text;
        int From; // -1: any mode
        TCartwallOnAirMode To;
    };
    static const TModeCommand kCommands[] = {
        { "CARTWALL MODE ON AIR", -1, oamOnAir },
        { "CARTWALL MODE OFF AIR", -1, oamOffAir },
        { "CARTWALL MODE PFL", -1, oamPFL },
        { "CARTWALL MODE ON AIR IF OFF AIR", oamOffAir, oamOnAir },
        { "CARTWALL MODE ON AIR IF PFL", oamPFL, oamOnAir },
        { "CARTWALL MODE PFL IF OFF AIR", oamOffAir, oamPFL },
        { "CARTWALL MODE PFL IF ON AIR", oamOnAir, oamPFL },
        { "CARTWALL MODE OFF AIR IF PFL", oamPFL, oamOffAir },
        { "CARTWALL MODE OFF AIR IF ON AIR", oamOnAir, oamOffAir },
    };
    for (const TModeCommand& command : kCommands) {
        if (iCommand != QLatin1String(command.Text))
            continue;
        if (command.From < 0 || fOnAirMode == command.From)
            SetOnAirMode(command.To);
        return true;
    }
    struct TToggle {
        const char* Text;
        TCartwallOnAirMode A;
        TCartwallOnAirMode B;
    };
    static const TToggle kToggles[] = {
        { "CARTWALL MODE TOGGLE ON AIR/OFF AIR", oamOnAir, oamOffAir },
        { "CARTWALL MODE TOGGLE ON AIR/PFL", oamOnAir, oamPFL },
        { "CARTWALL MODE TOGGLE OFF AIR/PFL", oamOffAir, oamPFL },
    };
    for (const TToggle& toggle : kToggles) {
        if (iCommand != QLatin1String(toggle.Text))
            continue;
        // A toggle acts only when the current mode is one of its two: in PFL mode the on air/off
        // air toggle does nothing.
        if (fOnAirMode == toggle.A)
            SetOnAirMode(toggle.B);
        else if (fOnAirMode == toggle.B)
            SetOnAirMode(toggle.A);
        return true;
    }
    return false;
}

void TCartwallControl::ExecuteCommand(const QString& iCommand)
{
    TUpdateScope update(this);
    const std::int32_t count = fPages->GetCount();
    Ref<ICartwallPageControl> page = GetActivePage();
    // The branch is empty because the condition itself has already carried out the command.
    if (ExecuteModeCommand(iCommand)) {
    } else if (iCommand == QStringLiteral("CARTWALL NEXT")) {
        if (page)
            page->StartNext();
    } else if (iCommand == QStringLiteral("CARTWALL STOP ALL")) {
        StopAllPlayers();
    } else if (iCommand == QStringLiteral("CARTWALL FADEOUT ALL")) {
        for (std::int32_t p = 0; p < count; ++p)
            fPages->GetItem(p)->FadeOutAll();
    } else if (iCommand == QStringLiteral("CARTWALL NEXT PAGE")) {
        if (count > 1)
            SetActivePageIndex((fActivePageIndex + 1) % count);
    } else if (iCommand == QStringLiteral("CARTWALL PREVIOUS PAGE")) {
        if (count > 1)
            SetActivePageIndex((count + fActivePageIndex - 1) % count);
    } else {
        static const QRegularExpression kLoad(QStringLiteral("^CARTWALL (\\d+) LOAD (.*)"));
        static const QRegularExpression kCart(
            QStringLiteral("^CARTWALL (\\d+|ALL|SELECTED) (\\S.*)"));
        static const QRegularExpression kColumn(QStringLiteral("^CARTWALL COLUMN (\\d) (\\S.*)"));
        QRegularExpressionMatch m;
        // Must be tried before kCart, which also matches "CARTWALL 5 LOAD x" and would pass "LOAD
        // x" to the player of cart 5. A number too large for an int converts to 0, which LoadCart
        // refuses.
        if ((m = kLoad.match(iCommand)).hasMatch()) {
            LoadCart(m.captured(1).toInt(), m.captured(2));
        } else if (iCommand == QStringLiteral("CARTWALL ALL CLOSE")) {
            ExecuteCartCommand(QStringLiteral("ALL"), QStringLiteral("CLOSE"));
        } else if ((m = kCart.match(iCommand)).hasMatch()) {
            ExecuteCartCommand(m.captured(1), m.captured(2));
        } else if ((m = kColumn.match(iCommand)).hasMatch()) {
            ExecuteColumnCommand(m.captured(1).toInt(), m.captured(2));
        }
    }
    update.End();
}

void TCartwallControl::LoadCart(std::int32_t iNumber, const QString& iFilename)
{
    // Only these two numberings let IndexToPosition turn the number into a cell; any other would
    // give (-1, -1).
    if ((fNumbering != cnLeftToRight && fNumbering != cnTopToBottom) || iNumber < 1
        || iNumber > GetPlayerCount())
        return;
    Ref<IFactory> factory = fInstance ? fInstance->GetFactory() : nullptr;
    if (!factory)
        return;
    // The new item and its playlist are created before the old cart is touched, so a failure here
    // leaves the cell as it was.
    Ref<IPlaylistItem> item = Supports<IPlaylistItem>(
        factory->CreateFilePlaylistItem(iFilename, factory->GetDefaultImportTasks()));
    Ref<IPlaylist> playlist = factory->CreatePlaylist();
    if (!item || !playlist)
        return;
    Ref<ICartwallPageControl> page = fPages->GetCount() > 0 ? GetActivePage() : AddPage(true);
    if (!page)
        return;
    Ref<ICartwallItemList> items = page->GetItems();
    if (Ref<ICartwallItem> old = items->FindByIndex(iNumber)) {
        // A cart that may not be closed now, such as a playing one, keeps its place and the load
        // is dropped.
        if (!page->CanCloseItem(old))
            return;
        items->Remove(Ref<IInterface>(old));
    }
    playlist->Add(Ref<IInterface>(item));
    page->AddPlaylistItems(playlist, IndexToPosition(iNumber), true);
}

void TCartwallControl::ExecuteCartCommand(const QString& iAddress, const QString& iCommand)
{
    Ref<ICartwallPageControl> page = GetActivePage();
    if (!page)
        return;
    Ref<ICartwallItemList> items = page->GetItems();
    bool isNumber = false;
    const std::int32_t number = iAddress.toInt(&isNumber);
    // The carts are collected before the command runs, because CLOSE removes items from the list
    // being walked and the selection commands change what SELECTED matches. The references also
    // keep a removed item alive until the loop is done. Numbers are compared with the cart number,
    // not the list position.
    std::vector<Ref<ICartwallItem>> addressed;
    for (std::int32_t i = 0; i < items->GetCount(); ++i) {
        Ref<ICartwallItem> item = items->GetItem(i);
        if (iAddress == QStringLiteral("ALL")
            || (iAddress == QStringLiteral("SELECTED") && item->GetSelected())
            || (isNumber && item->GetIndex() == number))
            addressed.push_back(item);
    }
    for (const Ref<ICartwallItem>& item : addressed) {
        if (iCommand == QStringLiteral("CLOSE")) {
            // A playing cart stays: closing it would cut it off on air.
            if (page->CanCloseItem(item))
                items->Remove(Ref<IInterface>(item));
        } else if (iCommand == QStringLiteral("SELECT")) {
            page->SelectItem(item);
        } else if (iCommand == QStringLiteral("DESELECT")) {
            page->UnselectItem(item);
        } else if (iCommand == QStringLiteral("SELECT/DESELECT")) {
            if (item->GetSelected())
                page->UnselectItem(item);
            else
                page->SelectItem(item);
        } else if (Ref<ICartPlayerControl> player = page->GetPlayerControlOfItem(item)) {
            player->ExecuteCommand(iCommand);
        }
    }
}

void TCartwallControl::ExecuteColumnCommand(std::int32_t iColumn, const QString& iCommand)
{
    Ref<ICartwallPageControl> page = GetActivePage();
    if (!page)
        return;
    Ref<ICartwallItemList> items = page->GetItems();
    for (std::int32_t i = 0; i < items->GetCount(); ++i) {
        Ref<ICartwallItem> item = items->GetItem(i);
        // Positions count columns from 0 and the command counts them from 1. In a grid 3 wide
        // numbered left to right, column 2 holds carts 2 and 5, as (5 - 1) % 3 + 1 = 2.
        if (IndexToPosition(item->GetIndex()).X + 1 != iColumn)
            continue;
        // STOP reaches every cart of the column, other commands only the selected ones. Unlike in
        // ExecuteCartCommand, the text always goes to the player, so CLOSE and SELECT get no
        // special handling and the list can be walked directly.
        if (iCommand != QStringLiteral("STOP") && !item->GetSelected())
            continue;
        if (Ref<ICartPlayerControl> player = page->GetPlayerControlOfItem(item))
            player->ExecuteCommand(iCommand);
    }
}
