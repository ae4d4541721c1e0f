/*
 * Turns a search text into lower-case words and tests rows against them. The constructor fixes the
 * words and the columns, MakeText packs a row's cells into one string of length-prefixed parts,
 * and Matches walks that string. The packing depends on the columns and the locale but not on the
 * searched fields, so one packed text serves successive filters.
 */
#include "gui/database/common/DBItemTextFilter.h"

#include "gui/database/common/DBItemColumns.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cstdint>

TDBItemTextFilter::TDBItemTextFilter(
    const TDBItemColumns& iColumns, const QString& iText, TDatabaseSearchFields iFields)
    : fColumns(iColumns)
    , fFields(iFields)
    , fAnywhere(iFields.Contains(dbsfFullText))
{
    const QLocale locale;
    fAsciiLower
        = locale.language() != QLocale::Turkish && locale.language() != QLocale::Azerbaijani;
    fLowered = locale.toLower(iText.trimmed());
    // fSearchable and fSearched run in parallel: each column is packed whether or not its field
    // was chosen, and only the flag differs between filters.
    for (const auto& [field, column] :
        { std::pair { dbsfID, 0 }, std::pair { dbsfExternalID, 1 }, std::pair { dbsfTitle, 2 },
            std::pair { dbsfArtist, 3 }, std::pair { dbsfDuration, 5 } }) {
        fSearchable.push_back(column);
        fSearched.push_back(iFields.Contains(field));
    }
    const bool attributes
        = iFields.Contains(dbsfStandardAttributes) || iFields.Contains(dbsfAllAttributes);
    for (int i = iColumns.FirstAttributeColumn(); i < iColumns.FirstLevelColumn(); ++i) {
        fSearchable.push_back(i);
        fSearched.push_back(attributes);
    }
    if (fLowered.isEmpty())
        return;
    static const QRegularExpression sBlanks(QStringLiteral(R"(\s+)"));
    fWords = iFields.Contains(dbsfAdvanced) ? fLowered.split(sBlanks, Qt::SkipEmptyParts)
                                            : QStringList { fLowered };
}

namespace {

// Appends iText in lower case as the user's locale gives it after its length (see Keeps);
// with iAsciiLower, text of ASCII characters only the quick way, which gives the same there.
void AppendTextFilterCell(QString& ioText, const QString& iText, bool iAsciiLower)
{
    // A length of 70000 (0x11170) is written as 0x0001 and 0x1170.
    const auto appendLength = [&](qsizetype iLength) {
        ioText.append(QChar(char16_t(std::uint32_t(iLength) >> 16)));
        ioText.append(QChar(char16_t(std::uint32_t(iLength) & 0xFFFF)));
    };
    if (iAsciiLower && std::all_of(iText.begin(), iText.end(), [](QChar iChar) {
            return iChar.unicode() < 0x80;
        })) {
        appendLength(iText.size());
        ioText.append(iText);
        QChar* const end = ioText.data() + ioText.size();
        for (QChar* c = end - iText.size(); c != end; ++c)
            if (c->unicode() >= u'A' && c->unicode() <= u'Z')
                *c = QChar(char16_t(c->unicode() + (u'a' - u'A')));
        return;
    }
    // Lowering can change the number of code units, so the length is taken from the result.
    const QString lower = QLocale().toLower(iText);
    appendLength(lower.size());
    ioText.append(lower);
}

} // namespace

void TDBItemTextFilter::MakeText(const Ref<IPersistentObject>& iRow, QString& ioText) const
{
    // Made in a buffer that serves every row, then copied at its size: a list's rows keep
    // their texts for as long as they are loaded.
    static QString sText;
    sText.resize(0);
    for (const int column : fSearchable)
        AppendTextFilterCell(sText, fColumns.CellText(iRow, column), fAsciiLower);
    ioText = QString(sText.constData(), sText.size());
}

bool TDBItemTextFilter::Keeps(const Ref<IPersistentObject>& iRow) const
{
    if (fWords.isEmpty())
        return true;
    QString text;
    MakeText(iRow, text);
    return Matches(text);
}

// A text once made is not null, as each cell writes at least its length, so it is built once; the
// caller must make ioKept null again when the row changes.
bool TDBItemTextFilter::Keeps(const Ref<IPersistentObject>& iRow, QString& ioKept) const
{
    if (ioKept.isNull())
        MakeText(iRow, ioKept);
    return fWords.isEmpty() || Matches(ioKept);
}

// Every word must be found, each in any searched cell. The cells "12", "" and "sos" begin at 0, 4
// and 6; "so" matches the third, "os" only with fAnywhere.
bool TDBItemTextFilter::Matches(const QString& iText) const
{
    for (const QString& word : fWords) {
        bool matched = false;
        qsizetype at = 0;
        for (std::size_t cell = 0; !matched && cell < fSearched.size() && at + 2 <= iText.size();
             ++cell) {
            const qsizetype length
                = qsizetype(std::uint32_t(iText[at].unicode()) << 16 | iText[at + 1].unicode());
            if (fSearched[cell]) {
                const QStringView text = QStringView(iText).mid(at + 2, length);
                matched = fAnywhere ? text.contains(word) : text.startsWith(word);
            }
            at += 2 + length;
        }
        if (!matched)
            return false;
    }
    return true;
}

// Going from "be" to "beat" narrows; the reverse, other fields or an empty iBefore do not.
bool TDBItemTextFilter::Narrows(const TDBItemTextFilter& iBefore) const
{
    return fFields == iBefore.fFields && !iBefore.IsEmpty()
        && fLowered.startsWith(iBefore.fLowered);
}
