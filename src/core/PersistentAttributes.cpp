#include "core/PersistentAttributes.h"

#include <cstring>
#include <map>
#include <mutex>

QString PermanentText(const QString& iText)
{
    // The empty texts share no count anyway, and null and empty stay apart.
    if (iText.isEmpty())
        return iText;
    static std::mutex sLock;
    // Never freed: copies of the texts may be alive until the very end of the process.
    static auto* sTexts = new std::map<QString, QString>();
    std::lock_guard guard(sLock);
    const auto found = sTexts->find(iText);
    if (found != sTexts->end())
        return found->second;
    auto* storage = new char16_t[static_cast<std::size_t>(iText.size()) + 1];
    std::memcpy(storage, iText.constData(), static_cast<std::size_t>(iText.size()) * 2);
    storage[iText.size()] = u'\0';
    const QString text
        = QString::fromRawData(reinterpret_cast<const QChar*>(storage), iText.size());
    sTexts->emplace(iText, text);
    return text;
}
