/*
 * Answers questions about a storage class from the attributes on its TClassInfo, and keeps the
 * warnings of one storage object. The extension queries all go through ExtensionsOf, so they agree
 * on which extensions count and in what order. The adapter forwards its calls to the static
 * methods with its own class.
 */
#include "playlist/storage/BaseFileStorage.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/FactoryIntf.h"
#include "core/StringsIntf.h"

namespace {

// The extensions of the class and its ancestors, most-derived class first.
QStringList ExtensionsOf(const TClassInfo& iClass)
{
    QStringList result;
    // Inherited extensions are added to a class's own rather than replaced by them. The order
    // matters, because GetDefaultExtension takes the first: a class's own extension comes before
    // its parent's.
    for (const TClassInfo* c = &iClass; c; c = c->Parent())
        for (const auto& attribute : c->Attributes())
            if (auto found = dynamic_cast<const SupportsExtensionAttribute*>(attribute.get()))
                result.append(found->fValue);
    return result;
}

} // namespace

const TClassInfo& TBaseFileStorage::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseFileStorage, TUpdateObject>("TBaseFileStorage");
    return sInfo;
}

Ref<IFactoryClass> TBaseFileStorage::CreateAdapter(const TClassInfo& iClass)
{
    return Ref<IFactoryClass>(new TBaseFileStorageAdapter(iClass));
}

TBaseFileStorage::TBaseFileStorage(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
    , fWarnings(CreateStrings())
{
}

// Offers IFileStorage first and leaves every other interface to the base class.
HRESULT TBaseFileStorage::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IFileStorage>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

// The caller gets a copy, so changing it does not touch the collected warnings, and warnings added
// later do not appear in it.
Ref<IStrings> TBaseFileStorage::GetWarnings()
{
    Ref<IStrings> copy = CreateStrings();
    copy->Assign(fWarnings);
    return copy;
}

void TBaseFileStorage::AddWarning(const QString& iText)
{
    fWarnings->Add(iText);
}

bool TBaseFileStorage::SupportsExtension(const TClassInfo& iClass, const QString& iExtension)
{
    // Both sides are lowered, so "ASC" finds "asc"; ".asc" with its dot finds nothing.
    const QString wanted = iExtension.toLower();
    for (const QString& extension : ExtensionsOf(iClass))
        if (extension.toLower() == wanted)
            return true;
    return false;
}

Ref<IStrings> TBaseFileStorage::GetExtensions(const TClassInfo& iClass)
{
    Ref<IStrings> result = CreateStrings();
    for (const QString& extension : ExtensionsOf(iClass))
        result->Add(extension);
    return result;
}

QString TBaseFileStorage::GetDefaultExtension(const TClassInfo& iClass)
{
    const QStringList extensions = ExtensionsOf(iClass);
    // A class with no extension anywhere in its ancestry gives an empty string.
    return extensions.isEmpty() ? QString() : extensions.first();
}

Ref<IStrings> TBaseFileStorage::GetFileFilter(const TClassInfo& iClass, const QString& iDescription)
{
    Ref<IStrings> result = CreateStrings();
    // Both values go in with one arg call, so a percent sign in the description is not taken for a
    // place marker. "AAS (NL)" with "asc" gives "AAS (NL) (*.asc)=*.asc".
    for (const QString& extension : ExtensionsOf(iClass))
        result->Add(QStringLiteral("%1 (*.%2)=*.%2").arg(iDescription, extension));
    return result;
}

HRESULT TBaseFileStorageAdapter::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IFileStorageClass>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TFactoryClassAdapter::QueryInterface(iIID, oObject);
}

bool TBaseFileStorageAdapter::SupportsExtension(const QString& iExtension)
{
    return TBaseFileStorage::SupportsExtension(Class(), iExtension);
}

Ref<IStrings> TBaseFileStorageAdapter::GetFileFilter()
{
    // The class description becomes the label of each filter line.
    return TBaseFileStorage::GetFileFilter(Class(), GetClassDescription());
}

Ref<IStrings> TBaseFileStorageAdapter::GetExtensions()
{
    return TBaseFileStorage::GetExtensions(Class());
}

QString TBaseFileStorageAdapter::GetDefaultExtension()
{
    return TBaseFileStorage::GetDefaultExtension(Class());
}
