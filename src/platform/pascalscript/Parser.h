#pragma once
// Recursive-descent parser of the script language: a whole program, or the pieces that
// host declarations are written in (a type text, a routine header).

#include "platform/pascalscript/Ast.h"

#include <optional>
#include <vector>

namespace pascalscript {

class TParser {
public:
    // Deeper nesting of expressions, statements or types is refused, so that no input
    // can exhaust the stack of the parser or of the passes that walk the tree.
    static constexpr int kMaxDepth = 1000;

    explicit TParser(const std::vector<TToken>& iTokens);

    // A program: an optional "program Name;", declarations, the main block and a final
    // dot. Null after a syntax error, which Error() then holds.
    std::unique_ptr<TProgram> ParseProgram();
    // A type text as host declarations give it ("array of single", "set of TState").
    std::unique_ptr<TTypeNode> ParseTypeText();
    // A routine header ("function Random(iRange: integer): integer;").
    std::unique_ptr<TRoutineHeader> ParseHeaderText();

    const std::optional<TDiagnostic>& Error() const { return fError; }

    // Splits a text of a host declaration into tokens; false with oError on a bad text.
    static bool Tokenize(std::string_view iText, std::vector<TToken>& oTokens, std::string& oError);

private:
    struct TSyntaxError { };
    struct TDepthGuard {
        explicit TDepthGuard(TParser& iParser);
        ~TDepthGuard() { --fParser.fDepth; }
        TParser& fParser;
    };
    struct TChainDepth {
        explicit TChainDepth(TParser& iParser)
            : fParser(iParser)
        {
        }
        ~TChainDepth() { fParser.fDepth -= fLevels; }
        void Deeper();
        TParser& fParser;
        int fLevels = 0;
    };

    const TToken& Cur() const { return fTokens[fAt]; }
    const TToken& PeekToken(size_t iAhead = 1) const;
    bool Is(TTokenKind iKind) const { return Cur().Kind == iKind; }
    bool IsWord(const char* iUpper) const;
    bool Accept(TTokenKind iKind);
    const TToken& Expect(TTokenKind iKind);
    std::string ExpectIdentifier(TSourcePos* oPos = nullptr);
    [[noreturn]] void Fail(TSourcePos iPos, std::string iMessage);
    [[noreturn]] void Expected(const std::string& iWhat);

    void ParseBlock(TBlock& oBlock);
    void ParseConstSection(TBlock& oBlock);
    void ParseTypeSection(TBlock& oBlock);
    void ParseVarSection(TBlock& oBlock);
    std::unique_ptr<TRoutineDecl> ParseRoutine();
    void ParseHeader(TRoutineHeader& oHeader, bool iNamed);
    void ParseParams(std::vector<TParamDecl>& oParams);
    std::unique_ptr<TTypeNode> ParseType();
    std::unique_ptr<TTypeNode> ParseRecord();
    std::unique_ptr<TTypeNode> ParseInterface();

    std::unique_ptr<TStmt> ParseStatement();
    std::unique_ptr<TStmt> ParseCompound();
    void ParseStatementList(
        std::vector<std::unique_ptr<TStmt>>& oList, TTokenKind iEnd1, TTokenKind iEnd2);
    std::unique_ptr<TStmt> ParseIf();
    std::unique_ptr<TStmt> ParseCase();
    std::unique_ptr<TStmt> ParseFor();
    std::unique_ptr<TStmt> ParseTry();

    std::unique_ptr<TExpr> ParseExpression();
    std::unique_ptr<TExpr> ParseSimple();
    std::unique_ptr<TExpr> ParseTerm();
    std::unique_ptr<TExpr> ParseFactor();
    std::unique_ptr<TExpr> ParseDesignator();
    std::unique_ptr<TExpr> ParseSetConstructor();
    void ParseArguments(std::vector<std::unique_ptr<TExpr>>& oArgs, TTokenKind iClose);

    const std::vector<TToken>& fTokens;
    size_t fAt = 0;
    int fDepth = 0;
    std::optional<TDiagnostic> fError;
};

} // namespace pascalscript
