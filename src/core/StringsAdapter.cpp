/*
 * Serves a TStringList, its own or a wrapped one, through the IStrings interface and converts it
 * to and from plain text, comma text, files, JSON trees and XML. Reads run inside a TReadGuard and
 * changes inside a TModifyGuard, which also opens a batch update; the lock is re-entrant, so the
 * guards nest when one operation calls another. Lines of the form name=value make the list a map,
 * and the map loaders go through SetValueUnlocked, where an empty value means no line.
 */
#include "core/StringsAdapter.h"

#include "core/ShuffleEngine.h"

#include "core/CoreErrors.h"
#include "core/PersistentStorage.h"
#include "core/SimpleXMLIntf.h"
#include "core/TextEncoding.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace {

// Covers the codes 1 to 32. Code 0 is left out, as CommaTextToLines takes it for the end of the
// text.
bool IsBlankOrControl(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// The name of a map line as a text shared with the lines of other lists: the few names
// of a kind of list (an item's attributes) are made once per thread, not once per line.
QString SharedMapName(QStringView iName)
{
    // A ring of slots: the 17th new short name goes into slot 0 again. The slots belong to one
    // thread, so they need no lock.
    constexpr std::size_t kNames = 16;
    thread_local QString tNames[kNames];
    thread_local std::size_t tNext = 0;
    // Unused slots are null strings of size 0 and would match an empty name; the null test passes
    // over them.
    for (const QString& name : tNames)
        if (name.size() == iName.size() && QStringView(name) == iName && !name.isNull())
            return name;
    QString made = iName.toString();
    // Only short names are kept: a long one is most likely a line of its own.
    if (made.size() <= 32) {
        tNames[tNext] = made;
        tNext = (tNext + 1) % kNames;
    }
    return made;
}

} // namespace

// --- construction -------------------------------------------------------------------

TStringsAdapter::TStringsAdapter()
    : fStringList(std::in_place)
{
    // fStrings points into the storage of the optional, so fStringList must not be reset or filled
    // anew while the adapter lives.
    fStrings = &*fStringList;
}

TStringsAdapter::TStringsAdapter(TStringList* iStrings, std::shared_ptr<TLock> iMutex)
    : fSharedLock(std::move(iMutex))
    , fStrings(iStrings)
{
    if (fSharedLock)
        fLock = fSharedLock.get();
    if (!fStrings) {
        fStringList.emplace();
        fStrings = &*fStringList;
    }
}

Ref<TStringsAdapter> TStringsAdapter::CreateCloned(const TStringList& iStrings)
{
    // Takes no lock itself: Clone, Union and Intersect call it under their read guard. The copy
    // starts unsorted even if iStrings is sorted, since Assign leaves the switch alone.
    Ref<TStringsAdapter> result(new TStringsAdapter());
    result->fStringList->Assign(iStrings);
    return result;
}

TStringsAdapter::~TStringsAdapter() = default;

Ref<IStrings> CreateStrings()
{
    return Ref<IStrings>(new TStringsAdapter());
}

// --- locking ------------------------------------------------------------------------

void TStringsAdapter::BeginRead()
{
    // Reading takes the same exclusive lock as writing, so a second thread waits even if both only
    // read. Each call needs its own EndRead.
    fLock->lock();
}

void TStringsAdapter::EndRead()
{
    fLock->unlock();
}

bool TStringsAdapter::BeginWrite()
{
    fLock->lock();
    return true;
}

void TStringsAdapter::EndWrite()
{
    fLock->unlock();
}

// The batch update of the served list is opened and closed under the lock, so that
// its counter is never touched by two threads at once.
void TStringsAdapter::BeginModify()
{
    fLock->lock();
    fStrings->BeginUpdate();
}

void TStringsAdapter::EndModify()
{
    // The batch closes first, so a listener of the list runs while this thread still holds the
    // lock and sees the lines before another thread can change them through the adapter.
    fStrings->EndUpdate();
    fLock->unlock();
}

// --- lines --------------------------------------------------------------------------

int TStringsAdapter::GetCount()
{
    TReadGuard g(this);
    return fStrings->Count();
}

QString TStringsAdapter::GetItem(int iIndex)
{
    TReadGuard g(this);
    return fStrings->Get(iIndex);
}

void TStringsAdapter::SetItem(int iIndex, const QString& iValue)
{
    TModifyGuard g(this);
    fStrings->Put(iIndex, iValue);
}

void TStringsAdapter::Delete(int iIndex)
{
    TModifyGuard g(this);
    fStrings->Delete(iIndex);
}

void TStringsAdapter::Clear()
{
    TModifyGuard g(this);
    fStrings->Clear();
}

void TStringsAdapter::Assign(const Ref<IStrings>& iValue)
{
    // Clearing first would leave nothing to copy from.
    if (iValue.get() == static_cast<IStrings*>(this))
        return;
    // This guard spans the nested one in AddStrings, so clearing and adding signal as one change.
    // A null iValue just leaves the list empty.
    TModifyGuard g(this);
    fStrings->Clear();
    AddStrings(iValue);
}

Ref<IStrings> TStringsAdapter::Add(const QString& iValue)
{
    {
        TModifyGuard g(this);
        fStrings->Add(iValue);
    }
    return Ref<IStrings>(this);
}

Ref<IStrings> TStringsAdapter::AddValue(const QString& iName, const QString& iValue)
{
    SetValue(iName, iValue);
    return Ref<IStrings>(this);
}

Ref<IStrings> TStringsAdapter::AddValueOrEmpty(const QString& iName, const QString& iValue)
{
    {
        TModifyGuard g(this);
        // With an empty value this call only deletes the old line, and the Add below puts a new
        // one in: "a=1" becomes "a=", now last in an unsorted list.
        SetValueUnlocked(iName, iValue);
        if (iValue.isEmpty())
            fStrings->Add(iName + u'=');
    }
    return Ref<IStrings>(this);
}

void TStringsAdapter::AddObject(const QString& iValue, std::uint32_t iData)
{
    TModifyGuard g(this);
    fStrings->Add(iValue, iData);
}

void TStringsAdapter::AddStrings(const Ref<IStrings>& iValues)
{
    if (!iValues)
        return;
    TModifyGuard g(this);
    // The other list may be this one: take a snapshot of its lines first.
    iValues->BeginRead();
    struct TLine {
        QString fText;
        std::uint32_t fData;
    };
    std::vector<TLine> lines;
    try {
        int n = iValues->GetCount();
        lines.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            lines.push_back({ iValues->GetItem(i), iValues->GetData(i) });
    } catch (...) {
        // No guard class covers a foreign IStrings, so its lock must be given back by hand on the
        // error path too. This list is still unchanged then.
        iValues->EndRead();
        throw;
    }
    iValues->EndRead();
    for (const TLine& line : lines)
        fStrings->Add(line.fText, line.fData);
}

void TStringsAdapter::AddStringArray(const QStringList& iValues)
{
    TModifyGuard g(this);
    for (const QString& s : iValues)
        fStrings->Add(s);
}

void TStringsAdapter::Insert(int iIndex, const QString& iValue)
{
    TModifyGuard g(this);
    fStrings->Insert(iIndex, iValue);
}

QString TStringsAdapter::GetValue(const QString& iKey)
{
    TReadGuard g(this);
    return fStrings->Value(iKey);
}

void TStringsAdapter::SetValueUnlocked(const QString& iKey, const QString& iValue)
{
    int i = fStrings->IndexOfName(iKey);
    // An empty value means removal: with "a=1" held, key a and an empty text delete the line,
    // while an unknown key changes nothing.
    if (iValue.isEmpty()) {
        if (i >= 0)
            fStrings->Delete(i);
        return;
    }
    // One block for the line, not one for each concatenation.
    QString line;
    line.reserve(iKey.size() + 1 + iValue.size());
    line += iKey;
    line += u'=';
    line += iValue;
    if (i < 0) {
        fStrings->Add(line);
    } else if (fStrings->Sorted()) {
        // A sorted list places a changed line anew.
        std::uint32_t data = fStrings->GetData(i);
        fStrings->Delete(i);
        fStrings->Add(line, data);
    } else {
        fStrings->Put(i, line);
    }
}

void TStringsAdapter::SetValue(const QString& iKey, const QString& iValue)
{
    TModifyGuard g(this);
    SetValueUnlocked(iKey, iValue);
}

QString TStringsAdapter::GetValueFromIndex(int iIndex)
{
    TReadGuard g(this);
    return fStrings->ValueFromIndex(iIndex);
}

Ref<IStrings> TStringsAdapter::GetAllValues()
{
    TReadGuard g(this);
    Ref<TStringsAdapter> result(new TStringsAdapter());
    for (int i = 0; i < fStrings->Count(); ++i)
        result->fStrings->Add(fStrings->ValueFromIndex(i));
    return result;
}

QString TStringsAdapter::GetName(int iIndex)
{
    TReadGuard g(this);
    return fStrings->Name(iIndex);
}

int TStringsAdapter::IndexOf(const QString& iValue)
{
    TReadGuard g(this);
    return fStrings->IndexOf(iValue);
}

int TStringsAdapter::IndexOfName(const QString& iValue)
{
    TReadGuard g(this);
    return fStrings->IndexOfName(iValue);
}

bool TStringsAdapter::Contains(const QString& iValue)
{
    return IndexOf(iValue) != -1;
}

bool TStringsAdapter::GetSorted()
{
    TReadGuard g(this);
    // Only an own list is asked: a wrapped one gives false here and is left alone by SetSorted.
    // SetValueUnlocked and SaveMap ask fStrings instead, so they follow the switch of either kind.
    return fStringList && fStringList->Sorted();
}

void TStringsAdapter::SetSorted(bool iValue)
{
    TModifyGuard g(this);
    if (fStringList)
        fStringList->SetSorted(iValue);
}

Ref<IStrings> TStringsAdapter::Clone()
{
    TReadGuard g(this);
    return CreateCloned(*fStrings);
}

QString TStringsAdapter::GetText()
{
    TReadGuard g(this);
    QString result;
    // The last line gets a line break too, so one empty line gives a lone break, while an empty
    // list gives an empty text.
    for (int i = 0; i < fStrings->Count(); ++i) {
        result += fStrings->Get(i);
        result += QLatin1String("\r\n");
    }
    return result;
}

void TStringsAdapter::SetText(const QString& iValue)
{
    TModifyGuard g(this);
    fStrings->Clear();
    const qsizetype n = iValue.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        QChar c = iValue[i];
        // CR, LF and CR LF each end one line: "a", CR LF, "b", LF, LF, "c" gives a, b, an empty
        // line and c.
        if (c == u'\r' || c == u'\n') {
            fStrings->Add(iValue.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && iValue[i + 1] == u'\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < n)
        fStrings->Add(iValue.mid(start));
}

QString TStringsAdapter::LinesToCommaText(const QStringList& iLines)
{
    // A single empty line would otherwise give an empty text, the same as no lines at all.
    // CommaTextToLines reads the two quotes back as one empty line.
    if (iLines.size() == 1 && iLines.front().isEmpty())
        return QStringLiteral("\"\"");
    QString result;
    for (qsizetype k = 0; k < iLines.size(); ++k) {
        const QString& line = iLines[k];
        if (k > 0)
            result += u',';
        // Blanks call for quotes as commas do, because CommaTextToLines ends an unquoted item at
        // either: a b without quotes would come back as two lines.
        bool quote = std::any_of(line.begin(), line.end(),
            [](QChar c) { return c == u'"' || c == u',' || IsBlankOrControl(c); });
        if (quote) {
            result += u'"';
            // A quote inside the line is doubled: a"b is written as "a""b".
            for (QChar c : line) {
                if (c == u'"')
                    result += u'"';
                result += c;
            }
            result += u'"';
        } else {
            result += line;
        }
    }
    return result;
}

QStringList TStringsAdapter::CommaTextToLines(const QString& iText)
{
    QStringList result;
    // A NUL character ends the text.
    const qsizetype nul = iText.indexOf(QChar(u'\0'));
    const QStringView s = nul < 0 ? QStringView(iText) : QStringView(iText).left(nul);
    const qsizetype n = s.size();
    qsizetype p = 0;
    while (p < n && IsBlankOrControl(s[p]))
        ++p;
    while (p < n) {
        QString item;
        if (s[p] == u'"') {
            ++p;
            while (p < n) {
                if (s[p] == u'"') {
                    // Two quotes in a row stand for one in the item, and a single one ends it.
                    // Without a closing quote the item runs to the end of the text.
                    if (p + 1 < n && s[p + 1] == u'"') {
                        item += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += s[p++];
            }
        } else {
            qsizetype start = p;
            while (p < n && s[p] != u',' && !IsBlankOrControl(s[p]))
                ++p;
            item = s.mid(start, p - start).toString();
        }
        result.append(item);
        while (p < n && IsBlankOrControl(s[p]))
            ++p;
        if (p < n && s[p] == u',') {
            // A comma as the very last character stands for one more empty item, which the outer
            // loop would not reach: "a," gives a and an empty line.
            if (p + 1 == n)
                result.append(QString());
            do
                ++p;
            while (p < n && IsBlankOrControl(s[p]));
        }
    }
    return result;
}

QString TStringsAdapter::GetCommaText()
{
    TReadGuard g(this);
    return LinesToCommaText(fStrings->ToStringList());
}

void TStringsAdapter::SetCommaText(const QString& iValue)
{
    TModifyGuard g(this);
    fStrings->Clear();
    for (const QString& s : CommaTextToLines(iValue))
        fStrings->Add(s);
}

QString TStringsAdapter::Join(const QString& iDelimiter)
{
    TReadGuard g(this);
    return fStrings->ToStringList().join(iDelimiter);
}

void TStringsAdapter::MergeValues(const Ref<IStrings>& iOther)
{
    if (!iOther)
        return;
    TModifyGuard g(this);
    // Names and values are copied first, since iOther may be this list and the loop below deletes
    // lines.
    iOther->BeginRead();
    QStringList names;
    QStringList values;
    try {
        int n = iOther->GetCount();
        for (int i = 0; i < n; ++i) {
            names.append(iOther->GetName(i));
            values.append(iOther->GetValueFromIndex(i));
        }
    } catch (...) {
        iOther->EndRead();
        throw;
    }
    iOther->EndRead();
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The old line is deleted and a new one added, so it goes to the end of an unsorted list
        // with data value 0: a=1, b=2 merged with a=5 gives b=2, a=5. Unlike in SetValueUnlocked,
        // an empty value still leaves a line.
        int k = fStrings->IndexOfName(names[i]);
        if (k >= 0)
            fStrings->Delete(k);
        fStrings->Add(names[i] + u'=' + values[i]);
    }
}

std::uint32_t TStringsAdapter::GetData(int iIndex)
{
    TReadGuard g(this);
    return fStrings->GetData(iIndex);
}

// --- files --------------------------------------------------------------------------

void TStringsAdapter::LoadFromFile(const QString& iFilename)
{
    QFile file(iFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(
            QStringLiteral("Cannot open file \"%1\". %2").arg(iFilename, file.errorString()));
    // The file is read and decoded before the lock is taken, so other threads do not wait for the
    // disk, and a failed open leaves the lines as they were.
    QByteArray bytes = file.readAll();
    file.close();
    std::optional<QStringConverter::Encoding> encoding;
    QString text = DecodeTextWithBOM(bytes, encoding);
    TModifyGuard g(this);
    SetText(text);
    fFileEncoding = encoding;
}

void TStringsAdapter::SaveToFile(const QString& iFilename)
{
    TReadGuard g(this);
    QString text;
    for (int i = 0; i < fStrings->Count(); ++i) {
        text += fStrings->Get(i);
        text += QLatin1String("\r\n");
    }
    QByteArray bytes = EncodeTextWithBOM(text, fFileEncoding);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // open or write leaves an existing file as it was.
    QSaveFile file(iFilename);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(
            QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, file.errorString()));
}

// --- order --------------------------------------------------------------------------

void TStringsAdapter::Shuffle()
{
    TModifyGuard g(this);
    // Works from the last place down: line i is swapped with the drawn place and then left alone.
    // Draw must return a place from 0 to i, or settled lines would move again.
    for (int i = fStrings->Count() - 1; i >= 1; --i) {
        int r = TShuffleEngine::Draw(i);
        if (r != i)
            fStrings->Exchange(i, r);
    }
}

void TStringsAdapter::SortNatural()
{
    TModifyGuard g(this);
    TStringList& lines = *fStrings;
    lines.CustomSort(
        [&lines](int a, int b) { return CompareTextNatural(lines.Get(a), lines.Get(b)); });
}

void TStringsAdapter::CustomSort(const TStringsSortCompare& iCallback)
{
    TModifyGuard g(this);
    // The callback runs with the lock held. It may read this adapter at the positions it gets, as
    // the lock is re-entrant, but must not change the lines.
    fStrings->CustomSort([this, &iCallback](int a, int b) { return iCallback(this, a, b); });
}

TStringList TStringsAdapter::SortedCopy()
{
    TStringList sorted;
    // The switch goes on before the first Add, so each line is placed as it comes and one equal to
    // an earlier line is ignored: B=1, a=2, b=1 give a=2, B=1. Data values are not copied. The
    // caller must hold the lock.
    sorted.SetSorted(true);
    for (int i = 0; i < fStrings->Count(); ++i)
        sorted.Add(fStrings->Get(i));
    return sorted;
}

Ref<IStrings> TStringsAdapter::Union(const Ref<IStrings>& iOther)
{
    Ref<TStringsAdapter> clone;
    {
        TReadGuard g(this);
        clone = CreateCloned(*fStrings);
    }
    // While sorting is on, Add ignores lines of iOther that are already there: b joined with A and
    // B gives A, b.
    clone->fStringList->SetSorted(true);
    if (iOther) {
        QStringList other = iOther->ToStringArray();
        for (const QString& s : other)
            clone->fStringList->Add(s);
    }
    clone->fStringList->SetSorted(false);
    return clone;
}

Ref<IStrings> TStringsAdapter::Intersect(const Ref<IStrings>& iOther)
{
    Ref<TStringsAdapter> clone;
    {
        TReadGuard g(this);
        clone = CreateCloned(*fStrings);
    }
    TStringList& lines = *clone->fStringList;
    // Runs backwards so that a deletion moves only lines already checked. Without iOther the
    // result is empty; otherwise the kept lines stay in their order, repeated ones included.
    for (int i = lines.Count() - 1; i >= 0; --i)
        if (!iOther || !iOther->Contains(lines.Get(i)))
            lines.Delete(i);
    return clone;
}

// --- JSON forms ---------------------------------------------------------------------

namespace {

// The text of a member or element as a plain value.
QString PersistentText(const Ref<IPersistentStorage>& iValue)
{
    // A missing value and a JSON null both give an empty text. Load adds that as an empty line for
    // an array element, while LoadMap makes no line of it.
    if (!iValue)
        return QString();
    switch (iValue->GetType()) {
    case ptString:
        return iValue->AsString()->GetValue();
    case ptNumber:
        return QString::fromLatin1(JSONNumberText(iValue->AsNumber()->GetValue()));
    case ptBoolean:
        return iValue->AsBoolean()->GetValue() ? QStringLiteral("true") : QStringLiteral("false");
    case ptNull:
        return QString();
    default:
        return iValue->AsJSon(false);
    }
}

// The same for a member of the tree's own objects, read where it lies: asked for as a value,
// a member kept in place would be made into one (and kept so) for every line loaded.
QString PersistentMemberText(const TPersistentObject::TMember& iMember)
{
    if (!iMember.InPlace())
        return PersistentText(iMember.Value());
    switch (iMember.Kind()) {
    case ptString:
        return iMember.Text();
    case ptNumber:
        return QString::fromLatin1(JSONNumberText(iMember.Number()));
    case ptBoolean:
        return iMember.Number() != 0 ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

} // namespace

void TStringsAdapter::Load(const Ref<IPersistentStorage>& iSource)
{
    TModifyGuard g(this);
    fStrings->Clear();
    if (!iSource)
        return;
    // An array gives a line for each element, whatever its type. An object gives lines for its
    // string members only, so of {"a":"x","b":2} just a=x is loaded. A source of another type
    // leaves the list empty.
    if (iSource->GetType() == ptArray) {
        Ref<IPersistentArray> array = iSource->AsArray();
        for (int i = 0; i < array->GetCount(); ++i)
            fStrings->Add(PersistentText(array->GetItem(i)));
    } else if (iSource->GetType() == ptObject) {
        Ref<IPersistentObject> object = iSource->AsObject();
        QStringList names;
        object->GetNames(names);
        for (const QString& name : names) {
            Ref<IPersistentStorage> value = object->GetValue(name);
            if (value->GetType() == ptString)
                SetValueUnlocked(name, value->AsString()->GetValue());
        }
    }
}

Ref<IPersistentStorage> TStringsAdapter::Save()
{
    TReadGuard g(this);
    Ref<IPersistentArray> result = CreatePersistentArray();
    for (int i = 0; i < fStrings->Count(); ++i)
        result->AddString(fStrings->Get(i));
    return result;
}

void TStringsAdapter::LoadMap(const Ref<IPersistentStorage>& iSource)
{
    TModifyGuard g(this);
    fStrings->Clear();
    if (!iSource)
        return;
    Ref<IPersistentObject> object = iSource->AsObject();
    // Objects of this class are walked directly, so members can be read in place; another
    // implementation is asked by name. Either way null and empty members give no line.
    if (const auto* members = dynamic_cast<const TPersistentObject*>(object.get())) {
        for (const TPersistentObject::TMember& member : members->Members())
            SetValueUnlocked(member.Name, PersistentMemberText(member));
        return;
    }
    QStringList names;
    object->GetNames(names);
    for (const QString& name : names)
        SetValueUnlocked(name, PersistentText(object->GetValue(name)));
}

Ref<IPersistentObject> TStringsAdapter::SaveMap()
{
    TReadGuard g(this);
    // The lines in the order of a sorted copy, without the copy: a line equal to an earlier
    // one (as the sorted list compares) is left out, as a sorted list would refuse it.
    // The order of a few lines (an item's attributes) is kept on the stack.
    const int count = fStrings->Count();
    constexpr int kFew = 16;
    int few[kFew];
    std::vector<int> many;
    if (count > kFew)
        many.resize(static_cast<std::size_t>(count));
    int* const first = count > kFew ? many.data() : few;
    int* last = first + count;
    for (int i = 0; i < count; ++i)
        first[i] = i;
    // A list with its sorting switch on already has its lines in order, so the positions are used
    // as they are.
    if (count > 1 && !fStrings->Sorted()) {
        const auto before = [this](int a, int b) {
            return TStringList::CompareLines(fStrings->Get(a), fStrings->Get(b)) < 0;
        };
        // A few lines are put in order in place (stably, as the sorted list keeps them);
        // the library's stable sort would take a buffer from the heap.
        if (count > kFew)
            std::stable_sort(first, last, before);
        else
            for (int i = 1; i < count; ++i) {
                // Insertion sort of positions: for the lines b, a, c the positions 0, 1, 2 become
                // 1, 0, 2. The test is strictly less, so equal lines keep their order.
                const int line = first[i];
                int j = i;
                for (; j > 0 && before(line, first[j - 1]); --j)
                    first[j] = first[j - 1];
                first[j] = line;
            }
        // std::unique drops only neighbours, so the sorting must come first; of equal lines the
        // earliest stays.
        last = std::unique(first, last, [this](int a, int b) {
            return TStringList::CompareLines(fStrings->Get(a), fStrings->Get(b)) == 0;
        });
    }
    Ref<TPersistentObject> result
        = TPersistentObject::WithRoom(static_cast<std::size_t>(last - first));
    for (const int* at = first; at != last; ++at) {
        const int i = *at;
        const QString& line = fStrings->Get(i);
        // The first = splits the line, so a=b=c has the name a and the value b=c. A line without
        // one is put with an empty name and value.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            result->PutString(QString(), QString());
        else
            result->PutString(SharedMapName(QStringView(line).left(eq)), line.mid(eq + 1));
    }
    return Ref<IPersistentObject>(result);
}

// --- XML forms ----------------------------------------------------------------------

void TStringsAdapter::LoadFromXML(const Ref<ISXMLNode>& iXML, const QString& iItemTag)
{
    TModifyGuard g(this);
    fStrings->Clear();
    if (!iXML)
        return;
    Ref<ISXMLNodeList> children = iXML->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        Ref<ISXMLNode> child = children->GetItem(i);
        const QString name = child->GetNodeName();
        // Without an item tag every child counts except those whose names begin with #, as the DOM
        // names of text and comment nodes do.
        if (iItemTag.isEmpty() ? !name.startsWith(u'#') : name == iItemTag)
            fStrings->Add(child->GetNodeText());
    }
}

Ref<ISXMLNode> TStringsAdapter::SaveToXML(
    const Ref<ISXMLDocument>& iDocument, const QString& iElementName, const QString& iItemTag)
{
    TReadGuard g(this);
    Ref<ISXMLNode> result = iDocument->CreateElement(iElementName);
    for (int i = 0; i < fStrings->Count(); ++i)
        result->AddChild(iItemTag, fStrings->Get(i));
    return result;
}

void TStringsAdapter::LoadMapFromXML(const Ref<ISXMLNode>& iXML, const QString& iItemTag,
    const QString& iNameTag, const QString& iValueTag, bool iUseAttributes)
{
    TModifyGuard g(this);
    fStrings->Clear();
    if (!iXML)
        return;
    Ref<ISXMLNodeList> children = iXML->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        Ref<ISXMLNode> item = children->GetItem(i);
        if (item->GetNodeName() != iItemTag)
            continue;
        // In both forms an item with an empty name is skipped, and an empty value removes a line
        // loaded earlier under that name.
        if (iUseAttributes) {
            QString name = item->GetAttribute(iNameTag);
            if (!name.isEmpty())
                SetValueUnlocked(name, item->GetAttribute(iValueTag));
            continue;
        }
        Ref<ISXMLNode> nameNode;
        Ref<ISXMLNode> valueNode;
        Ref<ISXMLNodeList> parts = item->GetChildNodes();
        // The two parts may come in either order; if one tag occurs twice, the last one counts.
        for (int k = 0; k < parts->GetCount(); ++k) {
            Ref<ISXMLNode> part = parts->GetItem(k);
            QString partName = part->GetNodeName();
            if (partName == iNameTag)
                nameNode = part;
            else if (partName == iValueTag)
                valueNode = part;
        }
        if (!nameNode || !valueNode)
            continue;
        QString name = nameNode->GetNodeText();
        if (!name.isEmpty())
            SetValueUnlocked(name, valueNode->GetNodeText());
    }
}

Ref<ISXMLNode> TStringsAdapter::SaveMapAsXML(const Ref<ISXMLDocument>& iDocument,
    const QString& iNodeName, const QString& iItemTag, const QString& iNameTag,
    const QString& iValueTag, bool iUseAttributes)
{
    TReadGuard g(this);
    Ref<ISXMLNode> result = iDocument->CreateElement(iNodeName);
    // The items come out in sorted order, not list order, and repeated lines appear once. Lines
    // with an empty name are left out; LoadMapFromXML would skip them too.
    TStringList sorted = SortedCopy();
    for (int i = 0; i < sorted.Count(); ++i) {
        QString name = sorted.Name(i);
        if (name.isEmpty())
            continue;
        Ref<ISXMLNode> item = result->AddChild(iItemTag, QString());
        if (iUseAttributes) {
            item->SetAttribute(iNameTag, name);
            item->SetAttribute(iValueTag, sorted.ValueFromIndex(i));
        } else {
            item->AddChild(iNameTag, name);
            item->AddChild(iValueTag, sorted.ValueFromIndex(i));
        }
    }
    return result;
}

QStringList TStringsAdapter::ToStringArray()
{
    TReadGuard g(this);
    return fStrings->ToStringList();
}

Ref<IStringsEnumerator> TStringsAdapter::GetEnumerator()
{
    // The enumerator keeps a reference to this list and holds its read lock until destroyed, so
    // other threads wait that long. It must be released on the thread that made it, as a recursive
    // mutex is unlocked by its owner.
    return Ref<IStringsEnumerator>(new TStringsEnumerator(Ref<IStrings>(this)));
}

// --- enumerator ---------------------------------------------------------------------

TStringsEnumerator::TStringsEnumerator(const Ref<IStrings>& iList)
    : fList(iList)
{
    fList->BeginRead();
}

TStringsEnumerator::~TStringsEnumerator()
{
    fList->EndRead();
}

QString TStringsEnumerator::GetCurrent()
{
    // Valid only after MoveNext has returned true: the index starts at -1, before the first line.
    return fList->GetItem(fIndex);
}

bool TStringsEnumerator::MoveNext()
{
    ++fIndex;
    return fIndex < fList->GetCount();
}

// --- natural comparison -------------------------------------------------------------

int CompareTextNatural(const QString& iA, const QString& iB)
{
    const qsizetype na = iA.size();
    const qsizetype nb = iB.size();
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < na && j < nb) {
        QChar a = iA[i];
        QChar b = iB[j];
        if (a.isDigit() && b.isDigit()) {
            qsizetype si = i;
            qsizetype sj = j;
            // Leading zeros do not count, so a007 and a7 compare as equal. A run of zeros alone
            // shrinks to length 0 and comes before any greater number.
            while (si < na && iA[si] == u'0')
                ++si;
            while (sj < nb && iB[sj] == u'0')
                ++sj;
            qsizetype ei = si;
            qsizetype ej = sj;
            while (ei < na && iA[ei].isDigit())
                ++ei;
            while (ej < nb && iB[ej].isDigit())
                ++ej;
            // Without leading zeros the longer run is the larger number: img12 against img9 is 2
            // digits against 1, so img12 comes later. No number is built, so long runs cannot
            // overflow.
            if (ei - si != ej - sj)
                return ei - si < ej - sj ? -1 : 1;
            for (qsizetype k = 0; k < ei - si; ++k) {
                int da = iA[si + k].digitValue();
                int db = iB[sj + k].digitValue();
                if (da != db)
                    return da < db ? -1 : 1;
            }
            i = ei;
            j = ej;
            continue;
        }
        // Views of one character each avoid making strings. Only letter case is ignored; the
        // locale's collation, which CompareLines uses, plays no part.
        int c = QStringView(&iA.constData()[i], 1)
                    .compare(QStringView(&iB.constData()[j], 1), Qt::CaseInsensitive);
        if (c != 0)
            return c < 0 ? -1 : 1;
        ++i;
        ++j;
    }
    // One text is used up, and the one with something left comes later: file stands before file1.
    if (i < na)
        return 1;
    if (j < nb)
        return -1;
    return 0;
}
