#pragma once

// TBaseSimpleCSVPlaylistImporter: reads simple lists (.csv, .txt, UTF-8) of a start time
// "hh:mm" or "hh:mm:ss" and the item, cut at tabs when the line has one, else at commas.
// "# ItemType=key" and "# ImportTasks=tasks" lines change how the following lines are
// read; other lines that start with "#" are comments. The start time only serves the hour
// and block (minute) filters. The subclasses say how a line names its item.
//
// Threads: one thread at a time per object.

#include "playlist/storage/LineBasedPlaylistImporter.h"

class TBaseSimpleCSVPlaylistImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    ~TBaseSimpleCSVPlaylistImporter() override = default;

    TLineEncoding GetEncoding() override { return leUTF8; }
    void BeginParse(const Ref<IPlaylist>& iPlaylist, std::int32_t iHour, std::int32_t iBlock,
        const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks) override;
    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
        std::int32_t iBlock, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
    // The item a line names by its second field, with the title of the third.
    virtual void ResolveLineItem(
        const QString& iValue, const QString& iTitle, Ref<IPlaylistItem>& oItem)
        = 0;

    // Forced on file items; pitUnknown for none.
    TPlaylistItemType fOverrideItemType = pitUnknown;
    TFileImportTasks fImportTasks;
};
