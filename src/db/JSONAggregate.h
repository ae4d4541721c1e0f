#pragma once

// TJSONAggregate: the members of a name-to-value aggregate as MySQL's JSON_OBJECTAGG
// writes it for an item's attributes and cue markers: one flat object whose values are
// strings or numbers, read from the driver's text without a document. Anything else
// (nested values, null, true or false, a lone surrogate, text that is not JSON) is left
// to the full JSON parser: Read then says false, and what the caller does with the full
// parser's object stays the rule.
//
// The members are kept between reads: a name read again at its place is the earlier text,
// shared, without a conversion (the rows of a list mostly have the same few names).
//
// Threads: one thread at a time.

#include <QString>
#include <QStringView>

#include <cstddef>
#include <vector>

class TJSONAggregate {
public:
    struct TMember {
        QString Name;
        // A string's text; empty for a number.
        QString Text;
        double Number = 0;
        bool IsNumber = false;
    };

    // Reads the text of one aggregate; false where it is not a flat object of strings and
    // numbers, with no members then.
    bool Read(QStringView iText);
    // The members of the last Read, in the order of the text.
    const TMember* begin() const { return fMembers.data(); }
    const TMember* end() const { return fMembers.data() + fCount; }
    std::size_t size() const { return fCount; }
    // No members (as an empty or missing aggregate).
    void Clear() { fCount = 0; }

private:
    bool ReadMember(TMember& oMember);
    // The string after its opening quote into ioText, which is kept where it is the same.
    bool ReadString(QString& ioText);
    bool ReadNumber(double& oValue);
    void SkipBlanks();

    const QChar* fPos = nullptr;
    const QChar* fEnd = nullptr;
    std::vector<TMember> fMembers;
    std::size_t fCount = 0;
    // The unescaped text of a string with escapes.
    QString fBuffer;
};
