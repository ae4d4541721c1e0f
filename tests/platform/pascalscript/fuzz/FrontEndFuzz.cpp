// Mutates the corpus scripts at random and compiles every mutant against the test host's
// declarations: the front end must give a program or messages with positions, and never
// crash, hang, overflow its stack or run into undefined behaviour.
//
// pascalscript_fuzz <corpus folder> <iterations> [seed]

#include "ScriptTestHost.h"

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

using namespace pascalscript;

// Pieces that the insert mutation puts in with a blank on each side. Beside plain words and signs
// there are openers without their closers, an include that includes itself, the largest signed
// 64-bit number, a real too large for a double (1e999) and a byte that is not valid UTF-8 (FF).
const char* const kFragments[] = { "begin", "end", "end.", ";", ":=", "(", ")", "[", "]", "'", "''",
    "#", "#$", "$", "%", "..", ".", ",", ":", "{", "}", "(*", "*)", "//", "{$I lib/common.qvs}",
    "{$I self.qvs}", "{$IFDEF X}", "{$ELSE}", "{$ENDIF}", "{$DEFINE X}", "if", "then", "else",
    "case", "of", "for", "to", "do", "while", "repeat", "until", "try", "except", "finally",
    "on E: Exception do", "raise", "with", "var", "const", "type", "record", "array", "set of",
    "interface", "procedure", "function", "forward;", "nil", "not", "and", "div", "mod", "shl",
    "in", "is", "as", "@", "^", "Exit", "Break", "Continue", "Length", "High", "Inc", "Result",
    "IPlaylist", "Integer", "string", "Char", "$FFFFFFFF", "9223372036854775807", "-", "+", "*",
    "/", "=", "<>", "1..10", "#0", "#13#10", "\xC3\xA9", "\xFF", "\n", "\t", "0.5e308", "1e999",
    "cdAllBits", "IID_IPLAYLIST" };

// Works on its own copy and applies one to eight changes, each to the result of the one before.
// All randomness comes from the generator passed in, which moves on with each draw, so a seed
// fixes the whole run as long as the corpus is in the same order.
std::string Mutate(std::string iText, std::mt19937_64& ioRandom)
{
    // Gives a number from 0 to iBound - 1. A bound of 0 gives 0 and draws nothing, which avoids a
    // division by zero when the text has become empty.
    auto pick = [&](size_t iBound) {
        return iBound == 0 ? size_t(0) : static_cast<size_t>(ioRandom() % iBound);
    };
    int mutations = 1 + static_cast<int>(pick(8));
    for (int m = 0; m < mutations; ++m) {
        // May equal the length, meaning the end of the text: erase and insert accept that
        // position, while the cases that index a byte check for it.
        size_t at = pick(iText.size() + 1);
        switch (pick(7)) {
        case 0: // delete a stretch
            iText.erase(at, pick(40));
            break;
        case 1: // insert a fragment of the language
            iText.insert(at, std::string(" ") + kFragments[pick(std::size(kFragments))] + " ");
            break;
        case 2: // replace a byte
            if (at < iText.size())
                iText[at] = static_cast<char>(ioRandom());
            break;
        case 3: { // duplicate a stretch elsewhere
            // On an empty text this is 0, which substr accepts. The piece is a copy and cut at the
            // end of the text, so inserting it cannot disturb its source.
            size_t from = pick(iText.size());
            std::string piece = iText.substr(from, pick(80));
            iText.insert(at, piece);
            break;
        }
        case 4: // cut the text short
            iText.resize(at);
            break;
        case 5: { // nest deeply or chain long
            static const char* const kDeep[]
                = { "(", "begin ", "if a then ", "[", "array of ", "a+" };
            std::string deep;
            const char* part = kDeep[pick(std::size(kDeep))];
            // Repeats the part 100 to 3099 times, enough to tell a front end that limits its depth
            // from one that recurses freely.
            for (size_t i = 0, n = 100 + pick(3000); i < n; ++i)
                deep += part;
            iText.insert(at, deep);
            break;
        }
        default: { // swap two lines' worth of text
            size_t other = pick(iText.size() + 1);
            size_t length = pick(60);
            // Swaps only two stretches that lie inside the text and do not overlap; otherwise
            // nothing changes. With at 10, length 20 and other 15 neither 30 <= 15 nor 35 <= 10
            // holds, so that pair is left alone.
            if (at + length <= iText.size() && other + length <= iText.size()
                && (at + length <= other || other + length <= at))
                for (size_t i = 0; i < length; ++i)
                    std::swap(iText[at + i], iText[other + i]);
            break;
        }
        }
    }
    return iText;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <corpus folder> <iterations> [seed]\n", argv[0]);
        return 2;
    }
    std::filesystem::path folder = argv[1];
    long iterations = std::atol(argv[2]);
    std::mt19937_64 random(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 68);

    std::vector<std::string> corpus;
    // Takes the scripts directly in the folder, not those in its subfolders, which are reached
    // through includes. The order is the file system's, so one seed repeats a run only while that
    // order stays the same.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".qvs")
            corpus.push_back(pascalscript::test::ReadFile(entry.path()));
    if (corpus.empty()) {
        std::fprintf(stderr, "no scripts in %s\n", folder.string().c_str());
        return 2;
    }

    TCompiler compiler(pascalscript::test::TestEnvironment());
    auto files = pascalscript::test::FolderResolver(folder);
    compiler.SetIncludeResolver(
        [&](const std::string& iName, const std::string& iFrom) -> std::optional<TIncludeFile> {
            // Answers with a text that includes itself again, so the compile ends only if the
            // front end limits how deep includes go.
            if (iName == "self.qvs")
                return TIncludeFile { "self.qvs", "{$I self.qvs}" };
            return files(iName, iFrom);
        });

    long compiled = 0;
    for (long i = 0; i < iterations; ++i) {
        std::string text = Mutate(corpus[static_cast<size_t>(random() % corpus.size())], random);
        auto script = compiler.Compile(text);
        // Success and failure each have a rule: success must come with a program, failure with at
        // least one message, and each message with text and a row and column counted from 1. A
        // mutant that breaks a rule ends the run with exit code 1; code 2 stands for wrong
        // arguments or an empty corpus.
        if (script->Ok()) {
            ++compiled;
            if (!script->Program()) {
                std::fprintf(stderr, "iteration %ld: success without a program\n", i);
                return 1;
            }
            continue;
        }
        if (script->Errors().empty()) {
            std::fprintf(stderr, "iteration %ld: failure without a message\n", i);
            return 1;
        }
        for (const auto& error : script->Errors())
            if (error.Pos.Row < 1 || error.Pos.Col < 1 || error.Message.empty()) {
                std::fprintf(stderr, "iteration %ld: message without a position: %s\n", i,
                    error.ToString().c_str());
                return 1;
            }
    }
    std::printf("%ld mutants, %ld compiled\n", iterations, compiled);
    return 0;
}
