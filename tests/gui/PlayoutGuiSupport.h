#pragma once

// What the GUI tests over the real playout engine share: file items of tone files made
// with ffmpeg (one file per length and format, in the instance's temporary folder).

#include "playout/PlayerTestSupport.h"
#include "playout/ToneAnalysis.h"
#include "support/TestSupport.h"

#include "playlist/FilePlaylistItem.h"

#include "core/UpdateScope.h"

#include <QFile>

namespace playoutguitest {

// A file item of a 440 Hz tone of iSeconds, titled iTitle (artist iArtist), in the format
// of the extension.
inline Ref<IPlaylistItem> NewToneItem(const Ref<IInstanceData>& iInstance,
    const testsupport::TempDir& iDir, const QString& iTitle, double iSeconds,
    const QString& iArtist = QString(), const QString& iExtension = QStringLiteral("wav"))
{
    const QString path = iDir.File(QStringLiteral("tone%1.%2").arg(iSeconds).arg(iExtension));
    if (!QFile::exists(path)) {
        EXPECT_EQ(tonetest::MakeToneFile(path, 440, iSeconds, playertest::kRate), QString());
    }
    Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(iInstance));
    TUpdateScope update(file.get());
    file->SetFilename(path);
    file->SetTitle(iTitle);
    file->SetArtist(iArtist);
    file->SetDuration(iSeconds);
    update.End();
    return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
}

} // namespace playoutguitest
