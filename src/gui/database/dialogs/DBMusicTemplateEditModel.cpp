/*
 * Edits a music template through clones, so that dropping the model discards the changes. The
 * constructor clones the blocks and the import settings, the getters and setters work on the clone
 * of the block chosen with ShowBlock, and Apply assigns the clones back to the template's own
 * objects. With a null template there are no clones: the getters return null, 0 or false, and the
 * setters and Apply do nothing.
 */
#include "gui/database/dialogs/DBMusicTemplateEditModel.h"

#include "scheduler/model/DBMusicBlockConfigItem.h"

#include "playlist/storage/PlaylistImportSettings.h"

#include "core/EnumRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <algorithm>

namespace {

// Caption i belongs to the enumeration value i, which is what lets a combo box index be cast to
// the value. The captions are translated on each call.
template <class T> QStringList MusicTemplateCaptions()
{
    const TEnumTypeInfo& info = EnumTypeInfo<T>();
    QStringList captions;
    for (int i = 0; i < info.Count(); ++i)
        captions << _(EnumValueToCaption(&info, i));
    return captions;
}

} // namespace

TDBMusicTemplateEditModel::TDBMusicTemplateEditModel(
    const Ref<IInstanceData>& iInstance, const Ref<IDBMusicTemplate>& iTemplate)
    : fInstance(iInstance)
    , fTemplate(iTemplate)
{
    if (!fTemplate)
        return;
    // Blocks are numbered from 1 and the array from 0, so block 16 is at index 15.
    for (int i = 1; i <= kMusicBlockCount; ++i)
        fBlockConfig[static_cast<std::size_t>(i - 1)]
            = Supports<IDBMusicBlockConfig>(fTemplate->GetBlockConfig(i)->Clone());
    if (const Ref<IPlaylistImportSettings> settings = fTemplate->GetImportSettings())
        fImportSettings = Supports<IPlaylistImportSettings>(settings->Clone());
}

TDBMusicTemplateEditModel::~TDBMusicTemplateEditModel() = default;

QStringList TDBMusicTemplateEditModel::SourceCaptions()
{
    return MusicTemplateCaptions<TDBMusicSource>();
}

QStringList TDBMusicTemplateEditModel::ModeCaptions()
{
    return MusicTemplateCaptions<TDBMusicBlockMode>();
}

// Forces the number into the range, so 0 shows block 1 and 20 shows block 16, whereas Block
// returns null for both.
void TDBMusicTemplateEditModel::ShowBlock(int iNumber)
{
    fShownBlock = std::clamp(iNumber, 1, kMusicBlockCount);
}

Ref<IDBMusicBlockConfig> TDBMusicTemplateEditModel::Block(int iNumber) const
{
    if (iNumber < 1 || iNumber > kMusicBlockCount)
        return {};
    return fBlockConfig[static_cast<std::size_t>(iNumber - 1)];
}

int TDBMusicTemplateEditModel::SourceIndex() const
{
    const Ref<IDBMusicBlockConfig> block = Shown();
    return block ? static_cast<int>(block->GetSource()) : 0;
}

int TDBMusicTemplateEditModel::ModeIndex() const
{
    const Ref<IDBMusicBlockConfig> block = Shown();
    return block ? static_cast<int>(block->GetMode()) : 0;
}

// An index outside the enumeration, such as the -1 of a combo box without a selection, leaves the
// source unchanged.
void TDBMusicTemplateEditModel::SetSource(int iIndex)
{
    if (const Ref<IDBMusicBlockConfig> block = Shown();
        block && iIndex >= msInternal && iIndex <= msHybrid)
        block->SetSource(static_cast<TDBMusicSource>(iIndex));
}

void TDBMusicTemplateEditModel::SetMode(int iIndex)
{
    // The upper bound names the last mode. A mode added after it would appear in ModeCaptions but
    // be ignored here until the bound is moved.
    if (const Ref<IDBMusicBlockConfig> block = Shown();
        block && iIndex >= mbmRandom && iIndex <= mbmOrderRandomRepeat)
        block->SetMode(static_cast<TDBMusicBlockMode>(iIndex));
}

bool TDBMusicTemplateEditModel::CanConfigureImportSettings() const
{
    const Ref<IDBMusicBlockConfig> block = Shown();
    return block && block->GetSource() != msInternal;
}

Ref<IDBMusicBlockConfigItem> TDBMusicTemplateEditModel::AddFolderEntry(
    const QString& iFolder, int iIndex)
{
    const Ref<IDBMusicBlockConfig> block = Shown();
    if (!block)
        return {};
    Ref<IDBMusicBlockConfigItem> entry(
        static_cast<IDBMusicBlockConfigItem*>(NewObject<TDBMusicBlockConfigItem>(fInstance)));
    // Mode and folder are set before the entry joins the block, so the list never holds an
    // unfinished entry.
    entry->SetMode(imFolder);
    entry->SetFolder(iFolder);
    // In a block of three entries, index 1 inserts before the second entry, while 3 and -1 append.
    if (iIndex < 0 || iIndex >= block->GetCount())
        block->Add(entry);
    else
        block->Insert(iIndex, entry);
    return entry;
}

void TDBMusicTemplateEditModel::Apply()
{
    if (!fTemplate)
        return;
    // Assigns into the template's existing blocks instead of replacing them, so references to
    // those blocks stay valid and the clones can be edited and applied again.
    for (int i = 1; i <= kMusicBlockCount; ++i)
        fTemplate->GetBlockConfig(i)->Assign(
            Ref<ISerializable>(fBlockConfig[static_cast<std::size_t>(i - 1)].get()));
    if (const Ref<IPlaylistImportSettings> settings = fTemplate->GetImportSettings();
        settings && fImportSettings)
        settings->Assign(Ref<ISerializable>(fImportSettings.get()));
}
