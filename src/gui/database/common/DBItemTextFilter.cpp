#include "gui/database/common/DBItemTextFilter.h"

#include "gui/database/common/DBItemColumns.h"

#include <QLocale>
#include <QRegularExpression>

TDBItemTextFilter::TDBItemTextFilter(
    const TDBItemColumns& iColumns, const QString& iText, TDatabaseSearchFields iFields)
    : fColumns(iColumns)
    , fAnywhere(iFields.Contains(dbsfFullText))
{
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

bool TDBItemTextFilter::Keeps(const Ref<IPersistentObject>& iRow) const
{
    if (fWords.isEmpty())
        return true;
    // Each cell once, lower-cased when first needed.
    std::vector<QString> cells(fSearched.size());
    std::vector<bool> made(fSearched.size(), false);
    const QLocale locale;
    for (const QString& word : fWords) {
        bool matched = false;
        for (std::size_t i = 0; i < fSearched.size() && !matched; ++i) {
            if (!made[i]) {
                cells[i] = locale.toLower(fColumns.CellText(iRow, fSearched[i]));
                made[i] = true;
            }
            matched = fAnywhere ? cells[i].contains(word) : cells[i].startsWith(word);
        }
        if (!matched)
            return false;
    }
    return true;
}
