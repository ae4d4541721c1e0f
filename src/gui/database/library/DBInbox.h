#pragma once

// TDBInbox: the audio files waiting in the inbox folder (and its subfolders). The folder
// is walked on a worker thread, never on the main thread; the result reaches the inbox on
// the main thread's event loop (OnScanned). A scan asked for while one runs is run once
// more after it, so that the last result is never older than the last request. The inbox
// lives on the main thread; the audio file test runs on the worker and must be safe there.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <functional>

class TDBInbox {
public:
    using TIsAudio = std::function<bool(const QString& iFilename)>;

    // iFolder: the inbox folder (empty: none, every scan finds nothing).
    TDBInbox(const QString& iFolder, TIsAudio iIsAudio);
    // Waits for the scan that runs.
    ~TDBInbox();
    TDBInbox(const TDBInbox&) = delete;
    TDBInbox& operator=(const TDBInbox&) = delete;

    // The folder without a trailing delimiter.
    const QString& Folder() const { return fFolder; }
    void Scan();
    bool Busy() const { return fRunning; }
    // What the last finished scan found, sorted by path.
    const QStringList& Files() const { return fFiles; }
    // After a finished scan that no later request follows.
    std::function<void()> OnScanned;

    // The walk itself: the audio files below iFolder, sorted by path.
    static QStringList AudioFiles(const QString& iFolder, const TIsAudio& iIsAudio);
    // "Inbox", with " (%d)" for a count that is not 0 (translated).
    static QString Caption(int iCount);

private:
    void Scanned(QStringList iFiles);

    QString fFolder;
    TIsAudio fIsAudio;
    QStringList fFiles;
    bool fRunning = false;
    bool fAgain = false;
    // Receives the worker's result on the main thread; dropped with the inbox.
    QObject fContext;
    QThreadPool fPool;
};
