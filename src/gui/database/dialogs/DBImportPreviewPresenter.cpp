/*
 * Reads the import choices from the configuration on construction, holds them in public fields
 * that the form changes directly, and writes them back in Save. The section name contains the
 * database ID, so each database has its own set. The item counts are used for the captions and the
 * choice of the first tab.
 */
#include "gui/database/dialogs/DBImportPreviewPresenter.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceTypes.h"
#include "core/Translate.h"

namespace {

const QString kImportPreviewPreferences = QStringLiteral("preferences");

} // namespace

TDBImportPreviewPresenter::TDBImportPreviewPresenter(
    Ref<IConfiguration> iConfig, const QString& iDatabaseID, int iModifiedCount, int iNewCount)
    : fConfig(std::move(iConfig))
    , fSection(QStringLiteral("DBImportPreview %1").arg(iDatabaseID))
    , fModifiedCount(iModifiedCount)
    , fNewCount(iNewCount)
{
    // Without a configuration the defaults from the class stay: add new items, no folder, type 0.
    // Save then does nothing.
    if (!fConfig)
        return;
    AddNew
        = fConfig->ReadOnOff(kImportPreviewPreferences, fSection, QStringLiteral("AddNew"), true);
    AddFolder = fConfig->ReadString(
        kImportPreviewPreferences, fSection, QStringLiteral("AddFolder"), QString());
    // The type is stored by key, not by number; if the key is not recognised, AddType stays 0.
    TPlaylistItemType type = pitUnknown;
    if (TEnum<TPlaylistItemType>::TryFromKey(
            fConfig->ReadString(kImportPreviewPreferences, fSection, QStringLiteral("AddType"), {}),
            type))
        AddType = TEnum<TPlaylistItemType>::ToOrd(type);
}

QString TDBImportPreviewPresenter::TabCaption(TTab iTab) const
{
    return iTab == tabModified ? _("Modified Items") + QStringLiteral(" (%1)").arg(fModifiedCount)
                               : _("Unidentified Items") + QStringLiteral(" (%1)").arg(fNewCount);
}

TDBImportPreviewPresenter::TTab TDBImportPreviewPresenter::InitialTab() const
{
    // Counts of 0 and 3 open the second tab; 0 and 0, or 2 and 3, open the first.
    return fModifiedCount == 0 && fNewCount > 0 ? tabNew : tabModified;
}

QStringList TDBImportPreviewPresenter::TypeCaptions()
{
    QStringList captions;
    for (int i = 0; i < TEnum<TPlaylistItemType>::Count(); ++i)
        captions << TEnum<TPlaylistItemType>::ToCaption(TEnum<TPlaylistItemType>::FromOrd(i));
    return captions;
}

void TDBImportPreviewPresenter::Save() const
{
    if (!fConfig)
        return;
    fConfig->WriteOnOff(kImportPreviewPreferences, fSection, QStringLiteral("AddNew"), AddNew);
    fConfig->WriteString(
        kImportPreviewPreferences, fSection, QStringLiteral("AddFolder"), AddFolder);
    // Type 0 is written as empty text instead of the key of the first type.
    fConfig->WriteString(kImportPreviewPreferences, fSection, QStringLiteral("AddType"),
        AddType > 0 ? TEnum<TPlaylistItemType>::ToKey(TEnum<TPlaylistItemType>::FromOrd(AddType))
                    : QString());
}
