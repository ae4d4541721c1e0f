#include "platform/net/NetRoutines.h"

#include <gtest/gtest.h>

TEST(NetRoutinesTest, RedactURLHidesUserInfoOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        { "http://user:secret@host/a?b=c", "http://***@host/a?b=c" },
        { "https://___BEARER___:dG9rZW4=@host:8080", "https://***@host:8080" },
        { "ftp://user@host/dir/file", "ftp://***@host/dir/file" },
        { "http://us@er:p@ss@host/x", "http://***@host/x" },
        { "http://host/path?mail=a@b.org", "http://host/path?mail=a@b.org" },
        { "http://host/#frag@x", "http://host/#frag@x" },
        { "http://host", "http://host" },
        { "C:\\Music\\a@b.mp3", "C:\\Music\\a@b.mp3" },
        { "", "" },
    };
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(RedactURL(QString::fromUtf8(url)), QString::fromUtf8(expected)) << url;
}

TEST(NetRoutinesTest, StripURLSecretsDropsUserInfoAndTokenParameters)
{
    const std::pair<const char*, const char*> cases[] = {
        { "http://user:secret@radio.example:8000/live", "http://radio.example:8000/live" },
        { "https://radio.example/live?token=abc&format=mp3",
            "https://radio.example/live?format=mp3" },
        { "http://radio.example/live?Auth_Token=1&apikey=2&sig=3&x=4#top",
            "http://radio.example/live?x=4#top" },
        { "http://u@radio.example/a?password=p", "http://radio.example/a" },
        { "http://radio.example/live", "http://radio.example/live" },
        { "sine:1000", "sine:1000" },
    };
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(StripURLSecrets(QString::fromUtf8(url)), QString::fromUtf8(expected)) << url;
}
