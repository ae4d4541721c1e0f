/*
 * Passes a binding's declarations to the environment under construction and turns a refusal into
 * an Exception with the environment's last error text. Interface can also change a type that an
 * earlier binding declared instead of adding one; the type it returns is the one to hand to
 * Method.
 */
#include "scripting/ScriptImport.h"

#include "core/Exception.h"
#include "core/Interface.h"

#include "platform/pascalscript/Environment.h"
#include "platform/pascalscript/Token.h"

// Reads LastError at the moment of the throw, so call it directly after the refused declaration,
// with no other call on the environment between.
void TScriptRegistrar::Fail(const char* iWhat) const
{
    throw Exception(
        QStringLiteral("Script binding: %1: %2")
            .arg(QString::fromUtf8(iWhat), QString::fromStdString(fEnvironment.LastError())));
}

void TScriptRegistrar::Constant(const char* iName, const char* iTypeName, std::int64_t iValue)
{
    if (!fEnvironment.AddConstant(iName, iTypeName, iValue))
        Fail(iName);
}

void TScriptRegistrar::StringConstant(const char* iName, const QString& iValue)
{
    if (!fEnvironment.AddStringConstant(iName, iValue.toStdString()))
        Fail(iName);
}

void TScriptRegistrar::Type(const char* iName, const char* iDeclaration)
{
    if (!fEnvironment.AddType(iName, iDeclaration))
        Fail(iName);
}

void TScriptRegistrar::Class(const char* iName, const char* iParent)
{
    if (!fEnvironment.AddClass(iName, iParent))
        Fail(iName);
}

pascalscript::TType* TScriptRegistrar::Interface(
    const char* iParent, const char* iGuid, const char* iName)
{
    // An interface that an earlier binding declared: registering it again gives it the
    // new GUID and parent, and the methods registered next are appended to it, as a
    // repeated registration within one binding does.
    if (!fEnvironment.Scope().FindLocal(pascalscript::UpperCase(iName)))
        if (pascalscript::TType* earlier = fEnvironment.FindInterface(iName)) {
            // Parent and GUID are both checked before earlier is touched, so a refused
            // registration leaves the existing type as it was.
            pascalscript::TType* parent = fEnvironment.FindInterface(iParent);
            TGUID guid;
            if (!parent || !TGUID::TryParse(QString::fromUtf8(iGuid), guid))
                throw Exception(QStringLiteral("Script binding: %1: invalid parent or GUID")
                                    .arg(QString::fromUtf8(iName)));
            // Meeting earlier among the new parent's ancestors would close the Parent chain into a
            // ring, and walks like this one would not end. If B derives from A, registering A
            // again under B goes from B to A and throws.
            for (const pascalscript::TType* t = parent; t; t = t->Parent)
                if (t == earlier)
                    throw Exception(QStringLiteral("Script binding: %1 cannot inherit from itself")
                                        .arg(QString::fromUtf8(iName)));
            // The same upper-case form that scripttables::GuidText produces, so the type and its
            // slot table go by one text.
            earlier->Guid = guid.ToString().toUpper().toStdString();
            earlier->Parent = parent;
            return earlier;
        }
    // Also reached when this layer itself already holds the name; AddInterface then deals with the
    // repetition.
    pascalscript::TType* type = fEnvironment.AddInterface(iParent, iGuid, iName);
    if (!type)
        Fail(iName);
    return type;
}

void TScriptRegistrar::Method(pascalscript::TType* iInterface, const std::string& iDeclaration)
{
    if (!fEnvironment.RegisterMethod(iInterface, iDeclaration))
        Fail(iDeclaration.c_str());
}

void TScriptRegistrar::Function(const char* iDeclaration)
{
    if (!fEnvironment.AddFunction(iDeclaration))
        Fail(iDeclaration);
}
