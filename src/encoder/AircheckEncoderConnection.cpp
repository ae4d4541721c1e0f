/*
 * Records the connection's downmix channel into a series of files, with an optional cue sheet
 * beside each. DoConnect creates a writer and hooks it into the channel as a DSP, and StartNewFile
 * gives that writer an encoder stream for each file. When a file ends, the writer's callback only
 * posts a message; HandleMessage then starts the next file or schedules a retry under the update
 * scope. The generation and file number carried by the messages keep late ones from acting on a
 * newer recording. StopWriter undoes the hook and the writer in the order their lifetimes need.
 */
#include "encoder/AircheckEncoderConnection.h"

#include "encoder/AircheckFileWriter.h"

#include "audio/BassFileEncoder.h"
#include "audio/BassFileEncoderSettings.h"
#include "audio/FileEncoderStream.h"

#include "playlist/CueSheetLines.h"
#include "playlist/intf/ItemTextTemplate.h"

#include "core/BaseMessage.h"
#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/EngineClock.h"
#include "core/Exception.h"
#include "core/FileRoutines.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/PersistentAttributes.h"
#include "core/SystemLogIntf.h"
#include "core/TextEncoding.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/AudioLib.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The first message carries the generation, the file number and the failure text (empty when the
// file reached its limit); the second carries only the generation.
const QString kFileEndedMessage = QStringLiteral("AIRCHECK_FILEENDED");
const QString kRetryMessage = QStringLiteral("AIRCHECK_RETRY");
// An encoder that ends sooner than this after its start is not restarted at once.
constexpr std::int64_t kShortRunMs = 1000;
// The delay doubles with each further short run: 1000, 2000, 4000 and so on to 32000, then 60000,
// where it stays.
constexpr std::int32_t kFirstRetryMs = 1000;
constexpr std::int32_t kLastRetryMs = 60000;
// The split duration's change flag: applies from the next file, restarts nothing.
constexpr std::uint32_t kNextFileChange = 1024;
// Below every DSP of the connection's chain: the file gets what the chain made.
constexpr std::int32_t kRecordDSPPriority = -1000000;

} // namespace

const TClassInfo& TAircheckEncoderConnection::ClassInfo()
{
    using T = TAircheckEncoderConnection;
    static const TClassInfo sInfo
        = TClassInfo::Of<T, TBaseEncoderConnection>("TAircheckEncoderConnection",
            Attributes(ClassIDAttribute("Aircheck"), ClassDescriptionAttribute("Record to file"),
                MessageQueueTypeAttribute(mqtDefault),
                PersistentFields(
                    Field(&T::fDirectory,
                        PersistentStringAttribute("Directory", "", 0, cdECConnectionDetails)),
                    Field(&T::fFilenameFormat,
                        PersistentStringAttribute("FilenameFormat", "", 0, cdECConnectionDetails)),
                    Field(&T::fSplitDuration,
                        PersistentIntegerAttribute("SplitDuration", 0, 0, kNextFileChange)),
                    Field(&T::fCueSheetEnabled, PersistentOnOffAttribute("CueSheetEnabled", false)),
                    Field(&T::fCueSheetItemTypes,
                        PersistentEnumSetListAttribute("CueSheetItemTypes", "All")),
                    Field(&T::fCueSheetLegacyCodePage,
                        PersistentOnOffAttribute("CueSheetLegacyCodePage", false)))));
    return sInfo;
}

TAircheckEncoderConnection::TAircheckEncoderConnection(const Ref<IInstanceData>& iInstance)
    : TBaseEncoderConnection(iInstance)
    , fCueSheetItemTypes(TEnumSet<TPlaylistItemType>::AllValues())
    , fEncoderSettings(
          static_cast<IBassFileEncoderSettings*>(NewObject<TBassFileEncoderSettings>(iInstance)))
{
}

void TAircheckEncoderConnection::AfterConstruction()
{
    TBaseEncoderConnection::AfterConstruction();
    // Set here because the persistent defaults of both fields are empty. Without an instance the
    // directory stays empty.
    fFilenameFormat = QStringLiteral("Aircheck-%Y-%M-%D-%h-%m-%s");
    if (fInstance)
        fDirectory = IncludeTrailingPathDelimiterOrEmpty(fInstance->GetRootFolder())
            + QStringLiteral("Aircheck");
}

TAircheckEncoderConnection::~TAircheckEncoderConnection()
{
    // The DSP holds a raw pointer to the writer, so it has to be removed before the members are
    // destroyed. No exception may leave a destructor, hence the catch of everything.
    try {
        TUpdateScope update(this);
        StopWriter();
        update.End();
    } catch (...) {
    }
}

HRESULT TAircheckEncoderConnection::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAircheckEncoderConnection>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseEncoderConnection::QueryInterface(iIID, oObject);
}

void TAircheckEncoderConnection::SetDirectory(const QString& iValue)
{
    UpdateField(fDirectory, iValue, cdECConnectionDetails);
}

void TAircheckEncoderConnection::SetFilenameFormat(const QString& iValue)
{
    UpdateField(fFilenameFormat, iValue, cdECConnectionDetails);
}

void TAircheckEncoderConnection::SetSplitDuration(std::int32_t iValue)
{
    // StartNewFile reads the value when it computes a file's limit, so the file being written
    // keeps its old one.
    UpdateField(fSplitDuration, iValue, kNextFileChange);
}

Ref<IBassFileEncoderSettings> TAircheckEncoderConnection::GetEncoderSettings()
{
    return fEncoderSettings;
}

void TAircheckEncoderConnection::SetCueSheetEnabled(bool iValue)
{
    UpdateFieldDefault(fCueSheetEnabled, iValue);
}

void TAircheckEncoderConnection::SetCueSheetItemTypes(TPlaylistItemTypes iValue)
{
    UpdateFieldDefault(fCueSheetItemTypes, iValue);
}

void TAircheckEncoderConnection::SetCueSheetLegacyCodePage(bool iValue)
{
    UpdateFieldDefault(fCueSheetLegacyCodePage, iValue);
}

QString TAircheckEncoderConnection::GetCurrentFilename()
{
    return ReadField(fCurrentFilename);
}

QString TAircheckEncoderConnection::GetCueSheetFilename()
{
    return ReadField(fCueSheetFilename);
}

std::int32_t TAircheckEncoderConnection::GetRetryDelay()
{
    return ReadField(fRetryDelay);
}

std::size_t TAircheckEncoderConnection::GetBacklog()
{
    // The scope spans both the null test and the call, so that fWriter is not reset between them
    // under an update scope.
    TReadScope read(this);
    return fWriter ? fWriter->Backlog() : 0;
}

bool TAircheckEncoderConnection::IsRecording()
{
    TReadScope read(this);
    return fWriter && fWriter->Recording();
}

void TAircheckEncoderConnection::Log(std::uint8_t iLevel, const QString& iText)
{
    if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
        log->Log(static_cast<TLogCategory>(iLevel), iText, {}, false);
}

QByteArray TAircheckEncoderConnection::CueSheetBytes(const QStringList& iLines)
{
    // The last line gets its line break too, so that a later append begins on a new line.
    const QString text = iLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return fCueSheetLegacyCodePage ? StringToAnsi(text) : text.toUtf8();
}

// A failure is logged and goes no further: the recording continues without a complete cue sheet.
// The UTF-8 byte order mark is written only on creation, since an append would put it in the
// middle of the file.
void TAircheckEncoderConnection::WriteCueSheet(const QByteArray& iBytes, bool iCreate)
{
    try {
        if (iCreate)
            SaveFileBytes(fCueSheetFilename,
                fCueSheetLegacyCodePage ? iBytes : QByteArray("\xEF\xBB\xBF") + iBytes);
        else
            AppendFileBytes(fCueSheetFilename, iBytes);
    } catch (const Exception& e) {
        // Logged before the name is cleared, as the text needs it. After a failed creation the
        // empty name makes DoItemStarted skip this file; after a failed append the name stays and
        // the next track is tried again.
        Log(lcError, _("Error writing cue sheet %1: %2").arg(fCueSheetFilename, e.Message()));
        if (iCreate)
            fCueSheetFilename.clear();
    }
}

bool TAircheckEncoderConnection::StartNewFile()
{
    // Cleared first, so that a failure below leaves no name of the previous file behind.
    fCurrentFilename.clear();
    fCueSheetFilename.clear();
    try {
        if (!fWriter)
            throw Exception(QStringLiteral("No encoder stream"));
        const QString name = ExpandTextTemplate(fFilenameFormat, fInstance, Ref<IPlaylistItem>(), 0,
            QString(), fInstance->FakeNow(), 0);
        QString file = IncludeTrailingPathDelimiterOrEmpty(fDirectory) + name;
        file.replace(u'\\', u'/');
        const QString extension = fEncoderSettings->GetEffectiveExtension();
        // Anything after a dot in the expanded name counts as a suffix: "Show.10" stays as it is,
        // while "Show" becomes "Show.mp3" if the effective extension is "mp3".
        if (QFileInfo(file).suffix().isEmpty() && !extension.isEmpty())
            file += u'.' + extension;
        const QString folder = QFileInfo(file).absolutePath();
        if (!QDir().mkpath(folder))
            throw Exception(_("Cannot create folder %1").arg(folder));
        // The name is final only from here on; the encoder, the log, the cue sheet and
        // fCurrentFilename must all use this one.
        file = TAircheckFileWriter::FreeFilename(file);
        Ref<TBassFileEncoder> encoder(NewObject<TBassFileEncoder>(fInstance));
        std::unique_ptr<TFileEncoderStream> stream
            = encoder->SetupEncoder(Ref<IFileEncoderSettings>(fEncoderSettings), fWriter->Rate(),
                fWriter->Channels(), file, {}, 0, true);
        // Minutes become a count at the writer's rate: 60 minutes at 48000 give 172800000. The
        // cast comes first because 1500 minutes give 4320000000, more than 32 bits hold. A
        // negative duration counts as 0.
        const std::uint64_t limit
            = std::uint64_t(std::max(fSplitDuration, 0)) * 60 * fWriter->Rate();
        // HandleMessage compares this number with the one in the end message.
        fFileNumber = fWriter->StartFile(std::move(stream), limit);
        fEncodeStartTime = TickCount64();
        fCurrentFilename = file;
        Log(lcInfo, QStringLiteral("Encoding into %1").arg(file));
        if (fCueSheetEnabled) {
            fCueSheetFilename = file + QStringLiteral(".cue");
            // Tracks are numbered afresh in every file. The cue sheet is created only after the
            // encoder has started, so a failed start leaves none.
            fCueSheetTrackCounter = 0;
            WriteCueSheet(CueSheetBytes({ CueSheetFileLine(file) }), true);
        }
        SetState(ecsConnected);
        return true;
    } catch (const Exception& e) {
        Log(lcError, e.Message());
        SetState(ecsError);
        return false;
    }
}

void TAircheckEncoderConnection::DoConnect()
{
    // From here on, messages posted for the previous writer no longer match and are dropped.
    ++fGeneration;
    fRetryDelay = 0;
    StopWriter();
    audiolib::TChannelInfo info;
    if (fDownmix == 0 || !audiolib::GetChannelInfo(fDownmix, info)) {
        Log(lcError, QStringLiteral("Aircheck %1: no encoder stream").arg(GetCaption()));
        SetState(ecsError);
        return;
    }
    // The callback captures copies and not this, so it touches no member of the connection,
    // whatever thread the writer calls it from.
    const std::uint64_t generation = fGeneration;
    const TMessageHandle handle = GetMessageHandle();
    const Ref<IMessageDispatcher> dispatcher = InstanceMessageDispatcher(fInstance);
    const TObjectID sender = GetObjectID();
    fWriter = std::make_unique<TAircheckFileWriter>(info.Rate, info.Channels,
        [dispatcher, handle, sender, generation](std::uint64_t iFile, const QString& iFailure) {
            dispatcher->PostMessage(handle,
                NewMessage(sender, kFileEndedMessage,
                    { QVariant::fromValue<qulonglong>(generation),
                        QVariant::fromValue<qulonglong>(iFile), iFailure }));
        });
    // Kept because the DSP must be removed from the channel it was added to, whatever fDownmix
    // holds by then.
    fDSPChannel = fDownmix;
    // The DSP gets the bare pointer, so the writer must exist before this call and outlive the
    // DSP.
    fDSP = audiolib::AddDSP(fDownmix, &DSPProc, fWriter.get(), kRecordDSPPriority);
    StartNewFile();
}

void TAircheckEncoderConnection::StopWriter()
{
    // The DSP goes first: once the writer is deleted, DSPProc would work on a dangling pointer.
    // Every step tests or clears its own state, so a second call does nothing harmful and
    // DoConnect can call this without a writer.
    if (fDSP != 0)
        audiolib::RemoveDSP(fDSPChannel, fDSP);
    fDSP = 0;
    fDSPChannel = 0;
    if (fWriter) {
        // Stopping can itself fail; the text is fetched and logged before the writer is deleted.
        const QString failure = fWriter->Stop();
        if (!failure.isEmpty())
            Log(lcError, failure);
        fWriter.reset();
    }
    fCurrentFilename.clear();
    fCueSheetFilename.clear();
}

void TAircheckEncoderConnection::DoDisconnect()
{
    // Makes a retry that is still waiting in the queue void, so that it cannot start a file after
    // the disconnect.
    ++fGeneration;
    StopWriter();
    SetState(ecsDisconnected);
}

void TAircheckEncoderConnection::DSPProc(
    audiolib::THandle, audiolib::THandle, float* ioSamples, std::uint32_t iSampleCount, void* iUser)
{
    static_cast<TAircheckFileWriter*>(iUser)->PushSamples(ioSamples, iSampleCount);
}

void TAircheckEncoderConnection::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseEncoderConnection::HandleMessage(iMessage);
    const QString type = iMessage->GetMessageType();
    if (type != kFileEndedMessage && type != kRetryMessage)
        return;
    TUpdateScope update(this);
    // A message posted in generation 3 is dropped once a reconnect has made it 4. The test for
    // fWriter also lets the code below use the writer without a further check.
    const bool current = iMessage->GetDataCount() >= 1
        && iMessage->GetData(0).toULongLong() == fGeneration && fWriter;
    if (!current) {
        update.End();
        return;
    }
    if (type == kRetryMessage) {
        // The state may have changed while the message waited, so the retry acts only if the error
        // still stands and nothing is being recorded.
        if (fState == ecsError && !fWriter->Recording())
            StartNewFile();
        update.End();
        return;
    }
    // Within one generation a message about an earlier file must not end the current one.
    if (iMessage->GetDataCount() < 3 || iMessage->GetData(1).toULongLong() != fFileNumber) {
        update.End();
        return;
    }
    const QString failure = iMessage->GetData(2).toString();
    const QString ended = fCurrentFilename;
    if (failure.isEmpty()) {
        // The file reached its limit: the next one follows without a gap.
        fRetryDelay = 0;
        StartNewFile();
    } else if (TickCount64() - fEncodeStartTime < kShortRunMs) {
        Log(lcError, QStringLiteral("Aircheck: Encoder process died: %1").arg(failure));
        fCurrentFilename.clear();
        fCueSheetFilename.clear();
        SetState(ecsError);
        // The delay returns to 0 only in DoConnect and after a file that reached its limit, so
        // short runs in between keep lengthening it.
        fRetryDelay = fRetryDelay == 0 ? kFirstRetryMs : std::min(fRetryDelay * 2, kLastRetryMs);
        InstanceMessageDispatcher(fInstance)->PostMessageDelayed(GetMessageHandle(), fRetryDelay,
            NewMessage(
                GetObjectID(), kRetryMessage, { QVariant::fromValue<qulonglong>(fGeneration) }));
    } else {
        // A run of at least kShortRunMs is followed by a new file at once, without a delay.
        Log(lcError, failure);
        StartNewFile();
    }
    update.End();
}

void TAircheckEncoderConnection::DoItemStarted(const Ref<IPlaylistItem>& iItem, std::uint8_t)
{
    if (fCueSheetFilename.isEmpty() || !fWriter || !iItem
        || !fCueSheetItemTypes.Contains(iItem->GetItemType()))
        return;
    // The time is the writer's position, not the clock: 83500 ms puts the track at 83.5 seconds.
    const double seconds = static_cast<double>(fWriter->PositionMs()) / 1000.0;
    WriteCueSheet(CueSheetBytes(CueSheetTrackLines(++fCueSheetTrackCounter, iItem->GetTitle(),
                      iItem->GetArtist(), pitUnknown, seconds)),
        false);
}

Ref<IConfigValues> TAircheckEncoderConnection::DoGetConfig()
{
    Ref<IConfigValues> config = TBaseEncoderConnection::DoGetConfig();
    // The encoder settings are no persistent field of this class, so they are merged into the same
    // flat configuration here. DoSetConfig mirrors this by handing the whole configuration to both
    // the base class and the settings.
    config->Merge(fEncoderSettings->GetEmbeddedConfig()->AsStrings());
    return config;
}

void TAircheckEncoderConnection::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TBaseEncoderConnection::DoSetConfig(iConfig);
    fEncoderSettings->SetConfig(iConfig);
}
