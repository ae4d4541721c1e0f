#include "gui/database/common/DBItemTextFilter.h"

#include "gui/database/common/DBItemColumns.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

TDBItemTextFilter::TDBItemTextFilter(const TDBItemColumns& iColumns, const QString& iText,
    TDatabaseSearchFields iFields, TCache* iCache)
    : fColumns(iColumns)
    , fCache(iCache)
    , fAnywhere(iFields.Contains(dbsfFullText))
{
    if (fCache && fCache->Fields != iFields) {
        fCache->Cells.clear();
        fCache->Fields = iFields;
    }
    const QString text = QLocale().toLower(iText.trimmed());
    if (text.isEmpty())
        return;
    static const QRegularExpression sBlanks(QStringLiteral(R"(\s+)"));
    fWords = iFields.Contains(dbsfAdvanced) ? text.split(sBlanks, Qt::SkipEmptyParts)
                                            : QStringList { text };
    for (const auto& [field, column] :
        { std::pair { dbsfArtist, 3 }, std::pair { dbsfTitle, 2 }, std::pair { dbsfDuration, 5 },
            std::pair { dbsfID, 0 }, std::pair { dbsfExternalID, 1 } })
        if (iFields.Contains(field))
            fSearched.push_back(column);
    if (iFields.Contains(dbsfStandardAttributes) || iFields.Contains(dbsfAllAttributes))
        for (int i = iColumns.FirstAttributeColumn(); i < iColumns.FirstLevelColumn(); ++i)
            fSearched.push_back(i);
}

const std::vector<QString>& TDBItemTextFilter::CellsOf(const Ref<IPersistentObject>& iRow) const
{
    std::vector<QString>* cells = &fCells;
    if (fCache) {
        const auto [at, made] = fCache->Cells.try_emplace(iRow.get());
        if (!made)
            return at->second;
        cells = &at->second;
    }
    const QLocale locale;
    cells->resize(fSearched.size());
    for (std::size_t i = 0; i < fSearched.size(); ++i)
        (*cells)[i] = locale.toLower(fColumns.CellText(iRow, fSearched[i]));
    return *cells;
}

bool TDBItemTextFilter::Keeps(const Ref<IPersistentObject>& iRow) const
{
    if (fWords.isEmpty())
        return true;
    const std::vector<QString>& cells = CellsOf(iRow);
    for (const QString& word : fWords) {
        const bool matched = std::any_of(cells.begin(), cells.end(), [&](const QString& iCell) {
            return fAnywhere ? iCell.contains(word) : iCell.startsWith(word);
        });
        if (!matched)
            return false;
    }
    return true;
}
