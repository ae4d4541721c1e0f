#pragma once
// The tree the parser builds from a script. The checker fills the fields marked
// "checked": the type of every expression and what every name stands for.

#include "platform/pascalscript/Token.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace pascalscript {

struct TType;
struct TSymbol;

enum class TExprKind : std::uint8_t {
    Integer,
    Float,
    String,
    Nil,
    Name, // Text, Key
    Unary, // Op, Left
    Binary, // Op, Left, Right; Op DotDot is a range inside a set constructor or case label
    Call, // Left(Args); HasParens when written with parentheses
    Index, // Left[Args]
    Field, // Left.Text
    SetConstructor, // [Args]
    AddressOf, // @Left
};

struct TExpr {
    TExpr() = default;
    TExpr(const TExpr&) = delete;
    TExpr& operator=(const TExpr&) = delete;
    // Frees the children without recursion: a long chain of operators (a + b + c ...)
    // is a tree as deep as it is long.
    ~TExpr();

    TExprKind Kind = TExprKind::Nil;
    TSourcePos Pos;
    TTokenKind Op = TTokenKind::EndOfFile;
    std::uint64_t IntValue = 0;
    double FloatValue = 0;
    std::string Text;
    std::string Key;
    std::unique_ptr<TExpr> Left;
    std::unique_ptr<TExpr> Right;
    std::vector<std::unique_ptr<TExpr>> Args;
    bool HasParens = false;

    // checked
    const TType* Type = nullptr;
    const TSymbol* Symbol
        = nullptr; // a name, a field's record or interface member, a called routine
    int Member = -1; // field or method number within Symbol's or Left's type
    int WithLevel = -1; // a name found as a field of the with-expression of that depth
    bool Invoked = false; // the expression calls a routine or method, with or without parentheses
};

enum class TParamMode : std::uint8_t { Value, Const, Var, Out };

struct TTypeNode;

struct TParamDecl {
    TParamMode Mode = TParamMode::Value;
    std::vector<std::string> Names;
    std::vector<TSourcePos> Positions;
    std::unique_ptr<TTypeNode> Type; // null for an untyped var/const parameter
    std::unique_ptr<TExpr> Default;
};

struct TRoutineHeader {
    bool IsFunction = false;
    bool IsConstructor = false;
    std::string Name;
    TSourcePos Pos;
    std::vector<TParamDecl> Params;
    std::unique_ptr<TTypeNode> Result;
};

enum class TTypeNodeKind : std::uint8_t {
    Name,
    Subrange, // Low..High
    Enumeration, // Members
    Set, // set of Element
    Array, // array [Indexes] of Element; no Indexes for a dynamic array
    ArrayOfConst,
    Record, // Fields
    Procedural, // Header
    Interface, // Parent, Guid, Methods
};

struct TFieldDecl {
    std::vector<std::string> Names;
    std::vector<TSourcePos> Positions;
    std::unique_ptr<TTypeNode> Type;
};

struct TTypeNode {
    TTypeNodeKind Kind = TTypeNodeKind::Name;
    TSourcePos Pos;
    std::string Name;
    std::unique_ptr<TExpr> Low;
    std::unique_ptr<TExpr> High;
    std::vector<std::string> Members;
    std::vector<TSourcePos> MemberPositions;
    std::unique_ptr<TTypeNode> Element;
    std::vector<std::unique_ptr<TTypeNode>> Indexes;
    std::vector<TFieldDecl> Fields;
    std::unique_ptr<TRoutineHeader> Header;
    bool OfObject = false;
    std::string Parent;
    std::string Guid;
    std::vector<TRoutineHeader> Methods;
};

enum class TStmtKind : std::uint8_t {
    Empty,
    Compound, // Body
    Assign, // Target := Value
    Call, // Value
    If, // Value then Then else Else
    While, // Value do Then
    Repeat, // Body until Value
    For, // Target := Value to/downto Stop do Then
    Case, // Value of Branches else Body
    TryExcept, // Body, Handlers, Else (the statements of a plain except part or the else of the
               // handlers)
    TryFinally, // Body, Finally
    Raise, // Value, may be null
    With, // Targets do Then
};

struct TStmt;

struct TCaseBranch {
    std::vector<std::unique_ptr<TExpr>> Labels;
    std::unique_ptr<TStmt> Body;
};

struct TExceptHandler {
    TSourcePos Pos;
    std::string Name; // may be empty: "on EClass do"
    std::unique_ptr<TTypeNode> Class;
    std::unique_ptr<TStmt> Body;
    const TSymbol* Symbol = nullptr; // checked
};

struct TStmt {
    TStmtKind Kind = TStmtKind::Empty;
    TSourcePos Pos;
    std::unique_ptr<TExpr> Target;
    std::unique_ptr<TExpr> Value;
    std::unique_ptr<TExpr> Stop;
    bool Downto = false;
    std::unique_ptr<TStmt> Then;
    std::unique_ptr<TStmt> Else;
    std::vector<std::unique_ptr<TStmt>> Body;
    std::vector<std::unique_ptr<TStmt>> Finally;
    std::vector<TCaseBranch> Branches;
    std::vector<TExceptHandler> Handlers;
    bool HasElse = false;
    std::vector<std::unique_ptr<TExpr>> Targets;
};

struct TConstDecl {
    std::string Name;
    TSourcePos Pos;
    std::unique_ptr<TTypeNode> Type; // a typed constant
    std::unique_ptr<TExpr> Value;
    const TSymbol* Symbol = nullptr; // checked
};

struct TTypeDecl {
    std::string Name;
    TSourcePos Pos;
    std::unique_ptr<TTypeNode> Type;
};

struct TVarDecl {
    std::vector<std::string> Names;
    std::vector<TSourcePos> Positions;
    std::unique_ptr<TTypeNode> Type;
    std::unique_ptr<TExpr> Init;
    std::vector<const TSymbol*> Symbols; // checked
};

struct TBlock;

struct TRoutineDecl {
    TRoutineHeader Header;
    bool Forward = false;
    std::unique_ptr<TBlock> Block; // null for a forward declaration
    const TSymbol* Symbol = nullptr; // checked
    int FrameSize = 0; // checked: parameters, Result and locals
};

using TDecl = std::variant<TConstDecl, TTypeDecl, TVarDecl, std::unique_ptr<TRoutineDecl>>;

struct TBlock {
    std::vector<TDecl> Decls; // in the order written: later ones see earlier ones
    std::unique_ptr<TStmt> Body; // a compound statement
};

struct TProgram {
    std::string Name;
    TBlock Block;
    int GlobalCount = 0; // checked
};

} // namespace pascalscript
