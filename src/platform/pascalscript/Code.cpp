/*
 * Turns the checked syntax tree of a routine or main block into nodes whose places, widths and
 * operators are settled in advance. BuildRoutineCode and BuildMainCode start a TBuilder, which
 * picks a narrow node where types and places allow and otherwise wraps the tree in TGeneral or
 * TGeneralStmt, which hand it back to the interpreter. Expressions give a TValue or, for ordinals,
 * a bare 64-bit number; statements give a TFlow that enclosing loops and routines act on. Nodes
 * keep references into the syntax tree, so it must outlive them.
 */
#include "platform/pascalscript/Code.h"

#include "platform/pascalscript/Ast.h"
#include "platform/pascalscript/Symbol.h"
#include "platform/pascalscript/Token.h"

#include <algorithm>

namespace pascalscript {

using TKind = TValue::TKind;
using A = TCodeAccess;

// Gives -1, 0 or 1. iType alone decides whether the two are compared as text. Otherwise one float
// operand is enough to compare both as floats, so the integer 2 against 2.5 gives -1.
int Compare(const TValue& iA, const TValue& iB, const TType* iType)
{
    if (IsText(iType)) {
        // string::compare may give any negative or positive number, so only its sign is kept. The
        // order is by bytes, case included: 'B' comes before 'a'.
        int c = TextOf(iA).compare(TextOf(iB));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    if (iA.Kind == TKind::Float || iB.Kind == TKind::Float) {
        double a = iA.AsFloat(), b = iB.AsFloat();
        return a < b ? -1 : a > b ? 1 : 0;
    }
    return iA.Int < iB.Int ? -1 : iA.Int > iB.Int ? 1 : 0;
}

// Tells whether evaluating iExpr could run script code, leaning to true when unsure: a call counts
// unless its symbol is a builtin or a host routine, and a call without a symbol counts too. Calls
// deeper down are found through Left, Right and Args, so Length(F(x)) gives true when F is a
// script routine.
bool CallsScript(const TExpr& iExpr)
{
    if (iExpr.Invoked) {
        const TSymbol* symbol
            = iExpr.Kind == TExprKind::Call && iExpr.Left ? iExpr.Left->Symbol : iExpr.Symbol;
        bool hostRoutine = symbol
            && (symbol->Kind == TSymbolKind::Builtin
                || (symbol->Kind == TSymbolKind::Routine && symbol->Host));
        const TExpr& callee = iExpr.Kind == TExprKind::Call && iExpr.Left ? *iExpr.Left : iExpr;
        if (!hostRoutine || callee.Kind == TExprKind::Field)
            return true;
    }
    if ((iExpr.Left && CallsScript(*iExpr.Left)) || (iExpr.Right && CallsScript(*iExpr.Right)))
        return true;
    for (const auto& arg : iExpr.Args)
        if (CallsScript(*arg))
            return true;
    return false;
}

// Gives the texts to append, in reading order, or an empty list when iStmt does not extend its own
// target. s := s + a + b is held as (s + a) + b, so the walk down the left sides collects b, then
// a, and ends at s; the reversal gives a, b. s := a + s ends at a and gives nothing.
std::vector<const TExpr*> AppendedPieces(const TStmt& iStmt)
{
    const TExpr& target = *iStmt.Target;
    std::vector<const TExpr*> pieces;
    const TExpr* e = iStmt.Value.get();
    while (
        e->Kind == TExprKind::Binary && e->Op == TTokenKind::Plus && IsString(BaseType(e->Type))) {
        pieces.push_back(e->Right.get());
        e = e->Left.get();
    }
    // The leftmost operand must be the target variable itself, neither reached through a with nor
    // called. No pieces at all, as in s := s, also means there is nothing to append.
    if (pieces.empty() || e->Kind != TExprKind::Name || e->Symbol != target.Symbol
        || e->WithLevel >= 0 || e->Invoked)
        return {};
    for (const TExpr* piece : pieces)
        if (CallsScript(*piece))
            return {};
    std::reverse(pieces.begin(), pieces.end());
    return pieces;
}

const TSymbol* BuiltinCalled(const TExpr& iExpr)
{
    const TSymbol* symbol = iExpr.Symbol;
    if ((iExpr.Kind == TExprKind::Name || iExpr.Kind == TExprKind::Call) && symbol
        && symbol->Kind == TSymbolKind::Builtin && iExpr.WithLevel < 0)
        return symbol;
    return nullptr;
}

void TExprNode::AppendTo(TInterpreter& ioRun, std::string& ioText) const
{
    AppendText(ioText, Value(ioRun));
}

namespace {

    // Integers, booleans, characters and enumeration members: values held as Int.
    bool IsOrd(const TType* iType)
    {
        const TType* type = BaseType(iType);
        if (!type)
            return false;
        switch (type->Kind) {
        case TTypeKind::Integer:
        case TTypeKind::Boolean:
        case TTypeKind::Char:
        case TTypeKind::Enumeration:
            return true;
        default:
            return false;
        }
    }

    using TExprPtr = std::unique_ptr<TExprNode>;
    using TStmtPtr = std::unique_ptr<TStmtNode>;

    // Expressions ------------------------------------------------------------------

    // Anything the nodes do not cover: the interpreter's general evaluation.
    struct TGeneral final : TExprNode {
        const TExpr& Expr;
        explicit TGeneral(const TExpr& iExpr)
            : Expr(iExpr)
        {
        }
        TValue Value(TInterpreter& ioRun) const override { return A::Eval(ioRun, Expr); }
    };

    struct TIntConstant final : TExprNode {
        std::int64_t V;
        explicit TIntConstant(std::int64_t iValue)
            : V(iValue)
        {
        }
        TValue Value(TInterpreter&) const override { return TValue::OfInt(V); }
        std::int64_t Int(TInterpreter&) const override { return V; }
    };

    // A text literal, or a character one (its code point).
    struct TTextConstant final : TExprNode {
        // V is declared before Text because Text is made from it: members are initialized in the
        // order of declaration, not of the initializer list. With the two swapped, TextOf would
        // read V before it exists.
        TValue V;
        std::string Text;
        explicit TTextConstant(TValue iValue)
            : V(std::move(iValue))
            , Text(TextOf(V))
        {
        }
        TValue Value(TInterpreter&) const override { return V; }
        std::int64_t Int(TInterpreter&) const override { return V.Int; }
        void AppendTo(TInterpreter&, std::string& ioText) const override { ioText += Text; }
    };

    // A variable of the running routine's own frame, reached through Slot.
    template <TValue& (*Slot)(TInterpreter&, int)> struct TFrameVariable final : TExprNode {
        // Slot is a template argument, so the choice between Local and Direct is made when the
        // node is built and costs no test at run time.
        int Index;
        explicit TFrameVariable(int iIndex)
            : Index(iIndex)
        {
        }
        TValue Value(TInterpreter& ioRun) const override { return Slot(ioRun, Index); }
        std::int64_t Int(TInterpreter& ioRun) const override { return Slot(ioRun, Index).Int; }
    };
    // Any variable of the frame, a var parameter too.
    using TLocal = TFrameVariable<&A::Local>;
    // A variable of the frame that is not a var parameter.
    using TDirect = TFrameVariable<&A::Direct>;

    // A variable of an enclosing level: a global, or a local of an outer routine.
    struct TOuter final : TExprNode {
        int Level;
        int Index;
        TOuter(int iLevel, int iIndex)
            : Level(iLevel)
            , Index(iIndex)
        {
        }
        TValue Value(TInterpreter& ioRun) const override { return A::Outer(ioRun, Level, Index); }
        std::int64_t Int(TInterpreter& ioRun) const override
        {
            return A::Outer(ioRun, Level, Index).Int;
        }
        void AppendTo(TInterpreter& ioRun, std::string& ioText) const override
        {
            AppendText(ioText, A::Outer(ioRun, Level, Index));
        }
    };

    // Where a plain variable lives.
    struct TPlace {
        int Level = 0;
        int Index = 0;
        bool Local = false;
        bool Direct = false; // local and never a reference
        TValue& Get(TInterpreter& ioRun) const
        {
            if (Direct)
                return A::Direct(ioRun, Index);
            return Local ? A::Local(ioRun, Index) : A::Outer(ioRun, Level, Index);
        }
    };

    // A plain variable named without a with: its place.
    bool PlaceOf(const TExpr& iExpr, int iLevel, TPlace& oPlace)
    {
        const TSymbol* symbol = iExpr.Symbol;
        if (iExpr.Kind != TExprKind::Name || iExpr.WithLevel >= 0 || iExpr.Invoked || !symbol
            || symbol->Kind != TSymbolKind::Variable)
            return false;
        oPlace.Level = symbol->Level;
        oPlace.Index = symbol->Index;
        oPlace.Local = symbol->Level == iLevel;
        // A var or out parameter stands for a variable of the caller, so its slot must not be
        // taken for the value itself; only the other variables of this frame are Direct.
        oPlace.Direct
            = oPlace.Local && symbol->Mode != TParamMode::Var && symbol->Mode != TParamMode::Out;
        return true;
    }

    // Settles the way of access once. The three node types match the three branches of TPlace::Get
    // and must change together with them.
    TExprPtr Variable(const TPlace& iPlace)
    {
        if (iPlace.Direct)
            return std::make_unique<TDirect>(iPlace.Index);
        if (iPlace.Local)
            return std::make_unique<TLocal>(iPlace.Index);
        return std::make_unique<TOuter>(iPlace.Level, iPlace.Index);
    }

    // A node of two operands.
    struct TBinaryNode : TExprNode {
        TExprPtr L, R;
        TBinaryNode(TExprPtr iLeft, TExprPtr iRight)
            : L(std::move(iLeft))
            , R(std::move(iRight))
        {
        }
    };

    // Integer arithmetic for one operator, chosen at compile time. The left side runs first, the
    // work is done on 64 bits and Width.Cut brings the result to the expression's type. An
    // operator without a branch here, such as a comparison, would leave r at 0, so
    // TBuilder::Binary sends those elsewhere.
    template <TTokenKind Op> struct TArith final : TBinaryNode {
        TWidth Width;
        TArith(TExprPtr iLeft, TExprPtr iRight, TWidth iWidth)
            : TBinaryNode(std::move(iLeft), std::move(iRight))
            , Width(iWidth)
        {
        }
        TValue Value(TInterpreter& ioRun) const override { return TValue::OfInt(Int(ioRun)); }
        std::int64_t Int(TInterpreter& ioRun) const override
        {
            std::int64_t a = L->Int(ioRun);
            std::int64_t b = R->Int(ioRun);
            // Signed overflow is undefined in C++, so sums, differences and products are made on
            // unsigned copies, which wrap: the largest 64-bit number plus 1 becomes the smallest.
            auto x = static_cast<std::uint64_t>(a), y = static_cast<std::uint64_t>(b);
            std::int64_t r = 0;
            if constexpr (Op == TTokenKind::Plus)
                r = static_cast<std::int64_t>(x + y);
            else if constexpr (Op == TTokenKind::Minus)
                r = static_cast<std::int64_t>(x - y);
            else if constexpr (Op == TTokenKind::Star)
                r = static_cast<std::int64_t>(x * y);
            else if constexpr (Op == TTokenKind::Div || Op == TTokenKind::Mod) {
                // The division further down has no test for zero of its own and relies on Fail not
                // coming back.
                if (b == 0)
                    A::Fail(ioRun, "Division by zero");
                // Dividing by -1 is done as an unsigned negation with remainder 0. Other divisors
                // use the C++ operators, which round toward zero and give the remainder the sign
                // of a: -7 div 2 is -3 and -7 mod 2 is -1.
                if (b == -1) // INT64_MIN div -1 overflows the machine
                    r = Op == TTokenKind::Div ? static_cast<std::int64_t>(0 - x) : 0;
                else
                    r = Op == TTokenKind::Div ? a / b : a % b;
            } else if constexpr (Op == TTokenKind::And)
                r = a & b;
            else if constexpr (Op == TTokenKind::Or)
                r = a | b;
            else if constexpr (Op == TTokenKind::Xor)
                r = a ^ b;
            else if constexpr (Op == TTokenKind::Shl)
                r = b >= 64 ? 0 : static_cast<std::int64_t>(x << b);
            else if constexpr (Op == TTokenKind::Shr) {
                // A shift of a 32-bit value sees its bits unsigned.
                std::uint64_t bits = Width.Size == 4 ? static_cast<std::uint32_t>(x) : x;
                // For a 32-bit -1 shifted by 1, bits is 4294967295 and the result 2147483647; kept
                // at 64 bits, copies of the sign would move down into the result. C++ leaves a
                // shift by 64 or more undefined, so that case is answered with 0.
                r = b >= 64 ? 0 : static_cast<std::int64_t>(bits >> b);
            }
            return Width.Cut(r);
        }
    };

    // Boolean xor, and and or on booleans without short cut: 0 or 1.
    template <TTokenKind Op> struct TBoolean final : TBinaryNode {
        using TBinaryNode::TBinaryNode;
        TValue Value(TInterpreter& ioRun) const override { return TValue::OfBool(Int(ioRun)); }
        std::int64_t Int(TInterpreter& ioRun) const override
        {
            std::int64_t a = L->Int(ioRun);
            std::int64_t b = R->Int(ioRun);
            if constexpr (Op == TTokenKind::Xor)
                return (a ^ b) != 0;
            else if constexpr (Op == TTokenKind::And)
                return (a & b) != 0;
            else
                return (a | b) != 0;
        }
    };

    // Compares two ordinals by their numbers and gives 0 or 1. The last branch takes each operator
    // not named above it, so only comparison operators may be passed to Make<TCompare>.
    template <TTokenKind Op> struct TCompare final : TBinaryNode {
        using TBinaryNode::TBinaryNode;
        TValue Value(TInterpreter& ioRun) const override { return TValue::OfBool(Int(ioRun)); }
        std::int64_t Int(TInterpreter& ioRun) const override
        {
            std::int64_t a = L->Int(ioRun);
            std::int64_t b = R->Int(ioRun);
            if constexpr (Op == TTokenKind::Equal)
                return a == b;
            else if constexpr (Op == TTokenKind::NotEqual)
                return a != b;
            else if constexpr (Op == TTokenKind::Less)
                return a < b;
            else if constexpr (Op == TTokenKind::Greater)
                return a > b;
            else if constexpr (Op == TTokenKind::LessEqual)
                return a <= b;
            else
                return a >= b;
        }
    };

    // Boolean and, or: the right side only when the left does not decide.
    struct TShortCut final : TBinaryNode {
        bool IsAnd;
        TShortCut(TExprPtr iLeft, TExprPtr iRight, bool iIsAnd)
            : TBinaryNode(std::move(iLeft), std::move(iRight))
            , IsAnd(iIsAnd)
        {
        }
        TValue Value(TInterpreter& ioRun) const override { return TValue::OfBool(Int(ioRun)); }
        std::int64_t Int(TInterpreter& ioRun) const override
        {
            bool left = L->Int(ioRun) != 0;
            // The left side decides when it is false under and, or true under or; its own value is
            // then the result. In i < n and a[i] = 0 this keeps a[i] from being read once i has
            // reached n.
            if (IsAnd ? !left : left)
                return left;
            return R->Int(ioRun) != 0;
        }
    };

    // Negation, complement or logical not of one ordinal. TBuilder::Expr picks Not for a boolean
    // type and Complement for the rest: not 5 is -6 as an integer, while not True is False.
    struct TUnary final : TExprNode {
        TExprPtr Operand;
        enum class TOp : std::uint8_t { Negate, Complement, Not } Op;
        TWidth Width;
        TUnary(TExprPtr iOperand, TOp iOp, TWidth iWidth)
            : Operand(std::move(iOperand))
            , Op(iOp)
            , Width(iWidth)
        {
        }
        TValue Value(TInterpreter& ioRun) const override
        {
            std::int64_t v = Int(ioRun);
            return Op == TOp::Not ? TValue::OfBool(v != 0) : TValue::OfInt(v);
        }
        std::int64_t Int(TInterpreter& ioRun) const override
        {
            std::int64_t v = Operand->Int(ioRun);
            switch (Op) {
            case TOp::Negate:
                // Negated as unsigned because the smallest 64-bit number has no positive
                // counterpart; the negation gives that same number back before the cut.
                return Width.Cut(static_cast<std::int64_t>(0ULL - static_cast<std::uint64_t>(v)));
            case TOp::Complement:
                return Width.Cut(~v);
            case TOp::Not:
                break;
            }
            return v == 0;
        }
    };

    // An element of an array variable, indexed once.
    struct TElement final : TExprNode {
        TPlace Array;
        TExprPtr IndexExpr;
        std::int64_t Low;
        TElement(TPlace iArray, TExprPtr iIndex, std::int64_t iLow)
            : Array(iArray)
            , IndexExpr(std::move(iIndex))
            , Low(iLow)
        {
        }
        // Gives the element itself, so that TAssignElement can store into it. Taking Low away
        // makes the index start at 0: for array[1..5], index 5 gives 4 and is in range, while 0
        // gives -1 and 6 gives 5, and both fail. An array without Items fails for each index.
        TValue& Place(TInterpreter& ioRun) const
        {
            TValue& array = Array.Get(ioRun);
            std::int64_t index = IndexExpr->Int(ioRun) - Low;
            if (!array.Items || index < 0
                || index >= static_cast<std::int64_t>(array.Items->size()))
                A::Fail(ioRun, "Range check error");
            return (*array.Items)[static_cast<size_t>(index)];
        }
        TValue Value(TInterpreter& ioRun) const override { return Place(ioRun); }
        std::int64_t Int(TInterpreter& ioRun) const override { return Place(ioRun).Int; }
    };

    // A call of a script routine whose parameters are ordinals passed by value.
    struct TOrdinalCall final : TExprNode {
        const TSymbol& Routine;
        std::vector<TExprPtr> Args;
        std::vector<TWidth> Widths;
        mutable TRoutineCode* Code = nullptr;
        TOrdinalCall(const TSymbol& iRoutine, std::vector<TExprPtr> iArgs)
            : Routine(iRoutine)
            , Args(std::move(iArgs))
        {
            for (const auto& param : iRoutine.Signature->Params)
                Widths.push_back(TWidth::Of(param.Type));
        }
        TValue Value(TInterpreter& ioRun) const override
        {
            std::int64_t r = Int(ioRun);
            return Routine.Signature->Result ? TValue::OfInt(r) : TValue();
        }
        std::int64_t Int(TInterpreter& ioRun) const override
        {
            // Must stay equal to the limit in TBuilder::Call, which turns away calls with more
            // than 8 arguments. Raising the limit there alone would write past the end of values.
            constexpr size_t kMax = 8;
            std::int64_t values[kMax];
            // Arguments run left to right, each cut to its parameter's type. They are kept on the
            // stack, so a recursive call through this same node has its own set.
            for (size_t i = 0; i < Args.size(); ++i)
                values[i] = Widths[i].Cut(Args[i]->Int(ioRun));
            return A::CallOrdinal(ioRun, Routine, Code, values);
        }
    };

    // A call of a host function whose parameters are passed by value.
    struct THostCall final : TExprNode {
        const TSymbol& Routine;
        std::vector<TExprPtr> Args;
        std::vector<const TType*> Types;
        std::vector<const TType*> From;
        std::vector<TWidth> Widths;
        std::vector<bool> Ordinal; // an ordinal passed to an ordinal: set in place
        mutable std::uint64_t Bindings = 0;
        mutable const TNativeFunction* Native = nullptr;
        mutable TValues Buffer;
        mutable bool Busy = false; // an argument calls back into this very call
        THostCall(
            const TSymbol& iRoutine, std::vector<TExprPtr> iArgs, std::vector<const TType*> iFrom)
            : Routine(iRoutine)
            , Args(std::move(iArgs))
            , From(std::move(iFrom))
        {
            // There may be fewer arguments than parameters but not more, as Params is read by the
            // argument's position. The types are read from the member From, since iFrom has been
            // moved away by now.
            for (size_t i = 0; i < Args.size(); ++i) {
                const TType* type = iRoutine.Signature->Params[i].Type;
                Types.push_back(type);
                Widths.push_back(TWidth::Of(type));
                Ordinal.push_back(IsOrd(type) && IsOrd(From[i]));
            }
        }
        TValue Value(TInterpreter& ioRun) const override
        {
            TValues local;
            // Buffer is in use while this node evaluates its arguments. A recursive script
            // function F that contains Host(F(n - 1)) enters the same node again before the outer
            // call is made; the inner run then fills local and leaves the outer arguments alone.
            TValues& args = Busy ? local : Buffer;
            // The list is kept for the next call, emptied of everything it shares.
            struct TFree {
                // The destructor runs on exceptions too. Was keeps the state at entry, so an inner
                // run leaves Busy true for the outer one still going on. The list must outlive
                // this object, which is why local is declared before it.
                bool& Busy;
                bool Was;
                TValues& Args;
                ~TFree()
                {
                    Busy = Was;
                    for (TValue& arg : Args)
                        if (!IsLight(arg))
                            arg = TValue();
                }
            } free { Busy, Busy, args };
            Busy = true;
            args.resize(Args.size());
            for (size_t i = 0; i < Args.size(); ++i) {
                if (!Ordinal[i]) {
                    // An integer given for a float parameter takes this way, since Ordinal asks
                    // for an ordinal type on both sides.
                    args[i] = Owned(A::Coerce(ioRun, Args[i]->Value(ioRun), From[i], Types[i]));
                    continue;
                }
                // The slot is overwritten field by field instead of being built anew. If it holds
                // more than a light value it is reset first, so nothing of its earlier content
                // stays beside the number.
                std::int64_t v = Widths[i].Cut(Args[i]->Int(ioRun));
                TValue& arg = args[i];
                if (!IsLight(arg))
                    arg = TValue();
                arg.Kind = TValue::TKind::Int;
                arg.Int = v;
                arg.Ref = nullptr;
            }
            const TNativeFunction* native = A::Native(ioRun, Routine, Bindings, Native);
            return A::CallNative(ioRun, Routine, native, args);
        }
    };

    // "s := s + a + b" appends to s in place instead of copying it: texts built piece by
    // piece stay linear. The pieces are evaluated first, in their order, so a piece that
    // reads s still sees its old value; pieces that call script routines (which might
    // change s) take the general way.
    struct TAppend final : TStmtNode {
        const TStmt& S;
        TPlace Target;
        std::vector<TExprPtr> Pieces;
        TAppend(const TStmt& iStmt, TPlace iTarget, std::vector<TExprPtr> iPieces)
            : S(iStmt)
            , Target(iTarget)
            , Pieces(std::move(iPieces))
        {
        }
        TFlow Exec(TInterpreter& ioRun) const override
        {
            A::Step(ioRun, S);
            // With s = 'ab', s := s + s + 'c' has the pieces s and 'c': tail becomes 'abc' and s
            // becomes 'ababc'. Appending each piece to s at once would let a later piece read the
            // changed text.
            std::string tail;
            for (const auto& piece : Pieces)
                piece->AppendTo(ioRun, tail);
            TValue& slot = Target.Get(ioRun);
            slot.Kind = TValue::TKind::String;
            slot.Str += tail;
            return TFlow::Normal;
        }
    };

    // Chooses the node for each expression and statement. Helpers such as Binary, Call and Assign
    // return null when no narrow node fits, and Expr and Stmt turn that null into a general node,
    // so callers of those two never see null. Nodes already built for the refused form are simply
    // dropped.
    class TBuilder {
    public:
        TBuilder(TInterpreter& ioRun, int iLevel)
            : fRun(ioRun)
            , fLevel(iLevel)
        {
        }
        TExprPtr Expr(const TExpr& iExpr);
        TStmtPtr Stmt(const TStmt& iStmt);
        std::vector<TStmtPtr> List(const std::vector<std::unique_ptr<TStmt>>& iList);

    private:
        TExprPtr Binary(const TExpr& iExpr);
        TExprPtr Call(const TExpr& iExpr);
        TExprPtr HostCall(const TExpr& iExpr);
        TStmtPtr Append(const TStmt& iStmt);
        TExprPtr Element(const TExpr& iExpr);
        TStmtPtr Assign(const TStmt& iStmt);
        TStmtPtr CallStmt(const TStmt& iStmt);

        TInterpreter& fRun; // literals are evaluated once, when built
        int fLevel;
    };

    // Turns an operator known at building time into a template argument, so that the node need not
    // switch on it at each run. N is instantiated for each operator listed, fitting or not, so the
    // caller must pass only those that N has a branch for.
    template <template <TTokenKind> class N, class... Args>
    TExprPtr Make(TTokenKind iOp, TExprPtr iLeft, TExprPtr iRight, Args... iArgs)
    {
        switch (iOp) {
#define PASCALSCRIPT_OP(K)                                                                         \
    case TTokenKind::K:                                                                            \
        return std::make_unique<N<TTokenKind::K>>(std::move(iLeft), std::move(iRight), iArgs...);
            PASCALSCRIPT_OP(Plus)
            PASCALSCRIPT_OP(Minus)
            PASCALSCRIPT_OP(Star)
            PASCALSCRIPT_OP(Div)
            PASCALSCRIPT_OP(Mod)
            PASCALSCRIPT_OP(And)
            PASCALSCRIPT_OP(Or)
            PASCALSCRIPT_OP(Xor)
            PASCALSCRIPT_OP(Shl)
            PASCALSCRIPT_OP(Shr)
            PASCALSCRIPT_OP(Equal)
            PASCALSCRIPT_OP(NotEqual)
            PASCALSCRIPT_OP(Less)
            PASCALSCRIPT_OP(Greater)
            PASCALSCRIPT_OP(LessEqual)
            PASCALSCRIPT_OP(GreaterEqual)
#undef PASCALSCRIPT_OP
        default:
            return nullptr;
        }
    }

    // Picks the node by the kind of expression. A case that breaks without setting node ends in
    // TGeneral below; that is the way to leave a form to the interpreter.
    TExprPtr TBuilder::Expr(const TExpr& iExpr)
    {
        TExprPtr node;
        switch (iExpr.Kind) {
        case TExprKind::Integer:
            node = std::make_unique<TIntConstant>(static_cast<std::int64_t>(iExpr.IntValue));
            break;
        case TExprKind::String:
            node = std::make_unique<TTextConstant>(A::Eval(fRun, iExpr));
            break;
        case TExprKind::Name: {
            const TSymbol* symbol = iExpr.Symbol;
            TPlace place;
            if (iExpr.WithLevel >= 0 || !symbol)
                break;
            // A constant held as Int goes into the node as a number. A constant of another kind,
            // such as a text, fits none of these tests and stays general.
            if (symbol->Kind == TSymbolKind::Constant
                && symbol->Value.Kind == TConstValue::TKind::Int)
                node = std::make_unique<TIntConstant>(symbol->Value.Int);
            else if (PlaceOf(iExpr, fLevel, place))
                node = Variable(place);
            else if (symbol->Kind == TSymbolKind::Routine && iExpr.Invoked)
                node = Call(iExpr);
            break;
        }
        case TExprKind::Binary:
            node = Binary(iExpr);
            break;
        case TExprKind::Unary: {
            // Float and set operands stay with the interpreter, and so does a unary plus, which
            // none of the tests below accepts.
            if (!IsOrd(iExpr.Left->Type) || !IsOrd(iExpr.Type))
                break;
            TUnary::TOp op;
            if (iExpr.Op == TTokenKind::Minus && !IsBoolean(iExpr.Type))
                op = TUnary::TOp::Negate;
            else if (iExpr.Op == TTokenKind::Not)
                op = IsBoolean(iExpr.Type) ? TUnary::TOp::Not : TUnary::TOp::Complement;
            else
                break;
            node = std::make_unique<TUnary>(Expr(*iExpr.Left), op, TWidth::Of(iExpr.Type));
            break;
        }
        case TExprKind::Call:
            // Takes direct calls of a routine by its name. Other callees, such as a method behind
            // a dot or a name found through a with, go to TGeneral.
            if (iExpr.Invoked && iExpr.Left->Kind == TExprKind::Name && iExpr.Left->Symbol
                && iExpr.Left->Symbol->Kind == TSymbolKind::Routine && iExpr.Left->WithLevel < 0)
                node = Call(iExpr);
            break;
        case TExprKind::Index:
            node = Element(iExpr);
            break;
        default:
            break;
        }
        if (!node)
            node = std::make_unique<TGeneral>(iExpr);
        return node;
    }

    // Both operands and the result must be ordinal, so float, text and set operators give null.
    // Comparisons have to be sorted out first: their result is boolean, and the boolean branch
    // further down refuses them.
    TExprPtr TBuilder::Binary(const TExpr& iExpr)
    {
        const TType* left = BaseType(iExpr.Left->Type);
        const TType* right = BaseType(iExpr.Right->Type);
        const TType* type = BaseType(iExpr.Type);
        TTokenKind op = iExpr.Op;
        if (!IsOrd(left) || !IsOrd(right) || !IsOrd(type))
            return nullptr;
        switch (op) {
        case TTokenKind::Equal:
        case TTokenKind::NotEqual:
        case TTokenKind::Less:
        case TTokenKind::Greater:
        case TTokenKind::LessEqual:
        case TTokenKind::GreaterEqual:
            // A character beside a text compares as text; two ordinals by their values.
            return Make<TCompare>(op, Expr(*iExpr.Left), Expr(*iExpr.Right));
        default:
            break;
        }
        if (IsChar(type))
            return nullptr;
        // The left operand's type decides: on booleans, and and or may skip the right side, while
        // on integers they combine bits, so 6 and 3 gives 2 through TArith.
        if (IsBoolean(left) && (op == TTokenKind::And || op == TTokenKind::Or))
            return std::make_unique<TShortCut>(
                Expr(*iExpr.Left), Expr(*iExpr.Right), op == TTokenKind::And);
        if (IsBoolean(type)) {
            if (op != TTokenKind::Xor && op != TTokenKind::And && op != TTokenKind::Or)
                return nullptr;
            return Make<TBoolean>(op, Expr(*iExpr.Left), Expr(*iExpr.Right));
        }
        return Make<TArith>(op, Expr(*iExpr.Left), Expr(*iExpr.Right), TWidth::Of(type));
    }

    // Serves both F(x), a Call whose Left is the name, and a bare F, where the expression is
    // itself the callee and has no arguments. Host routines go on to HostCall. A script routine
    // gets a TOrdinalCall if its parameters are ordinals passed by value or const and it returns
    // an ordinal or nothing; otherwise the result is null.
    TExprPtr TBuilder::Call(const TExpr& iExpr)
    {
        const TExpr& callee = iExpr.Kind == TExprKind::Call ? *iExpr.Left : iExpr;
        const TSymbol& routine = *callee.Symbol;
        if (routine.Host)
            return HostCall(iExpr);
        if (!routine.Decl)
            return nullptr;
        const TSignature& signature = *routine.Signature;
        size_t count = iExpr.Kind == TExprKind::Call ? iExpr.Args.size() : 0;
        // TOrdinalCall passes exactly what is written, so a call that leaves out arguments takes
        // the general way. 8 is the size of the array the node fills.
        if (count != signature.Params.size() || count > 8)
            return nullptr;
        if (signature.Result && !IsOrd(signature.Result))
            return nullptr;
        std::vector<TExprPtr> args;
        for (size_t i = 0; i < count; ++i) {
            const TParam& param = signature.Params[i];
            if ((param.Mode != TParamMode::Value && param.Mode != TParamMode::Const)
                || !IsOrd(param.Type) || !IsOrd(iExpr.Args[i]->Type))
                return nullptr;
            args.push_back(Expr(*iExpr.Args[i]));
        }
        return std::make_unique<TOrdinalCall>(routine, std::move(args));
    }

    // Looser than Call: types are not tested, because THostCall converts where needed, and fewer
    // arguments than parameters are accepted, with only those written passed on. A parameter of
    // another mode than value or const gives null, as the node hands over values and not
    // variables.
    TExprPtr TBuilder::HostCall(const TExpr& iExpr)
    {
        const TExpr& callee = iExpr.Kind == TExprKind::Call ? *iExpr.Left : iExpr;
        const TSymbol& routine = *callee.Symbol;
        const TSignature& signature = *routine.Signature;
        // A named empty list lets given be a reference in both cases. A temporary would force a
        // copy, which a vector of unique_ptr does not allow.
        static const std::vector<std::unique_ptr<TExpr>> kNoArgs;
        const auto& given = iExpr.Kind == TExprKind::Call ? iExpr.Args : kNoArgs;
        if (given.size() > signature.Params.size())
            return nullptr;
        std::vector<TExprPtr> args;
        std::vector<const TType*> from;
        for (size_t i = 0; i < given.size(); ++i) {
            TParamMode mode = signature.Params[i].Mode;
            if (mode != TParamMode::Value && mode != TParamMode::Const)
                return nullptr;
            args.push_back(Expr(*given[i]));
            from.push_back(given[i]->Type);
        }
        return std::make_unique<THostCall>(routine, std::move(args), std::move(from));
    }

    TStmtPtr TBuilder::Append(const TStmt& iStmt)
    {
        const TExpr& target = *iStmt.Target;
        TPlace place;
        if (!PlaceOf(target, fLevel, place) || !IsString(BaseType(target.Type)))
            return nullptr;
        std::vector<const TExpr*> pieces = AppendedPieces(iStmt);
        if (pieces.empty())
            return nullptr;
        std::vector<TExprPtr> nodes;
        for (const TExpr* piece : pieces)
            nodes.push_back(Expr(*piece));
        return std::make_unique<TAppend>(iStmt, place, std::move(nodes));
    }

    // Covers one ordinal index on a plain array variable. In a[i][j] the left side is itself an
    // indexed expression and has no place, so the outer index gives null; indexing a string does
    // too.
    TExprPtr TBuilder::Element(const TExpr& iExpr)
    {
        TPlace place;
        const TType* array = BaseType(iExpr.Left->Type);
        if (!PlaceOf(*iExpr.Left, fLevel, place) || iExpr.Args.size() != 1 || !array
            || !IsOrd(iExpr.Args[0]->Type))
            return nullptr;
        if (array->Kind != TTypeKind::DynamicArray && array->Kind != TTypeKind::StaticArray
            && array->Kind != TTypeKind::OpenArray)
            return nullptr;
        // A static array brings its declared lower bound; the other two kinds count from 0.
        std::int64_t low = array->Kind == TTypeKind::StaticArray ? array->Low : 0;
        return std::make_unique<TElement>(place, Expr(*iExpr.Args[0]), low);
    }

    // Statements ---------------------------------------------------------------------

    // A statement the nodes do not cover: the interpreter's general execution.
    struct TGeneralStmt final : TStmtNode {
        const TStmt& S;
        explicit TGeneralStmt(const TStmt& iStmt)
            : S(iStmt)
        {
        }
        TFlow Exec(TInterpreter& ioRun) const override { return A::Exec(ioRun, S); }
    };

    // Base for statement nodes. S goes to Step before the work starts, and some nodes also read
    // its flags or types while running, such as Downto in TFor.
    struct TNodeStmt : TStmtNode {
        const TStmt& S;
        explicit TNodeStmt(const TStmt& iStmt)
            : S(iStmt)
        {
        }
    };

    // Runs the list in order. The first flow other than Normal ends it and goes to the caller, so
    // a Break inside nested blocks climbs until a loop takes it.
    TFlow ExecAll(TInterpreter& ioRun, const std::vector<TStmtPtr>& iList)
    {
        for (const auto& stmt : iList) {
            TFlow flow = stmt->Exec(ioRun);
            if (flow != TFlow::Normal)
                return flow;
        }
        return TFlow::Normal;
    }

    // Null stands for a statement that was not written, such as a missing else, and counts as
    // finished normally.
    TFlow ExecOptional(TInterpreter& ioRun, const TStmtPtr& iStmt)
    {
        return iStmt ? iStmt->Exec(ioRun) : TFlow::Normal;
    }

    struct TEmptyStmt final : TNodeStmt {
        using TNodeStmt::TNodeStmt;
        TFlow Exec(TInterpreter& ioRun) const override
        {
            A::Step(ioRun, S);
            return TFlow::Normal;
        }
    };

    struct TCompound final : TNodeStmt {
        std::vector<TStmtPtr> Body;
        TCompound(const TStmt& iStmt, std::vector<TStmtPtr> iBody)
            : TNodeStmt(iStmt)
            , Body(std::move(iBody))
        {
        }
        TFlow Exec(TInterpreter& ioRun) const override
        {
            A::Step(ioRun, S);
            return ExecAll(ioRun, Body);
        }
    };

    // An ordinal variable takes an ordinal value.
    struct TAssignOrdinal final : TNodeStmt {
        TPlace Target;
        TExprPtr Value;
        TWidth Width;
        TAssignOrdinal(const TStmt& iStmt, TPlace iTarget, TExprPtr iValue, TWidth iWidth)
            : TNodeStmt(iStmt)
            , Target(iTarget)
            , Value(std::move(iValue))
            , Width(iWidth)
        {
        }
        TFlow Exec(TInterpreter& ioRun) const override
        {
            A::Step(ioRun, S);
            // The value is worked out before the variable is fetched, so nothing it calls can run
            // between getting the reference and storing through it.
            std::int64_t v = Width.Cut(Value->Int(ioRun));
            TValue& to = Target.Get(ioRun);
            to.Kind = TKind::Int;
            to.Int = v;
            return TFlow::Normal;
        }
    };

    struct TAssignElement final : TNodeStmt {
        std::unique_ptr<TElement> Target;
        TExprPtr Value;
        TWidth Width;
        TAssignElement(
            const TStmt& iStmt, std::unique_ptr<TElement> iTarget, TExprPtr iValue, TWidth iWidth)
            : TNodeStmt(iStmt)
            , Target(std::move(iTarget))
            , Value(std::move(iValue))
            , Width(iWidth)
        {
        }
        TFlow Exec(TInterpreter& ioRun) const override
        {
            A::Step(ioRun, S);
            // The right side runs before the index: in a[F] := G, G is called first and then F.
            // The array is looked up after G has run, so the range check sees the length that G
            // left behind.
            std::int64_t v = Width.Cut(Value->Int(ioRun));
            TValue& to = Target->Place(ioRun);
            to.Kind = TKind::Int;
            to.Int = v;
            return TFlow::Normal;
        }
    };

    // Inc and Dec of an ordinal variable.
    struct TStepVariable final : TNodeStmt {
        TPlace Target;
        TExprPtr By; // null for 1
        bool Down;
        TWidth Width;
        TStepVariable(const TStmt& iStmt, TPlace iTarget, TExprPtr iBy, bool iDown, TWidth iWidth)
            : TNodeStmt(iStmt)
            , Target(iTarget)
            , By(std::move(iBy))
            , Down(iDown)
            , Width(iWidth)
        {
        }
        TFlow Exec(TInterpreter& ioRun) const override
        {
            A::Step(ioRun, S);
            // Dec is an Inc by the negated amount: Dec(i, 3) with i = 10 adds -3 and stores 7.
            std::int64_t by = By ? By->Int(ioRun) : 1;
            if (Down)
                by = -by;
            TValue& to = Target.Get(ioRun);
            // Added as unsigned so that the sum wraps instead of overflowing, then cut to the
            // variable's type.
            to.Int = Width.Cut(static_cast<std::int64_t>(
                static_cast<std::uint64_t>(to.Int) + static_cast<std::uint64_t>(by)));
            return TFlow::Normal;
        }
    };

    struct TCallStmt final : TNodeStmt {
        TExprPtr Call;
        TCallStmt(const TStmt& iStmt, TExprPtr iCall)
            : TNodeStmt(iStmt)
            , Call(std::move(iCall))
        {
        }
        TFlow Exec(TInterpreter& ioRun) const override
        {
            A::Step(ioRun, S);
            Call->Value(ioRun);
            return TFlow::Normal;
        }
    };

    // Ends the current statement list by returning Flow. Loops take Break and Continue, while Exit
    // passes through them. From is the type of Exit's argument, needed to convert the value to the
    // result type.
    struct TLeave final : TNodeStmt {
        TFlow Flow;
        TExprPtr Result; // Exit(value)
        const TType* From = nullptr;
        TLeave(const TStmt& iStmt, TFlow iFlow, TExprPtr iResult, const TType* iFrom = nullptr)
            : TNodeStmt(iStmt)
            , Flow(iFlow)
            , Result(std::move(iResult))
            , From(iFrom)
        {
        }
        TFlow Exec(TInterpreter& ioRun) const override
        {
            A::Step(ioRun, S);
            if (Result) {
                TValue value = Result->Value(ioRun);
                auto& frame = A::Frame(ioRun);
                // A negative ResultIndex means the frame has no Result slot; the value has been
                // evaluated by then and is dropped.
                if (frame.ResultIndex >= 0)
                    frame.Slots[static_cast<size_t>(frame.ResultIndex)]
                        = A::Coerce(ioRun, std::move(value), From, frame.ResultType).Clone();
            }
            return Flow;
        }
    };

    struct TIf final : TNodeStmt {
        TExprPtr Cond;
        TStmtPtr Then, Else;
        TIf(const TStmt& iStmt, TExprPtr iCond, TStmtPtr iThen, TStmtPtr iElse)
            : TNodeStmt(iStmt)
            , Cond(std::move(iCond))
            , Then(std::move(iThen))
            , Else(std::move(iElse))
        {
        }
        TFlow Exec(TInterpreter& ioRun) const override
        {
            A::Step(ioRun, S);
            return ExecOptional(ioRun, Cond->Int(ioRun) != 0 ? Then : Else);
        }
    };

    struct TWhile final : TNodeStmt {
        TExprPtr Cond;
        TStmtPtr Body;
        TWhile(const TStmt& iStmt, TExprPtr iCond, TStmtPtr iBody)
            : TNodeStmt(iStmt)
            , Cond(std::move(iCond))
            , Body(std::move(iBody))
        {
        }
        TFlow Exec(TInterpreter& ioRun) const override
        {
            A::Step(ioRun, S);
            while (Cond->Int(ioRun) != 0) {
                // Break ends the loop as a normal statement, and Exit is passed on. Continue needs
                // no test of its own: it has already cut the body short and, like Normal, leads to
                // the next check of Cond.
                TFlow flow = ExecOptional(ioRun, Body);
                if (flow == TFlow::Break)
                    break;
                if (flow == TFlow::Exit)
                    return flow;
                // Step is called for each further pass as well, so even a loop with an empty body
                // goes through it every time round.
                A::Step(ioRun, S);
            }
            return TFlow::Normal;
        }
    };

    // The body runs at least once and the loop ends when Cond becomes true, the reverse of TWhile.
    // A Continue in the body still leads to the test of Cond.
    struct TRepeat final : TNodeStmt {
        TExprPtr Cond;
        std::vector<TStmtPtr> Body;
        TRepeat(const TStmt& iStmt, TExprPtr iCond, std::vector<TStmtPtr> iBody)
            : TNodeStmt(iStmt)
            , Cond(std::move(iCond))
            , Body(std::move(iBody))
        {
        }
        TFlow Exec(TInterpreter& ioRun) const override
        {
            A::Step(ioRun, S);
            for (;;) {
                TFlow flow = ExecAll(ioRun, Body);
                if (flow == TFlow::Break)
                    break;
                if (flow == TFlow::Exit)
                    return flow;
                A::Step(ioRun, S);
                if (Cond->Int(ioRun) != 0)
                    break;
            }
            return TFlow::Normal;
        }
    };

    // Both bounds are worked out once, before the first pass. A private i drives the loop and is
    // copied to the variable on each pass, so an assignment to the variable in the body does not
    // change the number of passes. After for i := 1 to 3 the variable holds 3 if the body left it
    // alone; when there are no passes it is not written.
    struct TFor final : TNodeStmt {
        TPlace Counter;
        TExprPtr From, To;
        TStmtPtr Body;
        TFor(const TStmt& iStmt, TPlace iCounter, TExprPtr iFrom, TExprPtr iTo, TStmtPtr iBody)
            : TNodeStmt(iStmt)
            , Counter(iCounter)
            , From(std::move(iFrom))
            , To(std::move(iTo))
            , Body(std::move(iBody))
        {
        }
        TFlow Exec(TInterpreter& ioRun) const override
        {
            A::Step(ioRun, S);
            TValue& counter = Counter.Get(ioRun);
            std::int64_t from = From->Int(ioRun);
            std::int64_t to = To->Int(ioRun);
            bool down = S.Downto;
            if (down ? from < to : from > to)
                return TFlow::Normal;
            for (std::int64_t i = from;; down ? --i : ++i) {
                counter.Kind = TKind::Int;
                counter.Int = i;
                TFlow flow = ExecOptional(ioRun, Body);
                if (flow == TFlow::Break)
                    break;
                if (flow == TFlow::Exit)
                    return flow;
                // Tested before the step, so i never goes beyond the bound; a loop up to the
                // largest 64-bit number stops here instead of overflowing.
                if (i == to)
                    break;
                A::Step(ioRun, S);
            }
            return TFlow::Normal;
        }
    };

    // Tries the labels in the order written and runs the branch of the first match; later labels
    // are not evaluated. Without a match the Else list runs, and an empty one counts as finished
    // normally.
    struct TCase final : TNodeStmt {
        struct TLabel {
            TExprPtr Low, High; // High null for a single value
        };
        struct TBranch {
            std::vector<TLabel> Labels;
            TStmtPtr Body;
        };
        TExprPtr Value;
        std::vector<TBranch> Branches;
        std::vector<TStmtPtr> Else;
        TCase(const TStmt& iStmt, TExprPtr iValue)
            : TNodeStmt(iStmt)
            , Value(std::move(iValue))
        {
        }
        TFlow Exec(TInterpreter& ioRun) const override
        {
            A::Step(ioRun, S);
            TValue value = Value->Value(ioRun);
            // The selector's type governs the comparison, so a text selector compares as text.
            // With the value 4 and the label 3..5 the two comparisons give 1 and -1, and the range
            // matches; both ends belong to it.
            const TType* type = S.Value->Type;
            for (const auto& branch : Branches)
                for (const auto& label : branch.Labels) {
                    bool match = false;
                    if (label.High)
                        match = Compare(value, label.Low->Value(ioRun), type) >= 0
                            && Compare(value, label.High->Value(ioRun), type) <= 0;
                    else
                        match = Compare(value, label.Low->Value(ioRun), type) == 0;
                    if (match)
                        return ExecOptional(ioRun, branch.Body);
                }
            return ExecAll(ioRun, Else);
        }
    };

    struct TTryExcept final : TNodeStmt {
        struct THandler {
            const TExceptHandler& Decl;
            std::string Key; // the class named, in upper case
            TStmtPtr Body;
        };
        std::vector<TStmtPtr> Body;
        std::vector<THandler> Handlers;
        std::vector<TStmtPtr> Else;
        TTryExcept(const TStmt& iStmt, std::vector<TStmtPtr> iBody)
            : TNodeStmt(iStmt)
            , Body(std::move(iBody))
        {
        }
        TFlow Exec(TInterpreter& ioRun) const override
        {
            A::Step(ioRun, S);
            try {
                return ExecAll(ioRun, Body);
            } catch (const A::TRaised& raised) {
                // A raise with Stop set is offered neither to the handlers nor to the else part
                // and goes on upward.
                if (raised.Stop)
                    throw;
                // This shared owner keeps the raised object alive while it is handled. The scope
                // object after it is a local of the catch block, so it covers the handler's body
                // and the else part alike.
                std::shared_ptr<TScriptObject> object = raised.Object;
                THandlingScope handling(A::Handling(ioRun), object);
                for (const auto& handler : Handlers) {
                    if (!handler.Decl.Class || !IsInstanceOf(*object, handler.Key))
                        continue;
                    // The variable gets the object before the body runs. A handler without a
                    // Symbol has no variable to fill.
                    if (handler.Decl.Symbol) {
                        TValue value;
                        value.Kind = TKind::Object;
                        value.Object = object;
                        A::Slot(ioRun, *handler.Decl.Symbol) = value;
                    }
                    return ExecOptional(ioRun, handler.Body);
                }
                // HasElse is asked instead of testing whether Else is empty: an else part without
                // statements still ends the exception, while without an else part the same
                // exception goes on.
                if (S.HasElse)
                    return ExecAll(ioRun, Else);
                throw;
            }
        }
    };

    // Runs Finally after a normal end of Body, after a Break, Continue or Exit in it, and after a
    // raise, one with Stop set included.
    struct TTryFinally final : TNodeStmt {
        std::vector<TStmtPtr> Body, Finally;
        TTryFinally(const TStmt& iStmt, std::vector<TStmtPtr> iBody, std::vector<TStmtPtr> iFinally)
            : TNodeStmt(iStmt)
            , Body(std::move(iBody))
            , Finally(std::move(iFinally))
        {
        }
        TFlow Exec(TInterpreter& ioRun) const override
        {
            A::Step(ioRun, S);
            TFlow flow = TFlow::Normal;
            try {
                flow = ExecAll(ioRun, Body);
            } catch (const A::TRaised&) {
                // The flow of Finally is not looked at here: once the list has run, the same
                // exception goes on.
                ExecAll(ioRun, Finally);
                throw;
            }
            // A leave written in Finally wins over one from Body: with Exit in Body and Break in
            // Finally, Break is returned. If Finally ends normally, the Exit goes on.
            TFlow after = ExecAll(ioRun, Finally);
            return after != TFlow::Normal ? after : flow;
        }
    };

    std::vector<TStmtPtr> TBuilder::List(const std::vector<std::unique_ptr<TStmt>>& iList)
    {
        std::vector<TStmtPtr> out;
        out.reserve(iList.size());
        for (const auto& stmt : iList)
            out.push_back(Stmt(*stmt));
        return out;
    }

    // Gives a node for each statement. A case that breaks out of the switch ends in TGeneralStmt,
    // which hands the statement with all it contains to the interpreter.
    TStmtPtr TBuilder::Stmt(const TStmt& iStmt)
    {
        auto optional = [&](const std::unique_ptr<TStmt>& iChild) {
            return iChild ? Stmt(*iChild) : TStmtPtr();
        };
        switch (iStmt.Kind) {
        case TStmtKind::Empty:
            return std::make_unique<TEmptyStmt>(iStmt);
        case TStmtKind::Compound:
            return std::make_unique<TCompound>(iStmt, List(iStmt.Body));
        case TStmtKind::Assign:
            // The two cannot both fit: Assign asks for an ordinal target and Append for a string
            // one. Other assignments fall to the general statement.
            if (TStmtPtr node = Assign(iStmt))
                return node;
            if (TStmtPtr node = Append(iStmt))
                return node;
            break;
        case TStmtKind::Call:
            return CallStmt(iStmt);
        case TStmtKind::If:
            return std::make_unique<TIf>(
                iStmt, Expr(*iStmt.Value), optional(iStmt.Then), optional(iStmt.Else));
        case TStmtKind::While:
            return std::make_unique<TWhile>(iStmt, Expr(*iStmt.Value), optional(iStmt.Then));
        case TStmtKind::Repeat:
            return std::make_unique<TRepeat>(iStmt, Expr(*iStmt.Value), List(iStmt.Body));
        case TStmtKind::For: {
            TPlace counter;
            if (!PlaceOf(*iStmt.Target, fLevel, counter))
                break;
            return std::make_unique<TFor>(
                iStmt, counter, Expr(*iStmt.Value), Expr(*iStmt.Stop), optional(iStmt.Then));
        }
        case TStmtKind::Case: {
            auto node = std::make_unique<TCase>(iStmt, Expr(*iStmt.Value));
            for (const auto& branch : iStmt.Branches) {
                TCase::TBranch out;
                for (const auto& label : branch.Labels) {
                    // A range is split into its two ends; a single value leaves High null, which
                    // TCase takes as a test for equality.
                    if (label->Kind == TExprKind::Binary && label->Op == TTokenKind::DotDot)
                        out.Labels.push_back({ Expr(*label->Left), Expr(*label->Right) });
                    else
                        out.Labels.push_back({ Expr(*label), nullptr });
                }
                out.Body = optional(branch.Body);
                node->Branches.push_back(std::move(out));
            }
            // The else statements of a case are kept in Body, which has no other use for this kind
            // here.
            node->Else = List(iStmt.Body);
            return node;
        }
        case TStmtKind::TryExcept: {
            auto node = std::make_unique<TTryExcept>(iStmt, List(iStmt.Body));
            for (const auto& handler : iStmt.Handlers)
                node->Handlers.push_back(
                    { handler, handler.Class ? UpperCase(handler.Class->Name) : std::string(),
                        optional(handler.Body) });
            // The else statements of a try except are kept in Finally.
            node->Else = List(iStmt.Finally);
            return node;
        }
        case TStmtKind::TryFinally:
            return std::make_unique<TTryFinally>(iStmt, List(iStmt.Body), List(iStmt.Finally));
        // Both are run by the interpreter, a with together with its body, so no nodes are built
        // for the statements inside it.
        case TStmtKind::Raise:
        case TStmtKind::With:
            break;
        }
        return std::make_unique<TGeneralStmt>(iStmt);
    }

    // Handles an ordinal value for an ordinal target, either a plain variable or an array element.
    // The width comes from the target's type and not from the value's.
    TStmtPtr TBuilder::Assign(const TStmt& iStmt)
    {
        const TExpr& target = *iStmt.Target;
        const TExpr& value = *iStmt.Value;
        if (!IsOrd(target.Type) || !IsOrd(value.Type))
            return nullptr;
        TPlace place;
        if (PlaceOf(target, fLevel, place))
            return std::make_unique<TAssignOrdinal>(
                iStmt, place, Expr(value), TWidth::Of(target.Type));
        if (target.Kind == TExprKind::Index) {
            TExprPtr element = Element(target);
            if (!element)
                return nullptr;
            // The cast needs no test because Element returns either a TElement or null, and null
            // was turned away above. If Element ever builds another type of node, this line has to
            // change with it.
            return std::make_unique<TAssignElement>(iStmt,
                std::unique_ptr<TElement>(static_cast<TElement*>(element.release())), Expr(value),
                TWidth::Of(target.Type));
        }
        return nullptr;
    }

    // Break, Continue and Exit become flows here instead of calls. Inc and Dec get their own node
    // when they change a plain ordinal variable by an ordinal amount; on an array element, for
    // example, they end in TCallStmt like other calls.
    TStmtPtr TBuilder::CallStmt(const TStmt& iStmt)
    {
        const TExpr& call = *iStmt.Value;
        if (const TSymbol* builtin = BuiltinCalled(call)) {
            static const std::vector<std::unique_ptr<TExpr>> kNoArgs;
            const auto& args = call.Kind == TExprKind::Call ? call.Args : kNoArgs;
            TPlace place;
            switch (builtin->Builtin) {
            case TBuiltin::Break:
                return std::make_unique<TLeave>(iStmt, TFlow::Break, nullptr);
            case TBuiltin::Continue:
                return std::make_unique<TLeave>(iStmt, TFlow::Continue, nullptr);
            case TBuiltin::Exit:
                return std::make_unique<TLeave>(iStmt, TFlow::Exit,
                    args.empty() ? nullptr : Expr(*args[0]),
                    args.empty() ? nullptr : args[0]->Type);
            case TBuiltin::Inc:
            case TBuiltin::Dec:
                if (!args.empty() && IsOrd(args[0]->Type) && PlaceOf(*args[0], fLevel, place)
                    && (args.size() == 1 || IsOrd(args[1]->Type)))
                    return std::make_unique<TStepVariable>(iStmt, place,
                        args.size() > 1 ? Expr(*args[1]) : nullptr,
                        builtin->Builtin == TBuiltin::Dec, TWidth::Of(args[0]->Type));
                break;
            default:
                break;
            }
        }
        return std::make_unique<TCallStmt>(iStmt, Expr(call));
    }

} // namespace

// Prepares the starting frame, the parameter and result types and the nodes of the body. Decl, its
// Block and the Signature are read without a test, so iRoutine must be a routine written in
// script.
std::unique_ptr<TRoutineCode> BuildRoutineCode(TInterpreter& ioRun, const TSymbol* iRoutine)
{
    auto code = std::make_unique<TRoutineCode>();
    const TRoutineDecl& decl = *iRoutine->Decl;
    const TSignature& signature = *iRoutine->Signature;
    code->ParamCount = signature.Params.size();
    auto frameSize = static_cast<size_t>(decl.FrameSize);
    // Initial leaves out the parameters, which come first in the frame. With 2 parameters and a
    // frame of 5 slots it has 3 entries: slot 2 is entry 0 and holds Result in a function, and
    // slot 3 is entry 1. The comparison keeps the unsigned difference from wrapping when the frame
    // is the smaller number.
    code->Initial.resize(frameSize > code->ParamCount ? frameSize - code->ParamCount : 0);
    auto initial = [&](size_t iSlot) -> TValue& { return code->Initial[iSlot - code->ParamCount]; };
    if (signature.Result) {
        code->ResultIndex = static_cast<int>(code->ParamCount);
        code->ResultType = signature.Result;
        initial(code->ParamCount) = DefaultValue(signature.Result);
    }
    for (const auto& d : decl.Block->Decls)
        if (const auto* var = std::get_if<TVarDecl>(&d))
            for (const TSymbol* symbol : var->Symbols)
                initial(static_cast<size_t>(symbol->Index)) = DefaultValue(symbol->Type);
    // Stays true only if each parameter is an ordinal passed by value or const and each further
    // slot starts as Int 0. A single var parameter is enough to make it false.
    code->OrdinalFrame = true;
    for (const auto& param : signature.Params) {
        code->ParamTypes.push_back(param.Type);
        if ((param.Mode != TParamMode::Value && param.Mode != TParamMode::Const)
            || !IsOrd(param.Type))
            code->OrdinalFrame = false;
    }
    // Slots that are neither parameters, Result nor locals (exception handler variables)
    // start empty: they hold objects.
    for (const TValue& slot : code->Initial)
        if (slot.Kind != TKind::Int || slot.Int != 0)
            code->OrdinalFrame = false;
    // The builder gets the routine's own level, so that variables of that level count as local to
    // the running frame.
    code->Body = TBuilder(ioRun, iRoutine->Level).Stmt(*decl.Block->Body);
    return code;
}

// The main block is built at level 0, so variables of that level take the local way here, while
// code built for a deeper level reaches them through Outer.
std::unique_ptr<TStmtNode> BuildMainCode(TInterpreter& ioRun, const TProgram& iProgram)
{
    return TBuilder(ioRun, 0).Stmt(*iProgram.Block.Body);
}

} // namespace pascalscript
