// Reading JSON text into the value tree, on the nlohmann-json SAX parser: the parser
// checks the syntax (RFC 8259, one value, nothing but white space after it), the
// handler below builds the values as the events arrive.

#include "core/PersistentStorage.h"

#include "core/Exception.h"

#include <QFile>
#include <QIODevice>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

constexpr int kMaxDepth = 512;

class TTreeBuilder {
public:
    using json = nlohmann::json;
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    Ref<IPersistentStorage> fResult;

    bool null() { return Put(Ref<IPersistentStorage>(new TPersistentNull())); }
    bool boolean(bool iValue)
    {
        return Put(Ref<IPersistentStorage>(new TPersistentBoolean(iValue)));
    }
    bool number_integer(number_integer_t iValue) { return Number(static_cast<double>(iValue)); }
    bool number_unsigned(number_unsigned_t iValue) { return Number(static_cast<double>(iValue)); }
    bool number_float(number_float_t iValue, const string_t&) { return Number(iValue); }
    bool string(string_t& iValue)
    {
        return Put(Ref<IPersistentStorage>(new TPersistentString(
            QString::fromUtf8(iValue.data(), static_cast<qsizetype>(iValue.size())))));
    }
    bool binary(binary_t&) { return false; }
    bool start_object(std::size_t)
    {
        if (fStack.size() >= kMaxDepth)
            return false;
        auto* object = new TPersistentObject();
        Ref<IPersistentStorage> ref(object);
        if (!Put(ref))
            return false;
        fStack.push_back({ object, nullptr, {} });
        return true;
    }
    bool key(string_t& iValue)
    {
        fStack.back().fKey
            = QString::fromUtf8(iValue.data(), static_cast<qsizetype>(iValue.size()));
        return true;
    }
    bool end_object()
    {
        fStack.pop_back();
        return true;
    }
    bool start_array(std::size_t)
    {
        if (fStack.size() >= kMaxDepth)
            return false;
        auto* array = new TPersistentArray();
        Ref<IPersistentStorage> ref(array);
        if (!Put(ref))
            return false;
        fStack.push_back({ nullptr, array, {} });
        return true;
    }
    bool end_array()
    {
        fStack.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&)
    {
        return false;
    }

private:
    struct TLevel {
        TPersistentObject* fObject;
        TPersistentArray* fArray;
        QString fKey;
    };

    bool Number(double iValue)
    {
        return Put(Ref<IPersistentStorage>(new TPersistentNumber(iValue)));
    }

    bool Put(Ref<IPersistentStorage> iValue)
    {
        if (fStack.empty()) {
            fResult = std::move(iValue);
            return true;
        }
        TLevel& top = fStack.back();
        if (top.fArray)
            top.fArray->AddMoved(std::move(iValue));
        else
            top.fObject->Put(std::move(top.fKey), std::move(iValue));
        return true;
    }

    std::vector<TLevel> fStack;
};

[[noreturn]] void Unexpected()
{
    throw Exception(QStringLiteral("Unexpected JSON value class"));
}

Ref<IPersistentStorage> ParseUtf8(const char* iBegin, const char* iEnd)
{
    if (iEnd - iBegin >= 3 && static_cast<unsigned char>(iBegin[0]) == 0xEF
        && static_cast<unsigned char>(iBegin[1]) == 0xBB
        && static_cast<unsigned char>(iBegin[2]) == 0xBF)
        iBegin += 3;
    TTreeBuilder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(
            iBegin, iEnd, &builder, nlohmann::json::input_format_t::json, true);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok || !builder.fResult)
        Unexpected();
    return builder.fResult;
}

} // namespace

Ref<IPersistentStorage> JSONUtf8ToPersistentStorage(const QByteArray& iJSON)
{
    return ParseUtf8(iJSON.constData(), iJSON.constData() + iJSON.size());
}

Ref<IPersistentStorage> JSONToPersistentStorage(const QString& iJSON)
{
    return JSONUtf8ToPersistentStorage(iJSON.toUtf8());
}

Ref<IPersistentStorage> LoadPersistentStorageFromStream(QIODevice& iStream)
{
    return JSONUtf8ToPersistentStorage(iStream.readAll());
}

Ref<IPersistentStorage> LoadPersistentStorageFromFile(const QString& iFilename)
{
    QFile file(iFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(
            QStringLiteral("Cannot open file \"%1\". %2").arg(iFilename, file.errorString()));
    return LoadPersistentStorageFromStream(file);
}
