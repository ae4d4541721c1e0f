/*
 * Registers constants, exception classes and types from the quorvanetypes table with the script
 * compiler. The order matters: leading constants come first, then the classes, then the types in
 * repeated passes, and last the constants that had to wait for the types. A failure to place the
 * types ends the import with an exception.
 */
#include "scripting/PSImport_QuorvaneTypes.h"

#include "scripting/QuorvaneTypesTable.h"

#include "core/Exception.h"

#include "platform/pascalscript/Environment.h"

namespace {

void AddConstant(TScriptRegistrar& ioRegistrar, const quorvanetypes::TConstant& iConstant)
{
    // A non-null Text marks a string constant, so an empty string still counts as one; with null,
    // TypeName and Value are used.
    if (iConstant.Text)
        ioRegistrar.StringConstant(iConstant.Name, QString::fromUtf8(iConstant.Text));
    else
        ioRegistrar.Constant(iConstant.Name, iConstant.TypeName, iConstant.Value);
}

} // namespace

void TPSImport_QuorvaneTypes::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    const auto& constants = quorvanetypes::Constants();
    for (size_t i = 0; i < quorvanetypes::kLeadingConstantCount; ++i)
        AddConstant(ioRegistrar, constants[i]);
    for (const char* name : { "EMessage", "EMaxAge", "ENotConnected", "EContainerIsEmpty" })
        ioRegistrar.Class(name);
    // Each type after every type its declaration names: a pass registers what it can, the
    // next one what that made possible.
    std::vector<const quorvanetypes::TTypeDecl*> pending;
    for (const auto& type : quorvanetypes::Types())
        pending.push_back(&type);
    // If A names B but stands before it, pass one registers B and pass two registers A. Every pass
    // that continues shortens the list, so the loop ends.
    while (!pending.empty()) {
        std::vector<const quorvanetypes::TTypeDecl*> later;
        std::string lastError;
        for (const auto* type : pending)
            if (!ioRegistrar.Environment().AddType(type->Name, type->Declaration)) {
                lastError = ioRegistrar.Environment().LastError();
                later.push_back(type);
            }
        // A pass that placed nothing would repeat forever, for instance on a cycle or an unknown
        // type name.
        if (later.size() == pending.size())
            throw Exception(QStringLiteral("Script binding: %1: %2")
                                .arg(QString::fromUtf8(later.front()->Name),
                                    QString::fromStdString(lastError)));
        pending = std::move(later);
    }
    for (size_t i = quorvanetypes::kLeadingConstantCount; i < constants.size(); ++i)
        AddConstant(ioRegistrar, constants[i]);
}
