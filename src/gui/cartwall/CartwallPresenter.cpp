/*
 * Turns the state of the cartwall into plain values for its window and turns the window's clicks
 * into mode changes. Nothing is cached: each query reads the cartwall afresh, so the host has to
 * ask again after a notification. Notifications arrive through the message queue, which observes
 * the cartwall and the remote controller from construction to destruction, and HandleMessage sorts
 * them into host calls. A click sets the mode on the cartwall and does not call the host itself.
 */
#include "gui/cartwall/CartwallPresenter.h"

#include "playout/CartwallIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "app/RemoteControllerIntf.h"

#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "core/VCLMessageQueue.h"

namespace {

// Null without an instance or when its remote controller cannot be observed; constructor and
// destructor both test for that, so observing the remotes is optional.
Ref<IObservable> RemotesOf(const Ref<IInstanceData>& iInstance)
{
    return iInstance ? Supports<IObservable>(iInstance->GetRemoteController()) : nullptr;
}

} // namespace

TCartwallPresenter::TCartwallPresenter(const Ref<IInstanceData>& iInstance,
    const Ref<ICartwallControl>& iCartwall, ICartwallWindowHost* iHost)
    : fInstance(iInstance)
    , fCartwall(iCartwall)
    , fHost(iHost)
{
    fQueue = new TVCLMessageQueue(fInstance, QStringLiteral("TCartwallPresenter"), false);
    // Set before the first BeginObserve, so that no observed message meets a queue without a
    // handler.
    fQueue->SetOnMessage([this](const Ref<IBaseMessage>& iMessage) { HandleMessage(iMessage); });
    fQueue->BeginObserve(Ref<IObservable>(fCartwall));
    if (Ref<IObservable> remotes = RemotesOf(fInstance))
        fQueue->BeginObserve(remotes);
}

// The queue is owned through a raw pointer. Its observations end first, so that neither source
// still has it registered when it is deleted.
TCartwallPresenter::~TCartwallPresenter()
{
    fQueue->EndObserve(Ref<IObservable>(fCartwall));
    if (Ref<IObservable> remotes = RemotesOf(fInstance))
        fQueue->EndObserve(remotes);
    delete fQueue;
}

void TCartwallPresenter::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    // Messages that arrive without a host are dropped and not repeated to a host set later, which
    // must therefore fetch the current state itself.
    if (!fHost)
        return;
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("EXECUTE")) {
        if (iMessage->GetDataCount() == 0)
            return;
        QString file;
        // Command texts meant for other receivers can arrive here too; they parse to cwcNone and
        // are passed over.
        const TCartwallWindowCommand command = ParseCommand(iMessage->GetData(0).toString(), file);
        if (command != cwcNone)
            fHost->CommandReceived(command, file);
    } else if (type == QLatin1String("CARTWALLCONTROL_PAGELISTCHANGE")
        || type == QLatin1String("CARTWALL_ACTIVEPAGECHANGE")) {
        fHost->PagesChanged();
        fHost->StateChanged();
    } else if (type == QLatin1String("CARTWALLCONTROL_CHANGE")
        || type == QLatin1String("CARTWALLCONTROL_PAGECHANGE")) {
        fHost->PagesChanged();
        fHost->StateChanged();
    }
}

QStringList TCartwallPresenter::TabCaptions() const
{
    QStringList captions;
    TReadScope read(fCartwall.get());
    const Ref<ICartwallPageControlList> pages = fCartwall->GetPages();
    for (std::int32_t i = 0; i < pages->GetCount(); ++i) {
        const Ref<ICartwallPageControl> page = pages->GetItem(i);
        QString caption = page->GetCaption();
        if (caption.isEmpty())
            caption = ExtractFileNameWithoutExt(page->GetFilename());
        // The star hangs on the else, so a page with neither caption nor file name shows no
        // modification mark. A page without a caption whose file is Morning.xyz shows as Morning,
        // or *Morning once modified.
        if (caption.isEmpty())
            caption = _("(Untitled)");
        else if (page->GetModified())
            caption.prepend(QLatin1Char('*'));
        captions << caption;
    }
    return captions;
}

int TCartwallPresenter::TabImage(int iIndex) const
{
    TReadScope read(fCartwall.get());
    const Ref<ICartwallPageControlList> pages = fCartwall->GetPages();
    // The index may come from a tab that outlived its page, so it is checked under the same lock
    // that guards the list.
    if (iIndex < 0 || iIndex >= pages->GetCount())
        return 0;
    return pages->GetItem(iIndex)->GetActiveItemCount() > 0 ? 1 : 0;
}

int TCartwallPresenter::ActiveTab() const
{
    return fCartwall->GetActivePageIndex();
}

TCartwallToolbarState TCartwallPresenter::ToolbarState(
    const Ref<ICartwallItem>& iSelected, bool iDesignMode) const
{
    TCartwallToolbarState s;
    TReadScope read(fCartwall.get());
    const TCartwallOnAirMode mode = fCartwall->GetOnAirMode();
    // VT lights the ON button as well, with its own caption, while ModeButtonsEnabled locks both
    // mode buttons.
    s.OnAirLit = mode == oamOnAir || mode == oamVT;
    s.PFLLit = mode == oamPFL;
    s.OnAirCaption = mode == oamVT ? _("VT") : _("ON");
    s.ModeButtonsEnabled = mode != oamVT;
    const Ref<ICartwallPageControl> page = fCartwall->GetActivePage();
    // A page can be closed only while none of its carts is active.
    s.ClosePageEnabled = page && page->GetActiveItemCount() == 0;
    s.ColorVisible = iDesignMode;
    s.ColorEnabled = static_cast<bool>(iSelected);
    // Without a selection, or with a cart that has no playlist item, ColorFace keeps its default
    // clNone.
    if (const Ref<IAudioCartwallItem> cart = Supports<IAudioCartwallItem>(iSelected))
        if (const Ref<IPlaylistItem> item = cart->GetPlaylistItem())
            s.ColorFace = item->GetColor();
    // NEXT needs an active page with a current or a next cart in its sequence, and it stays off in
    // the off-air and VT modes.
    s.NextEnabled = page && (mode == oamOnAir || mode == oamPFL)
        && (page->GetCurrentInSequence() || page->GetNextInSequence());
    return s;
}

// ON toggles between on air and off air, and from PFL it switches straight to on air without
// passing through off air.
TCartwallOnAirMode TCartwallPresenter::ModeAfterOnAirClick(TCartwallOnAirMode iMode)
{
    switch (iMode) {
    case oamOnAir:
        return oamOffAir;
    case oamOffAir:
    case oamPFL:
        return oamOnAir;
    case oamVT:
        break;
    }
    return iMode;
}

// The mirror image of the ON click: PFL goes back to off air, and both other selectable modes go
// to PFL.
TCartwallOnAirMode TCartwallPresenter::ModeAfterPFLClick(TCartwallOnAirMode iMode)
{
    switch (iMode) {
    case oamPFL:
        return oamOffAir;
    case oamOnAir:
    case oamOffAir:
        return oamPFL;
    case oamVT:
        break;
    }
    return iMode;
}

void TCartwallPresenter::OnAirClick()
{
    const TCartwallOnAirMode mode = fCartwall->GetOnAirMode();
    // In VT the mode is not even written back unchanged, so a click cannot disturb the cartwall.
    if (mode != oamVT)
        fCartwall->SetOnAirMode(ModeAfterOnAirClick(mode));
}

void TCartwallPresenter::PFLClick()
{
    const TCartwallOnAirMode mode = fCartwall->GetOnAirMode();
    if (mode != oamVT)
        fCartwall->SetOnAirMode(ModeAfterPFLClick(mode));
}

// One pass over the pages keeps the cart with the highest start time. With start times 300, 500
// and 500 on pages 0, 1 and 2, page 1 replaces page 0 and page 2 then replaces page 1, because an
// equal time also wins.
Ref<IAudioCartwallItem> TCartwallPresenter::CurrentItem(Ref<ICartPlayerControl>* oPlayer) const
{
    Ref<IAudioCartwallItem> current;
    Ref<ICartwallPageControl> currentPage;
    std::int64_t latest = 0;
    {
        TReadScope read(fCartwall.get());
        const Ref<ICartwallPageControlList> pages = fCartwall->GetPages();
        for (std::int32_t i = 0; i < pages->GetCount(); ++i) {
            const Ref<ICartwallPageControl> page = pages->GetItem(i);
            Ref<ICartwallItem> item;
            std::int64_t started = 0;
            page->GetCurrentItemEx(item, started);
            const Ref<IAudioCartwallItem> cart = Supports<IAudioCartwallItem>(item);
            // The test for no current cart lets the first one in whatever its start time; latest
            // means something only after that. Current items that are not audio carts are skipped.
            if (cart && (!current || started >= latest)) {
                current = cart;
                currentPage = page;
                latest = started;
            }
        }
        // Written on every call that passes a pointer, so the caller never keeps a player from an
        // earlier query. The lookup goes to the page the cart was found on, still under the read
        // lock.
        if (oPlayer)
            *oPlayer = currentPage
                ? currentPage->GetPlayerControlOfItem(Ref<ICartwallItem>(current))
                : Ref<ICartPlayerControl>();
    }
    return current;
}

TCartwallWindowCommand TCartwallPresenter::ParseCommand(const QString& iText, QString& oFileName)
{
    // Cleared first, so the name is empty for each command that carries none and for unknown text.
    oFileName.clear();
    if (iText == QLatin1String("CARTWALL SHOW"))
        return cwcShow;
    if (iText == QLatin1String("CARTWALL HIDE"))
        return cwcHide;
    if (iText == QLatin1String("CARTWALL SHOW/HIDE"))
        return cwcShowHide;
    Ref<IStrings> groups;
    // Group 1 is the text after the keyword. The pattern wants at least one character there, so a
    // LOAD PAGE without a file name falls through to cwcNone.
    if (RegexMatchToStrings(QStringLiteral("^CARTWALL LOAD PAGE (.+)"), iText, groups)
        && groups->GetCount() > 1) {
        oFileName = groups->GetItem(1);
        return cwcLoadPage;
    }
    if (RegexMatchToStrings(QStringLiteral("^CARTWALL LOAD PRESET (.+)"), iText, groups)
        && groups->GetCount() > 1) {
        oFileName = groups->GetItem(1);
        return cwcLoadPreset;
    }
    return cwcNone;
}
