#pragma once

// TAircheckRecorder: what the aircheck recorder window does, without the window. It
// records one of the eight record inputs "Aircheck_Input1" .. "Aircheck_Input8" (each
// routed to a record device by the user) into a file opened by hand, by the remote
// commands of its remote ID or by the recorder actions, with a cue sheet of the items
// heard while it records.
//
// States: asNotInitialized (no file), asPaused (file open, nothing recorded), asActive.
// Open sets up the input, its own mixer in the no-audio device and a paused encoder;
// Start and Pause switch the recording; a pause from the toolbar writes "Separation"
// seconds of silence into the file; Close ends the file. A call that does not fit the
// state does nothing.
//
// Commands (the text after the remote ID, compared exactly): "ON", "OFF", "CLOSE",
// "OPEN" and "OPEN <file>". A file named by a command (which may come from a remote or a
// script) must lie inside the recordings folder "DefaultFolder": a relative name is taken
// there, and a name that leaves it ("..", or an absolute path elsewhere) is refused with
// an error. A name chosen in the window's own dialog may lie anywhere.
//
// The cue sheet: "<file>.cue" (UTF-8 with a byte-order mark), a block per started item of
// the chosen types with its item type as a REM line; the index is where the item is heard
// in the file: pauses are left out, the silence written on a pause is counted, since it
// is in the file.
//
// Threads: the main thread (the window's queue); the audio runs on the mixing thread of
// the no-audio device and the writer's thread.

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/ConfigIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Interface.h"

#include <QString>

#include <cstdint>
#include <memory>

class IAudioSource;
class IBassFileEncoderSettings;
class IBassMixer;
class IBassRecordDevice;
class ILevelInfo;
class TAircheckFileWriter;

enum TAircheckState { asNotInitialized, asPaused, asActive };

class TAircheckRecorder {
public:
    static inline const QString kDefaultRemoteID = QStringLiteral("AIRCHECK");

    explicit TAircheckRecorder(const Ref<IInstanceData>& iInstance);
    // Pauses and closes an open file.
    ~TAircheckRecorder();
    TAircheckRecorder(const TAircheckRecorder&) = delete;
    TAircheckRecorder& operator=(const TAircheckRecorder&) = delete;

    // The settings, as the window stores them after its own values.
    void WriteConfig(const Ref<IConfigValues>& iConfig);
    void ReadConfig(const Ref<IConfigValues>& iConfig);

    std::int32_t GetInputNumber() const { return fInputNumber; }
    // Limited to 1..8.
    void SetInputNumber(std::int32_t iValue);
    QString fDefaultFolder;
    QString fFilenameFormat = QStringLiteral("%Y%M%D-%h%m%s");
    bool fCueSheetEnabled = false;
    TPlaylistItemTypes fCueSheetItemTypes;
    std::int32_t fSeparation = 0; // seconds
    Ref<IBassFileEncoderSettings> GetEncoderSettings();

    TAircheckState GetState() const { return fState; }
    QString GetCurrentFilename() const { return fCurrentFilename; }
    QString GetCueSheetFilename() const { return fCueSheetFilename; }

    // The default folder and the expanded template at the instance's time, with the
    // encoder's extension.
    QString DefaultFilename();
    // Opens iFilename (its placeholders expanded; the extension added when missing),
    // paused. Raises with the reason; nothing is left set up then.
    void Open(const QString& iFilename);
    void Start();
    // iWithSilence: Separation seconds of silence go into the file.
    void Pause(bool iWithSilence);
    void Close();
    // A command of the remote ID (see above); raises for a file outside the recordings
    // folder. Unknown words do nothing.
    void ExecuteCommand(const QString& iCommand);
    // An item started somewhere in the program.
    void ItemStarted(const Ref<IPlaylistItem>& iItem);
    // "(m:ss) name": the recorded time and the file's name; empty without a file.
    QString StatusText();
    // Seconds in the file so far (silence included).
    double RecordedSeconds();
    // The input's levels while a file is open; none otherwise.
    Ref<ILevelInfo> GetLevelInfo();

    // The file a command names, inside the recordings folder; raises otherwise.
    QString CommandFilename(const QString& iName);

private:
    void TearDown();
    void AppendCueSheet(const QStringList& iLines, bool iCreate);

    Ref<IInstanceData> fInstance;
    std::int32_t fInputNumber = 1;
    Ref<IBassFileEncoderSettings> fEncoderSettings;
    TAircheckState fState = asNotInitialized;
    QString fCurrentFilename;
    QString fCueSheetFilename;
    std::int32_t fCueSheetTrackCounter = 0;
    // File frames before the last resume, and the pushed-frame count at it.
    std::uint64_t fRecordedFrames = 0;
    std::uint64_t fResumedAt = 0;

    Ref<IBassMixer> fNoAudioMixer;
    std::uint32_t fMixerChannel = 0;
    Ref<IBassMixer> fMixerInterface;
    Ref<IAudioSource> fRecordSource;
    Ref<IBassRecordDevice> fDevice;
    std::unique_ptr<TAircheckFileWriter> fWriter;
    std::uint32_t fDSP = 0;
    std::uint32_t fRate = 0;
};
