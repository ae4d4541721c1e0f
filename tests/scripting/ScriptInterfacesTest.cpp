// The program's interfaces as scripts call them: every declared slot of every registered
// interface is either callable or kept uncallable on purpose, and calls reach the native
// objects behind them.

#include "ScriptTestFixture.h"

#include "scripting/ScriptSlotTable.h"

#include "core/StringsIntf.h"

#include <QRegularExpression>

namespace scripttest {
namespace {

    // The variables and the call of a probe for a declaration's parameters:
    // "Function Find( iGUID : TGUID; iForce : boolean) : IModule" gives the variables
    // "p0 : TGUID; p1 : boolean;" and the call "Find(p0, p1)".
    QString ProbeStatement(const QString& iDeclaration, QString& ioVariables)
    {
        static const QRegularExpression shape(
            QStringLiteral("^(?:Function|Procedure)\\s+(\\w+)\\s*(?:\\((.*)\\))?"),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression mode(QStringLiteral("^(const|var|out)\\s+"));
        const auto m = shape.match(iDeclaration);
        QStringList arguments;
        for (QString group : m.captured(2).split(';', Qt::SkipEmptyParts)) {
            group = group.trimmed().remove(mode);
            const QString type = group.section(':', 1).trimmed();
            for (int i = 0, n = int(group.section(':', 0, 0).split(',').size()); i < n; ++i) {
                const QString variable = QStringLiteral("v%1").arg(ioVariables.count(';'));
                ioVariables += variable + " : " + type + "; ";
                arguments.append(variable);
            }
        }
        return m.captured(1) + (arguments.isEmpty() ? QString() : '(' + arguments.join(", ") + ')');
    }

    class ScriptInterfaces : public ScriptFixture {
    protected:
        // Whether a script calling the interface's methods compiles.
        bool Compiles(const QString& iInterface, const QStringList& iDeclarations)
        {
            QString variables = QStringLiteral("v : integer; ");
            QString body;
            for (const QString& declaration : iDeclarations)
                body += "  o." + ProbeStatement(declaration, variables) + ";\n";
            try {
                auto script = NewScript();
                script->SetText(QStringLiteral("procedure Probe(o : %1);\nvar %2\nbegin\n%3end;\n"
                                               "begin\nend.")
                                    .arg(iInterface, variables, body));
                script->Compile();
                return true;
            } catch (const Exception& error) {
                fLastError = error.Message();
                return false;
            }
        }
        QString fLastError;
    };

    // Slots that scripts can name but not call: native event handlers and message queues
    // (a script procedure cannot run on the threads that call them), the native object
    // behind an interface, the system list of factory classes, the stream and string-list
    // classes that have no members here, and the date values that JSON text never holds.
    const QStringList kNativeOnly = { "Function GetOnSyncChange : TSyncChangeEvent",
        "Procedure SetOnSyncChange( iValue : TSyncChangeEvent)",
        "Function CreateQueue( iProc : TMessageProc; iCatchAll : boolean) : TMessageHandle",
        "Function GetClasses( iGUID : TGUID) : IInterfaceList", "Function GetImplementor : TObject",
        "Procedure GetAttributes( iResultList : TStrings)",
        "Procedure LoadFromStream( iStream : TStream)",
        "Procedure SaveToStream( iStream : TStream; iIndent : boolean)",
        "Function GetValue : TDateTime", "Procedure SetValue( iValue : TDateTime)",
        "Procedure GetNames( oNames : TStrings)" };

    TEST_F(ScriptInterfaces, EveryDeclaredMethodIsCallableOrKeptUncallable)
    {
        Run(QStringLiteral("begin end.")); // registers every binding
        const auto tables = scripttables::All();
        ASSERT_GT(tables.size(), 20u);
        int callable = 0;
        for (const TScriptTableBase* table : tables) {
            const QString name = QString::fromUtf8(table->Name());
            const auto& declarations = table->Declarations();
            const std::vector<bool> bound = table->Callable();
            ASSERT_EQ(declarations.size(), bound.size()) << name.toStdString();
            QStringList calls;
            QStringList seen; // a method hides those of its name in the ancestors
            for (size_t i = declarations.size(); i-- > 0;) {
                const QString declaration = QString::fromStdString(declarations[i]);
                const QString method = declaration.section(' ', 1, 1).section('(', 0, 0).toUpper();
                if (seen.contains(method))
                    continue;
                seen.append(method);
                EXPECT_FALSE(declaration.contains("TPendingBinding"))
                    << name.toStdString() << ": " << declarations[i];
                if (bound[i]) {
                    calls.append(declaration);
                    continue;
                }
                if (kNativeOnly.contains(declaration))
                    continue;
                // A placeholder or a declaration naming an unknown type: no script compiles
                // a call into its slot.
                EXPECT_FALSE(Compiles(name, { declaration }))
                    << name.toStdString() << ": " << declarations[i];
            }
            EXPECT_TRUE(Compiles(name, calls))
                << name.toStdString() << ": " << fLastError.toStdString();
            callable += int(calls.size());
        }
        EXPECT_GT(callable, 300);
    }
} // namespace
} // namespace scripttest
