/*
 * Keeps one configuration and one focused block number for the settings dialog, and turns both
 * into texts and enabled states. Block details are changed directly in the configuration through
 * the pointer to the focused block. Each path that can shorten the list also corrects the focus,
 * as the focus is used as an index without further checks.
 */
#include "scheduler/model/DBAdvertisingSettingsModel.h"

#include "core/PersistentStorageIntf.h"
#include "core/Exception.h"
#include "core/Translate.h"

#include <algorithm>

TDBAdvertisingSettingsModel::TDBAdvertisingSettingsModel(
    const Ref<IInstanceData>& iInstance, const QString& iStoredJSON, bool iIsAdmin)
    : fConfig(std::make_unique<TDBAdvertisingConfig>(iInstance, iStoredJSON))
    , fIsAdmin(iIsAdmin)
{
    // Loading sets no upper limit, so a stored definition of 130 blocks loses blocks 129 and 130
    // here.
    if (BlockCount() > kMaxBlockCount)
        SetBlockCount(kMaxBlockCount);
}

TDBAdvertisingSettingsModel::~TDBAdvertisingSettingsModel() = default;

void TDBAdvertisingSettingsModel::SetBlockCount(std::int32_t iValue)
{
    fConfig->SetBlockCount(std::clamp(iValue, 0, kMaxBlockCount));
    // With block 5 focused and the count cut to 3, the focus would point past the end of the list.
    if (fFocused > BlockCount())
        fFocused = 0;
}

void TDBAdvertisingSettingsModel::FocusBlock(std::int32_t iBlock)
{
    fFocused = iBlock >= 1 && iBlock <= BlockCount() ? iBlock : 0;
}

// The pointer leads into the block vector. Fetch it again after SetBlockCount or ImportJSON, which
// may move or remove the entries.
TAdBlockInfo* TDBAdvertisingSettingsModel::Focused()
{
    return fFocused > 0 ? &fConfig->Blocks[static_cast<std::size_t>(fFocused)] : nullptr;
}

bool TDBAdvertisingSettingsModel::ConfigureSourceEnabled() const
{
    // The left test has to come first: without a focused block, the right one would read
    // placeholder entry 0.
    return DetailsEnabled() && fConfig->Blocks[static_cast<std::size_t>(fFocused)].Source > 0;
}

// The number must lie between 1 and the block count; it is not checked. An unnamed block 3 shows
// as "Block 3: " with nothing after it.
QString TDBAdvertisingSettingsModel::RowCaption(std::int32_t iBlock) const
{
    return NameHint(iBlock) + QStringLiteral(": ")
        + fConfig->Blocks[static_cast<std::size_t>(iBlock)].Name;
}

QString TDBAdvertisingSettingsModel::RowSource(std::int32_t iBlock) const
{
    const std::int32_t source = fConfig->Blocks[static_cast<std::size_t>(iBlock)].Source;
    return source == 0 ? _("Internal") : _("Source %1").arg(source);
}

QString TDBAdvertisingSettingsModel::NameHint(std::int32_t iBlock)
{
    return _("Block %1").arg(iBlock);
}

QString TDBAdvertisingSettingsModel::ContainerTitleHint(std::int32_t iBlock) const
{
    return fConfig->GetBlockName(iBlock, false);
}

QString TDBAdvertisingSettingsModel::SourceCaption(int iIndex)
{
    return iIndex == 0 ? _("Internal scheduler") : _("Import Source %1").arg(iIndex);
}

void TDBAdvertisingSettingsModel::SetAliasText(const QString& iText)
{
    TAdBlockInfo* block = Focused();
    if (!block)
        return;
    bool ok = false;
    // Blanks around the number are accepted: " 7 " gives 7, while an empty text for focused block
    // 4 gives 4.
    const int value = iText.trimmed().toInt(&ok);
    block->ImportBlockNumber = ok ? value : fFocused;
}

int TDBAdvertisingSettingsModel::SourceIndex(std::int32_t iSource)
{
    return std::clamp(iSource, 0, 16);
}

QString TDBAdvertisingSettingsModel::StoredJSON()
{
    const Ref<IPersistentStorage> value = fConfig->Save();
    return QString::fromUtf8(PersistentStorageToJSONUtf8(value, false));
}

QByteArray TDBAdvertisingSettingsModel::ExportJSON()
{
    const Ref<IPersistentStorage> value = fConfig->Save();
    return PersistentStorageToJSONUtf8(value, true);
}

void TDBAdvertisingSettingsModel::ImportJSON(const QByteArray& iJSON)
{
    const Ref<IPersistentStorage> value = JSONUtf8ToPersistentStorage(iJSON);
    // Checked before Load, which begins by dropping the present blocks; a file refused here leaves
    // the definition unchanged.
    if (value->GetType() != ptObject)
        throw Exception(_("The file does not hold advertising settings."));
    fConfig->Load(value->AsObject());
    // The old focus belonged to the replaced list and may exceed the new count.
    fFocused = 0;
    if (BlockCount() > kMaxBlockCount)
        SetBlockCount(kMaxBlockCount);
}
