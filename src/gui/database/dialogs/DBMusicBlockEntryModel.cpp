/*
 * Holds the edited state of one music block entry between Load and Save. Load copies the entry's
 * fields in and completes the list of attribute names, the setters change only the model, and Save
 * writes the fields back in one go. The rows of the hard attribute grid are positions in the name
 * list, while the conditions are stored by name, so both must come from the same Load.
 */
#include "gui/database/dialogs/DBMusicBlockEntryModel.h"

#include "gui/database/dialogs/DBSoftAttributeFilterModel.h"

#include "core/StringsIntf.h"

TDBMusicBlockEntryModel::TDBMusicBlockEntryModel()
    : fAttributeValues(CreateStrings())
{
}

TDBMusicBlockEntryModel::~TDBMusicBlockEntryModel() = default;

void TDBMusicBlockEntryModel::Load(
    const Ref<IDBMusicBlockConfigItem>& iEntry, const QStringList& iAttributeNames)
{
    fAttributeNames = iAttributeNames;
    // Comes before the null check, so a null entry leaves the grid with the given names and no
    // conditions.
    fAttributeValues = CreateStrings();
    if (!iEntry)
        return;
    fMode = iEntry->GetMode();
    fFolder = iEntry->GetFolder();
    fItem = iEntry->GetItem();
    fOpener = iEntry->GetOpener();
    fCloser = iEntry->GetCloser();
    // Copied into the model's own list instead of keeping the entry's reference, so SetHardFilter
    // doesn't reach the entry before Save.
    if (const Ref<IStrings> attributes = iEntry->GetAttributes())
        fAttributeValues->Assign(attributes);
    fSoftFilters = iEntry->GetSoftAttributeFilters();
    // With the names Artist and Genre and the conditions "genre=Rock" and "Mood=Calm", only Mood
    // is appended, as the comparison ignores case. Without its own row a condition could be
    // neither seen nor removed.
    for (int i = 0; i < fAttributeValues->GetCount(); ++i) {
        const QString name = fAttributeValues->GetName(i);
        if (!name.isEmpty() && !fAttributeNames.contains(name, Qt::CaseInsensitive))
            fAttributeNames.append(name);
    }
}

// Writes folder and item whatever the mode is, so the choice not in use is kept as well.
void TDBMusicBlockEntryModel::Save(const Ref<IDBMusicBlockConfigItem>& iEntry) const
{
    if (!iEntry)
        return;
    iEntry->SetFolder(fFolder);
    iEntry->SetAttributes(fAttributeValues);
    iEntry->SetMode(fMode);
    iEntry->SetItem(fItem);
    iEntry->SetOpener(fOpener);
    iEntry->SetCloser(fCloser);
    iEntry->SetSoftAttributeFilters(fSoftFilters);
}

void TDBMusicBlockEntryModel::ChooseFolder(const QString& iFolder)
{
    fFolder = iFolder;
    fMode = imFolder;
}

void TDBMusicBlockEntryModel::ChooseItem(const QString& iItem)
{
    fItem = iItem;
    fMode = imSpecificItem;
}

QString TDBMusicBlockEntryModel::HardFilterText(int iRow, int iColumn) const
{
    if (iRow < 0 || iRow >= fAttributeNames.size())
        return {};
    const QString& name = fAttributeNames[iRow];
    return iColumn == colAttribute ? name
        : iColumn == colFilter     ? fAttributeValues->GetValue(name)
                                   : QString();
}

void TDBMusicBlockEntryModel::SetHardFilter(int iRow, const QString& iText)
{
    if (iRow >= 0 && iRow < fAttributeNames.size())
        fAttributeValues->SetValue(fAttributeNames[iRow], iText);
}

QString TDBMusicBlockEntryModel::SoftFilterText(const TSoftAttributeFilter& iFilter, int iColumn)
{
    switch (iColumn) {
    case colSoftAttribute:
        return iFilter.Name;
    case colPriority:
        return QString::number(iFilter.Priority);
    case colPenalty:
        return TDBSoftAttributeFilterModel::PenaltyText(iFilter.Penalty);
    // The values Rock with weight 3 and Pop with weight 1 give "Rock (3), Pop (1)".
    case colSoftFilter: {
        QStringList values;
        for (const TSoftAttributeFilterValue& value : iFilter.Values)
            values << QStringLiteral("%1 (%2)").arg(value.Value).arg(value.Weight);
        return values.join(QStringLiteral(", "));
    }
    default:
        return {};
    }
}

void TDBMusicBlockEntryModel::AddSoftFilter(const TSoftAttributeFilter& iFilter)
{
    fSoftFilters.push_back(iFilter);
}

// An index outside the list is ignored; it never appends.
void TDBMusicBlockEntryModel::ReplaceSoftFilter(int iIndex, const TSoftAttributeFilter& iFilter)
{
    if (iIndex >= 0 && iIndex < static_cast<int>(fSoftFilters.size()))
        fSoftFilters[static_cast<std::size_t>(iIndex)] = iFilter;
}

void TDBMusicBlockEntryModel::RemoveSoftFilters(std::vector<int> iRows)
{
    EraseSoftFilterRows(fSoftFilters, std::move(iRows));
}
