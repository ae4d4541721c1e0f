#pragma once

// TSAM4Database (class ID "SAM4"): the browser of a song table ("songlist": ID, artist,
// title, filename, duration in milliseconds, info, xfade) kept by other station software
// in an SQL database. The tree lists the artists (an empty artist included) and under each
// its songs by title; a search matches artist or title (the term inside a LIKE pattern, so
// "%" and "_" act as wildcards, always as a bound value); a file name finds its song. The
// cue settings in "xfade" ("c=", "i=", "f=" in milliseconds) become the item's cue-in,
// ramp and fade-out.

#include "db/BaseConfigurableSQLDatabase.h"

class TSAM4Database : public TBaseConfigurableSQLDatabase {
public:
    static const TClassInfo& ClassInfo();

    explicit TSAM4Database(const Ref<IInstanceData>& iInstance);

    TDatabaseCapabilities GetCapabilities() override { return { dcReverseLookup }; }

protected:
    ~TSAM4Database() override;

    Ref<IPlaylistItem> DoCreatePlaylistItem(const QString& iID) override;
    Ref<IDatabaseSearchHandler> DoSearchItems(
        const TDatabaseSearchOptions& iOptions, const Ref<IPlaylist>& iResult) override;
    void DoFillDatabaseTree(
        IDatabaseTree& iTree, void* iParent, const TDatabaseNodeData& iParentData) override;
    Ref<IPlaylistItem> DoReverseLookup(const QString& iFilename) override;

private:
    Ref<IPlaylistItem> ItemOfID(int iID, const QString& iText);
};
