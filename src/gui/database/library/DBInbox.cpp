/*
 * Collects the audio files of a folder on a one-thread pool and brings the sorted list back to the
 * main thread. Scan starts the walk, the worker posts its result to fContext, and Scanned stores
 * it. The worker leaves fRunning, fAgain and fFiles alone, so they need no lock.
 */
#include "gui/database/library/DBInbox.h"

#include "core/Translate.h"

#include <QDirIterator>

#include <algorithm>

TDBInbox::TDBInbox(const QString& iFolder, TIsAudio iIsAudio)
    : fFolder(iFolder)
    , fIsAudio(std::move(iIsAudio))
{
    // The size test keeps a lone "/" from becoming empty, which AudioFiles takes as no folder.
    while (fFolder.size() > 1 && (fFolder.endsWith(u'/') || fFolder.endsWith(u'\\')))
        fFolder.chop(1);
    fPool.setMaxThreadCount(1);
}

TDBInbox::~TDBInbox()
{
    // The worker reaches fContext through this, so it must end before the members go.
    fPool.waitForDone();
}

QStringList TDBInbox::AudioFiles(const QString& iFolder, const TIsAudio& iIsAudio)
{
    QStringList files;
    if (iFolder.isEmpty())
        return files;
    QDirIterator it(iFolder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // An empty test function lets every file in.
        if (!iIsAudio || iIsAudio(file))
            files.append(file);
    }
    std::sort(files.begin(), files.end());
    return files;
}

QString TDBInbox::Caption(int iCount)
{
    const QString caption = _("Inbox");
    return iCount == 0 ? caption : caption + QStringLiteral(" (%1)").arg(iCount);
}

void TDBInbox::Scan()
{
    if (fRunning) {
        fAgain = true;
        return;
    }
    fRunning = true;
    const QString folder = fFolder;
    const TIsAudio isAudio = fIsAudio;
    fPool.start([this, folder, isAudio] {
        QStringList files = AudioFiles(folder, isAudio);

        QMetaObject::invokeMethod(
            &fContext, [this, found = std::move(files)]() mutable { Scanned(std::move(found)); },
            Qt::QueuedConnection);
    });
}

void TDBInbox::Scanned(QStringList iFiles)
{
    fRunning = false;
    fFiles = std::move(iFiles);
    // Three requests during one scan cost one further scan. OnScanned waits for that one, though
    // fFiles already holds the earlier list.
    if (fAgain) {
        fAgain = false;
        Scan();
        return;
    }
    if (OnScanned)
        OnScanned();
}
