#pragma once

// TDBMusicTemplateEditModel: what "Edit Music Template" edits of a music template before
// OK, without widgets: a working copy of each of the 16 music blocks and of the import
// settings, the block shown, its source and mode by combo index (the index is the
// enumeration's value), whether its import settings may be configured (not for the
// internal scheduler), and new folder entries. Apply writes all working copies into the
// template; without Apply the template keeps its blocks and settings.

#include "scheduler/model/DBMusicTemplateIntf.h"

#include "core/Interface.h"

#include <QStringList>

#include <array>

class IInstanceData;
class IPlaylistImportSettings;

class TDBMusicTemplateEditModel {
public:
    TDBMusicTemplateEditModel(
        const Ref<IInstanceData>& iInstance, const Ref<IDBMusicTemplate>& iTemplate);
    ~TDBMusicTemplateEditModel();

    static QStringList SourceCaptions();
    static QStringList ModeCaptions();

    // 1 to 16.
    int ShownBlock() const { return fShownBlock; }
    void ShowBlock(int iNumber);
    // The working copy of block 1 to 16; null for another number.
    Ref<IDBMusicBlockConfig> Block(int iNumber) const;
    Ref<IDBMusicBlockConfig> Shown() const { return Block(fShownBlock); }
    int SourceIndex() const;
    int ModeIndex() const;
    void SetSource(int iIndex);
    void SetMode(int iIndex);
    bool CanConfigureImportSettings() const;
    const Ref<IPlaylistImportSettings>& ImportSettings() const { return fImportSettings; }

    // A new entry of the shown block picking from the folder, at iIndex (past the end or
    // below 0: appended); the entry.
    Ref<IDBMusicBlockConfigItem> AddFolderEntry(const QString& iFolder, int iIndex);

    void Apply();

private:
    Ref<IInstanceData> fInstance;
    Ref<IDBMusicTemplate> fTemplate;
    std::array<Ref<IDBMusicBlockConfig>, kMusicBlockCount> fBlockConfig;
    Ref<IPlaylistImportSettings> fImportSettings;
    int fShownBlock = 1;
};
