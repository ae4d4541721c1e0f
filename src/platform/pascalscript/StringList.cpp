/*
 * Carries out the string list operations of scripts on the Strings, Sorted and CaseSensitive
 * fields of fObject. Requests arrive by upper-case key through Call, Get, Set, GetIndexed and
 * SetIndexed, which return false for a key they do not know, while bad indexes and file failures
 * throw. Comparisons of items go through CompareItems, so the case flag governs sorting and
 * searching alike. In a sorted list Add finds its place by binary search and relies on the order
 * that the text setters and both flag setters restore through Sort.
 */
#include "platform/pascalscript/StringList.h"

#include "platform/pascalscript/Code.h"
#include "platform/pascalscript/Token.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pascalscript {

namespace {

    std::string TextArg(const TValues& iArgs, size_t i)
    {
        return TextOf(iArgs.at(i));
    }

} // namespace

// Tests the signed index before the cast, so a negative one cannot turn into a huge size_t. The
// position just past the end is for insertion only: with three items Delete takes 0 to 2 and
// Insert 0 to 3.
size_t TStringList::Checked(std::int64_t iIndex, bool iAllowEnd) const
{
    auto count = static_cast<std::int64_t>(fObject.Strings.size());
    if (iIndex < 0 || iIndex > count || (iIndex == count && !iAllowEnd))
        throw std::runtime_error("List index out of bounds (" + std::to_string(iIndex) + ")");
    return static_cast<size_t>(iIndex);
}

// Without case sensitivity both texts are folded to upper case first, so "abc" and "ABC" compare
// as equal.
int TStringList::CompareItems(const std::string& iA, const std::string& iB) const
{
    int c = fObject.CaseSensitive ? iA.compare(iB) : UpperCase(iA).compare(UpperCase(iB));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The sort is stable: items that differ only in case keep their relative order while case is
// ignored.
void TStringList::Sort()
{
    std::stable_sort(fObject.Strings.begin(), fObject.Strings.end(),
        [&](const std::string& a, const std::string& b) { return CompareItems(a, b) < 0; });
}

std::int64_t TStringList::Add(const std::string& iText)
{
    auto& items = fObject.Strings;
    if (fObject.Sorted) {
        // upper_bound puts a new item after its equals, and duplicates are kept: adding b to a, b,
        // b, c returns index 3.
        auto at = std::upper_bound(items.begin(), items.end(), iText,
            [&](const std::string& a, const std::string& b) { return CompareItems(a, b) < 0; });
        auto index = at - items.begin();
        items.insert(at, iText);
        return index;
    }
    items.push_back(iText);
    return static_cast<std::int64_t>(items.size()) - 1;
}

// Scans from the front whether or not the list is sorted, so the first of several equal items is
// found; -1 means none.
std::int64_t TStringList::IndexOf(const std::string& iText) const
{
    for (size_t i = 0; i < fObject.Strings.size(); ++i)
        if (CompareItems(fObject.Strings[i], iText) == 0)
            return static_cast<std::int64_t>(i);
    return -1;
}

std::int64_t TStringList::IndexOfName(const std::string& iName) const
{
    for (size_t i = 0; i < fObject.Strings.size(); ++i) {
        const std::string& item = fObject.Strings[i];
        size_t equals = item.find('=');
        // The name is what stands before the first '='. A line without one never matches, even if
        // its whole text equals the name.
        if (equals != std::string::npos && CompareItems(item.substr(0, equals), iName) == 0)
            return static_cast<std::int64_t>(i);
    }
    return -1;
}

std::string TStringList::Text() const
{
    std::string text;
    // The last item gets a line break too. That keeps a list with one empty item, "\r\n", distinct
    // from an empty list.
    for (const auto& item : fObject.Strings)
        text += item + "\r\n";
    return text;
}

// Accepts CR, LF and CR LF as line ends, also mixed within one text.
void TStringList::SetText(const std::string& iText)
{
    fObject.Strings.clear();
    size_t start = 0;
    for (size_t i = 0; i < iText.size(); ++i) {
        if (iText[i] != '\r' && iText[i] != '\n')
            continue;
        fObject.Strings.push_back(iText.substr(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
        if (iText[i] == '\r' && i + 1 < iText.size() && iText[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Only text after the last break forms another item, so "a\r\n" gives one line and not two.
    if (start < iText.size())
        fObject.Strings.push_back(iText.substr(start));
    if (fObject.Sorted)
        Sort();
}

std::string TStringList::CommaText() const
{
    std::string text;
    for (size_t i = 0; i < fObject.Strings.size(); ++i) {
        const std::string& item = fObject.Strings[i];
        if (i > 0)
            text += ',';
        // An item is quoted when it is empty or holds a blank, control character, comma or quote,
        // because SetCommaText would otherwise split, drop or misread it. Quotes inside are
        // doubled: x"y is written as "x""y".
        bool quote = item.empty() || std::any_of(item.begin(), item.end(), [](char c) {
            return static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"';
        });
        if (!quote) {
            text += item;
            continue;
        }
        text += '"';
        for (char c : item) {
            if (c == '"')
                text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}

// Items are parted by commas or by blanks alone, so a b,"c d" gives three items: a, b and c d.
// Each round starts at a character that is not blank, and blanks around a comma are skipped.
void TStringList::SetCommaText(const std::string& iText)
{
    fObject.Strings.clear();
    size_t i = 0;
    auto blank = [&](size_t at) {
        return at < iText.size() && static_cast<unsigned char>(iText[at]) <= ' ';
    };
    while (blank(i))
        ++i;
    while (i < iText.size()) {
        std::string item;
        if (iText[i] == '"') {
            ++i;
            while (i < iText.size()) {
                if (iText[i] == '"') {
                    // Two quotes in a row stand for one in the item; a single one ends it. If the
                    // closing quote is absent, the item runs to the end of the text.
                    if (i + 1 < iText.size() && iText[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += iText[i++];
            }
        } else {
            while (i < iText.size() && iText[i] != ',' && !blank(i))
                item += iText[i++];
        }
        fObject.Strings.push_back(item);
        while (blank(i))
            ++i;
        if (i < iText.size() && iText[i] == ',') {
            ++i;
            while (blank(i))
                ++i;
            // A comma at the end announces one more, empty item: "a," gives a and an empty text.
            if (i >= iText.size())
                fObject.Strings.emplace_back();
        }
    }
    if (fObject.Sorted)
        Sort();
}

bool TStringList::Call(const std::string& iKey, TValues& ioArgs, TValue& oResult)
{
    auto& items = fObject.Strings;
    auto index = [&](size_t i) { return ioArgs.at(i).Deref().Int; };
    // Cleared first, so operations that yield nothing leave an empty result, and so does an
    // unknown key.
    oResult = TValue();
    if (iKey == "ADD") {
        oResult = TValue::OfInt(Add(TextArg(ioArgs, 0)));
    } else if (iKey == "CLEAR") {
        items.clear();
    } else if (iKey == "DELETE") {
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(Checked(index(0))));
    } else if (iKey == "INDEXOF") {
        oResult = TValue::OfInt(IndexOf(TextArg(ioArgs, 0)));
    } else if (iKey == "INDEXOFNAME") {
        oResult = TValue::OfInt(IndexOfName(TextArg(ioArgs, 0)));
    } else if (iKey == "INSERT") {
        // A position chosen by the script could break the order that Add's binary search needs.
        if (fObject.Sorted)
            throw std::runtime_error("Operation not allowed on sorted list");
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(Checked(index(0), true)),
            TextArg(ioArgs, 1));
    } else if (iKey == "EXCHANGE") {
        std::swap(items[Checked(index(0))], items[Checked(index(1))]);
    } else if (iKey == "ADDSTRINGS" || iKey == "ASSIGN") {
        const TValue& source = ioArgs.at(0).Deref();
        // Copied first because the source may be this same list: clearing would then empty it, and
        // appending would change the vector being read. A source without an object counts as
        // empty.
        std::vector<std::string> copy;
        if (source.Object)
            copy = source.Object->Strings;
        if (iKey == "ASSIGN")
            items.clear();
        for (const auto& item : copy)
            Add(item);
    } else if (iKey == "SORT") {
        Sort();
    } else if (iKey == "LOADFROMFILE") {
        std::string name = TextArg(ioArgs, 0);
        std::ifstream in(name, std::ios::binary);
        if (!in)
            throw std::runtime_error("Cannot open file \"" + name + "\"");
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::string text = bytes.str();
        // Drops a UTF-8 byte order mark, which would otherwise become part of the first line.
        // Searching from position 0 backwards tests only the start of the text.
        if (text.rfind("\xEF\xBB\xBF", 0) == 0)
            text.erase(0, 3);
        SetText(text);
    } else if (iKey == "SAVETOFILE") {
        // Written beside the target and renamed into place: a reader never sees half a file.
        std::string name = TextArg(ioArgs, 0);
        std::string temporary = name + ".tmp";
        {
            // The inner block destroys the stream, and so closes the file, before the rename.
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << Text();
            // Flushing forces buffered bytes out, so a write error such as a full disk shows here,
            // before the target is replaced.
            if (!out.flush())
                throw std::runtime_error("Cannot create file \"" + name + "\"");
        }
        if (std::rename(temporary.c_str(), name.c_str()) != 0) {
            std::remove(temporary.c_str());
            throw std::runtime_error("Cannot create file \"" + name + "\"");
        }
    } else {
        return false;
    }
    return true;
}

bool TStringList::Get(const std::string& iKey, TValue& oValue) const
{
    if (iKey == "COUNT")
        oValue = TValue::OfInt(static_cast<std::int64_t>(fObject.Strings.size()));
    else if (iKey == "TEXT")
        oValue = TValue::OfString(Text());
    else if (iKey == "COMMATEXT")
        oValue = TValue::OfString(CommaText());
    else if (iKey == "SORTED")
        oValue = TValue::OfBool(fObject.Sorted);
    else if (iKey == "CASESENSITIVE")
        oValue = TValue::OfBool(fObject.CaseSensitive);
    else
        return false;
    return true;
}

bool TStringList::Set(const std::string& iKey, const TValue& iValue)
{
    const TValue& v = iValue.Deref();
    if (iKey == "TEXT") {
        SetText(v.Str);
    } else if (iKey == "COMMATEXT") {
        SetCommaText(v.Str);
    } else if (iKey == "SORTED") {
        // Turning the flag off leaves the items in their present order.
        fObject.Sorted = v.Int != 0;
        if (fObject.Sorted)
            Sort();
    } else if (iKey == "CASESENSITIVE") {
        fObject.CaseSensitive = v.Int != 0;
        // The order depends on the case flag, so a sorted list must be sorted anew under the new
        // rule.
        if (fObject.Sorted)
            Sort();
    } else {
        return false;
    }
    return true;
}

bool TStringList::GetIndexed(const std::string& iKey, const TValue& iIndex, TValue& oValue) const
{
    const TValue& index = iIndex.Deref();
    if (iKey == "VALUES") {
        std::int64_t at = IndexOfName(TextOf(index));
        const std::string* item = at >= 0 ? &fObject.Strings[static_cast<size_t>(at)] : nullptr;
        // IndexOfName returns only lines that hold '=', so find succeeds here. The value starts
        // after the first one: "a=b=c" gives "b=c". An absent name gives an empty text.
        oValue = TValue::OfString(item ? item->substr(item->find('=') + 1) : std::string());
        return true;
    }
    // Tested before the index is checked, so an unknown key returns false and does not throw over
    // its index.
    if (iKey != "STRINGS" && iKey != "NAMES" && iKey != "VALUEFROMINDEX")
        return false;
    const std::string& item = fObject.Strings[Checked(index.Int)];
    size_t equals = item.find('=');
    if (iKey == "STRINGS")
        oValue = TValue::OfString(item);
    else if (iKey == "NAMES")
        oValue = TValue::OfString(
            equals == std::string::npos ? std::string() : item.substr(0, equals));
    else
        oValue = TValue::OfString(
            equals == std::string::npos ? std::string() : item.substr(equals + 1));
    return true;
}

bool TStringList::SetIndexed(const std::string& iKey, const TValue& iIndex, const TValue& iValue)
{
    const TValue& index = iIndex.Deref();
    const TValue& v = iValue.Deref();
    std::string text = TextOf(v);
    auto& items = fObject.Strings;
    if (iKey == "VALUES") {
        // An empty value takes the line out.
        std::string name = TextOf(index);
        std::int64_t at = IndexOfName(name);
        if (text.empty()) {
            if (at >= 0)
                items.erase(items.begin() + at);
        } else if (at >= 0) {
            // The line is rebuilt with the name as the script wrote it, so its case may change
            // along with the value.
            items[static_cast<size_t>(at)] = name + "=" + text;
        } else {
            Add(name + "=" + text);
        }
        return true;
    }
    if (iKey == "STRINGS") {
        // Refused for the same reason as Insert: the new text might not belong at this position.
        if (fObject.Sorted)
            throw std::runtime_error("Operation not allowed on sorted list");
        items[Checked(index.Int)] = text;
        return true;
    }
    if (iKey == "VALUEFROMINDEX") {
        std::string& item = items[Checked(index.Int)];
        size_t equals = item.find('=');
        // Only the part after the first '=' changes: "a=1" set to 2 becomes "a=2". An empty text
        // leaves "a=" in place, whereas the VALUES key would remove the line.
        item = (equals == std::string::npos ? std::string() : item.substr(0, equals)) + "=" + text;
        return true;
    }
    return false;
}

} // namespace pascalscript
