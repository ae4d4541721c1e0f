#pragma once

// TDBAdvertisingSettingsModel: what the advertising settings dialog shows and changes,
// without widgets: the station's ad block definition (its own copy), the block count
// (0 to 128), the focused block and its details, the row texts of the block list and
// which commands the user's level allows. Only administrators store changes or import a
// definition; everyone may export it. Main thread only.

#include "scheduler/model/DBAdvertisingConfig.h"

#include <QString>

#include <cstdint>
#include <memory>

class IInstanceData;

class TDBAdvertisingSettingsModel {
public:
    static constexpr int kMaxBlockCount = kMaxAdBlock;
    static constexpr int kMaxRegionCount = 255;
    // 0: the internal scheduler; 1 to 8 the import sources.
    static constexpr int kSourceCount = kAdImportSourceCount + 1;

    // iStoredJSON: the station's value "AdvertisingConfig"; empty or unreadable gives
    // the four default blocks.
    TDBAdvertisingSettingsModel(
        const Ref<IInstanceData>& iInstance, const QString& iStoredJSON, bool iIsAdmin);
    ~TDBAdvertisingSettingsModel();

    TDBAdvertisingConfig& Config() { return *fConfig; }
    bool IsAdmin() const { return fIsAdmin; }
    bool CanStore() const { return fIsAdmin; }
    bool CanImport() const { return fIsAdmin; }
    bool CanExport() const { return true; }

    std::int32_t BlockCount() const { return fConfig->GetBlockCount(); }
    // Limited to 0..128; dropped blocks are gone, new ones get the defaults.
    void SetBlockCount(std::int32_t iValue);

    // 0: none. A block beyond the count focuses none.
    std::int32_t FocusedBlock() const { return fFocused; }
    void FocusBlock(std::int32_t iBlock);
    // The focused block; null for none.
    TAdBlockInfo* Focused();
    bool DetailsEnabled() const { return fIsAdmin && fFocused > 0; }
    bool ConfigureSourceEnabled() const;

    // "Block %d: name" and "Source %d" or "Internal".
    QString RowCaption(std::int32_t iBlock) const;
    QString RowSource(std::int32_t iBlock) const;
    // "Block %d".
    static QString NameHint(std::int32_t iBlock);
    // The block's name, or its "Block %d" hint.
    QString ContainerTitleHint(std::int32_t iBlock) const;
    static QString SourceCaption(int iIndex);

    // The alias field's text: a number, else the block's own number.
    void SetAliasText(const QString& iText);
    // The source index limited to 0..16, as the source list shows it.
    static int SourceIndex(std::int32_t iSource);

    // The compact text stored as "AdvertisingConfig".
    QString StoredJSON();
    // The indented file form (UTF-8, no byte-order mark).
    QByteArray ExportJSON();
    // A file's text; raises when it is not a JSON object. Without "Blocks" the definition
    // has no blocks.
    void ImportJSON(const QByteArray& iJSON);

private:
    std::unique_ptr<TDBAdvertisingConfig> fConfig;
    bool fIsAdmin;
    std::int32_t fFocused = 0;
};
