// Conditional compilation and the defines a host sets.

#include "ScriptTestHost.h"

#include <gtest/gtest.h>

namespace pascalscript::test {
namespace {

    // The strings the main block writes, in order.
    std::vector<std::string> Written(const TCompiler& iCompiler, const std::string& iText)
    {
        auto script = iCompiler.Compile(iText);
        std::vector<std::string> written;
        // A failed compile is recorded as a test failure and gives an empty list, so the caller's
        // comparison still runs.
        if (!script->Ok()) {
            ADD_FAILURE() << script->ErrorTexts().front();
            return written;
        }
        // Nothing is run: the texts are read from the compiled tree, so each statement of the main
        // block must be a call whose first argument is a literal.
        for (const auto& stmt : script->Program()->Block.Body->Body)
            written.push_back(stmt->Value->Args[0]->Text);
        return written;
    }

    TEST(Preprocessor, ConditionsNestAndDefinesFollowTheText)
    {
        // The NOWHERE part is skipped whole, so its include, for which no resolver is set, and its
        // made-up directive raise no error.
        const std::string text
            = "begin\n"
              "{$IFDEF HOST}WriteLn('host');{$ELSE}WriteLn('no host');{$ENDIF}\n"
              "{$ifdef host}{$ifndef inner}WriteLn('outer only');{$endif}{$endif}\n"
              "{$DEFINE Inner}\n"
              "{$IFDEF INNER}{$IFDEF "
              "HOST}WriteLn('both');{$ELSE}WriteLn('inner');{$ENDIF}{$ENDIF}\n"
              "{$UNDEF inner}{$IFNDEF INNER}WriteLn('undone');{$ENDIF}\n"
              "{$IFDEF NOWHERE}{$I never.qvs}{$MADE_UP}{$ENDIF}\n"
              "end.";
        TCompiler plain(TestEnvironment());
        EXPECT_EQ(
            Written(plain, text), (std::vector<std::string> { "no host", "inner", "undone" }));
        TCompiler host(TestEnvironment());
        // Defined as Host and tested as HOST and host: case does not count. The plain compiler
        // lacks it and takes the first ELSE.
        host.Define("Host");
        EXPECT_EQ(Written(host, text),
            (std::vector<std::string> { "host", "outer only", "both", "undone" }));
    }

} // namespace
} // namespace pascalscript::test
