#pragma once

// How the music scheduler compares artists and titles: an artist text becomes the keys of
// the artists it names (split at " & ", " FEAT. ", " AND ", ", ", " X " and ";", upper
// case), each key stands for its artist group where the database defines one, and a title
// becomes a key without its trailing bracketed version note ("Song [Radio Edit]").
//
// Threads: one at a time (the expanded keys of a text are kept).

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

// The artist keys of a text, in order; empty parts left out.
QStringList SplitArtists(const QString& iText);
// The comparable key of a title.
QString NormalizeTitle(const QString& iTitle);
// The values of a multi-value attribute: split at ";" and line breaks, trimmed, empty
// parts dropped.
QStringList SplitAlternativeValues(const QString& iText);

class TArtistGroups {
public:
    // Warnings of Load go here (may be empty).
    using TLogEvent = std::function<void(const QString&)>;

    // Each element of the JSON array is an array of artist names forming one group. A key
    // that is in an earlier group already is warned about, and the later group is added
    // to the earlier group's list, which all its members share.
    void Load(const QString& iJSON, const TLogEvent& iLog);
    // Each key, or the whole group where the (upper-cased) key has one; duplicates stay.
    QStringList Expand(const QStringList& iKeys) const;
    // Expand(SplitArtists(iText)), computed once per text.
    const QStringList& KeysOf(const QString& iText);

private:
    std::map<QString, std::shared_ptr<QStringList>> fGroups;
    std::map<QString, QStringList> fCache;
};
