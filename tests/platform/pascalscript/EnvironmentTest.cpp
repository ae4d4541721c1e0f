// Host declarations: type texts, interface slots, GUIDs and identifier constants, and
// what registration refuses.

#include "ScriptTestHost.h"

#include <gtest/gtest.h>

namespace pascalscript::test {
namespace {

    std::unique_ptr<TCompiledScript> Compile(
        const std::shared_ptr<const TEnvironment>& iEnv, const std::string& iText)
    {
        auto script = TCompiler(iEnv).Compile(iText);
        for (const auto& error : script->ErrorTexts())
            ADD_FAILURE() << error;
        return script;
    }

    // The slot of each interface call statement of the main block, in order.
    std::vector<int> Slots(const TCompiledScript& iScript)
    {
        std::vector<int> slots;
        for (const auto& stmt : iScript.Program()->Block.Body->Body)
            slots.push_back(stmt->Value->Member);
        return slots;
    }

    TEST(Environment, SlotsCountIUnknownAndEveryAncestor)
    {
        const char* text = "var p: IPlaylist; i: IPlaylistItem;\n"
                           "begin\n"
                           "  p.GetCount; p.Clear; p.GetItem(0); p.Add(nil); p.GetDuration;\n"
                           "  i.GetTitle; i.GetDuration;\n"
                           "end.";
        auto first = Compile(TestEnvironment(), text);
        ASSERT_TRUE(first->Ok());
        // IBaseList: GetCount 3, Clear 4, a placeholder 5; IPlaylist: GetItem 6, Add 7, a
        // method of an unknown type 8, GetDuration 9.
        EXPECT_EQ(Slots(*first), (std::vector<int> { 3, 4, 6, 7, 9, 3, 6 }));
        auto second = Compile(TestEnvironment(), text);
        EXPECT_EQ(Slots(*second), Slots(*first));
    }

    TEST(Environment, ModuleInterfaceContinuesAfterItsCoreParent)
    {
        auto module = std::make_shared<TEnvironment>(TestEnvironment());
        TType* shuffled = module->AddInterface(
            "IPlaylist", "{7E0D9B1A-2C3B-4D5E-8F60-718293A4B5C6}", "IShuffledPlaylist");
        ASSERT_NE(shuffled, nullptr) << module->LastError();
        ASSERT_TRUE(module->RegisterMethod(shuffled, "Procedure Shuffle( iSeed : integer)"));
        module->AddInterfaceIdConstants();
        auto script = Compile(
            module, "var s: IShuffledPlaylist;\nbegin\n  s.Shuffle(1);\n  s.GetCount;\nend.");
        ASSERT_TRUE(script->Ok());
        EXPECT_EQ(Slots(*script), (std::vector<int> { 10, 3 }));
        const TSymbol* iid = module->Scope().Find("IID_ISHUFFLEDPLAYLIST");
        ASSERT_NE(iid, nullptr);
        EXPECT_EQ(iid->Value.Text, "{7E0D9B1A-2C3B-4D5E-8F60-718293A4B5C6}");
    }

    TEST(Environment, InterfaceIdentifiersAreUpperCaseGuids)
    {
        const TSymbol* iid = TestEnvironment()->Scope().Find("IID_IPLAYLIST");
        ASSERT_NE(iid, nullptr);
        EXPECT_EQ(iid->Type, TestEnvironment()->Types().String);
        EXPECT_EQ(iid->Value.Text, "{5A1E6C3B-0F4D-4E2A-9B7C-1D2E3F405162}");
        EXPECT_NE(TestEnvironment()->Scope().Find("IID_IUNKNOWN"), nullptr);
        // Scripts write the name in any case.
        auto script
            = Compile(TestEnvironment(), "const A = iid_IPlaylist; B = IID_IPLAYLIST;\nbegin end.");
        ASSERT_TRUE(script->Ok());
        const auto& decls = script->Program()->Block.Decls;
        EXPECT_EQ(std::get<TConstDecl>(decls[0]).Symbol->Value.Text, iid->Value.Text);
        EXPECT_EQ(std::get<TConstDecl>(decls[1]).Symbol->Value.Text, iid->Value.Text);
    }

    TEST(Environment, LongWordConstantsKeepTheirBits)
    {
        auto script = Compile(TestEnvironment(),
            "const Both = cdForceUpdate or cdHighBit; Clear = cdAllBits and not cdHighBit; Bit = "
            "cdHighBit shr 31;\n"
            "var w: LongWord;\nbegin\n  w := cdAllBits;\n  w := Both;\nend.");
        ASSERT_TRUE(script->Ok());
        const auto& decls = script->Program()->Block.Decls;
        const TSymbol* both = std::get<TConstDecl>(decls[0]).Symbol;
        EXPECT_EQ(both->Value.Int, 0x88000000);
        EXPECT_EQ(both->Type, TestEnvironment()->Types().Cardinal);
        EXPECT_EQ(std::get<TConstDecl>(decls[1]).Symbol->Value.Int, 0x7FFFFFFF);
        EXPECT_EQ(std::get<TConstDecl>(decls[2]).Symbol->Value.Int, 1);
    }

    struct TTypeText {
        const char* Name;
        std::string Text;
        TTypeKind Kind;
        std::string Shown; // TypeName of the element, the base or a detail
    };

    std::ostream& operator<<(std::ostream& ioStream, const TTypeText& iCase)
    {
        return ioStream << iCase.Name;
    }

    class TypeText : public ::testing::TestWithParam<TTypeText> { };

    TEST_P(TypeText, Declares)
    {
        TEnvironment env(TestEnvironment());
        ASSERT_TRUE(env.AddType("TNew", GetParam().Text)) << env.LastError();
        const TSymbol* symbol = env.Scope().Find("TNEW");
        ASSERT_NE(symbol, nullptr);
        const TType* type = symbol->Type;
        EXPECT_EQ(type->Kind, GetParam().Kind);
        std::string shown;
        switch (type->Kind) {
        case TTypeKind::StaticArray:
            shown = std::to_string(type->Low) + ".." + std::to_string(type->High) + " "
                + TypeName(type->Element);
            break;
        case TTypeKind::DynamicArray:
        case TTypeKind::Set:
            shown = TypeName(type->Element);
            break;
        case TTypeKind::Record:
            shown = type->Fields.back().Name + ":" + TypeName(type->Fields.back().Type);
            break;
        case TTypeKind::Enumeration:
            shown = type->Members.back() + "=" + std::to_string(type->High);
            break;
        case TTypeKind::Procedural:
            shown = TypeName(type->Signature->Params[0].Type);
            break;
        default:
            shown = TypeName(type);
            break;
        }
        EXPECT_EQ(shown, GetParam().Shown);
    }

    INSTANTIATE_TEST_SUITE_P(Environment, TypeText,
        ::testing::Values(TTypeText { "Alias", "double", TTypeKind::Float, "Double" },
            TTypeText { "AliasOfAlias", "TTimeValue", TTypeKind::Float, "Double" },
            TTypeText { "DynamicArray", "array of single", TTypeKind::DynamicArray, "Single" },
            TTypeText { "StaticArrayWithConstants", "array [  0 ..  PEAKDATA_LENGTH - 1] of single",
                TTypeKind::StaticArray, "0..4095 Single" },
            TTypeText { "Record",
                "record Term : string; Fields : TPlaylistItemTypes; Limit : integer; end",
                TTypeKind::Record, "Limit:Integer" },
            TTypeText { "Enumeration", "( ilA, ilB, ilC )", TTypeKind::Enumeration, "ilC=2" },
            TTypeText { "Set", "set of TAudioPurpose", TTypeKind::Set, "TAudioPurpose" },
            TTypeText { "Procedural", "Procedure ( iMessage : IPlaylistItem)",
                TTypeKind::Procedural, "IPlaylistItem" }),
        ::testing::PrintToStringParamName());

    TEST(Environment, RefusesBadDeclarations)
    {
        TEnvironment env(TestEnvironment());
        EXPECT_FALSE(env.AddType("TBad", "array of TMissing"));
        EXPECT_EQ(env.LastError(), "Unknown type 'TMissing'");
        EXPECT_FALSE(env.AddType("TBad", "record X: integer"));
        EXPECT_EQ(env.LastError(), "Unexpected end of file, 'end' expected");
        EXPECT_FALSE(env.AddType("TTwice", "integer") && env.AddType("ttwice", "double"));
        EXPECT_EQ(env.LastError(), "Duplicate identifier 'ttwice'");
        EXPECT_FALSE(env.AddConstant("TooBig", "LongInt", 0x80000000LL));
        EXPECT_EQ(env.LastError(), "Constant 2147483648 out of range for 'Integer'");
        EXPECT_TRUE(env.AddConstant("Fits", "LongWord", 0x80000000LL));
        EXPECT_FALSE(env.AddConstant("Negative", "LongWord", -1));
        EXPECT_EQ(env.AddInterface("IMissing", "{7E0D9B1A-2C3B-4D5E-8F60-718293A4B5C7}", "IOrphan"),
            nullptr);
        EXPECT_EQ(env.LastError(), "Interface type expected: 'IMissing'");
        EXPECT_EQ(env.AddInterface("IUNKNOWN", "not a guid", "IBadGuid"), nullptr);
        EXPECT_EQ(env.LastError(), "Invalid GUID 'not a guid'");
        // One GUID never serves two names.
        EXPECT_EQ(env.AddInterface("IUNKNOWN", "{5a1e6c3b-0f4d-4e2a-9b7c-1d2e3f405162}", "ICopy"),
            nullptr);
        EXPECT_EQ(env.LastError(),
            "GUID {5A1E6C3B-0F4D-4E2A-9B7C-1D2E3F405162} is used by 'IPlaylist' already");
        EXPECT_EQ(env.AddFunction("function Broken(: integer;"), nullptr);
        EXPECT_EQ(env.AddFunction("function Lost(x: TMissing): integer;"), nullptr);
        EXPECT_EQ(env.LastError(), "Unknown type 'TMissing'");
    }

    TEST(Environment, RepeatedInterfaceTakesNewParentAndAppends)
    {
        TEnvironment env(TestEnvironment());
        TType* forward
            = env.AddInterface("IUNKNOWN", "{7E0D9B1A-2C3B-4D5E-8F60-718293A4B5C8}", "INode");
        ASSERT_NE(forward, nullptr);
        EXPECT_TRUE(env.RegisterMethod(forward, "Function GetName : string"));
        TType* full
            = env.AddInterface("IStrings", "{7E0D9B1A-2C3B-4D5E-8F60-718293A4B5C8}", "INODE");
        EXPECT_EQ(full, forward);
        EXPECT_EQ(full->Parent, env.FindInterface("IStrings"));
        EXPECT_TRUE(env.RegisterMethod(full, "Procedure SetName( const iValue : string)"));
        EXPECT_EQ(full->Methods.size(), 2u);
        EXPECT_EQ(FirstSlot(full), 3 + 5);
        // No interface becomes its own ancestor.
        EXPECT_EQ(
            env.AddInterface("INode", "{7E0D9B1A-2C3B-4D5E-8F60-718293A4B5C8}", "INode"), nullptr);
    }

    TEST(Environment, HostRegistrationOfAPredeclaredClassKeepsTheSystemOne)
    {
        auto env = std::make_shared<TEnvironment>();
        ASSERT_NE(env->AddClass("TPersistent"), nullptr);
        const TType* strings = env->AddClass("TStrings", "TPersistent");
        ASSERT_NE(strings, nullptr);
        EXPECT_EQ(strings, env->Types().TStrings);
        ASSERT_NE(env->AddClass("TStringList", "TStrings"), nullptr);
        TType* node
            = env->AddInterface("IUNKNOWN", "{7E0D9B1A-2C3B-4D5E-8F60-718293A4B5C9}", "INode");
        ASSERT_TRUE(env->RegisterMethod(node, "Procedure GetAttributes( iResultList : TStrings)"));
        ASSERT_TRUE(env->AddFunction("function Node: INode;"));
        Compile(env,
            "var l: TStringList;\nbegin\n  l := TStringList.Create;\n  Node.GetAttributes(l);\n"
            "  l.Add('x'); l.Sorted := True;\nend.");
    }

} // namespace
} // namespace pascalscript::test
