/*
 * Turns artist texts and titles into comparable keys. An artist text is upper-cased and split by
 * SplitArtists, then TArtistGroups replaces each key by its group's list. KeysOf joins the two
 * steps and keeps the results until the next Load.
 */
#include "scheduler/ArtistKeys.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>

namespace {

// Matched case-sensitively, so the text must be upper-cased first. The spaces keep a word such as
// "ANDY" whole.
const QString kSplitTerms[] = { QStringLiteral(" & "), QStringLiteral(" FEAT. "),
    QStringLiteral(" AND "), QStringLiteral(", "), QStringLiteral(" X "), QStringLiteral(";") };

// The parts of the text between the split terms, the earliest match winning.
QStringList SplitOnce(const QString& iText)
{
    QStringList parts;
    qsizetype start = 0;
    qsizetype pos = 0;
    while (pos < iText.size()) {
        qsizetype length = 0;
        for (const QString& term : kSplitTerms)
            if (QStringView(iText).mid(pos).startsWith(term)) {
                length = term.size();
                break;
            }
        if (length == 0) {
            ++pos;
            continue;
        }
        parts << iText.mid(start, pos - start);
        pos += length;
        start = pos;
    }
    parts << iText.mid(start);
    parts.removeIf([](const QString& iPart) { return iPart.isEmpty(); });
    return parts;
}

// Splits again until a text yields a single part. This ends because each of several parts is
// shorter than the text they came from.
void SplitInto(const QString& iText, QStringList& ioKeys)
{
    if (iText.isEmpty())
        return;
    const QStringList parts = SplitOnce(iText);
    // The part is taken rather than iText because empty parts are gone by now: ";ONE" gives "ONE".
    if (parts.size() == 1) {
        ioKeys << parts.front();
        return;
    }
    for (const QString& part : parts)
        SplitInto(part.trimmed(), ioKeys);
}

} // namespace

// "One feat. Two; One" becomes ONE, TWO, ONE: order and duplicates are kept.
QStringList SplitArtists(const QString& iText)
{
    QStringList keys;
    SplitInto(QLocale().toUpper(iText).trimmed(), keys);
    return keys;
}

QString NormalizeTitle(const QString& iTitle)
{
    // The match is greedy, from the first bracket after white space to the last closing one: "Song
    // [A] mix [B] end" becomes "SONG END". A title that starts with the bracket keeps it.
    static const QRegularExpression sVersionNote(QStringLiteral("\\s+\\[.*\\]"));
    QString title = iTitle;
    title.remove(sVersionNote);
    return QLocale().toUpper(title);
}

QStringList SplitAlternativeValues(const QString& iText)
{
    static const QRegularExpression sSeparators(QStringLiteral(";|\\r\\n|\\n"));
    QStringList values;
    for (const QString& part : iText.split(sSeparators))
        if (const QString value = part.trimmed(); !value.isEmpty())
            values << value;
    return values;
}

void TArtistGroups::Load(const QString& iJSON, const TLogEvent& iLog)
{
    // Unreadable JSON gives an empty array, so no group is added and no error is reported.
    const QJsonArray groups = QJsonDocument::fromJson(iJSON.toUtf8()).array();
    for (const QJsonValue& element : groups) {
        auto group = std::make_shared<QStringList>();
        for (const QJsonValue& name : element.toArray())
            *group << SplitArtists(name.toString());
        const QStringList members = *group;
        for (const QString& key : members) {
            auto it = fGroups.find(key);
            if (it == fGroups.end()) {
                fGroups.emplace(key, group);
                continue;
            }
            if (iLog)
                iLog(QStringLiteral("Warning: Artist ") + key
                    + QStringLiteral(" appears in multiple artist groups"));
            // The same list means a name repeated within one group, which is warned about but not
            // appended again. With [A, B] and then [B, C], the list shared by A and B becomes A,
            // B, B, C.
            if (it->second != group)
                *it->second << members;
        }
    }
    // Kept expansions may predate the groups just added.
    fCache.clear();
}

QStringList TArtistGroups::Expand(const QStringList& iKeys) const
{
    QStringList result;
    for (const QString& key : iKeys) {
        if (const auto it = fGroups.find(QLocale().toUpper(key)); it != fGroups.end())
            result << *it->second;
        else if (!key.isEmpty())
            result << key;
    }
    return result;
}

// The reference stays valid while other texts are added, as map nodes do not move, but the next
// Load ends it.
const QStringList& TArtistGroups::KeysOf(const QString& iText)
{
    auto it = fCache.find(iText);
    if (it == fCache.end())
        it = fCache.emplace(iText, Expand(SplitArtists(iText))).first;
    return it->second;
}
