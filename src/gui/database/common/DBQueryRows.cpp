/*
 * Holds the records in two parallel lists, the rows and the text the filter keeps with each, plus
 * an ascending list of the places that are shown. Loading appends to all three, sorting reorders
 * the first two together, and filtering rewrites only the third. The places shown mean nothing
 * once the rows move, so whatever moves rows must correct or rebuild them. Sorting turns the text
 * keys into code units that compare plainly, which keeps the natural order without parsing digits
 * in each comparison.
 */
#include "gui/database/common/DBQueryRows.h"

#include "core/BackgroundRelease.h"
#include "core/PersistentStorage.h"
#include "core/PersistentStorageIntf.h"
#include "core/QuorvaneTypes.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string_view>

TDBQueryRows::TDBQueryRows() = default;

TDBQueryRows::~TDBQueryRows() = default;

namespace {

// The rows of a list from which on its rows are freed on the release thread: freeing
// 100,000 records costs the caller some 100 ms, a small list less than the hand-over.
constexpr std::size_t kBackgroundReleaseRows = 4096;

} // namespace

void TDBQueryRows::Clear()
{
    // The filter itself stays set, so the next Load applies it to the new rows.
    if (fRows.size() >= kBackgroundReleaseRows) {
        struct TReleased {
            std::vector<Ref<IPersistentObject>> Rows;
            std::vector<QString> Kept;
        };
        // Swapping hands both lists over without touching a single row and leaves the members
        // empty, so the clears below have almost nothing to do for a long list.
        auto released = std::make_shared<TReleased>();
        released->Rows.swap(fRows);
        released->Kept.swap(fKept);
        TBackgroundRelease::Instance().Release(std::move(released));
    }
    fRows.clear();
    fKept.clear();
    fShown.clear();
}

void TDBQueryRows::SetFilter(TKeep iKeep)
{
    fKeep = std::move(iKeep);
    ApplyFilter();
}

void TDBQueryRows::NarrowFilter(TKeep iKeep)
{
    fKeep = std::move(iKeep);
    // Without a filter the hidden rows have to come back, and narrowing can only take rows away.
    if (!fKeep)
        return ApplyFilter();
    // With 30 of 10,000 rows shown this asks the filter 30 times, not 10,000. The order of the
    // remaining places does not change.
    std::erase_if(fShown, [this](int iIndex) { return !Keeps(std::size_t(iIndex)); });
}

bool TDBQueryRows::Keeps(std::size_t iIndex)
{
    return !fKeep || fKeep(fRows[iIndex], fKept[iIndex]);
}

void TDBQueryRows::ApplyFilter()
{
    fShown.clear();
    fShown.reserve(fRows.size());
    for (std::size_t i = 0; i < fRows.size(); ++i)
        if (Keeps(i))
            fShown.push_back(int(i));
}

void TDBQueryRows::Remove(int iIndex)
{
    // The view's row number becomes a place in fRows first, because fShown is changed below. With
    // fShown 0, 2, 4, removing shown row 1 takes out place 2; fShown becomes 0, 4, and the 4 then
    // drops to 3 because the rows behind moved up by one.
    const int at = fShown[std::size_t(iIndex)];
    fRows.erase(fRows.begin() + at);
    fKept.erase(fKept.begin() + at);
    fShown.erase(fShown.begin() + iIndex);
    for (int& index : fShown)
        if (index > at)
            --index;
}

void TDBQueryRows::Replace(int iIndex, const Ref<IPersistentObject>& iRow)
{
    const auto at = std::size_t(fShown[std::size_t(iIndex)]);
    fRows[at] = iRow;
    // The kept text was made from the old row, so the filter must start afresh. The filter is not
    // asked here: the new row stays shown in the old one's place.
    fKept[at] = QString();
}

void TDBQueryRows::Append(const Ref<IPersistentObject>& iRow)
{
    fRows.push_back(iRow);
    fKept.emplace_back();
    // The new place is the highest, so fShown stays ascending.
    fShown.push_back(int(fRows.size()) - 1);
}

int TDBQueryRows::IndexOf(const Ref<IPersistentObject>& iRow) const
{
    // Compares the objects themselves, not their IDs: another object with the same content is not
    // found.
    for (int i = 0; i < Count(); ++i)
        if (Row(i).get() == iRow.get())
            return i;
    return -1;
}

void TDBQueryRows::Load(const Ref<IPersistentStorage>& iReply,
    const std::function<void(const Ref<IPersistentObject>&)>& iLoaded,
    IProgressIndicator* iProgress)
{
    const Ref<IPersistentArray> array = iReply ? iReply->AsArray() : Ref<IPersistentArray>();
    if (!array)
        throw EMessage(_("The database's answer is not a list."));
    const int count = array->GetCount();
    Ref<ISimpleProgressIndicatorAccess> progress;
    if (iProgress)
        progress = iProgress->StartSimpleProgress(count, rmNumber);
    // Load adds to the rows already there; a caller who wants to replace them calls Clear first.
    fRows.reserve(fRows.size() + std::size_t(count));
    fKept.reserve(fRows.size() + std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const Ref<IPersistentStorage> element = array->GetItem(i);
        const Ref<IPersistentObject> row = element ? element->AsObject() : Ref<IPersistentObject>();
        if (!row)
            throw EMessage(_("The database's answer holds an entry that is not a record."));
        // Runs before the filter is asked, so the filter sees whatever this changes in the row. If
        // it throws, the row is in none of the lists and they still match.
        if (iLoaded)
            iLoaded(row);
        fRows.push_back(row);
        fKept.emplace_back();
        // Each row is filtered as it arrives, so the shown rows are right even when a later
        // element raises.
        if (Keeps(fRows.size() - 1))
            fShown.push_back(int(fRows.size()) - 1);
        if (progress)
            progress->StepIt();
    }
}

QString TDBQueryRows::ID(const Ref<IPersistentObject>& iRow, const QString& iIDField)
{
    return FieldText(iRow, iIDField);
}

namespace {

// A whole number without a fraction, else the number as QString::number writes it.
QString DBQueryNumberText(double iValue, std::int64_t iInteger)
{
    // Below 9e15 a double still holds every whole number exactly, so the integer's digits can be
    // trusted: 128.0 gives "128" and 0.5 gives "0.5". Larger values take the general form, such as
    // "1e+16".
    return iValue == std::floor(iValue) && std::abs(iValue) < 9e15 ? QString::number(iInteger)
                                                                   : QString::number(iValue);
}

} // namespace

QString TDBQueryRows::FieldText(const Ref<IPersistentObject>& iRow, const QString& iField)
{
    if (!iRow)
        return {};
    // Reads the members directly through the implementation class; rows of any other type go
    // through FindValue below.
    auto* own = iRow->GetType() == ptObject
        ? static_cast<TPersistentObject*>(TPersistentStorage::Of(iRow.get()))
        : nullptr;
    if (!own)
        return ValueText(iRow->FindValue(iField));
    const QStringView name(iField);
    for (const TPersistentObject::TMember& member : own->Members()) {
        // The sizes are compared first as the cheap test. Names must match exactly, case included,
        // and the first match decides.
        if (member.Name.size() != name.size() || QStringView(member.Name) != name)
            continue;
        // A member not kept in place already has a value object, so asking for it creates nothing
        // extra.
        if (!member.InPlace())
            return ValueText(member.Value());
        switch (member.Kind()) {
        case ptString:
            return member.Text();
        case ptNumber:
            return DBQueryNumberText(member.Number(), std::int64_t(member.Number()));
        case ptBoolean:
            return member.Number() != 0 ? QStringLiteral("true") : QStringLiteral("false");
        default:
            return {};
        }
    }
    return {};
}

QString TDBQueryRows::ValueText(const Ref<IPersistentStorage>& iValue)
{
    if (!iValue)
        return {};
    switch (iValue->GetType()) {
    case ptString:
        return iValue->AsString()->GetValue();
    case ptNumber: {
        const Ref<IPersistentNumber> number = iValue->AsNumber();
        return DBQueryNumberText(number->GetValue(), number->GetIntValue());
    }
    case ptBoolean:
        return iValue->AsBoolean()->GetValue() ? QStringLiteral("true") : QStringLiteral("false");
    case ptArray:
    case ptObject:
        return iValue->AsJSon();
    default:
        return {};
    }
}

// "Track 007" becomes "track ", then '0', a unit of value 1, and "7". For "x9" and "x10" the units
// after the '0' are 1 and 2, so "x9" comes first before any digit is compared. "7" and "007" give
// the same key, and a stable sort leaves them in their old order.
void TDBQueryRows::AppendNaturalKey(std::vector<char16_t>& ioKey, QStringView iText)
{
    const qsizetype length = iText.size();
    for (qsizetype i = 0; i < length;) {
        const char16_t c = iText[i].unicode();
        // ASCII without the Unicode tables: case folding there is A-Z to a-z.
        if (c < 0x80 && (c < u'0' || c > u'9')) {
            ioKey.push_back(c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c);
            ++i;
            continue;
        }
        // Digits of other scripts count as digits too and join the same run; only the ASCII zero
        // is dropped as a leading zero.
        if (!iText[i].isDigit()) {
            ioKey.push_back(iText[i].toCaseFolded().unicode());
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < length && iText[end].isDigit())
            ++end;
        qsizetype start = i;
        // Stops before the last digit, so "000" keeps one zero and gets length 1 rather than an
        // empty run.
        while (start < end - 1 && iText[start] == u'0')
            ++start;
        // The '0' keeps a run's place among the other characters; the length then orders
        // runs by value before their digits do.
        ioKey.push_back(u'0');
        // The length has to fit one code unit. Runs longer than 65,535 digits share the top value
        // and are ordered by their digits alone.
        ioKey.push_back(char16_t(std::min<qsizetype>(end - start, 0xFFFF)));
        for (qsizetype k = start; k < end; ++k)
            ioKey.push_back(iText[k].unicode());
        i = end;
    }
}

void TDBQueryRows::Sort(const TKey& iKey, bool iAscending)
{
    // The keys once each, side by side (the texts' natural keys in one block), and the
    // rows' places sorted by them.
    const std::size_t count = fRows.size();
    std::vector<double> numbers(count);
    std::vector<bool> isNumber(count);
    // The key of row i lies in texts from textStarts[i] up to textStarts[i + 1]. A number adds no
    // text, so its range is empty and the places still match the rows.
    std::vector<std::size_t> textStarts(count + 1);
    std::vector<char16_t> texts;
    texts.reserve(count * 24);
    for (std::size_t i = 0; i < count; ++i) {
        const TSortKey key = iKey(fRows[i]);
        if (key.IsNumber) {
            isNumber[i] = true;
            numbers[i] = key.Number;
        } else {
            AppendNaturalKey(texts, key.Text);
        }
        textStarts[i + 1] = texts.size();
    }
    // What every text key begins with (a storage's folder in each file name) orders none
    // of them: comparisons start after it.
    std::size_t common = texts.size();
    // The value count means that no text row has been met yet. The first one met serves as the
    // pattern for the others.
    std::size_t first = count;
    for (std::size_t i = 0; i < count && common > 0; ++i) {
        if (isNumber[i])
            continue;
        if (first == count) {
            first = i;
            common = textStarts[i + 1] - textStarts[i];
            continue;
        }
        const char16_t* a = texts.data() + textStarts[first];
        const char16_t* b = texts.data() + textStarts[i];
        // Limits the comparison to the shorter key, so the mismatch search cannot run past the end
        // of b. The keys "abcd" and "abx" leave a common length of 2. A cut inside a digit run
        // does no harm, as equal leading units do not affect a comparison by code units.
        common = std::min(common, textStarts[i + 1] - textStarts[i]);
        common = std::size_t(std::mismatch(a, a + common, b).first - a);
    }
    if (first == count)
        common = 0;
    const auto text = [&](std::size_t iRow) {
        return std::u16string_view(texts.data() + textStarts[iRow] + common,
            textStarts[iRow + 1] - textStarts[iRow] - common);
    };
    const auto compare = [&](std::size_t iA, std::size_t iB) {
        if (isNumber[iA] && isNumber[iB])
            return numbers[iA] < numbers[iB] ? -1 : numbers[iA] > numbers[iB] ? 1 : 0;
        // A number ranks below a text here; the descending check below turns this round, so texts
        // then come first.
        if (isNumber[iA] != isNumber[iB])
            return isNumber[iA] ? -1 : 1;
        return text(iA).compare(text(iB));
    };
    // Rows that come in the order asked (the request sorted them so, or a sort by the same
    // keys before) stay as they are: the sort is stable.
    bool inOrder = true;
    for (std::size_t i = 1; i < count && inOrder; ++i) {
        const int c = compare(i - 1, i);
        // Equal neighbours pass in both directions, which is what a stable sort would leave.
        // Checking neighbours is enough to know that the whole list is in order.
        inOrder = iAscending ? c <= 0 : c >= 0;
    }
    // The filter still has to run, because an appended row is shown without having been asked
    // about.
    if (inOrder)
        return ApplyFilter();
    // The numbers and the texts sort apart, each stable, and join in the order asked (every
    // number before every text). A text sorts by its first four code units packed in one
    // word, which orders as they do (a shorter key padded with zeros): most comparisons end
    // there, and only equal words compare the texts, side by side in one array instead of
    // through the rows' places.
    struct TNumberEntry {
        double Number;
        std::uint32_t Row;
    };
    struct TTextEntry {
        std::uint64_t Head;
        std::uint32_t Row;
    };
    std::vector<TNumberEntry> numberEntries;
    std::vector<TTextEntry> textEntries;
    textEntries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (isNumber[i]) {
            numberEntries.push_back({ numbers[i], std::uint32_t(i) });
            continue;
        }
        const std::u16string_view t = text(i);
        std::uint64_t head = 0;
        // The first unit goes into the highest bits: "ab" becomes 0x0061006200000000, which is
        // less than the word for "abc". Padding can tie with a real zero unit, and the full
        // comparison then settles it.
        for (std::size_t k = 0; k < 4; ++k)
            head = (head << 16) | (k < t.size() ? std::uint64_t(t[k]) : 0U);
        textEntries.push_back({ head, std::uint32_t(i) });
    }
    std::stable_sort(numberEntries.begin(), numberEntries.end(),
        [iAscending](const TNumberEntry& iA, const TNumberEntry& iB) {
            // Descending swaps the comparison instead of reversing the sorted list, which would
            // turn rows of equal keys round.
            return iAscending ? iA.Number < iB.Number : iA.Number > iB.Number;
        });
    std::stable_sort(
        textEntries.begin(), textEntries.end(), [&](const TTextEntry& iA, const TTextEntry& iB) {
            if (iA.Head != iB.Head)
                return iAscending ? iA.Head < iB.Head : iA.Head > iB.Head;
            const int c = text(iA.Row).compare(text(iB.Row));
            return iAscending ? c < 0 : c > 0;
        });
    std::vector<std::uint32_t> order;
    order.reserve(count);
    const auto addNumbers = [&] {
        for (const TNumberEntry& entry : numberEntries)
            order.push_back(entry.Row);
    };
    if (iAscending)
        addNumbers();
    for (const TTextEntry& entry : textEntries)
        order.push_back(entry.Row);
    // Descending turns the groups round as well: texts first, then the numbers.
    if (!iAscending)
        addNumbers();
    std::vector<Ref<IPersistentObject>> sorted;
    std::vector<QString> kept;
    sorted.reserve(count);
    kept.reserve(count);
    for (const std::uint32_t at : order) {
        // Each place occurs once in the order, so every row can be moved out. Its kept text moves
        // with it, or the filter would read another row's text.
        sorted.push_back(std::move(fRows[at]));
        kept.push_back(std::move(fKept[at]));
    }
    fRows.swap(sorted);
    fKept.swap(kept);
    // The shown places still refer to the old order, so they are built anew.
    ApplyFilter();
}

TDBQueryRows::TFound TDBQueryRows::Find(const TMarks& iMarks, const QString& iIDField) const
{
    TFound found;
    for (int i = 0; i < Count(); ++i) {
        // Goes through the shown rows only, so a marked row that the filter hides is not found.
        // The selected places come out ascending.
        const QString id = ID(Row(i), iIDField);
        if (iMarks.Selected.contains(id))
            found.Selected.push_back(i);
        if (found.Top < 0 && iMarks.HasTop && !iMarks.Top.isEmpty() && id == iMarks.Top)
            found.Top = i;
        if (found.Focused < 0 && iMarks.HasFocused && !iMarks.Focused.isEmpty()
            && id == iMarks.Focused)
            found.Focused = i;
    }
    return found;
}
