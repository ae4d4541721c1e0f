#pragma once

// What the storage synchronisation's tests and benchmark make: file names of a music
// library ("artist - title N.mp3" of a few words, the new ones renamed in small ways),
// files in a storage folder, and library items pointing at them.

#include "playlist/intf/PlaylistIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"
#include "support/SilentWave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <random>

namespace synctest {

// iWords of the word list (at most 26); names numbered 0 to iNumbers - 1 over and over; a
// renamed one has a "_" at one of its first ten places, six times in ten.
inline QStringList LibraryFileNames(
    std::mt19937& ioRandom, int iCount, bool iRenamed, int iWords = 16, int iNumbers = 97)
{
    static const char* const kWords[] = { "love", "night", "summer", "blue", "rain", "heart",
        "fire", "dance", "time", "road", "light", "dream", "river", "gold", "storm", "song", "city",
        "girl", "boy", "sun", "moon", "star", "wild", "free", "home", "sky" };
    QStringList names;
    std::uniform_int_distribution<int> word(0, std::min(iWords, 26) - 1);
    std::uniform_int_distribution<int> edit(0, 9);
    for (int i = 0; i < iCount; ++i) {
        QString name = QStringLiteral("%1 %2 - %3 %4 %5.mp3")
                           .arg(QString::fromLatin1(kWords[word(ioRandom)]),
                               QString::fromLatin1(kWords[word(ioRandom)]),
                               QString::fromLatin1(kWords[word(ioRandom)]),
                               QString::fromLatin1(kWords[word(ioRandom)]))
                           .arg(i % iNumbers);
        if (iRenamed && edit(ioRandom) < 6)
            name.insert(edit(ioRandom), QStringLiteral("_"));
        names << (iRenamed ? QStringLiteral("new/") : QStringLiteral("old/")) + name;
    }
    return names;
}

// A file below the folder (its folders made): a short wave for ".wav", a byte otherwise.
inline bool MakeStorageFile(const QString& iFolder, const QString& iPath)
{
    const QString path = iFolder + u'/' + iPath;
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(iPath.endsWith(QLatin1String(".wav")) ? testsupport::SilentWave(4410) : "x");
    return true;
}

// A file item of the library whose file is iFolder/iPath; its ID.
template <class TAccess>
QString AddStorageItem(
    IFactory& iFactory, TAccess& iAccess, const QString& iFolder, const QString& iPath)
{
    const Ref<IPersistentObject> record = CreatePersistentObject();
    record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
    const Ref<IPlaylistItem> item = iFactory.CreatePlaylistItemFromPersistentObject(record);
    item->SetTitle(iPath);
    item->AsFile()->SetFilename(iFolder + u'/' + iPath);
    return iAccess.AddPlaylistItem(item, {});
}

} // namespace synctest
