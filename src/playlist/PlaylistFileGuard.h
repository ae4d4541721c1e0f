#pragma once

// Guards the opening of playlist files that list further playlist files: a file that is
// being read on this thread may not be read again inside itself (directly or through
// other files), and no more than kMaxPlaylistFileDepth files may be open inside one
// another. Refused files raise with a message that names the file; nothing is left open.
//
//   TPlaylistFileGuard guard(iFilename); // raises when the file is already open here
//   playlist->LoadFromFile(iFilename);
//
// Threads: the set of open files is kept per thread.

#include <QString>

inline constexpr int kMaxPlaylistFileDepth = 16;

class TPlaylistFileGuard {
public:
    explicit TPlaylistFileGuard(const QString& iFilename);
    ~TPlaylistFileGuard();
    TPlaylistFileGuard(const TPlaylistFileGuard&) = delete;
    TPlaylistFileGuard& operator=(const TPlaylistFileGuard&) = delete;

private:
    QString fKey;
};
