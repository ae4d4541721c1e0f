#pragma once

// What the report tests share: a library item added through the access (a file made for
// it in the test's folder, with attributes), and a play of it logged through the play-log
// route as a studio logs it (its start, then its stop with the played seconds).

#include "db/intf/DBAccessIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include <QFile>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

inline QString AddLibraryItem(const Ref<IDBAccess>& iAccess, IFactory& iFactory,
    const QString& iFile, const QString& iTitle, const QString& iArtist, double iDuration,
    const std::vector<std::pair<const char*, const char*>>& iAttributes = {})
{
    QFile f(iFile);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("RIFF....WAVE");
    Ref<IPersistentObject> record = CreatePersistentObject();
    record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
    Ref<IPlaylistItem> item = iFactory.CreatePlaylistItemFromPersistentObject(record);
    item->SetTitle(iTitle);
    item->SetArtist(iArtist);
    item->SetDuration(iDuration);
    item->SetItemType(pitMusic);
    item->AsFile()->SetFilename(iFile);
    for (const auto& [name, value] : iAttributes)
        item->GetAttributes()->SetValue(QString::fromUtf8(name), QString::fromUtf8(value));
    return iAccess->AddPlaylistItem(item, QString());
}

inline void LogPlay(const Ref<IDBAccess>& iAccess, const QString& iItem, const QString& iTime,
    double iDuration, const QString& iStudio, const QString& iPlaybackID)
{
    Ref<IPersistentObject> start = CreatePersistentObject();
    start->SetString(QStringLiteral("Time"), iTime);
    start->SetString(QStringLiteral("Station"), iAccess->GetDefaultStation());
    start->SetString(QStringLiteral("Studio"), iStudio);
    start->SetString(QStringLiteral("Item"), iItem);
    start->SetString(QStringLiteral("PlaybackID"), iPlaybackID);
    start->SetNumber(QStringLiteral("Listeners"), 7);
    iAccess->ProcessRequest(
        QStringLiteral("POST"), QStringLiteral("/playlistlog/start"), {}, start, nullptr);
    Ref<IPersistentObject> stop = CreatePersistentObject();
    stop->SetString(QStringLiteral("Item"), iItem);
    stop->SetString(QStringLiteral("PlaybackID"), iPlaybackID);
    stop->SetNumber(QStringLiteral("Duration"), iDuration);
    stop->SetNumber(QStringLiteral("Listeners"), 3);
    iAccess->ProcessRequest(
        QStringLiteral("POST"), QStringLiteral("/playlistlog/stop"), {}, stop, nullptr);
}
