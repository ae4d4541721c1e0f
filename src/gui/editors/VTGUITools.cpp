/*
 * Takes a voice track from the recorder window to a finished file in the playlist. RunVTRecorder
 * shows the form and waits for it in a local event loop, copies the edited neighbours back, has
 * the voice item encoded and inserts it only then. The encoder reads its folder and format from
 * the voice-tracking module, so that module must be present. StartVTMicMonitor stands apart and
 * only plays a record device on an output.
 */
#include "gui/editors/VTGUITools.h"

#include "gui/editors/VTIntf.h"
#include "gui/editors/VTRecorderForm.h"
#include "gui/editors/VTTakeRecorder.h"

#include "gui/framework/ProgressFormIndicator.h"

#include "audio/intf/AudioSourceIntf.h"
#include "audio/intf/FileDataIntf.h"
#include "audio/intf/FileEncoderIntf.h"
#include "audio/intf/PlaybackDeviceIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

void EncodeVoiceTrackTake(const Ref<IInstanceData>& iInstance, const Ref<IFilePlaylistItem>& iItem,
    const Ref<IProgressIndicator>& iProgress)
{
    const Ref<IModuleList> modules = iInstance->GetModules();
    const Ref<IVTModule> module
        = modules ? Supports<IVTModule>(modules->Find(IVTModule::IID, false)) : Ref<IVTModule>();
    if (!module)
        throw Exception(QStringLiteral("Module not found"));
    const Ref<IFileEncoder> encoder
        = Supports<IFileEncoder>(iInstance->GetFactory()->CreateObject(IFileEncoder::IID, 0));
    QString root = iInstance->GetRootFolder();
    // Trailing delimiters are dropped so that the root and the rest of the path are not joined
    // with two: "/opt/app/" becomes "/opt/app".
    while (root.endsWith(u'/') || root.endsWith(u'\\'))
        root.chop(1);
    // Outside Windows fromNativeSeparators leaves backslashes alone, so the explicit replace is
    // needed for a stored path such as "$ROOTFOLDER\Tracks".
    const QString folder = QDir::fromNativeSeparators(
        ReplacePathPrefix(QStringLiteral("$ROOTFOLDER"), root, module->GetOutputFolder()))
                               .replace(u'\\', u'/');
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Cannot create the folder %1").arg(folder));
    const QString name = iItem->GetFilename();
    if (!name.startsWith(QLatin1String("ram:")))
        throw Exception(QStringLiteral("Unexpected filename: %1").arg(name));

    // Encoded out of sight, then renamed into place in one step.
    QTemporaryDir work(folder + QStringLiteral("/.VoiceTrack-XXXXXX"));
    if (!work.isValid())
        throw Exception(QStringLiteral("Cannot write to the folder %1").arg(folder));
    // Skips the four characters of "ram:". The variable is not const because the encoder completes
    // the name with the format's extension, and the final name below is taken from it.
    QString target = work.path() + u'/' + ExtractFileNameWithoutExt(name.mid(4));
    encoder->EncodeFileData(
        module->GetFileEncoderSettings(), iItem->CreateFileData(apOnAir), target, iProgress);
    const QString final = folder + u'/' + QFileInfo(target).fileName();
    std::error_code error;
    // The work folder lies inside the output folder, which keeps both names on one file system, as
    // a rename requires. QTemporaryDir removes the work folder on every way out, including an
    // exception.
    std::filesystem::rename(target.toStdString(), final.toStdString(), error);
    if (error)
        throw Exception(QStringLiteral("Cannot move %1 to %2: %3")
                            .arg(target, final, QString::fromStdString(error.message())));
    // The item is switched over only after the rename has succeeded; a failure before this point
    // leaves it with its "ram:" name and the audio in memory.
    iItem->SetFilename(final);
    iItem->SetRAMFileData({});
}

void EncodeVoiceTrackTakeWithProgress(
    const Ref<IInstanceData>& iInstance, const Ref<IFilePlaylistItem>& iItem)
{
    TProgressFormIndicator progress(iInstance, _("Encode audio"), false, acAlways, nullptr);
    progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
        EncodeVoiceTrackTake(iInstance, iItem, iProgress);
    });
}

bool RunVTRecorder(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist,
    const Ref<IPlaylistItem>& iItemA, const Ref<IPlaylistItem>& iItemB,
    Ref<IFilePlaylistItem>& oItem)
{
    oItem = nullptr;
    bool saved = false;
    {
        // The form lives only in this inner block, so it is destroyed before the encoding starts.
        auto form = std::make_unique<TVTRecorderForm>(nullptr, iInstance, iItemA, iItemB);
        QEventLoop loop;
        // The callback captures locals by reference, which holds because the loop below keeps this
        // function running until the form reports that it closed.
        form->OnClosed = [&](bool iSaved) {
            saved = iSaved;
            loop.quit();
        };
        form->setWindowModality(Qt::ApplicationModal);
        form->show();
        loop.exec();
        if (!saved)
            return false;
        TVTTakeRecorder& takes = form->Takes();
        if (iItemA && takes.FinalItemA())
            iItemA->Assign(Ref<ISerializable>(takes.FinalItemA().get()));
        if (iItemB && takes.FinalItemB())
            iItemB->Assign(Ref<ISerializable>(takes.FinalItemB().get()));
        // The reference keeps the voice item alive after the form and its take recorder are gone.
        oItem = takes.FinalItemMic();
    }
    // Encoded before the playlist is touched, so an exception here inserts nothing.
    EncodeVoiceTrackTakeWithProgress(iInstance, oItem);
    TUpdateScope update(Supports<IUpdateObject>(iPlaylist).get());
    // With A at index 4 the item goes to 5. Without A, or when A is not found, -1 leads to index
    // 0, the top.
    const std::int32_t index = iItemA ? iPlaylist->IndexOf(Ref<IInterface>(iItemA.get())) : -1;
    iPlaylist->Insert(index + 1, Ref<IInterface>(oItem.get()));
    return true;
}

Ref<IAudioSource> StartVTMicMonitor(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaybackDevice>& iMonitor, const Ref<IRecordDevice>& iInput)
{
    // The source is built for a playlist item, and a monitor has none, so a dummy stands in.
    const Ref<IPlaylistItem> dummy = iInstance->GetFactory()->CreateDummyPlaylistItem();
    const Ref<IAudioSource> source = iMonitor->BuildRecordDeviceSource(dummy, iInput, 0, 0, 0);
    source->Start();
    return source;
}
