/*
 * Builds playlists from short strings in a library under a temporary directory and hands out a
 * merger that has already compared three of them. The fixture keeps the merger, so the reference
 * from Merger holds only until the next call to it or TearDown. Titles and Row turn results back
 * into text, which lets the tests name entries by title instead of by position.
 */
#pragma once

// Three versions of a playlist hour made of file items, and the merger of them, for the
// tests of the merge dialog and its model.

#include "gui/database/MergePlaylistsPresenter.h"

#include "db/SQLMusicDatabases.h"

#include "playlist/merge/PlaylistMerger.h"

#include "playlist/intf/PlaylistIntf.h"

#include "core/PersistentStorageIntf.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

class MergePlaylistsTest : public ::testing::Test {
protected:
    void SetUp() override { fInstance = TSQLMusicInstance::New(fDir.Path() + u'/'); }
    void TearDown() override
    {
        // The merger was created on the instance, so it is dropped before the instance is
        // released.
        fMerger = nullptr;
        fInstance->Release();
    }
    // A playlist of entries "ID:Title" or "ID:Title=Artist"; the ID names the place.
    Ref<IPlaylist> Make(const QStringList& iEntries)
    {
        Ref<IPlaylist> playlist = fInstance->Factory().CreatePlaylist();
        for (const QString& entry : iEntries) {
            // Only the first colon separates the ID: "a:A=X" gives ID "a", title "A" and artist
            // "X", while "b:B local" has no "=" and gets an empty artist.
            const QString id = entry.section(u':', 0, 0);
            const QString rest = entry.section(u':', 1);
            Ref<IPersistentObject> record = CreatePersistentObject();
            record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
            Ref<IPlaylistItem> item
                = fInstance->Factory().CreatePlaylistItemFromPersistentObject(record);
            item->SetTitle(rest.section(u'=', 0, 0));
            item->SetArtist(rest.section(u'=', 1));
            item->AsFile()->SetFilename(QStringLiteral("/music/%1.mp3").arg(id));
            // Add returns the entry's index, and the unique ID goes on that entry's metadata
            // rather than on the item. An entry "b" is {b} in each version, however its title
            // differs.
            playlist->GetMetadata(playlist->Add(item))->SetUniqueID(QStringLiteral("{%1}").arg(id));
        }
        return playlist;
    }
    TPlaylistMerger& Merger(
        const QStringList& iBase, const QStringList& iOurs, const QStringList& iTheirs)
    {
        fMerger = Ref<TPlaylistMerger>(NewObject<TPlaylistMerger>(fInstance->Instance(), 3));
        fMerger->SetPlaylist(msBase, Make(iBase));
        fMerger->SetPlaylist(msOurs, Make(iOurs));
        fMerger->SetPlaylist(msTheirs, Make(iTheirs));
        fMerger->Diff();
        return *fMerger;
    }
    static QStringList Titles(const Ref<IPlaylist>& iPlaylist)
    {
        QStringList titles;
        // A null playlist gives an empty list; the check comes before GetCount is called.
        for (std::int32_t i = 0; iPlaylist && i < iPlaylist->GetCount(); ++i)
            titles << iPlaylist->GetItem(i)->GetTitle();
        return titles;
    }
    // The row whose local or remote side reads iText.
    int Row(const TMergePlaylistsPresenter& iPresenter, const QString& iText)
    {
        for (int row = 0; row < iPresenter.RowCount(); ++row)
            if (iPresenter.CellText(row, mcLocal) == iText
                || iPresenter.CellText(row, mcRemote) == iText)
                return row;
        // A miss marks the test failed but does not stop it, so the caller goes on with row 0.
        ADD_FAILURE() << iText.toStdString();
        return 0;
    }

    testsupport::TempDir fDir;
    Ref<TSQLMusicInstance> fInstance;
    Ref<TPlaylistMerger> fMerger;
};
