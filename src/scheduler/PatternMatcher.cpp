/*
 * Compiles each pattern on its first use, keeps the result under the pattern text and runs it
 * against subjects within the limits of one shared match context. The Disabled flag of a cache
 * entry carries a failure from one call to the next, which is how an error text comes out once and
 * later calls return false with oError empty.
 */
#include "scheduler/PatternMatcher.h"

// Must stand before the include: it selects the 16-bit PCRE2 functions, which fit the UTF-16 text
// of QString.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace {

QString ErrorText(int iCode)
{
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(iCode, buffer, sizeof buffer / sizeof buffer[0]);
    return length > 0 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length)
                      : QStringLiteral("error %1").arg(iCode);
}

} // namespace

// Owns both PCRE2 objects. Code stays null when compiling failed, and Data is then null too; the
// free functions accept null.
struct TPatternMatcher::TCompiled {
    pcre2_code* Code = nullptr;
    pcre2_match_data* Data = nullptr;
    QString Error;
    // Failed to compile or reached a limit, and said so.
    bool Disabled = false;
    ~TCompiled()
    {
        pcre2_match_data_free(Data);
        pcre2_code_free(Code);
    }
};

struct TPatternMatcher::TContext {
    pcre2_match_context* Match = pcre2_match_context_create(nullptr);
    ~TContext() { pcre2_match_context_free(Match); }
};

TPatternMatcher::TPatternMatcher()
    : fContext(std::make_unique<TContext>())
{
    pcre2_set_match_limit(fContext->Match, kMatchLimit);
    pcre2_set_depth_limit(fContext->Match, kDepthLimit);
}

// Defined here because the map and the pointer need the complete TCompiled and TContext to destroy
// them.
TPatternMatcher::~TPatternMatcher() = default;

bool TPatternMatcher::Matches(const QString& iPattern, const QString& iSubject, QString& oError)
{
    oError.clear();
    std::unique_ptr<TCompiled>& compiled = fCache[iPattern];
    if (!compiled) {
        compiled = std::make_unique<TCompiled>();
        int code = 0;
        PCRE2_SIZE offset = 0;
        // PCRE2_UTF treats surrogate pairs as one character; \C is refused because it could match
        // half of such a pair. The offset reported on failure counts UTF-16 units.
        compiled->Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(iPattern.utf16()),
            static_cast<PCRE2_SIZE>(iPattern.size()), PCRE2_UTF | PCRE2_NEVER_BACKSLASH_C, &code,
            &offset, nullptr);
        if (!compiled->Code)
            compiled->Error = QStringLiteral("Invalid pattern \"%1\" at %2: %3")
                                  .arg(iPattern)
                                  .arg(offset)
                                  .arg(ErrorText(code));
        else
            compiled->Data = pcre2_match_data_create_from_pattern(compiled->Code, nullptr);
    }
    if (compiled->Disabled)
        return false;
    if (!compiled->Code) {
        oError = compiled->Error;
        compiled->Disabled = true;
        return false;
    }
    const int rc = pcre2_match(compiled->Code, reinterpret_cast<PCRE2_SPTR>(iSubject.utf16()),
        static_cast<PCRE2_SIZE>(iSubject.size()), 0, 0, compiled->Data, fContext->Match);
    if (rc >= 0)
        return true;
    // Any error code other than a plain no-match disables the pattern, not just a reached limit.
    if (rc != PCRE2_ERROR_NOMATCH) {
        oError = QStringLiteral("Pattern \"%1\" not matched: %2; it is not used again in this run")
                     .arg(iPattern, ErrorText(rc));
        compiled->Disabled = true;
    }
    return false;
}
