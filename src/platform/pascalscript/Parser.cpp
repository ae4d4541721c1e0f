/*
 * Builds a syntax tree by recursive descent over a finished token list, with a little lookahead
 * where the first token does not decide. ParseProgram(), ParseTypeText() and ParseHeaderText() are
 * the ways in: they catch the exception that Fail() throws after storing fError and return null,
 * so the methods below them need no failure tests. Expressions go down from ParseExpression()
 * through ParseSimple() and ParseTerm() to ParseFactor() and ParseDesignator(), and this order
 * sets the precedence of operators. The recursive methods share fDepth, which limits how deeply
 * the input may nest. Names are not looked up and types are not checked here.
 */
#include "platform/pascalscript/Parser.h"

#include "platform/pascalscript/Lexer.h"

namespace pascalscript {

namespace {

    std::unique_ptr<TExpr> NewExpr(TExprKind iKind, TSourcePos iPos)
    {
        auto expr = std::make_unique<TExpr>();
        expr->Kind = iKind;
        expr->Pos = iPos;
        return expr;
    }

    // Takes over both operands. Besides real operators it also builds ranges, with DotDot as Op,
    // for case labels and set elements.
    std::unique_ptr<TExpr> NewBinary(TTokenKind iOp, TSourcePos iPos, std::unique_ptr<TExpr> iLeft,
        std::unique_ptr<TExpr> iRight)
    {
        auto expr = NewExpr(TExprKind::Binary, iPos);
        expr->Op = iOp;
        expr->Left = std::move(iLeft);
        expr->Right = std::move(iRight);
        return expr;
    }

} // namespace

// Counts one more level and gives up past kMaxDepth, since nested input also costs call stack. A
// pair of brackets in an expression adds three levels: ParseExpression(), ParseFactor() and
// ParseDesignator() each hold a guard.
TParser::TDepthGuard::TDepthGuard(TParser& iParser)
    : fParser(iParser)
{
    if (++fParser.fDepth > kMaxDepth)
        fParser.Fail(fParser.Cur().Pos, "Nesting too deep");
}

// Used where a loop and not recursion deepens the tree. fLevels holds what this chain alone has
// added to the shared fDepth.
void TParser::TChainDepth::Deeper()
{
    ++fLevels;
    if (++fParser.fDepth > kMaxDepth)
        fParser.Fail(fParser.Cur().Pos, "Nesting too deep");
}

TParser::TParser(const std::vector<TToken>& iTokens)
    : fTokens(iTokens)
{
}

// Appends the tokens of a declaration text to oTokens, the closing EndOfFile included. After a
// failure the tokens read so far stay in the list.
bool TParser::Tokenize(std::string_view iText, std::vector<TToken>& oTokens, std::string& oError)
{
    TLexer lexer(iText, 0);
    for (;;) {
        TToken token = lexer.Next();
        // This test has to come first: an error also yields EndOfFile, and a broken text would
        // otherwise pass as a short one.
        if (lexer.Error()) {
            oError = lexer.Error()->Message;
            return false;
        }
        if (token.Kind == TTokenKind::Directive) {
            oError = "Directive in a declaration";
            return false;
        }
        bool end = token.Kind == TTokenKind::EndOfFile;
        oTokens.push_back(std::move(token));
        if (end)
            return true;
    }
}

// Past the end the last token is repeated, so lookahead near the end stays valid. The list must
// hold at least one token; with EndOfFile last, as Tokenize() leaves it, lookahead beyond the text
// reads as the end.
const TToken& TParser::PeekToken(size_t iAhead) const
{
    size_t at = fAt + iAhead;
    return at < fTokens.size() ? fTokens[at] : fTokens.back();
}

// For words that mean something only in certain places, such as FORWARD, OUT or ON, and arrive as
// plain identifiers. iUpper must be in upper case, because it is compared with Key.
bool TParser::IsWord(const char* iUpper) const
{
    return Cur().Kind == TTokenKind::Identifier && Cur().Key == iUpper;
}

// Steps over the token if it has this kind, otherwise leaves the position alone. The last token
// can be matched but is never passed, so Cur() stays within the list.
bool TParser::Accept(TTokenKind iKind)
{
    if (!Is(iKind))
        return false;
    if (fAt + 1 < fTokens.size())
        ++fAt;
    return true;
}

const TToken& TParser::Expect(TTokenKind iKind)
{
    if (!Is(iKind))
        Expected(TokenKindText(iKind));
    // Taken before Accept() moves on, so the caller gets the matched token and not the one after
    // it.
    const TToken& token = Cur();
    Accept(iKind);
    return token;
}

std::string TParser::ExpectIdentifier(TSourcePos* oPos)
{
    if (!Is(TTokenKind::Identifier))
        Expected("Identifier");
    if (oPos)
        *oPos = Cur().Pos;
    std::string name = Cur().Text;
    Accept(TTokenKind::Identifier);
    return name;
}

// Does not return: the exception unwinds to the entry method. Callers rely on this and go on
// without a check, and some end in a failure with no return value after it.
void TParser::Fail(TSourcePos iPos, std::string iMessage)
{
    fError = TDiagnostic { iPos, {}, std::move(iMessage) };
    throw TSyntaxError {};
}

void TParser::Expected(const std::string& iWhat)
{
    if (Is(TTokenKind::EndOfFile))
        Fail(Cur().Pos, "Unexpected end of file, " + iWhat + " expected");
    Fail(Cur().Pos, iWhat + " expected but " + TokenText(Cur()) + " found");
}

// The program heading is optional. Parsing ends at the dot after the main block; tokens behind it
// are not looked at.
std::unique_ptr<TProgram> TParser::ParseProgram()
{
    try {
        auto program = std::make_unique<TProgram>();
        if (Accept(TTokenKind::Program)) {
            program->Name = ExpectIdentifier();
            Expect(TTokenKind::Semicolon);
        }
        ParseBlock(program->Block);
        Expect(TTokenKind::Dot);
        return program;
    } catch (const TSyntaxError&) {
        return nullptr;
    }
}

// Parses a text that holds a single type. One closing semicolon is allowed, but a further token
// makes the whole text fail.
std::unique_ptr<TTypeNode> TParser::ParseTypeText()
{
    try {
        auto type = ParseType();
        Accept(TTokenKind::Semicolon);
        if (!Is(TTokenKind::EndOfFile))
            Expected("End of declaration");
        return type;
    } catch (const TSyntaxError&) {
        return nullptr;
    }
}

// Works like ParseTypeText() for a named heading. Constructors are accepted only this way, because
// blocks, types and interfaces call ParseHeader() just for 'procedure' and 'function'.
std::unique_ptr<TRoutineHeader> TParser::ParseHeaderText()
{
    try {
        auto header = std::make_unique<TRoutineHeader>();
        ParseHeader(*header, true);
        Accept(TTokenKind::Semicolon);
        if (!Is(TTokenKind::EndOfFile))
            Expected("End of declaration");
        return header;
    } catch (const TSyntaxError&) {
        return nullptr;
    }
}

// Sections may come in any order and may repeat. Their declarations go into one list in source
// order, which keeps what was declared before what. The block ends with its 'begin' part, which is
// required.
void TParser::ParseBlock(TBlock& oBlock)
{
    for (;;) {
        switch (Cur().Kind) {
        case TTokenKind::Const:
            ParseConstSection(oBlock);
            break;
        case TTokenKind::Type:
            ParseTypeSection(oBlock);
            break;
        case TTokenKind::Var:
            ParseVarSection(oBlock);
            break;
        case TTokenKind::Procedure:
        case TTokenKind::Function:
            oBlock.Decls.emplace_back(ParseRoutine());
            break;
        case TTokenKind::Label:
        case TTokenKind::Goto:
            Fail(Cur().Pos, "Labels and goto are not supported");
        default:
            if (!Is(TTokenKind::Begin))
                Expected("'begin'");
            oBlock.Body = ParseCompound();
            return;
        }
    }
}

// One keyword covers declarations for as long as an identifier follows the semicolon: 'const A =
// 1; B = 2;' adds two entries. The type and var sections end the same way.
void TParser::ParseConstSection(TBlock& oBlock)
{
    Expect(TTokenKind::Const);
    do {
        TConstDecl decl;
        decl.Name = ExpectIdentifier(&decl.Pos);
        if (Accept(TTokenKind::Colon))
            decl.Type = ParseType();
        Expect(TTokenKind::Equal);
        decl.Value = ParseExpression();
        Expect(TTokenKind::Semicolon);
        oBlock.Decls.emplace_back(std::move(decl));
    } while (Is(TTokenKind::Identifier));
}

void TParser::ParseTypeSection(TBlock& oBlock)
{
    Expect(TTokenKind::Type);
    do {
        TTypeDecl decl;
        decl.Name = ExpectIdentifier(&decl.Pos);
        Expect(TTokenKind::Equal);
        decl.Type = ParseType();
        Expect(TTokenKind::Semicolon);
        oBlock.Decls.emplace_back(std::move(decl));
    } while (Is(TTokenKind::Identifier));
}

void TParser::ParseVarSection(TBlock& oBlock)
{
    Expect(TTokenKind::Var);
    do {
        TVarDecl decl;
        // The names of one declaration share one type node. Names and Positions grow together, so
        // an index fits both.
        for (;;) {
            TSourcePos pos;
            decl.Names.push_back(ExpectIdentifier(&pos));
            decl.Positions.push_back(pos);
            if (!Accept(TTokenKind::Comma))
                break;
        }
        Expect(TTokenKind::Colon);
        decl.Type = ParseType();
        if (Accept(TTokenKind::Equal)) {
            // At least one name has been read, so a size other than 1 means that Positions[1]
            // exists. The error points at the second name.
            if (decl.Names.size() != 1)
                Fail(decl.Positions[1], "Only one variable can be initialized");
            decl.Init = ParseExpression();
        }
        Expect(TTokenKind::Semicolon);
        oBlock.Decls.emplace_back(std::move(decl));
    } while (Is(TTokenKind::Identifier));
}

// Local routines come back here through ParseBlock(), hence the guard. With 'forward' the Block
// stays null, and no body is read.
std::unique_ptr<TRoutineDecl> TParser::ParseRoutine()
{
    TDepthGuard guard(*this);
    auto routine = std::make_unique<TRoutineDecl>();
    ParseHeader(routine->Header, true);
    Expect(TTokenKind::Semicolon);
    if (IsWord("FORWARD")) {
        Accept(TTokenKind::Identifier);
        Expect(TTokenKind::Semicolon);
        routine->Forward = true;
        return routine;
    }
    routine->Block = std::make_unique<TBlock>();
    ParseBlock(*routine->Block);
    Expect(TTokenKind::Semicolon);
    return routine;
}

// Reads a heading up to its closing semicolon, which is left to the caller. iNamed is false for
// procedural types, where parameters follow the keyword directly.
void TParser::ParseHeader(TRoutineHeader& oHeader, bool iNamed)
{
    // Serves headings without a name; with a name, the position of the name replaces it.
    oHeader.Pos = Cur().Pos;
    if (Accept(TTokenKind::Function))
        oHeader.IsFunction = true;
    else if (Accept(TTokenKind::Constructor))
        oHeader.IsConstructor = true;
    else if (!Accept(TTokenKind::Procedure))
        Expected("'procedure' or 'function'");
    if (iNamed)
        oHeader.Name = ExpectIdentifier(&oHeader.Pos);
    if (Is(TTokenKind::LParen))
        ParseParams(oHeader.Params);
    if (oHeader.IsFunction) {
        Expect(TTokenKind::Colon);
        oHeader.Result = ParseType();
    }
}

// Each entry is a group of names with one mode and one type: '(A, B: Integer; var C)' gives two
// entries. Empty brackets give none.
void TParser::ParseParams(std::vector<TParamDecl>& oParams)
{
    Expect(TTokenKind::LParen);
    if (Accept(TTokenKind::RParen))
        return;
    for (;;) {
        TParamDecl param;
        if (Accept(TTokenKind::Var))
            param.Mode = TParamMode::Var;
        else if (Accept(TTokenKind::Const))
            param.Mode = TParamMode::Const;
        else if (IsWord("OUT") && PeekToken().Kind == TTokenKind::Identifier) {
            // 'out' is a mode only before another identifier; in '(Out: Integer)' it is the name
            // of the parameter.
            Accept(TTokenKind::Identifier);
            param.Mode = TParamMode::Out;
        }
        for (;;) {
            TSourcePos pos;
            param.Names.push_back(ExpectIdentifier(&pos));
            param.Positions.push_back(pos);
            if (!Accept(TTokenKind::Comma))
                break;
        }
        // After var, const or out the type may be missing and Type stays null. A parameter passed
        // by value needs one.
        if (Accept(TTokenKind::Colon)) {
            param.Type = ParseType();
            if (Accept(TTokenKind::Equal))
                param.Default = ParseExpression();
        } else if (param.Mode == TParamMode::Value) {
            Expected("':'");
        }
        oParams.push_back(std::move(param));
        if (Accept(TTokenKind::RParen))
            return;
        Expect(TTokenKind::Semicolon);
    }
}

// The first token decides, with some lookahead for '(' and names. What fits no case falls out of
// the switch and is tried as a subrange.
std::unique_ptr<TTypeNode> TParser::ParseType()
{
    TDepthGuard guard(*this);
    auto type = std::make_unique<TTypeNode>();
    type->Pos = Cur().Pos;
    Accept(TTokenKind::Packed);
    switch (Cur().Kind) {
    case TTokenKind::Array:
        Accept(TTokenKind::Array);
        type->Kind = TTypeNodeKind::Array;
        if (Accept(TTokenKind::LBracket)) {
            do
                type->Indexes.push_back(ParseType());
            while (Accept(TTokenKind::Comma));
            Expect(TTokenKind::RBracket);
        }
        Expect(TTokenKind::Of);
        // Only an array without indexes can be 'array of const'. With indexes the 'const' goes on
        // to ParseType() and is refused there.
        if (type->Indexes.empty() && Accept(TTokenKind::Const)) {
            type->Kind = TTypeNodeKind::ArrayOfConst;
            return type;
        }
        type->Element = ParseType();
        return type;
    case TTokenKind::Set:
        Accept(TTokenKind::Set);
        Expect(TTokenKind::Of);
        type->Kind = TTypeNodeKind::Set;
        type->Element = ParseType();
        return type;
    case TTokenKind::Record:
        return ParseRecord();
    case TTokenKind::Interface:
        return ParseInterface();
    case TTokenKind::Procedure:
    case TTokenKind::Function:
        type->Kind = TTypeNodeKind::Procedural;
        type->Header = std::make_unique<TRoutineHeader>();
        ParseHeader(*type->Header, false);
        if (Accept(TTokenKind::Of)) {
            if (!IsWord("OBJECT"))
                Expected("'object'");
            Accept(TTokenKind::Identifier);
            type->OfObject = true;
        }
        return type;
    case TTokenKind::LParen:
        // A name followed by a comma or a closing bracket makes an enumeration, even '(Red)'
        // alone. '(A + 1)..9' does not match and goes on as a subrange.
        if (PeekToken().Kind == TTokenKind::Identifier
            && (PeekToken(2).Kind == TTokenKind::Comma
                || PeekToken(2).Kind == TTokenKind::RParen)) {
            Accept(TTokenKind::LParen);
            type->Kind = TTypeNodeKind::Enumeration;
            do {
                TSourcePos pos;
                type->Members.push_back(ExpectIdentifier(&pos));
                type->MemberPositions.push_back(pos);
            } while (Accept(TTokenKind::Comma));
            Expect(TTokenKind::RParen);
            return type;
        }
        break;
    case TTokenKind::Identifier:
        // A name before '..', an opening bracket or one of these signs begins a constant
        // expression, as in 'LOW + 1..9'. Otherwise the name is the whole type.
        if (PeekToken().Kind != TTokenKind::DotDot && PeekToken().Kind != TTokenKind::LParen
            && PeekToken().Kind != TTokenKind::Plus && PeekToken().Kind != TTokenKind::Minus
            && PeekToken().Kind != TTokenKind::Star) {
            type->Name = Cur().Text;
            Accept(TTokenKind::Identifier);
            return type;
        }
        break;
    default:
        break;
    }
    // A subrange of constants: 1..10, 'a'..'z', LOW_CONST..HIGH_CONST - 1
    type->Kind = TTypeNodeKind::Subrange;
    // ParseSimple() stops before '=', which ParseExpression() would take as a comparison. In 'var
    // N: 1..9 = 5' the bounds are 1 and 9, and the 5 is left for the initial value.
    type->Low = ParseSimple();
    Expect(TTokenKind::DotDot);
    type->High = ParseSimple();
    return type;
}

// Records within records come back through ParseType(), whose guard counts them. The semicolon
// after the last field is optional, and a record without fields is accepted.
std::unique_ptr<TTypeNode> TParser::ParseRecord()
{
    auto type = std::make_unique<TTypeNode>();
    type->Kind = TTypeNodeKind::Record;
    type->Pos = Cur().Pos;
    Expect(TTokenKind::Record);
    while (!Is(TTokenKind::End)) {
        TFieldDecl field;
        for (;;) {
            TSourcePos pos;
            field.Names.push_back(ExpectIdentifier(&pos));
            field.Positions.push_back(pos);
            if (!Accept(TTokenKind::Comma))
                break;
        }
        Expect(TTokenKind::Colon);
        field.Type = ParseType();
        type->Fields.push_back(std::move(field));
        if (!Accept(TTokenKind::Semicolon))
            break;
    }
    Expect(TTokenKind::End);
    return type;
}

// The parent and the GUID may both be missing. Unlike record fields, each method needs its closing
// semicolon, the last one too.
std::unique_ptr<TTypeNode> TParser::ParseInterface()
{
    auto type = std::make_unique<TTypeNode>();
    type->Kind = TTypeNodeKind::Interface;
    type->Pos = Cur().Pos;
    Expect(TTokenKind::Interface);
    if (Accept(TTokenKind::LParen)) {
        type->Parent = ExpectIdentifier();
        Expect(TTokenKind::RParen);
    }
    if (Accept(TTokenKind::LBracket)) {
        if (!Is(TTokenKind::String))
            Expected("GUID string");
        type->Guid = Cur().Text;
        Accept(TTokenKind::String);
        Expect(TTokenKind::RBracket);
    }
    while (Is(TTokenKind::Procedure) || Is(TTokenKind::Function)) {
        TRoutineHeader method;
        ParseHeader(method, true);
        Expect(TTokenKind::Semicolon);
        type->Methods.push_back(std::move(method));
    }
    Expect(TTokenKind::End);
    return type;
}

std::unique_ptr<TStmt> TParser::ParseCompound()
{
    auto stmt = std::make_unique<TStmt>();
    stmt->Kind = TStmtKind::Compound;
    stmt->Pos = Cur().Pos;
    Expect(TTokenKind::Begin);
    ParseStatementList(stmt->Body, TTokenKind::End, TTokenKind::End);
    Expect(TTokenKind::End);
    return stmt;
}

// Stops in front of either end token and leaves it to the caller; a caller with one possible end
// passes it twice. Empty statements are dropped, so the semicolon in 'X; end' adds nothing.
void TParser::ParseStatementList(
    std::vector<std::unique_ptr<TStmt>>& oList, TTokenKind iEnd1, TTokenKind iEnd2)
{
    for (;;) {
        auto stmt = ParseStatement();
        if (stmt->Kind != TStmtKind::Empty)
            oList.push_back(std::move(stmt));
        if (Is(iEnd1) || Is(iEnd2))
            return;
        if (!Accept(TTokenKind::Semicolon))
            Expected("';'");
    }
}

std::unique_ptr<TStmt> TParser::ParseStatement()
{
    TDepthGuard guard(*this);
    auto stmt = std::make_unique<TStmt>();
    stmt->Pos = Cur().Pos;
    switch (Cur().Kind) {
    case TTokenKind::Begin:
        return ParseCompound();
    case TTokenKind::If:
        return ParseIf();
    case TTokenKind::Case:
        return ParseCase();
    case TTokenKind::For:
        return ParseFor();
    case TTokenKind::Try:
        return ParseTry();
    case TTokenKind::While:
        Accept(TTokenKind::While);
        stmt->Kind = TStmtKind::While;
        stmt->Value = ParseExpression();
        Expect(TTokenKind::Do);
        stmt->Then = ParseStatement();
        return stmt;
    case TTokenKind::Repeat:
        Accept(TTokenKind::Repeat);
        stmt->Kind = TStmtKind::Repeat;
        ParseStatementList(stmt->Body, TTokenKind::Until, TTokenKind::Until);
        Expect(TTokenKind::Until);
        stmt->Value = ParseExpression();
        return stmt;
    case TTokenKind::Raise:
        Accept(TTokenKind::Raise);
        stmt->Kind = TStmtKind::Raise;
        // These tokens can follow a finished statement, so a 'raise' before one of them stands
        // alone and Value stays null.
        if (!Is(TTokenKind::Semicolon) && !Is(TTokenKind::End) && !Is(TTokenKind::Else)
            && !Is(TTokenKind::Except) && !Is(TTokenKind::Finally) && !Is(TTokenKind::Until))
            stmt->Value = ParseExpression();
        return stmt;
    case TTokenKind::With:
        Accept(TTokenKind::With);
        stmt->Kind = TStmtKind::With;
        do
            stmt->Targets.push_back(ParseExpression());
        while (Accept(TTokenKind::Comma));
        Expect(TTokenKind::Do);
        stmt->Then = ParseStatement();
        return stmt;
    case TTokenKind::Identifier:
    case TTokenKind::LParen: {
        // An assignment and a call start alike, so the left side is read first and the next token
        // decides. 'Foo;' becomes a Call statement whose Value is a plain Name node.
        auto target = ParseDesignator();
        if (Accept(TTokenKind::Assign)) {
            stmt->Kind = TStmtKind::Assign;
            stmt->Target = std::move(target);
            stmt->Value = ParseExpression();
        } else {
            stmt->Kind = TStmtKind::Call;
            stmt->Value = std::move(target);
        }
        return stmt;
    }
    case TTokenKind::Semicolon:
    case TTokenKind::End:
    case TTokenKind::Until:
    case TTokenKind::Else:
    case TTokenKind::Except:
    case TTokenKind::Finally:
        // The token is left in place for the caller, which is what lets 'if A then else B' and
        // 'begin end' parse.
        stmt->Kind = TStmtKind::Empty;
        return stmt;
    default:
        Expected("Statement");
    }
}

std::unique_ptr<TStmt> TParser::ParseIf()
{
    auto stmt = std::make_unique<TStmt>();
    stmt->Kind = TStmtKind::If;
    stmt->Pos = Cur().Pos;
    Expect(TTokenKind::If);
    stmt->Value = ParseExpression();
    Expect(TTokenKind::Then);
    stmt->Then = ParseStatement();
    // The innermost open 'if' takes the 'else': in 'if A then if B then X else Y', Y belongs to B.
    // After a semicolon it is not taken here.
    if (Accept(TTokenKind::Else))
        stmt->Else = ParseStatement();
    return stmt;
}

std::unique_ptr<TStmt> TParser::ParseCase()
{
    auto stmt = std::make_unique<TStmt>();
    stmt->Kind = TStmtKind::Case;
    stmt->Pos = Cur().Pos;
    Expect(TTokenKind::Case);
    stmt->Value = ParseExpression();
    Expect(TTokenKind::Of);
    while (!Is(TTokenKind::Else) && !Is(TTokenKind::End) && !IsWord("OTHERWISE")) {
        TCaseBranch branch;
        do {
            TSourcePos pos = Cur().Pos;
            // '1, 3..5:' gives two labels, the second a DotDot node with 3 on the left and 5 on
            // the right.
            auto label = ParseExpression();
            if (Accept(TTokenKind::DotDot))
                label = NewBinary(TTokenKind::DotDot, pos, std::move(label), ParseExpression());
            branch.Labels.push_back(std::move(label));
        } while (Accept(TTokenKind::Comma));
        Expect(TTokenKind::Colon);
        branch.Body = ParseStatement();
        stmt->Branches.push_back(std::move(branch));
        // The semicolon decides who owns a following 'else': after '1: if A then X;' it belongs to
        // the case, without the semicolon ParseIf() has already taken it.
        if (!Accept(TTokenKind::Semicolon))
            break;
    }
    if (Accept(TTokenKind::Else) || (IsWord("OTHERWISE") && Accept(TTokenKind::Identifier))) {
        // Set even when no statement follows, so an empty 'else' differs from a missing one.
        // Several statements may follow without 'begin'.
        stmt->HasElse = true;
        ParseStatementList(stmt->Body, TTokenKind::End, TTokenKind::End);
    }
    Expect(TTokenKind::End);
    return stmt;
}

std::unique_ptr<TStmt> TParser::ParseFor()
{
    auto stmt = std::make_unique<TStmt>();
    stmt->Kind = TStmtKind::For;
    stmt->Pos = Cur().Pos;
    Expect(TTokenKind::For);
    TSourcePos pos;
    std::string name = ExpectIdentifier(&pos);
    // The loop variable is a plain name, without suffixes such as '.B'. The node gets the same
    // Text and Key that ParseDesignator() would give it.
    stmt->Target = NewExpr(TExprKind::Name, pos);
    stmt->Target->Text = name;
    stmt->Target->Key = UpperCase(name);
    Expect(TTokenKind::Assign);
    stmt->Value = ParseExpression();
    if (Accept(TTokenKind::Downto))
        stmt->Downto = true;
    else
        Expect(TTokenKind::To);
    stmt->Stop = ParseExpression();
    Expect(TTokenKind::Do);
    stmt->Then = ParseStatement();
    return stmt;
}

std::unique_ptr<TStmt> TParser::ParseTry()
{
    auto stmt = std::make_unique<TStmt>();
    stmt->Pos = Cur().Pos;
    Expect(TTokenKind::Try);
    // The kind is still open at this point, so the statements are read up to either keyword and
    // Kind is set afterwards.
    ParseStatementList(stmt->Body, TTokenKind::Except, TTokenKind::Finally);
    if (Accept(TTokenKind::Finally)) {
        stmt->Kind = TStmtKind::TryFinally;
        ParseStatementList(stmt->Finally, TTokenKind::End, TTokenKind::End);
        Expect(TTokenKind::End);
        return stmt;
    }
    Expect(TTokenKind::Except);
    stmt->Kind = TStmtKind::TryExcept;
    if (!IsWord("ON")) {
        // A plain 'except' is stored like an 'else' without handlers: its statements go into
        // Finally and HasElse is set. Readers of the tree need Kind to tell this from a real
        // 'finally' part.
        stmt->HasElse = true;
        ParseStatementList(stmt->Finally, TTokenKind::End, TTokenKind::End);
        Expect(TTokenKind::End);
        return stmt;
    }
    while (IsWord("ON")) {
        TExceptHandler handler;
        handler.Pos = Cur().Pos;
        Accept(TTokenKind::Identifier);
        // In 'on E: EError do' the first identifier names the exception. In 'on EError do' no
        // colon follows, so it is the class and Name stays empty.
        if (Is(TTokenKind::Identifier) && PeekToken().Kind == TTokenKind::Colon) {
            handler.Name = ExpectIdentifier();
            Accept(TTokenKind::Colon);
        }
        handler.Class = ParseType();
        Expect(TTokenKind::Do);
        handler.Body = ParseStatement();
        stmt->Handlers.push_back(std::move(handler));
        if (!Accept(TTokenKind::Semicolon))
            break;
    }
    if (Accept(TTokenKind::Else)) {
        stmt->HasElse = true;
        ParseStatementList(stmt->Finally, TTokenKind::End, TTokenKind::End);
    }
    Expect(TTokenKind::End);
    return stmt;
}

// The weakest level, with at most one comparison: in 'A < B < C' the second sign is left unread
// and the caller refuses it. As 'and' binds tighter, 'A > 0 and B > 0' would group '0 and B'
// first, so such tests need brackets.
std::unique_ptr<TExpr> TParser::ParseExpression()
{
    TDepthGuard guard(*this);
    auto left = ParseSimple();
    switch (Cur().Kind) {
    case TTokenKind::Equal:
    case TTokenKind::NotEqual:
    case TTokenKind::Less:
    case TTokenKind::Greater:
    case TTokenKind::LessEqual:
    case TTokenKind::GreaterEqual:
    case TTokenKind::In:
    case TTokenKind::Is: {
        TTokenKind op = Cur().Kind;
        TSourcePos pos = Cur().Pos;
        Accept(op);
        return NewBinary(op, pos, std::move(left), ParseSimple());
    }
    default:
        return left;
    }
}

// Groups from the left, as each turn makes the tree so far the left operand: '10 - 3 - 2' becomes
// (10 - 3) - 2.
std::unique_ptr<TExpr> TParser::ParseSimple()
{
    auto left = ParseTerm();
    // Every operator of a chain makes the tree one level deeper.
    TChainDepth chain(*this);
    for (;;) {
        TTokenKind op = Cur().Kind;
        if (op != TTokenKind::Plus && op != TTokenKind::Minus && op != TTokenKind::Or
            && op != TTokenKind::Xor)
            return left;
        // Called before the operator is passed, so an error points at the operator that went too
        // deep.
        chain.Deeper();
        TSourcePos pos = Cur().Pos;
        Accept(op);
        left = NewBinary(op, pos, std::move(left), ParseTerm());
    }
}

// Binds tighter than ParseSimple(): in '2 + 3 * 4' the right operand of '+' arrives as the
// finished 3 * 4. 'and' belongs to this level, 'or' and 'xor' to the one above.
std::unique_ptr<TExpr> TParser::ParseTerm()
{
    auto left = ParseFactor();
    TChainDepth chain(*this);
    for (;;) {
        TTokenKind op = Cur().Kind;
        if (op != TTokenKind::Star && op != TTokenKind::Slash && op != TTokenKind::Div
            && op != TTokenKind::Mod && op != TTokenKind::And && op != TTokenKind::Shl
            && op != TTokenKind::Shr && op != TTokenKind::As)
            return left;
        chain.Deeper();
        TSourcePos pos = Cur().Pos;
        Accept(op);
        left = NewBinary(op, pos, std::move(left), ParseFactor());
    }
}

// Signs and 'not' apply to the next factor only: '-A * B' is (-A) * B, and 'not A = B' is (not A)
// = B. Repeated signs recurse, each under its own guard.
std::unique_ptr<TExpr> TParser::ParseFactor()
{
    TDepthGuard guard(*this);
    const TToken& token = Cur();
    switch (token.Kind) {
    case TTokenKind::Not:
    case TTokenKind::Minus:
    case TTokenKind::Plus: {
        auto expr = NewExpr(TExprKind::Unary, token.Pos);
        expr->Op = token.Kind;
        Accept(token.Kind);
        expr->Left = ParseFactor();
        return expr;
    }
    case TTokenKind::At: {
        auto expr = NewExpr(TExprKind::AddressOf, token.Pos);
        Accept(TTokenKind::At);
        // Takes the whole designator, so '@A.B' applies to the field B and not to A.
        expr->Left = ParseDesignator();
        return expr;
    }
    case TTokenKind::Integer: {
        auto expr = NewExpr(TExprKind::Integer, token.Pos);
        expr->IntValue = token.IntValue;
        Accept(TTokenKind::Integer);
        return expr;
    }
    case TTokenKind::Float: {
        auto expr = NewExpr(TExprKind::Float, token.Pos);
        expr->FloatValue = token.FloatValue;
        Accept(TTokenKind::Float);
        return expr;
    }
    case TTokenKind::String: {
        auto expr = NewExpr(TExprKind::String, token.Pos);
        expr->Text = token.Text;
        Accept(TTokenKind::String);
        return expr;
    }
    case TTokenKind::Nil: {
        auto expr = NewExpr(TExprKind::Nil, token.Pos);
        Accept(TTokenKind::Nil);
        return expr;
    }
    case TTokenKind::LBracket:
        return ParseSetConstructor();
    case TTokenKind::Identifier:
    case TTokenKind::LParen:
        return ParseDesignator();
    default:
        Expected("Expression");
    }
}

// '[1, 3..5]' gives two Args, the second a DotDot node, and '[]' gives none.
std::unique_ptr<TExpr> TParser::ParseSetConstructor()
{
    auto expr = NewExpr(TExprKind::SetConstructor, Cur().Pos);
    Expect(TTokenKind::LBracket);
    if (Accept(TTokenKind::RBracket))
        return expr;
    do {
        TSourcePos pos = Cur().Pos;
        auto element = ParseExpression();
        if (Accept(TTokenKind::DotDot))
            element = NewBinary(TTokenKind::DotDot, pos, std::move(element), ParseExpression());
        expr->Args.push_back(std::move(element));
    } while (Accept(TTokenKind::Comma));
    Expect(TTokenKind::RBracket);
    return expr;
}

// Builds from the inside out: each suffix takes what was read so far as its Left. 'A.B[1](2)' ends
// as a Call over an Index over a Field over the Name A. Brackets round an expression leave no node
// of their own.
std::unique_ptr<TExpr> TParser::ParseDesignator()
{
    TDepthGuard guard(*this);
    std::unique_ptr<TExpr> expr;
    if (Accept(TTokenKind::LParen)) {
        expr = ParseExpression();
        Expect(TTokenKind::RParen);
    } else {
        expr = NewExpr(TExprKind::Name, Cur().Pos);
        expr->Text = ExpectIdentifier();
        expr->Key = UpperCase(expr->Text);
    }
    for (;;) {
        TSourcePos pos = Cur().Pos;
        if (Accept(TTokenKind::Dot)) {
            auto field = NewExpr(TExprKind::Field, pos);
            // Replaces the position of the dot by that of the field name.
            field->Pos = Cur().Pos;
            field->Text = ExpectIdentifier();
            field->Key = UpperCase(field->Text);
            field->Left = std::move(expr);
            expr = std::move(field);
        } else if (Accept(TTokenKind::LBracket)) {
            auto index = NewExpr(TExprKind::Index, pos);
            index->Left = std::move(expr);
            // 'A[1, 2]' is one Index with two Args, 'A[1][2]' two nested ones. ParseArguments()
            // also accepts an empty list, which an index may not have, hence the check after it.
            ParseArguments(index->Args, TTokenKind::RBracket);
            if (index->Args.empty())
                Expected("Expression");
            expr = std::move(index);
        } else if (Accept(TTokenKind::LParen)) {
            // Reads the position before expr is moved away below. 'F()' becomes a Call without
            // Args, while 'F' stays a Name.
            auto call = NewExpr(TExprKind::Call, expr->Pos);
            call->HasParens = true;
            call->Left = std::move(expr);
            ParseArguments(call->Args, TTokenKind::RParen);
            expr = std::move(call);
        } else {
            return expr;
        }
    }
}

// The caller has already passed the opening bracket. Another expression must follow a comma, so
// 'F(1,)' fails.
void TParser::ParseArguments(std::vector<std::unique_ptr<TExpr>>& oArgs, TTokenKind iClose)
{
    if (Accept(iClose))
        return;
    do
        oArgs.push_back(ParseExpression());
    while (Accept(TTokenKind::Comma));
    Expect(iClose);
}

} // namespace pascalscript
