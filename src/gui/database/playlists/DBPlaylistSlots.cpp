/*
 * Keeps one hour of one station and sub-playlist in two copies: fContent, which the user edits,
 * and fOrigContent, the state last loaded, saved or merged against, which serves as the base of a
 * three-way merge. A hash taken at load or save tells whether fContent was edited. Whatever would
 * replace the content asks to save first, unless it is forced. A save that meets a conflict merges
 * the stored playlist into fContent and tries again. Failures of requests are shown through the
 * prompts and reported as false or an emptied hour.
 */
#include "gui/database/playlists/DBPlaylistSlots.h"

#include "gui/database/playlists/DBPlaylistSlotPrompts.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBPlaylistRequests.h"
#include "db/intf/DBTypes.h"
#include "db/intf/DatabaseIntf.h"
#include "db/intf/PlaylistChangeMessage.h"
#include "playlist/DatabasePlaylist.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"
#include "playlist/merge/PlaylistMerger.h"

#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/StandardAttributeList.h"
#include "core/StringsIntf.h"
#include "core/SystemRoutines.h"
#include "core/Translate.h"

#include <cmath>
#include <exception>

namespace {

// Slots compared to the second, as the database keeps them.
bool SameSlot(TDateTime iA, TDateTime iB)
{
    // A day has 86400 seconds. Two ways of computing the same hour may differ in the last bits of
    // the double, so == would not do.
    return std::llround(iA * 86400.0) == std::llround(iB * 86400.0);
}

// A failure's text: the message of the program's own errors, else what the library said.
QString SlotFailureText(const std::exception& iFailure)
{
    const auto* own = dynamic_cast<const Exception*>(&iFailure);
    return own ? own->Message() : QString::fromUtf8(iFailure.what());
}

Ref<IPlaylist> ClonedPlaylist(const Ref<IPlaylist>& iPlaylist)
{
    return Supports<IPlaylist>(iPlaylist->Clone());
}

} // namespace

TDBPlaylistSlots::TDBPlaylistSlots(const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iAccess, IDBPlaylistSlotPrompts& iPrompts)
    : fInstance(iInstance)
    , fAccess(iAccess)
    , fPrompts(iPrompts)
    , fStation(iAccess->GetDefaultStation())
{
    const QString database = iAccess->GetDatabaseUniqueID();
    fContent = Ref<IDatabasePlaylist>(
        static_cast<IDatabasePlaylist*>(NewObject<TDatabasePlaylist>(iInstance, database)));
    fOrigContent = Ref<IDatabasePlaylist>(
        static_cast<IDatabasePlaylist*>(NewObject<TDatabasePlaylist>(iInstance, database)));
    // Gives the version info, the attributes and the hash their first values, so the other methods
    // can use them before any load.
    ClearContent();
}

TDBPlaylistSlots::~TDBPlaylistSlots() = default;

// Rounds to the nearest whole hour and rebuilds the value from day and hour, so that repeated
// steps of 1/24 do not add up errors. 45000.99999 gives 1080024 hours, which is day 45001, hour 0.
// The day is rounded down for negative values too: -1 hour gives day -1 and hour 23.
TDateTime TDBPlaylistSlots::RoundSlot(TDateTime iSlot)
{
    const long long hours = std::llround(iSlot * 24.0);
    const long long day = hours >= 0 ? hours / 24 : -((-hours + 23) / 24);
    return static_cast<double>(day) + static_cast<double>(hours - day * 24) / 24.0;
}

bool TDBPlaylistSlots::SetStation(const QString& iStation)
{
    if (!AskSaveChanges())
        return false;
    fStation = iStation;
    // Forced, because the question was already asked; after a No this load is what drops the
    // edits.
    return LoadPlaylistSlot(fSubPlaylist, true, fSlot);
}

// Empties the two playlists in place, since the page observes and shows fContent itself.
void TDBPlaylistSlots::ClearContent()
{
    fContent->Clear();
    fOrigContent->Clear();
    fVersionInfo = TDBPlaylistRequests::NewVersionInfo(fInstance);
    fAttributes = CreateStrings();
    Loaded();
}

// Makes the present content the unmodified state, so it has to run after the playlists were
// filled.
void TDBPlaylistSlots::Loaded()
{
    fHash = fContent->GetHash();
    fHashDiffers = false;
    fAttributesChanged = false;
}

// iForce skips both the check for the same slot and the save question, so the caller must have
// settled the edits. False means that nothing was loaded; a failed request still returns true,
// with the new slot shown empty.
bool TDBPlaylistSlots::LoadPlaylistSlot(int iSubPlaylist, bool iForce, TDateTime iSlot)
{
    iSlot = RoundSlot(iSlot);
    if (!iForce) {
        // fLoadedOnce lets the first load through even if it asks for the slot the fields already
        // hold.
        if (fLoadedOnce && SameSlot(iSlot, fSlot) && iSubPlaylist == fSubPlaylist)
            return false;
        if (!AskSaveChanges())
            return false;
    }
    fSlot = iSlot;
    fSubPlaylist = iSubPlaylist;
    fLoadedOnce = true;
    try {
        Ref<IPlaylistVersionInfo> version;
        const Ref<IPlaylist> stored = fAccess->GetPlaylist(fSlot, fStation, fSubPlaylist, version);
        Ref<IStrings> attributes = fAccess->GetPlaylistAttributes(fStation, fSlot);
        fContent->Sync(stored, true);
        fOrigContent->Sync(ClonedPlaylist(stored), true);
        // The stored hour may come without version info or attributes; fresh ones keep both fields
        // non-null, as Save and AttributesText use them unchecked.
        fVersionInfo = version ? version : TDBPlaylistRequests::NewVersionInfo(fInstance);
        fAttributes = attributes ? attributes : CreateStrings();
        Loaded();
    } catch (const std::exception& e) {
        // Nothing of the hour shown before may be saved under this one.
        ClearContent();
        fPrompts.ShowError(SlotFailureText(e));
    }
    return true;
}

bool TDBPlaylistSlots::Previous()
{
    return LoadPlaylistSlot(fSubPlaylist, false, fSlot - 1.0 / 24.0);
}

bool TDBPlaylistSlots::Next()
{
    return LoadPlaylistSlot(fSubPlaylist, false, fSlot + 1.0 / 24.0);
}

// Asks before the dialog opens. A cancelled dialog still reloads the present slot, because the
// user may have answered No and the edits must go.
bool TDBPlaylistSlots::GoTo()
{
    if (!AskSaveChanges())
        return false;
    TDateTime slot = fSlot;
    int subPlaylist = fSubPlaylist;
    if (fPrompts.SelectPlaylist(fStation, slot, subPlaylist))
        return LoadPlaylistSlot(subPlaylist, true, slot);
    return LoadPlaylistSlot(fSubPlaylist, true, fSlot);
}

bool TDBPlaylistSlots::IsPlaylistModified()
{
    // Once a difference is found it sticks until the next load or save: the hash is not computed
    // again, and an edit taken back by hand still counts as modified.
    if (!fHashDiffers && fContent->GetHash() != fHash)
        fHashDiffers = true;
    return fHashDiffers || fAttributesChanged;
}

bool TDBPlaylistSlots::CanSave()
{
    const Ref<IDBPermissions> permissions = fAccess->GetPermissions();
    // The hash comes last, so it is not computed for a user who may not save.
    return permissions && permissions->GetUserLevel() >= ulDJ && IsPlaylistModified();
}

// True means that the caller may go on. After a No the edits are still in fContent, and the caller
// has to reload to drop them.
bool TDBPlaylistSlots::AskSaveChanges()
{
    if (!IsPlaylistModified())
        return true;
    switch (fPrompts.AskSaveChanges(_("Playlist has been modified. Save it?"))) {
    case scaYes:
        return Save();
    case scaNo:
        return true;
    default:
        return false;
    }
}

// Each round tries one save. After a conflict was merged the loop starts again with the other
// save's version info, and if somebody saved once more in between, the next round merges again.
bool TDBPlaylistSlots::Save()
{
    for (;;) {
        // Stamped on a clone, so that a failed save leaves fVersionInfo as it was loaded.
        const Ref<IPlaylistVersionInfo> stamped
            = Supports<IPlaylistVersionInfo>(fVersionInfo->Clone());
        stamped->SetEditUser(GetUserNameStr());
        stamped->SetEditComputer(GetComputerNameStr());
        stamped->SetEditTime(Now());
        try {
            fAccess->SavePlaylistEx(
                fStation, fSlot, fSubPlaylist, Ref<IPlaylist>(fContent.get()), stamped, false);
        } catch (const EDBBackendException& e) {
            // 409 is the conflict code; other codes end the save with the backend's message.
            if (e.Code() != 409) {
                fPrompts.ShowError(e.Message());
                return false;
            }
            try {
                if (!SavePlaylistResolvingConflicts())
                    return false;
            } catch (const std::exception& failure) {
                fPrompts.ShowError(SlotFailureText(failure));
                return false;
            }
            continue;
        } catch (const std::exception& e) {
            fPrompts.ShowError(SlotFailureText(e));
            return false;
        }
        // What was just saved becomes the base for the next merge and the new unmodified state.
        fOrigContent->Sync(ClonedPlaylist(Ref<IPlaylist>(fContent.get())), true);
        fVersionInfo = stamped;
        fHash = fContent->GetHash();
        fHashDiffers = false;
        // Attributes are saved apart, after the playlist. If this fails the playlist is already
        // stored, but fAttributesChanged stays set, so the hour still counts as modified and the
        // next Save tries them again.
        if (fAttributesChanged) {
            try {
                fAccess->SavePlaylistAttributes(fStation, fSlot, fAttributes);
            } catch (const std::exception& e) {
                fPrompts.ShowError(SlotFailureText(e));
                return false;
            }
            fAttributesChanged = false;
        }
        return true;
    }
}

// Merges the stored playlist into fContent but does not save it. False leaves content, base and
// version info untouched. Failed requests are thrown, and both callers catch and show them.
// Attributes take no part in the merge.
bool TDBPlaylistSlots::SavePlaylistResolvingConflicts()
{
    Ref<IPlaylistVersionInfo> theirsVersion;
    const Ref<IPlaylist> theirs
        = fAccess->GetPlaylist(fSlot, fStation, fSubPlaylist, theirsVersion);
    if (!theirsVersion)
        theirsVersion = TDBPlaylistRequests::NewVersionInfo(fInstance);
    Ref<TPlaylistMerger> merger(NewObject<TPlaylistMerger>(fInstance, 3));
    merger->SetPlaylist(msBase, Ref<IPlaylist>(fOrigContent.get()));
    merger->SetPlaylist(msOurs, Ref<IPlaylist>(fContent.get()));
    merger->SetPlaylist(msTheirs, theirs);
    merger->Diff();
    // Conflicts of this kind go to the stored side without a question, so the user is asked only
    // if others remain.
    merger->AutoResolve(icState, crTheirs);
    Ref<IPlaylist> merged;
    if (!merger->TryMerge(merged)) {
        switch (fPrompts.AskConflict(
            ConflictInstruction(), ConflictContent(theirsVersion), ConflictButtons())) {
        case kConflictSaveAnyway:
            merger->AutoResolve(icItem, crOurs);
            break;
        case kConflictDiscardMine:
            merger->AutoResolve(icItem, crTheirs);
            break;
        case kConflictKeepBoth:
            merger->AutoResolve(icItem, crBoth);
            break;
        case kConflictResolveManually:
            if (!fPrompts.ResolveManually(*merger))
                return false;
            break;
        // Cancel, and -1 from a closed dialog, end here before anything was changed.
        default:
            return false;
        }
        if (!merger->TryMerge(merged)) {
            fPrompts.ShowMessage(_("Something went wrong during merge, aborting."));
            return false;
        }
    }
    fContent->Sync(merged, true);
    // The stored playlist becomes the base, since the merged content already includes it: a later
    // conflict is then compared with what the database held at this point. fHash is left alone, so
    // the merge itself does not make the content count as saved.
    fOrigContent->Sync(theirs, true);
    fVersionInfo = theirsVersion;
    return true;
}

void TDBPlaylistSlots::SetAttributes(const Ref<IStrings>& iAttributes)
{
    // Cloned, so that later changes to the caller's list do not reach the slot; null gives an
    // empty list.
    fAttributes = iAttributes ? iAttributes->Clone() : CreateStrings();
    fAttributesChanged = true;
}

// Gives "name: value" pairs joined by commas. Values of names found in iStandard are formatted by
// their kind; without a list, or for unknown names, they appear as stored.
QString TDBPlaylistSlots::AttributesText(const Ref<IStandardAttributeList>& iStandard) const
{
    QStringList entries;
    for (int i = 0; i < fAttributes->GetCount(); ++i) {
        const QString name = fAttributes->GetName(i);
        QString value = fAttributes->GetValueFromIndex(i);
        if (iStandard)
            if (const Ref<IStandardAttribute> attribute = iStandard->FindByName(name))
                value = FormatAttributeValue(attribute->GetKind(), value);
        entries << name + QStringLiteral(": ") + value;
    }
    return entries.join(QStringLiteral(", "));
}

void TDBPlaylistSlots::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    if (!fLoadedOnce
        || !IsPlaylistChangeMessage(
            iMessage, fAccess->GetDatabaseID(), fSubPlaylist, fVersionInfo, fSlot))
        return;
    // Without edits the stored hour is simply loaded again. With edits it is merged into them,
    // possibly with a question, and the result waits for the user's Save.
    if (!IsPlaylistModified()) {
        LoadPlaylistSlot(fSubPlaylist, true, fSlot);
        return;
    }
    try {
        SavePlaylistResolvingConflicts();
    } catch (const std::exception& e) {
        fPrompts.ShowError(SlotFailureText(e));
    }
}

QString TDBPlaylistSlots::ConflictInstruction()
{
    return _("Conflict detected");
}

QString TDBPlaylistSlots::ConflictContent(const Ref<IPlaylistVersionInfo>& iStored)
{
    // The value goes in after the translation, because the text is looked up with its %s.
    const auto line = [](const char* iText, const QString& iValue) {
        return _(iText).replace(QStringLiteral("%s"), iValue);
    };
    return QStringList { _("The playlist was modified by another user."), QString(),
        line("User: %s", iStored->GetEditUser()), line("Computer: %s", iStored->GetEditComputer()),
        line("Date/time: %s", FormatDateTime(QStringLiteral("dddddd tt"), iStored->GetEditTime())),
        line("Version: %s", iStored->GetVersion()), QString(),
        _("Some items where modified by both parties. How do you want to handle these "
          "changes?") }
        .join(QLatin1Char('\r'));
}

// The order must match the kConflict constants, as the dialog answers with an index. Cancel has no
// case of its own and falls to the default branch.
QStringList TDBPlaylistSlots::ConflictButtons()
{
    return { _("Save anyway (discard changes from other person)"), _("Discard my changes"),
        _("Keep both changes"), _("View changes and resolve manually"), _("Cancel") };
}
