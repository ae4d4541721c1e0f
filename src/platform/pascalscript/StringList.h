#pragma once
// The string lists of scripts (TStrings, TStringList): the methods and properties of
// a list object, by their upper-case names. A list's text form puts CR LF after every
// line; reading a text splits at CR LF, LF or CR. Failures throw std::runtime_error
// with the message the script sees.

#include "platform/pascalscript/Value.h"

#include <string>

namespace pascalscript {

class TStringList {
public:
    explicit TStringList(TScriptObject& ioObject)
        : fObject(ioObject)
    {
    }

    // A method; false when the list has none of that name.
    bool Call(const std::string& iKey, TValues& ioArgs, TValue& oResult);
    // A property without an index; false when there is none of that name.
    bool Get(const std::string& iKey, TValue& oValue) const;
    bool Set(const std::string& iKey, const TValue& iValue);
    // An indexed property: Strings, Names, ValueFromIndex (by position), Values (by name).
    bool GetIndexed(const std::string& iKey, const TValue& iIndex, TValue& oValue) const;
    bool SetIndexed(const std::string& iKey, const TValue& iIndex, const TValue& iValue);

private:
    size_t Checked(std::int64_t iIndex, bool iAllowEnd = false) const;
    int CompareItems(const std::string& iA, const std::string& iB) const;
    void Sort();
    std::int64_t Add(const std::string& iText);
    std::int64_t IndexOf(const std::string& iText) const;
    std::int64_t IndexOfName(const std::string& iName) const;
    std::string Text() const;
    void SetText(const std::string& iText);
    std::string CommaText() const;
    void SetCommaText(const std::string& iText);

    TScriptObject& fObject;
};

} // namespace pascalscript
