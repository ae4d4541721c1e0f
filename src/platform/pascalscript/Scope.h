#pragma once
// A scope of names, looked up without regard to case, chained to the scope around it.

#include <string>
#include <string_view>
#include <unordered_map>

namespace pascalscript {

struct TSymbol;

class TScope {
public:
    explicit TScope(const TScope* iOuter = nullptr)
        : fOuter(iOuter)
    {
    }

    // False when the name is taken in this scope already.
    bool Add(const std::string& iKey, TSymbol* iSymbol);
    TSymbol* FindLocal(const std::string& iKey) const;
    // Here, then outwards.
    TSymbol* Find(const std::string& iKey) const;
    const TScope* Outer() const { return fOuter; }

    template <typename F> void ForEach(F&& iVisit) const
    {
        for (const auto& [key, symbol] : fSymbols)
            iVisit(key, symbol);
    }

private:
    const TScope* fOuter;
    std::unordered_map<std::string, TSymbol*> fSymbols;
};

} // namespace pascalscript
