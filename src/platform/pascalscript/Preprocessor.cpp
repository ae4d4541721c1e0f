/*
 * Runs a lexer over the script text and keeps the tokens whose enclosing conditions hold, acting
 * on directives as they come. RunFile loops over one text and hands each directive to Directive,
 * which calls RunFile again for an include, so the included tokens land in place of the directive.
 * The defines, the condition stack and the table of file names are shared by all nesting levels,
 * so a name defined inside an include stays defined after it. The first error goes through Fail,
 * whose false result travels back up the recursion and ends the run.
 */
#include "platform/pascalscript/Preprocessor.h"

#include "platform/pascalscript/Lexer.h"

#include <cctype>

namespace pascalscript {

namespace {

    // The result is a view into the caller's characters, so it lives no longer than they do.
    std::string_view Trim(std::string_view iText)
    {
        while (!iText.empty()
            && (iText.front() == ' ' || iText.front() == '\t' || iText.front() == '\r'
                || iText.front() == '\n'))
            iText.remove_prefix(1);
        while (!iText.empty()
            && (iText.back() == ' ' || iText.back() == '\t' || iText.back() == '\r'
                || iText.back() == '\n'))
            iText.remove_suffix(1);
        return iText;
    }

} // namespace

TPreprocessor::TPreprocessor(TIncludeResolver iResolver, std::set<std::string> iDefines)
    : fResolver(std::move(iResolver))
{
    // Stored in upper case because Directive looks names up by their upper-case form.
    for (const auto& name : iDefines)
        fDefines.insert(UpperCase(name));
}

bool TPreprocessor::Fail(TSourcePos iPos, std::string iMessage)
{
    fErrors->push_back({ iPos, fFileNames[static_cast<size_t>(iPos.File)], std::move(iMessage) });
    return false;
}

bool TPreprocessor::Run(std::string_view iText, std::vector<TToken>& oTokens, TDiagnostics& oErrors)
{
    fErrors = &oErrors;
    // File 0 is the main script with its empty name; an include's number is its index in this
    // table.
    fFileNames.assign(1, std::string());
    fConditions.clear();
    bool ok = RunFile(iText, 0, 0, oTokens);
    TToken end;
    end.Kind = TTokenKind::EndOfFile;
    end.Pos = oTokens.empty() ? TSourcePos { 0, 1, 1 } : oTokens.back().Pos;
    if (ok && !oTokens.empty() && oTokens.back().Kind == TTokenKind::EndOfFile)
        return true;
    // A failed run still closes the stream with EndOfFile, placed at the last token kept.
    oTokens.push_back(end);
    return ok;
}

bool TPreprocessor::RunFile(
    std::string_view iText, int iFile, int iDepth, std::vector<TToken>& oTokens)
{
    TLexer lexer(iText, iFile);
    // An include must end with as many open conditions as it began with, so one left open is
    // reported in that include.
    size_t conditionsAtStart = fConditions.size();
    for (;;) {
        TToken token = lexer.Next();
        // Text in a dropped branch is lexed too, so a malformed token there also fails the run.
        if (lexer.Error()) {
            TDiagnostic error = *lexer.Error();
            return Fail(error.Pos, error.Message);
        }
        if (token.Kind == TTokenKind::EndOfFile) {
            if (fConditions.size() != conditionsAtStart)
                return Fail(token.Pos, "Missing {$ENDIF}");
            // Only the main script passes on its end; that of an include would cut the stream
            // short.
            if (iFile == 0)
                oTokens.push_back(std::move(token));
            return true;
        }
        if (token.Kind == TTokenKind::Directive) {
            // Handled even while tokens are dropped, since nested conditions must still be counted
            // to find the matching end.
            if (!Directive(token, iFile, iDepth, oTokens))
                return false;
            continue;
        }
        if (Taking())
            oTokens.push_back(std::move(token));
    }
}

bool TPreprocessor::Directive(
    const TToken& iToken, int iFile, int iDepth, std::vector<TToken>& oTokens)
{
    std::string_view body = Trim(iToken.Text);
    size_t nameEnd = 0;
    while (nameEnd < body.size()
        && (std::isalnum(static_cast<unsigned char>(body[nameEnd])) || body[nameEnd] == '_'))
        ++nameEnd;
    std::string name = UpperCase(body.substr(0, nameEnd));
    std::string_view argument = Trim(body.substr(nameEnd));
    std::string argumentKey = UpperCase(argument);

    if (name == "IFDEF" || name == "IFNDEF") {
        bool defined = fDefines.count(argumentKey) != 0;
        bool parent = Taking();
        // With X undefined, {$IFNDEF X} compares false with false and is taken, unless the code
        // around it is itself dropped.
        fConditions.push_back({ parent && (defined == (name == "IFDEF")), parent, false });
        return true;
    }
    if (name == "ELSE") {
        if (fConditions.empty())
            return Fail(iToken.Pos, "{$ELSE} without {$IFDEF}");
        TCondition& condition = fConditions.back();
        if (condition.SawElse)
            return Fail(iToken.Pos, "Second {$ELSE} for one {$IFDEF}");
        condition.SawElse = true;
        // Inside a dropped parent both branches stay dropped; otherwise exactly one of the two is
        // taken.
        condition.Taking = condition.ParentTaking && !condition.Taking;
        return true;
    }
    if (name == "ENDIF") {
        if (fConditions.empty())
            return Fail(iToken.Pos, "{$ENDIF} without {$IFDEF}");
        fConditions.pop_back();
        return true;
    }
    // In a dropped branch defines, includes and unknown directives have no effect and raise no
    // error.
    if (!Taking())
        return true;
    if (name == "DEFINE" || name == "UNDEF") {
        if (argumentKey.empty())
            return Fail(iToken.Pos, "Name expected in {$" + name + "}");
        if (name == "DEFINE")
            fDefines.insert(argumentKey);
        else
            fDefines.erase(argumentKey);
        return true;
    }
    if (name == "I" || name == "INCLUDE") {
        std::string requested(argument);
        // The size test keeps a lone quote, which is both first and last character, from being
        // stripped as a pair.
        if (requested.size() >= 2 && requested.front() == '\'' && requested.back() == '\'')
            requested = requested.substr(1, requested.size() - 2);
        if (requested.empty())
            return Fail(iToken.Pos, "File name expected in {$" + name + "}");
        // The main script has depth 0, so 16 levels of includes pass; a file that includes itself
        // ends here.
        if (iDepth >= kMaxIncludeDepth)
            return Fail(iToken.Pos, "Includes nested too deeply at '" + requested + "'");
        std::optional<TIncludeFile> file;
        // A resolver that fails by throwing has not found the file either.
        try {
            if (fResolver)
                file = fResolver(requested, fFileNames[static_cast<size_t>(iFile)]);
        } catch (...) {
            file.reset();
        }
        if (!file)
            return Fail(iToken.Pos, "Cannot find include file '" + requested + "'");
        // Added before RunFile, because Fail looks up the name by number. A file included twice
        // gets two numbers.
        fFileNames.push_back(file->Name);
        int number = static_cast<int>(fFileNames.size()) - 1;
        // The text must outlive the lexer only; tokens own their texts.
        std::string text = std::move(file->Text);
        return RunFile(text, number, iDepth + 1, oTokens);
    }
    return Fail(iToken.Pos, "Unknown directive '" + std::string(body.substr(0, nameEnd)) + "'");
}

} // namespace pascalscript
