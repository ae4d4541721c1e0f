/*
 * Records one input of the instance into a file that is opened, resumed, paused and closed by
 * calls or text commands. Open builds the chain: the record device feeds a source in a decoding
 * mixer, the silent output's mixer pulls that mixer, and a DSP on it pushes the samples to a
 * TAircheckFileWriter. fState moves from asNotInitialized to asPaused and between asPaused and
 * asActive, and calls that do not fit the state return without effect. Recorded time is counted in
 * frames, so it also gives the positions in the cue sheet.
 */
#include "encoder/AircheckRecorder.h"

#include "encoder/AircheckFileWriter.h"

#include "audio/AudioLibRoutines.h"
#include "audio/intf/AudioRoutingIntf.h"
#include "audio/intf/AudioSourceIntf.h"
#include "audio/BassAudioModuleIntf.h"
#include "audio/BassFileEncoder.h"
#include "audio/BassFileEncoderSettings.h"
#include "audio/BassMixer.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassPlaybackDeviceIntf.h"
#include "audio/BassRecordDeviceIntf.h"
#include "audio/BassRecordStreamData.h"
#include "audio/BassStreamAudioSource.h"
#include "audio/FileEncoderStream.h"

#include "playlist/CueSheetLines.h"
#include "playlist/intf/ItemTextTemplate.h"

#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceAccess.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/MixerLib.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr std::int32_t kInputCount = 8;
// Below every DSP of the mixer: the file gets what the input brought.
constexpr std::int32_t kRecorderDSPPriority = -1000000;

void RecordDSP(
    audiolib::THandle, audiolib::THandle, float* ioSamples, std::uint32_t iCount, void* iUser)
{
    // iUser is the plain pointer of fWriter, so the DSP has to be removed before the writer is
    // destroyed. The samples pass through unchanged.
    static_cast<TAircheckFileWriter*>(iUser)->PushSamples(ioSamples, iCount);
}

} // namespace

TAircheckRecorder::TAircheckRecorder(const Ref<IInstanceData>& iInstance)
    : fCueSheetItemTypes(TEnumSet<TPlaylistItemType>::AllValues())
    , fInstance(iInstance)
    , fEncoderSettings(
          static_cast<IBassFileEncoderSettings*>(NewObject<TBassFileEncoderSettings>(iInstance)))
{
}

TAircheckRecorder::~TAircheckRecorder()
{
    // No exception may leave a destructor. TearDown runs again afterwards to release what an
    // interrupted Close left behind; after a complete one it finds nothing to do.
    try {
        Pause(false);
        Close();
    } catch (...) {
    }
    TearDown();
}

Ref<IBassFileEncoderSettings> TAircheckRecorder::GetEncoderSettings()
{
    return fEncoderSettings;
}

void TAircheckRecorder::SetInputNumber(std::int32_t iValue)
{
    // Out-of-range numbers move to the nearest input: 0 becomes 1 and 12 becomes 8.
    fInputNumber = std::clamp(iValue, 1, kInputCount);
}

void TAircheckRecorder::WriteConfig(const Ref<IConfigValues>& iConfig)
{
    iConfig->WriteInteger(QStringLiteral("InputNumber"), fInputNumber);
    iConfig->WriteString(QStringLiteral("DefaultFolder"), fDefaultFolder);
    iConfig->WriteString(QStringLiteral("FilenameFormat"), fFilenameFormat);
    // The encoder's values are merged in among the recorder's own, which is why ReadConfig hands
    // the whole configuration to the encoder settings.
    iConfig->Merge(fEncoderSettings->GetEmbeddedConfig()->AsStrings());
    iConfig->WriteOnOff(QStringLiteral("CueSheetEnabled"), fCueSheetEnabled);
    iConfig->WriteString(QStringLiteral("CueSheetItemTypes"),
        EnumSetBitsToString(EnumTypeInfo<TPlaylistItemType>(), fCueSheetItemTypes.Bits()));
    iConfig->WriteInteger(QStringLiteral("Separation"), fSeparation);
}

void TAircheckRecorder::ReadConfig(const Ref<IConfigValues>& iConfig)
{
    SetInputNumber(iConfig->ReadInteger(QStringLiteral("InputNumber"), 1));
    fDefaultFolder = iConfig->ReadString(QStringLiteral("DefaultFolder"), QString());
    fFilenameFormat
        = iConfig->ReadString(QStringLiteral("FilenameFormat"), QStringLiteral("%Y%M%D-%h%m%s"));
    fEncoderSettings->SetConfig(iConfig);
    fCueSheetEnabled = iConfig->ReadOnOff(QStringLiteral("CueSheetEnabled"), false);
    fCueSheetItemTypes
        = TPlaylistItemTypes::FromBits(EnumSetBitsFromString(EnumTypeInfo<TPlaylistItemType>(),
            iConfig->ReadString(QStringLiteral("CueSheetItemTypes"), QStringLiteral("All")),
            EnumTypeInfo<TPlaylistItemType>().AllBits()));
    // Must not be negative: Pause converts it to an unsigned number, where -1 would turn into an
    // enormous stretch of silence.
    fSeparation = std::max(0, iConfig->ReadInteger(QStringLiteral("Separation"), 0));
}

QString TAircheckRecorder::DefaultFilename()
{
    // Folder and name are expanded together, so template fields work in the folder as well.
    const QString name = IncludeTrailingPathDelimiterOrEmpty(fDefaultFolder) + fFilenameFormat;
    return ExpandTextTemplate(
               name, fInstance, Ref<IPlaylistItem>(), 0, QString(), fInstance->FakeNow(), 0)
        + u'.' + fEncoderSettings->GetEffectiveExtension();
}

QString TAircheckRecorder::CommandFilename(const QString& iName)
{
    QString name = ExpandTextTemplate(
        iName.trimmed(), fInstance, Ref<IPlaylistItem>(), 0, QString(), fInstance->FakeNow(), 0);
    name.replace(u'\\', u'/');
    if (fDefaultFolder.trimmed().isEmpty())
        throw Exception(_("No recordings folder is set for %1").arg(iName));
    // Relative names are placed under the recordings folder, and absolute ones are accepted when
    // they lie in it. With the folder "D:/Rec", "news\a" gives "D:/Rec/news/a".
    const QString root = QDir::cleanPath(QFileInfo(fDefaultFolder).absoluteFilePath());
    // Tested before cleanPath resolves the parts, so a ".." is refused even where the result would
    // end up inside the folder.
    const bool climbs = name.split(u'/').contains(QStringLiteral(".."));
    const QString path = QDir::cleanPath(QDir::isAbsolutePath(name) ? name : root + u'/' + name);
    // The added slash keeps "D:/Rec2/a" from matching the folder "D:/Rec". An empty name yields
    // the folder itself and is refused too. The comparison is case-sensitive.
    if (climbs || !path.startsWith(root + u'/'))
        throw Exception(_("The file %1 is outside the recordings folder %2").arg(iName, root));
    return path;
}

void TAircheckRecorder::AppendCueSheet(const QStringList& iLines, bool iCreate)
{
    // Each call ends with a line break, so the next one can append its lines directly.
    const QByteArray bytes
        = (iLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    try {
        if (iCreate)
            SaveFileBytes(fCueSheetFilename, QByteArray("\xEF\xBB\xBF") + bytes);
        else
            AppendFileBytes(fCueSheetFilename, bytes);
    } catch (const Exception& e) {
        if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
            log->Log(lcError,
                _("Error writing cue sheet %1: %2").arg(fCueSheetFilename, e.Message()), {}, false);
        // Without a created sheet the name is cleared and ItemStarted writes nothing for this
        // file. After a failed append the name stays, and the next item tries again.
        if (iCreate)
            fCueSheetFilename.clear();
    }
}

void TAircheckRecorder::Open(const QString& iFilename)
{
    if (fState != asNotInitialized)
        return;
    QString file = ExpandTextTemplate(
        iFilename, fInstance, Ref<IPlaylistItem>(), 0, QString(), fInstance->FakeNow(), 0);
    // QFileInfo and mkpath then see the folders on every platform, whichever separator was typed.
    file.replace(u'\\', u'/');
    Ref<ISystemLog> log = InstanceSystemLog(fInstance);
    if (log)
        log->Log(lcDebug, QStringLiteral("AircheckRecorder: Opening %1").arg(file), {}, false);
    try {
        const QString folder = QFileInfo(file).absolutePath();
        if (!QDir().mkpath(folder))
            throw Exception(_("Cannot create folder %1").arg(folder));
        const QString node = QStringLiteral("Aircheck_Input%1").arg(fInputNumber);
        Ref<IRecordAudioRouting> routing = fInstance->GetRecordRouting();
        // Missing routing and a device of another kind both end as null, and so in the exception
        // below.
        Ref<IBassRecordDevice> device
            = Supports<IBassRecordDevice>(routing ? routing->GetRecordDevice(node) : nullptr);
        if (!device)
            throw Exception(_("No record device is assigned to %1").arg(node));
        Ref<IBassStreamData> data(
            static_cast<IBassStreamData*>(NewObject<TBassRecordStreamData>(fInstance, device)));
        fDevice = device;
        fRate = static_cast<std::uint32_t>(device->GetSamplerate());
        const auto channels = static_cast<std::uint32_t>(device->GetChannelCount());
        // A decoding mixer yields data only when something pulls it. NonStop keeps it delivering
        // silence while its source has nothing, and the float format is what the DSP expects.
        fMixerChannel = audiolib::CreateMixerStream(fRate, channels,
            audiolib::flags::StreamDecode | audiolib::mixer::NonStop
                | audiolib::flags::SampleFloat);
        BassCheck(QStringLiteral("BASS_Mixer_StreamCreate"), fMixerChannel != 0);
        // The mixer of the "no playback" device does the pulling, so the input is recorded without
        // being heard through this path.
        fNoAudioMixer = GetBassAudioModule(fInstance)->GetNoPlaybackDevice()->GetMixer();
        BassCheck(QStringLiteral("BASS_Mixer_StreamAddChannel"),
            audiolib::MixerAddChannel(fNoAudioMixer->GetChannel(), fMixerChannel, 0));
        fMixerInterface = Ref<IBassMixer>(
            static_cast<IBassMixer*>(NewObject<TBassMixer>(fInstance, fMixerChannel, 1)));
        Ref<IPlaylistItem> item = fInstance->GetFactory()->CreateDummyPlaylistItem();
        fRecordSource
            = Ref<IAudioSource>(static_cast<IAudioSource*>(NewObject<TBassStreamAudioSource>(
                fInstance, item, device->GetID(), fMixerInterface, data, 10, 0.0, 0.0)));
        // The input runs from here until TearDown, also while paused; the writer then consumes the
        // samples without writing them.
        fRecordSource->Start();

        file = TAircheckFileWriter::FreeFilename(file);
        Ref<TBassFileEncoder> encoder(NewObject<TBassFileEncoder>(fInstance));
        const QString extension = fEncoderSettings->GetEffectiveExtension();
        // "news" becomes "news.mp3" with an mp3 encoder, and the longer name is checked again
        // because that file may exist. A name such as "show.1" already counts as having a suffix
        // and is left as it is.
        if (QFileInfo(file).suffix().isEmpty() && !extension.isEmpty())
            file = TAircheckFileWriter::FreeFilename(file + u'.' + extension);
        std::unique_ptr<TFileEncoderStream> stream = encoder->SetupEncoder(
            Ref<IFileEncoderSettings>(fEncoderSettings), fRate, channels, file, {}, 0, true);
        // The callback runs on the writer's thread, so it captures the instance rather than this
        // and touches no field of the recorder.
        const Ref<IInstanceData> instance = fInstance;
        fWriter = std::make_unique<TAircheckFileWriter>(
            fRate, channels, [instance](std::uint64_t, const QString& iFailure) {
                if (Ref<ISystemLog> failed = InstanceSystemLog(instance);
                    failed && !iFailure.isEmpty())
                    failed->Log(lcError, iFailure, {}, false);
            });
        // The file starts paused and without a limit. It is handed over before the DSP is added,
        // so the writer is ready when the first samples arrive.
        fWriter->StartFile(std::move(stream), 0, true);
        fDSP = audiolib::AddDSP(fMixerChannel, &RecordDSP, fWriter.get(), kRecorderDSPPriority);
    } catch (const Exception&) {
        // Each step of TearDown checks its own handle, so it can undo a chain that was built
        // halfway. fState is still asNotInitialized, and Open can be called again.
        TearDown();
        throw;
    }
    fCurrentFilename = file;
    fRecordedFrames = 0;
    fCueSheetTrackCounter = 0;
    fCueSheetFilename.clear();
    if (fCueSheetEnabled) {
        fCueSheetFilename = file + QStringLiteral(".cue");
        AppendCueSheet({ CueSheetFileLine(file) }, true);
    }
    fState = asPaused;
}

void TAircheckRecorder::Start()
{
    if (fState != asPaused)
        return;
    if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
        log->Log(lcDebug,
            QStringLiteral("AircheckRecorder: Resume recording into %1").arg(fCurrentFilename), {},
            false);
    // Here the gate is set before the push count is read, in Pause the count is read before the
    // gate. The counted span therefore lies within the two gates.
    fWriter->Resume();
    fResumedAt = fWriter->PushedFrames();
    fState = asActive;
}

void TAircheckRecorder::Pause(bool iWithSilence)
{
    if (fState != asActive)
        return;
    if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
        log->Log(lcDebug,
            QStringLiteral("AircheckRecorder: Pause recording into %1").arg(fCurrentFilename), {},
            false);
    // The separation is in seconds: 2 at 48000 Hz gives 96000 frames.
    const std::uint64_t silence = iWithSilence ? std::uint64_t(fSeparation) * fRate : 0;
    const std::uint64_t pushed = fWriter->PushedFrames();
    fWriter->Pause(silence);
    // Silence is part of the file and counts as recorded. Resumed at frame 48000 and paused at
    // 528000 with 96000 frames of silence, this adds 576000 frames, or 12 seconds.
    fRecordedFrames += pushed - fResumedAt + silence;
    fState = asPaused;
}

void TAircheckRecorder::Close()
{
    // Pausing first sets the closing gate, so samples pushed after this moment stay out of the
    // file.
    if (fState == asActive)
        Pause(false);
    if (fState != asPaused)
        return;
    if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
        log->Log(lcDebug, QStringLiteral("AircheckRecorder: Closing %1").arg(fCurrentFilename), {},
            false);
    TearDown();
    fCurrentFilename.clear();
    fCueSheetFilename.clear();
    fState = asNotInitialized;
}

// Releases the chain from its end back to its start. It leaves fState to the callers, and calling
// it twice does no harm because each handle is cleared once released.
void TAircheckRecorder::TearDown()
{
    if (fDSP != 0)
        audiolib::RemoveDSP(fMixerChannel, fDSP);
    fDSP = 0;
    if (fWriter) {
        // Stop still writes what waits in the ring, so closing can take as long as encoding that
        // takes. A failure is logged and the rest is released all the same.
        const QString failure = fWriter->Stop();
        if (!failure.isEmpty())
            if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
                log->Log(lcError, failure, {}, false);
        fWriter.reset();
    }
    if (fRecordSource)
        fRecordSource->Stop();
    fRecordSource = nullptr;
    fDevice = nullptr;
    fMixerInterface = nullptr;
    if (fMixerChannel != 0) {
        // Taken out of the silent output's mixer before the channel is freed, so that mixer no
        // longer pulls it.
        audiolib::MixerChannelRemove(fMixerChannel);
        audiolib::FreeChannel(fMixerChannel);
    }
    fMixerChannel = 0;
}

void TAircheckRecorder::ExecuteCommand(const QString& iCommand)
{
    // Commands are matched exactly and in upper case; others, such as "on", are ignored. "OPEN"
    // alone uses the default name.
    static const QRegularExpression kOpenFile(QStringLiteral("^OPEN\\s+(.*)$"));
    if (iCommand == QLatin1String("ON")) {
        Start();
    } else if (iCommand == QLatin1String("OFF")) {
        Pause(false);
    } else if (iCommand == QLatin1String("CLOSE")) {
        Close();
    } else if (iCommand == QLatin1String("OPEN")) {
        if (fState == asNotInitialized)
            Open(DefaultFilename());
    } else if (const QRegularExpressionMatch match = kOpenFile.match(iCommand); match.hasMatch()) {
        // The state is tested before the name is resolved, so a name that would be refused raises
        // nothing while a file is open.
        if (fState == asNotInitialized)
            Open(CommandFilename(match.captured(1)));
    }
}

double TAircheckRecorder::RecordedSeconds()
{
    if (fState == asNotInitialized || fRate == 0)
        return 0;
    // Finished spans plus, while active, the one still running: 576000 frames and 48000 since the
    // last resume are 624000, or 13 seconds at 48000 Hz.
    std::uint64_t frames = fRecordedFrames;
    if (fState == asActive)
        frames += fWriter->PushedFrames() - fResumedAt;
    return static_cast<double>(frames) / fRate;
}

void TAircheckRecorder::ItemStarted(const Ref<IPlaylistItem>& iItem)
{
    // An item that starts during a pause gets no entry, even if it is still playing when recording
    // resumes.
    if (fState != asActive || fCueSheetFilename.isEmpty() || !iItem
        || !fCueSheetItemTypes.Contains(iItem->GetItemType()))
        return;
    // The counter goes up before the sheet is written, so a failed append leaves a gap in the
    // track numbers.
    AppendCueSheet(CueSheetTrackLines(++fCueSheetTrackCounter, iItem->GetTitle(),
                       iItem->GetArtist(), iItem->GetItemType(), RecordedSeconds()),
        false);
}

Ref<ILevelInfo> TAircheckRecorder::GetLevelInfo()
{
    return fDevice && fState != asNotInitialized ? fDevice->GetLevelInfo() : nullptr;
}

QString TAircheckRecorder::StatusText()
{
    if (fState == asNotInitialized)
        return {};
    // Passing both texts to one arg call keeps a "%1" or "%2" in the file name from being replaced
    // as a placeholder.
    return QStringLiteral("(%1) %2").arg(
        FormatTimeValue(QStringLiteral("hh:n!n:ss"), true, RecordedSeconds()),
        ExtractFileName(fCurrentFilename));
}
