#include "gui/database/dialogs/PreviewTextPlaylistTreeView.h"

#include "gui/framework/TreeHeader.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

#include <QHeaderView>

#include <utility>

namespace {

const QString kPreviewColumns = QStringLiteral("DBImportPreview");

} // namespace

TPreviewTextPlaylistTreeView::TPreviewTextPlaylistTreeView(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TTextPlaylistTreeView(iOwner, kPreviewColumns, iInstance)
{
    SetPlaylistOptions({ poSorting });
    // The base made its columns before this class's defaults were in place; the stored
    // layout, where there is one, still wins.
    UseColumns(GetDefaultVisibleColumns());
    // IDs are short; the file names want the room.
    const std::pair<TTextPlaylistTreeViewColumn, int> widths[] = { { colID, 70 },
        { colExternalID, 90 }, { colArtist, 170 }, { colDuration, 70 }, { colFilename, 320 } };
    for (const auto& [column, width] : widths)
        header()->resizeSection(column, width);
    if (const Ref<IConfiguration> config = fInstance->GetConfig())
        LoadTreeHeader(config, QStringLiteral("preferences"), kPreviewColumns, header(), QString());
}

TTextPlaylistTreeViewColumns TPreviewTextPlaylistTreeView::GetDefaultVisibleColumns()
{
    return { colID, colExternalID, colTitle, colArtist, colDuration, colFilename };
}
