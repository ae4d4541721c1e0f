/*
 * Parses the command texts sent to one playback control and carries them out on it. Automation,
 * option, swap and player commands act at once, while a command that names a file starts a thread
 * that reads it into a shared record. FinishRead, called when the thread's message arrives, joins
 * it, hands the result to the control and then runs the texts that queued up meanwhile. The record
 * pointer fRead doubles as the busy flag: as long as it is set, texts for this control wait, so a
 * later command works on the list as the earlier one left it.
 */
#include "playout/PlaybackCommands.h"

#include "playout/OrdinaryPlayerControl.h"
#include "playout/PlaybackControl.h"
#include "playout/PlayerCommands.h"
#include "playout/PlayoutTypes.h"

#include "app/DatabaseListIntf.h"

#include "core/BaseMessage.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceServicesIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/ThreadBody.h"
#include "core/Translate.h"

#include <iterator>

namespace {

// The commands with a file name or an ID, in the order they are tried, with their logs.
struct TListCommandInfo {
    const char* Word;
    // Null where the table leaves success unlogged; %1 is the name or ID as it stood in the
    // command.
    const char* Success;
    const char* Failure;
};
// Indexed by TListCommand, so rows and enum values must keep the same order and number: row 3,
// ADDFILE, is lcAddFile. INSERT and INSERTFILE cannot be mixed up, because the patterns built from
// these words demand white space right after the word.
constexpr TListCommandInfo kListCommands[] = {
    { "LOAD", "Loaded %1", "Error loading %1: %2" },
    { "INSERT", "Inserted %1", "Error inserting %1: %2" },
    { "APPEND", "Appended %1", "Error appending %1: %2" },
    { "ADDFILE", nullptr, "Error adding %1: %2" },
    { "INSERTFILE", nullptr, "Error inserting %1: %2" },
    { "ADDID", nullptr, "Error adding %1: %2" },
    { "INSERTID", nullptr, "Error inserting %1: %2" },
};

} // namespace

// What the reading thread read for one command; the thread writes it before it posts.
struct TPlaybackCommands::TRead {
    TListCommand Command = lcLoad;
    QString Name;
    // Filled for LOAD, INSERT and APPEND; ADDFILE and INSERTFILE fill Item instead.
    Ref<IPlaylist> List;
    Ref<IPlaylistItem> Item;
    // The hash of a list read for LOAD, which the control's content has once it took the
    // list over.
    QString Hash;
    // Empty means success, so a failure has to leave a text here.
    QString Error;
};

// The texts count controls from 1, so index 0 answers to "PLAYLIST 1 ". The blank at the end
// belongs to the prefix: without it "PLAYLIST 12 NEXT" would also reach the first control.
TPlaybackCommands::TPlaybackCommands(TPlaybackControl& iOwner)
    : fOwner(iOwner)
    , fAutomationPrefix(QStringLiteral("AUTOMATION %1 ").arg(iOwner.GetIndex() + 1))
    , fPlaylistPrefix(QStringLiteral("PLAYLIST %1 ").arg(iOwner.GetIndex() + 1))
{
    const QString start = QStringLiteral("^") + QRegularExpression::escape(fPlaylistPrefix);
    fSwap = QRegularExpression(start + QStringLiteral(R"(SWAP\s+(\d+)\s+(\d+))"));
    // The end anchor makes the match take the whole last word. On "OPTION X ON/OFF" the
    // alternative ON fits first but fails at the anchor, so ON/OFF is captured.
    fOption = QRegularExpression(start + QStringLiteral(R"(OPTION\s+(.*)\s+(ON|OFF|ON/OFF)$)"));
    for (std::size_t i = 0; i < std::size(kListCommands); ++i)
        fListCommands[i] = QRegularExpression(
            start + QLatin1String(kListCommands[i].Word) + QStringLiteral(R"(\s+(.*))"));
}

TPlaybackCommands::~TPlaybackCommands()
{
    // A std::thread destroyed while joinable ends the program, so the join is needed even when the
    // reading is long done.
    if (fReader.joinable())
        fReader.join();
}

bool TPlaybackCommands::IsForThisControl(const QString& iText) const
{
    return iText.startsWith(fAutomationPrefix) || iText.startsWith(fPlaylistPrefix)
        || iText.startsWith(QLatin1String("ALL PLAYERS "));
}

bool TPlaybackCommands::IsDatabaseID(const QString& iID)
{
    // At least one character is required, so an empty ID fails, as does one of 65 characters.
    static const QRegularExpression sForm(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return sForm.match(iID).hasMatch();
}

// True also for a text that was merely queued. Whether it names a known command shows when
// FinishRead runs it, and that answer is dropped.
bool TPlaybackCommands::Execute(const QString& iText)
{
    if (fRead && IsForThisControl(iText)) {
        // After the list being read, in their order.
        fWaiting.push_back(iText);
        return true;
    }
    if (iText.startsWith(fAutomationPrefix)
        && ExecuteAutomation(iText.mid(fAutomationPrefix.size())))
        return true;
    if (iText.startsWith(fPlaylistPrefix) && ExecutePlaylist(iText))
        return true;
    static const QString sAllPlayers = QStringLiteral("ALL PLAYERS ");
    if (!iText.startsWith(sAllPlayers))
        return false;
    const QString word = iText.mid(sAllPlayers.size());
    // Relies on the command values running without gaps from pcNone to pcClose; one added outside
    // this range would not be found.
    for (int c = pcNone; c <= pcClose; ++c) {
        const TPlayerCommand command = static_cast<TPlayerCommand>(c);
        if (PlayerCommandToString(command) != word)
            continue;
        for (std::int32_t n = 0; n < fOwner.GetPlayerCount(); ++n)
            fOwner.DoGetPlayer(n).ExecutePlayerCommand(command);
        return true;
    }
    return false;
}

bool TPlaybackCommands::ExecuteAutomation(const QString& iCommand)
{
    if (iCommand == QLatin1String("ON"))
        fOwner.SetAutomation(true);
    else if (iCommand == QLatin1String("OFF"))
        fOwner.SetAutomation(false);
    else if (iCommand == QLatin1String("ON/OFF"))
        fOwner.SetAutomation(!fOwner.GetAutomation());
    else if (iCommand == QLatin1String("PLAY"))
        fOwner.AutomationPlay();
    else if (iCommand == QLatin1String("NEXT"))
        fOwner.AutomationNext();
    else if (iCommand == QLatin1String("FORCENEXT"))
        fOwner.AutomationForceNext();
    else if (iCommand == QLatin1String("STOP"))
        fOwner.AutomationStop();
    else if (iCommand == QLatin1String("BREAK"))
        fOwner.AutomationBreak();
    else
        return false;
    return true;
}

// Takes the whole text with its prefix, because the patterns are anchored to it; the plain words
// are compared with what follows the prefix.
bool TPlaybackCommands::ExecutePlaylist(const QString& iText)
{
    const QString command = iText.mid(fPlaylistPrefix.size());
    if (command == QLatin1String("NEXT")) {
        fOwner.AssistNext();
        return true;
    }
    QRegularExpressionMatch m = fSwap.match(iText);
    if (m.hasMatch()) {
        // Numbers too long for an index name no player.
        bool ok1 = false, ok2 = false;
        const int a = m.captured(1).toInt(&ok1);
        const int b = m.captured(2).toInt(&ok2);
        // The text counts players from 1 and the control from 0: "SWAP 1 2" exchanges players 0
        // and 1.
        if (ok1 && ok2)
            fOwner.SwapPlayers(a - 1, b - 1);
        return true;
    }
    m = fOption.match(iText);
    if (m.hasMatch()) {
        SwitchOption(m.captured(1), m.captured(2));
        return true;
    }
    if (command == QLatin1String("CHECK")) {
        RunErrorCheck();
        return true;
    }
    if (command == QLatin1String("CLEAR")) {
        fOwner.Clear();
        return true;
    }
    // The number of the pattern that matches is the TListCommand value.
    for (std::size_t i = 0; i < std::size(kListCommands); ++i) {
        m = fListCommands[i].match(iText);
        if (m.hasMatch()) {
            RunListCommand(static_cast<TListCommand>(i), m.captured(1));
            return true;
        }
    }
    return false;
}

void TPlaybackCommands::SwitchOption(const QString& iName, const QString& iMode)
{
    const TEnumTypeInfo& info = EnumTypeInfo<TPlaybackControlOption>();
    const QString name = iName.toUpper();
    // A name that fits no option in this range changes nothing, yet the text still counts as
    // handled.
    for (int i = plcoAutomationSinglePlayer; i <= plcoRepeatMode; ++i) {
        if (EnumValueToKey(&info, i).toUpper() != name)
            continue;
        const auto option = static_cast<TPlaybackControlOption>(i);
        TPlaybackControlOptions options = fOwner.GetOptions();
        // False for OFF, and for ON/OFF when the option is set at the moment.
        const bool on = iMode == QLatin1String("ON")
            || (iMode == QLatin1String("ON/OFF") && !options.Contains(option));
        if (on)
            options.Include(option);
        else
            options.Exclude(option);
        fOwner.SetOptions(options);
        return;
    }
}

void TPlaybackCommands::RunErrorCheck()
{
    const std::int32_t errors = fOwner.ErrorCheck({}, {});
    if (errors == 0)
        fOwner.Log(lcInfo, _("Error check completed, no errors found"));
    else
        fOwner.Log(lcError, _("Error check completed, %1 errors found").arg(errors));
}

// Expects that no read is pending, which Execute ensures by queuing texts while fRead is set.
void TPlaybackCommands::StartRead(TListCommand iCommand, const QString& iName)
{
    // Assigning to a std::thread that is still joinable would end the program.
    if (fReader.joinable())
        fReader.join();
    // Shared between the control and the thread, so the record lives until both have let go of it.
    auto read = std::make_shared<TRead>();
    read->Command = iCommand;
    read->Name = iName;
    fRead = read;
    const Ref<IInstanceData> instance = fOwner.GetInstanceData();
    const Ref<IMessageDispatcher> dispatcher = instance->GetMessageDispatcher();
    const TMessageHandle target = fOwner.GetMessageHandle();
    const TObjectID sender = fOwner.GetObjectID();
    // The thread touches only its read and what it makes: the control may be gone by the
    // time it ends (it is joined before the control goes).
    fReader = StartThread(
        QStringLiteral("PlaybackControl ListReader"), [read, instance, dispatcher, target, sender] {
            try {
                const Ref<IFactory> factory = instance->GetFactory();
                if (read->Command == lcAddFile || read->Command == lcInsertFile) {
                    read->Item = factory->CreatePlaylistItemFromFile(
                        read->Name, factory->GetDefaultImportTasks(), {});
                    if (!read->Item)
                        throw Exception(_("Unable to open %1").arg(read->Name));
                } else {
                    read->List = factory->CreatePlaylistFromFile(read->Name);
                    // Hashed on this thread because FinishRead runs under the control's lock,
                    // where a long list would hold others up.
                    if (read->Command == lcLoad && read->List)
                        read->Hash = read->List->GetHash();
                }
            } catch (const Exception& e) {
                read->Error = e.Message();
            } catch (const std::exception& e) {
                read->Error = QString::fromLocal8Bit(e.what());
            }
            // A factory call that returns nothing without raising would otherwise pass for
            // success.
            if (read->Error.isEmpty() && !read->List && !read->Item)
                read->Error = QStringLiteral("Unknown error");
            if (dispatcher)
                dispatcher->PostMessage(
                    target, NewMessage(sender, QStringLiteral("PLAYBACKCONTROL_LISTREAD"), {}, {}));
        });
}

void TPlaybackCommands::FinishRead()
{
    // Without a pending read the message has nothing to deliver.
    if (!fRead)
        return;
    // The join also makes all the thread's writes to the record visible here.
    if (fReader.joinable())
        fReader.join();
    // fRead must be empty before the waiting texts run, or Execute would queue them again and the
    // loop below would not start.
    const std::shared_ptr<TRead> read = std::move(fRead);
    fRead.reset();
    const TListCommandInfo& info = kListCommands[read->Command];
    if (!read->Error.isEmpty()) {
        fOwner.Log(lcError, _(info.Failure).arg(read->Name, read->Error));
    } else {
        try {
            switch (read->Command) {
            case lcLoad:
                fOwner.Assign(Ref<ISerializable>(read->List.get()));
                // Marks the content as modified if the loaded list differs from the stored base.
                fOwner.CheckContentModified(read->Hash);
                break;
            case lcInsert:
                // The index is asked for now and not when the command came, since the players may
                // have moved on during the read.
                fOwner.InsertList(fOwner.GetNextIndex(), read->List, true);
                break;
            case lcAppend:
                fOwner.Append(read->List, true);
                break;
            case lcAddFile:
                fOwner.Add(read->Item);
                break;
            // This is lcInsertFile; the ID commands do not start a read and so do not get here.
            default:
                fOwner.Insert(fOwner.GetNextIndex(), read->Item);
                break;
            }
            if (info.Success)
                fOwner.Log(lcInfo, _(info.Success).arg(read->Name));
        } catch (const Exception& e) {
            fOwner.Log(lcError, _(info.Failure).arg(read->Name, e.Message()));
        }
    }
    fFinished = read;
    // The commands that waited, until one of them reads again.
    while (!fRead && !fWaiting.empty()) {
        const QString text = fWaiting.front();
        fWaiting.pop_front();
        Execute(text);
    }
}

void TPlaybackCommands::RunListCommand(TListCommand iCommand, const QString& iName)
{
    const TListCommandInfo& info = kListCommands[iCommand];
    const Ref<IInstanceData>& instance = fOwner.GetInstanceData();
    try {
        switch (iCommand) {
        case lcLoad:
        case lcInsert:
        case lcAppend:
        case lcAddFile:
        case lcInsertFile:
            StartRead(iCommand, iName);
            // Leaves before the success log at the end, because the outcome is not known yet and
            // FinishRead logs it.
            return;
        case lcAddID:
        case lcInsertID: {
            if (!IsDatabaseID(iName))
                throw Exception(QStringLiteral("Refused: not a database ID"));
            const Ref<IDatabaseList> databases = instance->GetDatabases();
            if (!databases)
                throw Exception(QStringLiteral("No database configured"));
            // Just the first database in the list is asked.
            const Ref<IItemLookup> lookup = Supports<IItemLookup>(databases->GetItem(0));
            if (!lookup)
                throw Exception(QStringLiteral("The database cannot look up items"));
            const Ref<IPlaylistItem> item = lookup->LookupByID(iName);
            if (!item)
                throw Exception(QStringLiteral("No item with this ID"));
            if (iCommand == lcAddID)
                fOwner.Add(item);
            else
                fOwner.Insert(fOwner.GetNextIndex(), item);
            break;
        }
        }
    } catch (const Exception& e) {
        fOwner.Log(lcError, _(info.Failure).arg(iName, e.Message()));
        return;
    }
    if (info.Success)
        fOwner.Log(lcInfo, _(info.Success).arg(iName));
}
