#pragma once

// TBaseFileStorage: the base of every playlist importer and exporter. It collects the
// warnings of the imports done with one object (they accumulate; nothing clears them) and
// answers, for its class, the extensions of its SupportsExtensionAttribute lines, its
// default extension and its file-dialog filter lines. TBaseFileStorageAdapter is the
// factory class adapter every storage class hands out, so that callers can pick a format
// by extension without making an object.
//
// Threads: one thread at a time per object; the class operations on any thread.

#include "playlist/intf/PlaylistStorageIntf.h"

#include "core/FactoryClassAdapter.h"
#include "core/UpdateObject.h"

class TBaseFileStorage : public TUpdateObject, public virtual IFileStorage {
public:
    static const TClassInfo& ClassInfo();
    static Ref<IFactoryClass> CreateAdapter(const TClassInfo& iClass);

    explicit TBaseFileStorage(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IStrings> GetWarnings() override;

    // Class operations. Extensions are given and kept without the dot.
    static bool SupportsExtension(const TClassInfo& iClass, const QString& iExtension);
    static Ref<IStrings> GetExtensions(const TClassInfo& iClass);
    static QString GetDefaultExtension(const TClassInfo& iClass);
    // "description (*.ext)=*.ext" per extension.
    static Ref<IStrings> GetFileFilter(const TClassInfo& iClass, const QString& iDescription);

protected:
    ~TBaseFileStorage() override = default;

    void AddWarning(const QString& iText);

private:
    Ref<IStrings> fWarnings;
};

class TBaseFileStorageAdapter : public TFactoryClassAdapter, public IFileStorageClass {
public:
    using TFactoryClassAdapter::TFactoryClassAdapter;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    bool SupportsExtension(const QString& iExtension) override;
    Ref<IStrings> GetFileFilter() override;
    Ref<IStrings> GetExtensions() override;
    QString GetDefaultExtension() override;
};
