#pragma once

// The interface model of every program object.
//
// An interface `IFoo` is an abstract class of pure virtual functions that derives
// virtually from `IInterface`, so an object that offers several interfaces has one
// `IInterface` and one reference count. Each interface names its identifier as
// `static constexpr TGUID IID`. `Ref<T>` is the intrusive smart pointer: it calls
// `_AddRef` when it takes a reference and `_Release` when it drops one. `Supports<T>`
// asks an object for another of its interfaces.

#include <QString>

#include <compare>
#include <cstddef>
#include <type_traits>
#include <cstdint>
#include <utility>

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);

// A 128-bit identifier in the usual registry form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
struct TGUID {
    std::uint32_t D1 = 0;
    std::uint16_t D2 = 0;
    std::uint16_t D3 = 0;
    std::uint8_t D4[8] = {};

    // Parses the registry form at compile time; a malformed text gives the null GUID.
    static constexpr TGUID FromString(const char* iText);

    constexpr bool IsNull() const
    {
        if (D1 || D2 || D3)
            return false;
        for (auto b : D4)
            if (b)
                return false;
        return true;
    }

    // The registry form, upper-case, with braces.
    QString ToString() const;
    // Parses the registry form (braces optional); false and the null GUID when malformed.
    static bool TryParse(const QString& iText, TGUID& oGUID);
    // A new random GUID (version 4).
    static TGUID Create();

    friend constexpr bool operator==(const TGUID& a, const TGUID& b)
    {
        if (a.D1 != b.D1 || a.D2 != b.D2 || a.D3 != b.D3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (a.D4[i] != b.D4[i])
                return false;
        return true;
    }
    friend constexpr std::strong_ordering operator<=>(const TGUID& a, const TGUID& b)
    {
        if (auto c = a.D1 <=> b.D1; c != 0)
            return c;
        if (auto c = a.D2 <=> b.D2; c != 0)
            return c;
        if (auto c = a.D3 <=> b.D3; c != 0)
            return c;
        for (int i = 0; i < 8; ++i)
            if (auto c = a.D4[i] <=> b.D4[i]; c != 0)
                return c;
        return std::strong_ordering::equal;
    }
};

namespace detail {
constexpr int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace detail

constexpr TGUID TGUID::FromString(const char* iText)
{
    // {00000000-0000-0000-0000-000000000000}
    TGUID g;
    const char* p = iText;
    if (*p == '{')
        ++p;
    auto hex = [&p](int digits, bool& ok) -> std::uint32_t {
        std::uint32_t v = 0;
        for (int i = 0; i < digits; ++i) {
            int d = detail::HexDigit(*p);
            if (d < 0) {
                ok = false;
                return 0;
            }
            v = v * 16 + static_cast<std::uint32_t>(d);
            ++p;
        }
        return v;
    };
    auto dash = [&p](bool& ok) {
        if (*p == '-')
            ++p;
        else
            ok = false;
    };
    bool ok = true;
    g.D1 = hex(8, ok);
    dash(ok);
    g.D2 = static_cast<std::uint16_t>(hex(4, ok));
    dash(ok);
    g.D3 = static_cast<std::uint16_t>(hex(4, ok));
    dash(ok);
    g.D4[0] = static_cast<std::uint8_t>(hex(2, ok));
    g.D4[1] = static_cast<std::uint8_t>(hex(2, ok));
    dash(ok);
    for (int i = 2; i < 8; ++i)
        g.D4[i] = static_cast<std::uint8_t>(hex(2, ok));
    if (!ok)
        return TGUID {};
    return g;
}

// The root of every interface.
class IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{00000000-0000-0000-C000-000000000046}");

    // Stores the interface with the identifier in oObject and returns S_OK (after taking a
    // reference), or stores nullptr and returns E_NOINTERFACE.
    virtual HRESULT QueryInterface(const TGUID& iIID, void** oObject) = 0;
    // Returns the new count, or 0 for objects that are not reference-counted.
    virtual std::int32_t _AddRef() = 0;
    virtual std::int32_t _Release() = 0;

protected:
    virtual ~IInterface() = default;
};

// Intrusive smart pointer over an interface (or a class implementing IInterface).
template <class T> class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept { }
    Ref(T* iPtr) noexcept
        : fPtr(iPtr)
    {
        if (fPtr)
            fPtr->_AddRef();
    }
    Ref(const Ref& iOther) noexcept
        : Ref(iOther.fPtr)
    {
    }
    Ref(Ref&& iOther) noexcept
        : fPtr(std::exchange(iOther.fPtr, nullptr))
    {
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& iOther)
    noexcept
        : Ref(static_cast<T*>(iOther.get()))
    {
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(Ref<U>&& iOther)
    noexcept
        : fPtr(static_cast<T*>(iOther.Detach()))
    {
    }
    ~Ref() { reset(); }

    Ref& operator=(const Ref& iOther) noexcept
    {
        Ref(iOther).swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& iOther) noexcept
    {
        Ref(std::move(iOther)).swap(*this);
        return *this;
    }
    Ref& operator=(std::nullptr_t) noexcept
    {
        reset();
        return *this;
    }

    // Takes over a pointer that already carries a reference (no _AddRef).
    static Ref Adopt(T* iPtr) noexcept
    {
        Ref r;
        r.fPtr = iPtr;
        return r;
    }
    // Gives up the pointer without releasing it.
    T* Detach() noexcept { return std::exchange(fPtr, nullptr); }

    void reset() noexcept
    {
        if (T* p = std::exchange(fPtr, nullptr))
            p->_Release();
    }
    void swap(Ref& iOther) noexcept { std::swap(fPtr, iOther.fPtr); }

    T* get() const noexcept { return fPtr; }
    T* operator->() const noexcept { return fPtr; }
    T& operator*() const noexcept { return *fPtr; }
    explicit operator bool() const noexcept { return fPtr != nullptr; }

    template <class U> friend bool operator==(const Ref& a, const Ref<U>& b) noexcept
    {
        return a.get() == b.get();
    }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return !a.fPtr; }

private:
    T* fPtr = nullptr;
};

// Whether the object offers interface T (it answers T's IID in QueryInterface).
template <class T> Ref<T> Supports(IInterface* iObject)
{
    if (!iObject)
        return {};
    void* p = nullptr;
    if (iObject->QueryInterface(T::IID, &p) != S_OK || !p)
        return {};
    return Ref<T>::Adopt(static_cast<T*>(p));
}

template <class T, class U> Ref<T> Supports(const Ref<U>& iObject)
{
    return Supports<T>(static_cast<IInterface*>(iObject.get()));
}

template <class T, class U> bool Supports(const Ref<U>& iObject, Ref<T>& oResult)
{
    oResult = Supports<T>(iObject);
    return static_cast<bool>(oResult);
}

// Answers QueryInterface for an object `iSelf` that derives from each of Intfs (and
// IInterface): call it from a class's QueryInterface override and fall back to the base's:
//   if (QueryInterfaceOf<IFoo, IBar>(this, iIID, oObject) == S_OK)
//       return S_OK;
//   return TBase::QueryInterface(iIID, oObject);
// Returns S_OK when one of Intfs has the IID; else E_NOINTERFACE.
template <class... Intfs, class Self>
HRESULT QueryInterfaceOf(Self* iSelf, const TGUID& iIID, void** oObject)
{
    bool found = false;
    auto tryOne = [&]<class I>() {
        if (!found && iIID == I::IID) {
            I* p = static_cast<I*>(iSelf);
            p->_AddRef();
            *oObject = p;
            found = true;
        }
    };
    (void)tryOne; // unused when Intfs is empty
    (tryOne.template operator()<Intfs>(), ...);
    if (found)
        return S_OK;
    if (iIID == IInterface::IID) {
        IInterface* p = static_cast<IInterface*>(iSelf);
        p->_AddRef();
        *oObject = p;
        return S_OK;
    }
    *oObject = nullptr;
    return E_NOINTERFACE;
}
