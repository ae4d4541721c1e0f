#include "db/transfer/DBTransferQuestionsIntf.h"

#include <mutex>

namespace {

std::mutex gQuestionsLock;
Ref<IDBTransferQuestions> gQuestions;

} // namespace

void SetDBTransferQuestions(const Ref<IDBTransferQuestions>& iQuestions)
{
    Ref<IDBTransferQuestions> previous;
    {
        const std::lock_guard lock(gQuestionsLock);
        previous = std::move(gQuestions);
        gQuestions = iQuestions;
    }
    // The previous one is released outside the lock: its destructor may ask nothing back.
}

Ref<IDBTransferQuestions> GetDBTransferQuestions()
{
    const std::lock_guard lock(gQuestionsLock);
    return gQuestions;
}
