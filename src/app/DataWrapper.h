#pragma once

// A reference-counted object that holds a copy of one record value, for passing records as
// the interface payload of a message. GetData returns a copy.
//
// Each wrapped type names the identifier of its wrapper interface by a specialization of
// TDataWrapperIID next to the type:
//
//   template <> struct TDataWrapperIID<TFoo> {
//       static constexpr TGUID Value = TGUID::FromString("{...}");
//   };

#include "core/Interface.h"
#include "core/InterfacedObject.h"

#include <utility>

template <class T> struct TDataWrapperIID;

template <class T> class IDataWrapper : public virtual IInterface {
public:
    static constexpr TGUID IID = TDataWrapperIID<T>::Value;

    virtual T GetData() = 0;
};

template <class T> class TDataWrapper : public TInterfacedObject, public IDataWrapper<T> {
public:
    explicit TDataWrapper(T iData)
        : fData(std::move(iData))
    {
    }

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IDataWrapper<T>>(this, iIID, oObject);
    }
    T GetData() override { return fData; }

private:
    const T fData;
};
