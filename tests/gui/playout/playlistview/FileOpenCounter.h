#pragma once

// Counts the files the calling thread opens while a TFileOpenCounter lives on it. The GUI
// test executable defines the C library's open functions itself (FileOpenCounterGuiTest.cpp:
// they take precedence over the library's for every caller in the process, Qt included)
// and hands each call on to the library's own, so no preloaded library is needed.

namespace fileopencounter {
extern thread_local int* tCounter;
} // namespace fileopencounter

class TFileOpenCounter {
public:
    TFileOpenCounter() { fileopencounter::tCounter = &fCount; }
    ~TFileOpenCounter() { fileopencounter::tCounter = nullptr; }
    TFileOpenCounter(const TFileOpenCounter&) = delete;
    TFileOpenCounter& operator=(const TFileOpenCounter&) = delete;

    int Count() const { return fCount; }

private:
    int fCount = 0;
};
