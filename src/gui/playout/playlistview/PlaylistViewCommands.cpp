/*
 * Turns a command line into calls on the view, its playback control and the item actions. Execute
 * strips the numbered playlist prefix and looks the rest up in a table of fixed words; what is not
 * found there is tried against regular expressions that pull out keys, numbers and text. Nothing
 * is kept between commands: the playlist number, the focus and the selection are read anew from
 * the view. The result tells only whether the words were recognised, not whether anything was
 * done.
 */
#include "gui/playout/playlistview/PlaylistViewCommands.h"

#include "gui/framework/EditPlaylistItemWindows.h"
#include "gui/playout/playlistview/PlaylistViewCommandTarget.h"
#include "gui/playout/playlistview/PlaylistViewItemActions.h"

#include "playout/PlayerControlIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/SourceControlIntf.h"

#include "core/InstanceDataIntf.h"

#include <QDateTime>
#include <QRegularExpression>

#include <functional>
#include <vector>

namespace {

// ASCII letters only, as the keys of the configuration are compared.
QString AsciiUpper(const QString& iText)
{
    // 'a' (97) becomes 'A' (65); a letter such as 'ä' stays as it is and so matches only itself.
    QString result = iText;
    for (QChar& c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return result;
}

// The value whose key equals iKey without regard to ASCII letter case.
template <class T> bool FindKey(const QString& iKey, T& oValue)
{
    // Walks the enumeration by index and casts the index to T, so the values of T must run from 0
    // without gaps. On failure oValue is left untouched; the callers pass uninitialised variables
    // and may read them only after true.
    const TEnumTypeInfo& info = EnumTypeInfo<T>();
    const QString wanted = AsciiUpper(iKey);
    for (int i = 0; i < info.Count(); ++i)
        if (AsciiUpper(EnumValueToKey(&info, i)) == wanted) {
            oValue = static_cast<T>(i);
            return true;
        }
    return false;
}

TSwitchChange SwitchOf(const QString& iWord)
{
    return iWord == QLatin1String("ON") ? scOn : iWord == QLatin1String("OFF") ? scOff : scToggle;
}

template <class T> TSet<T> Changed(TSet<T> iSet, T iValue, TSwitchChange iChange)
{
    // iSet is a copy, so the caller has to hand the result back to the view for the change to take
    // effect.
    return SwitchedOn(iSet.Contains(iValue), iChange) ? iSet.Include(iValue) : iSet.Exclude(iValue);
}

enum { kMoveDown, kMoveUp, kMoveNext };
enum { kPFLOn, kPFLOff, kPFLToggle };

} // namespace

// Both are kept as references and not owned, so they must outlive this object.
TPlaylistViewCommands::TPlaylistViewCommands(
    IPlaylistViewCommandTarget& iView, TPlaylistViewItemActions& iActions)
    : fView(iView)
    , fActions(iActions)
{
}

bool TPlaylistViewCommands::Execute(const QString& iCommand)
{
    // The control's index counts from 0, the commands from 1: index 0 gives "PLAYLIST 1 " and
    // "PLAYER 1-". The closing space matters, since without it playlist 1 would also take
    // "PLAYLIST 12 EDIT".
    const std::int32_t number = fView.GetPlaybackControl()->GetIndex() + 1;
    const QString playlistPrefix = QStringLiteral("PLAYLIST %1 ").arg(number);
    const QString playerPrefix = QStringLiteral("PLAYER %1-").arg(number);
    if (iCommand.startsWith(playlistPrefix) && ExecuteFixed(iCommand.mid(playlistPrefix.size())))
        return true;
    return ExecutePattern(iCommand, playlistPrefix, playerPrefix);
}

// Compares the whole remainder, so "EXPAND ALL" is not mistaken for "EXPAND" and the order of the
// table does not matter. The table is built on each call, but its lambdas read the focus and the
// selection only when the chosen one runs.
bool TPlaylistViewCommands::ExecuteFixed(const QString& iWords)
{
    using TAction = std::function<void()>;
    const Ref<IPlaybackControl> control = fView.GetPlaybackControl();
    auto selection = [this] { return fView.GetSelection(); };
    auto firstSelected = [this]() -> Ref<IPlaylistItem> {
        // The selection comes in row order, so item 0 is the topmost selected one; with nothing
        // selected the Ref is empty and SKIPTOHERE and RECYCLEFROMHERE do nothing.
        const Ref<IPlaylist> items = fView.GetSelection();
        return items && items->GetCount() > 0 ? items->GetItem(0) : Ref<IPlaylistItem>();
    };
    auto content = [this](TPlaylistContentCommand iCommand) {
        return [this, iCommand] { fView.PlaylistContentCommand(iCommand); };
    };
    const std::vector<std::pair<const char*, TAction>> commands {
        { "MOVE DOWN", [this] { MoveFocused(kMoveDown); } },
        { "MOVE UP", [this] { MoveFocused(kMoveUp); } },
        { "MOVE NEXT", [this] { MoveFocused(kMoveNext); } },
        { "CURSOR UP", [this] { MoveCursor(-1); } },
        { "CURSOR DOWN", [this] { MoveCursor(1); } },
        { "CURSOR CURRENT", [this] { CursorCurrent(); } },
        { "CURSOR CLEAR", [this] { fView.ClearFocus(); } },
        { "EDIT",
            [this] {
                if (fView.GetFocusedItem())
                    fView.EditItem();
            } },
        { "DELETE",
            [this, selection] {
                // The focus decides whether the command acts, but it is the whole selection that
                // is passed on.
                if (fView.GetFocusedItem())
                    fActions.DeleteItems(
                        selection(), false, fView.GetDeleteConfirmationItemTypes());
            } },
        { "MARKASPLAYED", [this, selection] { fActions.SetItemStates(selection(), pisSkipped); } },
        { "RECYCLE", [this, selection] { fActions.SetItemStates(selection(), pisNormal); } },
        { "RECYCLE ALL", [this] { fActions.RecycleAll(); } },
        { "SKIPTOHERE",
            [control, firstSelected] {
                if (const Ref<IPlaylistItem> item = firstSelected())
                    control->SkipTo(item);
            } },
        { "RECYCLEFROMHERE",
            [control, firstSelected] {
                if (const Ref<IPlaylistItem> item = firstSelected())
                    control->RecycleFrom(item);
            } },
        { "LOAD", content(pccOpen) },
        { "INSERT", content(pccInsert) },
        { "APPEND", content(pccAppend) },
        { "SAVE", content(pccSaveAs) },
        { "EXTRAPFL ON", [this] { ExtraPFL(kPFLOn); } },
        { "EXTRAPFL OFF", [this] { ExtraPFL(kPFLOff); } },
        { "EXTRAPFL ON/OFF", [this] { ExtraPFL(kPFLToggle); } },
        { "LINK", [this, selection] { fActions.ChangeLinked(selection(), scOn); } },
        { "UNLINK", [this, selection] { fActions.ChangeLinked(selection(), scOff); } },
        { "LINK/UNLINK", [this, selection] { fActions.ChangeLinked(selection(), scToggle); } },
        { "EXPAND", [this] { fView.ChangeExpanded(false, scOn); } },
        { "COLLAPSE", [this] { fView.ChangeExpanded(false, scOff); } },
        { "EXPAND/COLLAPSE", [this] { fView.ChangeExpanded(false, scToggle); } },
        { "EXPAND ALL", [this] { fView.ChangeExpanded(true, scOn); } },
        { "COLLAPSE ALL", [this] { fView.ChangeExpanded(true, scOff); } },
        { "HOOKSTOCARTWALL", [this, selection] { fActions.AddHooksToCartwall(selection()); } },
        { "MIXEDITOR SELECTION", [this, selection] { fView.MixEditor(selection(), 0); } },
        { "MIXEDITOR PREVIOUS",
            [this] {
                const Ref<IPlaylist> pair = fView.GetFocusedAndPrevious();
                if (pair && pair->GetCount() > 0)
                    fView.MixEditor(pair, 1);
            } },
        { "MIXEDITOR NEXT",
            [this] {
                const Ref<IPlaylist> pair = fView.GetFocusedAndNext();
                if (pair && pair->GetCount() > 0)
                    fView.MixEditor(pair, 1);
            } },
        { "CLEAROVERLAY", [this] { fView.SetFixedOverlay(QString(), 0); } },
    };
    for (const auto& [words, action] : commands)
        if (iWords == QLatin1String(words)) {
            action();
            return true;
        }
    return false;
}

// Each branch returns true as soon as its form matches, even when the key is unknown or the player
// does not exist; only a command of no known form gives false.
bool TPlaylistViewCommands::ExecutePattern(
    const QString& iCommand, const QString& iPlaylistPrefix, const QString& iPlayerPrefix)
{
    auto match = [&](const QString& iPrefix, const char* iPattern) {
        return QRegularExpression(
            QLatin1Char('^') + QRegularExpression::escape(iPrefix) + QLatin1String(iPattern))
            .match(iCommand);
    };
    if (const auto m = match(iPlaylistPrefix, R"(TIMING\s+(\S+)$)"); m.hasMatch()) {
        TTiming timing;
        if (FindKey(m.captured(1), timing))
            fActions.SetTiming(fView.GetSelection(), timing);
        return true;
    }
    if (const auto m = match(iPlaylistPrefix, R"(GUIOPTION\s+(.*)\s+(ON|OFF|ON/OFF)$)");
        m.hasMatch()) {
        // For "GUIOPTION X ON/OFF" the first group yields X and the second ON/OFF: the closing $
        // rejects a bare ON there, and the blank required before the word keeps OFF from matching
        // alone.
        TPlaylistGUIOption option;
        if (FindKey(m.captured(1), option)) {
            fView.SetOptions(Changed(fView.GetOptions(), option, SwitchOf(m.captured(2))));
            fView.RefreshNodes();
        }
        return true;
    }
    if (const auto m = match(iPlaylistPrefix, R"(PROGRESSBAR\s+(.*)\s+(ON|OFF|ON/OFF)$)");
        m.hasMatch()) {
        TProgressBarOption option;
        if (FindKey(m.captured(1), option)) {
            fView.SetProgressBarOptions(
                Changed(fView.GetProgressBarOptions(), option, SwitchOf(m.captured(2))));
            fView.RefreshNodes();
        }
        return true;
    }
    if (const auto m = match(iPlayerPrefix, R"((\d) LOAD)"); m.hasMatch()) {
        const Ref<IPlaybackControl> control = fView.GetPlaybackControl();
        // One digit, counted from 1: "PLAYER 1-2 LOAD" opens the focused item in GetPlayer(1). The
        // lower bound is needed because \d also accepts 0, which would give index -1.
        const int player = m.captured(1).toInt();
        const Ref<IPlaylistItem> item = fView.GetFocusedItem();
        if (item && player >= 1 && player <= control->GetPlayerCount())
            control->GetPlayer(player - 1)->Open(item, fView.GetFocusedMetadata(), {});
        return true;
    }
    if (const auto m = match(iPlaylistPrefix, R"(SETOVERLAYTIMEOUT (\d+) (.*))"); m.hasMatch()) {
        // The seconds become an absolute time in milliseconds: 5 gives now + 5000. SETOVERLAY
        // passes 0 instead, for a text without a time-out.
        fView.SetFixedOverlay(
            m.captured(2), QDateTime::currentMSecsSinceEpoch() + m.captured(1).toLongLong() * 1000);
        return true;
    }
    if (const auto m = match(iPlaylistPrefix, R"(SETOVERLAY (.*))"); m.hasMatch()) {
        fView.SetFixedOverlay(m.captured(1), 0);
        return true;
    }
    return false;
}

// Moves the item in the playback control; the rows follow through SyncAndShowFocused, which is
// reached only after a move. With 5 items, MOVE DOWN at index 4 and MOVE UP or MOVE NEXT at index
// 0 fall into the last branch and change nothing.
void TPlaylistViewCommands::MoveFocused(int iHow)
{
    const Ref<IPlaylistItem> item = fView.GetFocusedItem();
    if (!item)
        return;
    const Ref<IPlaybackControl> control = fView.GetPlaybackControl();
    const std::int32_t index = control->IndexOf(item);
    if (index < 0)
        return;
    if (iHow == kMoveDown && index < control->GetCount() - 1)
        control->Move(index, index + 1);
    else if (iHow == kMoveUp && index > 0)
        control->Move(index, index - 1);
    else if (iHow == kMoveNext && index > 0)
        control->Move(index, control->GetNextIndex());
    else
        return;
    fView.SyncAndShowFocused();
}

// The cursor wraps at both ends, and a missing focus (-1) is treated like the end it would wrap
// from. With 5 rows, up from 0 or -1 goes to 4, and down from 4 or -1 goes to 0.
void TPlaylistViewCommands::MoveCursor(int iStep)
{
    const int count = fView.GetRowCount();
    if (count == 0)
        return;
    const int focused = fView.GetFocusedRow();
    int row;
    if (iStep < 0)
        row = focused <= 0 ? count - 1 : focused - 1;
    else
        row = focused < 0 || focused >= count - 1 ? 0 : focused + 1;
    fView.FocusRow(row, false);
}

void TPlaylistViewCommands::CursorCurrent()
{
    // Taken before the search, so the view gets the keyboard even when no row is playing; the
    // focused row then stays as it was. Of several playing rows the topmost wins.
    fView.TakeKeyboardFocus();
    for (int row = 0; row < fView.GetRowCount(); ++row)
        if (fView.IsRowPlaying(row)) {
            fView.FocusRow(row, true);
            return;
        }
}

void TPlaylistViewCommands::ExtraPFL(int iHow)
{
    const Ref<IInstanceData> instance = fView.GetInstance();
    const Ref<IPlaylistItem> item = fView.GetFocusedItem();
    // This holds for all three forms: without a focused item or the feature, OFF does not close a
    // window either.
    if (!item || !instance->GetFeatures().Contains(mfExtraPFL))
        return;
    const bool onAir = fActions.IsOnAir(item);
    if (iHow == kPFLOn)
        ShowEditPlaylistItem(fView.GetWidget(), instance, item, onAir, fView.GetFocusedMetadata());
    else if (iHow == kPFLOff)
        CloseEditPlaylistItem(item);
    else
        ToggleEditPlaylistItem(
            fView.GetWidget(), instance, item, onAir, fView.GetFocusedMetadata());
}
