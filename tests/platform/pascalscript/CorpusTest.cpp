// Every script of the corpus compiles against the test host's declarations.

#include "ScriptTestHost.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pascalscript::test {
namespace {

    std::filesystem::path CorpusFolder()
    {
        return std::filesystem::path(QUORVANE_TEST_DATA_DIR) / "corpus";
    }

    TEST(Corpus, EveryScriptCompiles)
    {
        TCompiler compiler(TestEnvironment());
        compiler.SetIncludeResolver(FolderResolver(CorpusFolder()));
        int scripts = 0;
        for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder())) {
            if (entry.path().extension() != ".qvs")
                continue;
            ++scripts;
            SCOPED_TRACE(entry.path().filename().string());
            auto script = compiler.Compile(ReadFile(entry.path()));
            std::string errors;
            for (const auto& text : script->ErrorTexts())
                errors += text + "\n";
            EXPECT_TRUE(script->Ok()) << errors;
        }
        EXPECT_GE(scripts, 4);
    }

    TEST(Corpus, IncludesAndDefinesShapeTheProgram)
    {
        TCompiler compiler(TestEnvironment());
        compiler.SetIncludeResolver(FolderResolver(CorpusFolder()));
        auto script = compiler.Compile(ReadFile(CorpusFolder() / "background.qvs"));
        ASSERT_TRUE(script->Ok());
        // The included routines are routines of the script; event procedures are found by
        // name without regard to case.
        EXPECT_NE(script->FindRoutine("note"), nullptr);
        EXPECT_NE(script->FindRoutine("PADDED"), nullptr);
        EXPECT_NE(script->FindRoutine("onplayerstart"), nullptr);
        EXPECT_EQ(script->FindRoutine("ONITEMSTART"), nullptr);
        EXPECT_EQ(script->FileNames(),
            (std::vector<std::string> { "", "lib/common.qvs", "lib/strings" }));
    }

    TEST(Corpus, LongChainsOfOperatorsCompileUpToTheNestingLimit)
    {
        auto chain = [](int iTerms) {
            std::string text = "var s: string;\nbegin\n  s := 'a'";
            for (int i = 1; i < iTerms; ++i)
                text += " + 'a'";
            return text + ";\nend.";
        };
        TCompiler compiler(TestEnvironment());
        EXPECT_TRUE(compiler.Compile(chain(900))->Ok());
        auto tooLong = compiler.Compile(chain(1200));
        ASSERT_FALSE(tooLong->Ok());
        EXPECT_EQ(tooLong->Errors().front().Message, "Nesting too deep");
    }

} // namespace
} // namespace pascalscript::test
