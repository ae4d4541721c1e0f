#pragma once

// TPatternMatcher: regular expressions that come from templates and music blocks, that is
// from a shared database record, run on PCRE2 with a match limit and a depth limit, so
// that a pattern that backtracks without end cannot hang a scheduling run. A pattern
// that does not compile, or a match that reaches a limit, counts as no match; the reason
// is handed back for the log, the first time only. A pattern that reached a limit once is
// not run again: it matches nothing for the rest of the matcher's life, so that a folder
// of many items costs one limit, not one per item.
// Compiled patterns are kept by their text.
//
// Threads: one at a time.

#include <QString>

#include <map>
#include <memory>

class TPatternMatcher {
public:
    static constexpr unsigned kMatchLimit = 100000;
    static constexpr unsigned kDepthLimit = 1000;

    TPatternMatcher();
    ~TPatternMatcher();
    TPatternMatcher(const TPatternMatcher&) = delete;
    TPatternMatcher& operator=(const TPatternMatcher&) = delete;

    // Whether the pattern matches somewhere in the subject (case-sensitive unless the
    // pattern says otherwise). oError is empty, or why the answer is false without a
    // proper no-match.
    bool Matches(const QString& iPattern, const QString& iSubject, QString& oError);

private:
    struct TCompiled;
    std::map<QString, std::unique_ptr<TCompiled>> fCache;
    struct TContext;
    std::unique_ptr<TContext> fContext;
};
