/*
 * Holds the process-wide registry that leads from an interface's GUID to its slot table, and the
 * script value conversions that are not templates. A table enters through Add when it registers
 * with a compiler; later Value finds it by GUID text and has it wrap a native object for the
 * script. The registry stores plain pointers, so a registered table must stay alive as long as
 * lookups can happen.
 */
#include "scripting/ScriptSlotTable.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace {

// Lock guards all three containers. InOrder exists beside ByGuid because the map sorts by GUID and
// so loses the order of registration.
struct TRegistry {
    std::mutex Lock;
    std::map<std::string, const TScriptTableBase*> ByGuid;
    std::vector<const TScriptTableBase*> InOrder;
    std::vector<std::string> NamesOnly;
};

// Created on first use, so a call during static initialisation also finds a constructed registry.
TRegistry& Registry()
{
    static TRegistry sRegistry;
    return sRegistry;
}

// IUnknown is the compiler's own interface, which no binding registers: an object handed
// out as IUnknown has no slots beyond IUnknown's, and a cast goes on to the table of the
// interface cast to.
const TScriptTableBase& UnknownTable()
{
    static const TScriptSlotTable<IInterface> sTable("IUnknown", "", IInterface::IID);
    return sTable;
}

} // namespace

namespace scripttables {

void Add(const std::string& iGuid, const TScriptTableBase* iTable)
{
    TRegistry& r = Registry();
    std::lock_guard guard(r.Lock);
    // emplace leaves an existing entry alone: the same table may register again for each new
    // environment, while a different table under that GUID raises.
    auto [it, added] = r.ByGuid.emplace(iGuid, iTable);
    if (added)
        r.InOrder.push_back(iTable);
    else if (it->second != iTable)
        throw Exception(QStringLiteral("Script binding: %1 and %2 share the GUID %3")
                            .arg(QString::fromUtf8(it->second->Name()),
                                QString::fromUtf8(iTable->Name()), QString::fromStdString(iGuid)));
}

const TScriptTableBase* Find(const std::string& iGuid)
{
    TRegistry& r = Registry();
    std::lock_guard guard(r.Lock);
    auto it = r.ByGuid.find(iGuid);
    return it == r.ByGuid.end() ? nullptr : it->second;
}

std::vector<const TScriptTableBase*> All()
{
    TRegistry& r = Registry();
    std::lock_guard guard(r.Lock);
    return r.InOrder;
}

pascalscript::TValue Value(const TGUID& iIID, const char* iName, IInterface* iObject)
{
    // Tested before the lookup, so a null object gives nil even for an interface that no binding
    // declares.
    if (!iObject)
        return pascalscript::TValue();
    const TScriptTableBase* table = Find(GuidText(iIID));
    // Only a fallback: a table registered under IUnknown's GUID is found first.
    if (!table && iIID == IInterface::IID)
        table = &UnknownTable();
    if (!table)
        throw Exception(QStringLiteral("No script binding declares the interface %1 %2")
                            .arg(QString::fromUtf8(iName), iIID.ToString()));
    return table->Wrap(iObject);
}

void RegisterByName(
    TScriptRegistrar& ioRegistrar, const TByName* iBegin, const TByName* iEnd, const char* iName)
{
    for (const TByName* entry = iBegin; entry != iEnd; ++entry)
        if (std::strcmp(entry->Name, iName) == 0) {
            {
                // The block releases the lock before the registrar is called. The search keeps
                // each name listed once, however many environments are built.
                TRegistry& r = Registry();
                std::lock_guard guard(r.Lock);
                if (std::find(r.NamesOnly.begin(), r.NamesOnly.end(), entry->Name)
                    == r.NamesOnly.end())
                    r.NamesOnly.emplace_back(entry->Name);
            }
            pascalscript::TType* type
                = ioRegistrar.Interface(entry->Parent, entry->Guid, entry->Name);
            for (const char* method : entry->Methods)
                ioRegistrar.Method(type, NoNativeMethod(method));
        }
}

std::vector<std::string> NamesOnly()
{
    TRegistry& r = Registry();
    std::lock_guard guard(r.Lock);
    return r.NamesOnly;
}

std::string GuidText(const TGUID& iGuid)
{
    return iGuid.ToString().toUpper().toStdString();
}

} // namespace scripttables

TGUID TScriptConv<TGUID>::From(const pascalscript::TValue& v)
{
    TGUID guid;
    if (!TGUID::TryParse(scriptvalues::Text(v), guid))
        throw Exception(QStringLiteral("'%1' is not a valid GUID").arg(scriptvalues::Text(v)));
    return guid;
}

pascalscript::TValue TScriptConv<TGUID>::To(const TGUID& v)
{
    return pascalscript::TValue::OfString(scripttables::GuidText(v));
}

QStringList TScriptConv<QStringList>::From(const pascalscript::TValue& iValue)
{
    QStringList result;
    // Deref comes first so that the items are read from the value referred to. A value without
    // items gives an empty list.
    const pascalscript::TValue& v = iValue.Deref();
    if (v.Items)
        for (const auto& item : *v.Items)
            result.append(scriptvalues::Text(item));
    return result;
}

pascalscript::TValue TScriptConv<QStringList>::To(const QStringList& iValue)
{
    pascalscript::TValue v;
    v.Kind = pascalscript::TValue::TKind::DynamicArray;
    // Allocated even when the list is empty, so the script gets an array of no elements and not a
    // value without items.
    v.Items = std::make_shared<pascalscript::TValues>();
    for (const auto& text : iValue)
        v.Items->push_back(scriptvalues::Of(text));
    return v;
}

// Keeps the low eight bits of each item: 200 becomes the byte 0xC8, 256 becomes 0.
QByteArray TScriptConv<QByteArray>::From(const pascalscript::TValue& iValue)
{
    QByteArray result;
    const pascalscript::TValue& v = iValue.Deref();
    if (v.Items)
        for (const auto& item : *v.Items)
            result.append(static_cast<char>(item.Int));
    return result;
}

// The cast to unsigned char keeps items within 0 to 255; where char is signed, byte 0xFF would
// otherwise arrive as -1.
pascalscript::TValue TScriptConv<QByteArray>::To(const QByteArray& iValue)
{
    pascalscript::TValue v;
    v.Kind = pascalscript::TValue::TKind::DynamicArray;
    v.Items = std::make_shared<pascalscript::TValues>();
    for (char c : iValue)
        v.Items->push_back(pascalscript::TValue::OfInt(static_cast<unsigned char>(c)));
    return v;
}

namespace scriptbind {

pascalscript::TValue Aggregate(pascalscript::TValue::TKind iKind, pascalscript::TValues iItems)
{
    pascalscript::TValue v;
    v.Kind = iKind;
    v.Items = std::make_shared<pascalscript::TValues>(std::move(iItems));
    return v;
}

// The result refers into the value's own items or to one shared empty value, so use it before
// those items change. Returning empty instead of raising lets TScriptRecord read a record with too
// few fields.
const pascalscript::TValue& Item(const pascalscript::TValue& iValue, std::size_t i)
{
    static const pascalscript::TValue sEmpty;
    const pascalscript::TValue& v = iValue.Deref();
    return v.Items && i < v.Items->size() ? (*v.Items)[i] : sEmpty;
}

} // namespace scriptbind

void scriptbind::CheckShape(const std::string& iDeclaration, std::size_t iArity, bool iFunction)
{
    const QString text = QString::fromStdString(iDeclaration).trimmed();
    const bool function = text.startsWith(QLatin1String("Function"), Qt::CaseInsensitive);
    std::size_t count = 0;
    const qsizetype open = text.indexOf('(');
    if (open >= 0) {
        const QString list = text.mid(open + 1, text.lastIndexOf(')') - open - 1);
        // Groups are split at semicolons, and the names before each colon at commas: "(const A, B:
        // Integer; C: string)" gives 2 + 1 = 3. Empty parentheses give 0.
        for (const QString& group : list.split(';', Qt::SkipEmptyParts))
            count += static_cast<std::size_t>(group.section(':', 0, 0).split(',').size());
    }
    // Only the number of parameters is compared, not their types. A Procedure over a native method
    // that returns something passes; a Function over one that returns nothing does not.
    if (count != iArity || (function && !iFunction))
        throw Exception(QStringLiteral("Script binding: '%1' does not match its native method "
                                       "(%2 parameters%3)")
                            .arg(text)
                            .arg(iArity)
                            .arg(iFunction ? QString() : QStringLiteral(", no result")));
}
