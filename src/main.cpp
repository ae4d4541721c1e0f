// The program block of Quorvane.

#include "Version.h"

#include <cstdio>

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    std::printf("Quorvane %s\n", QUORVANE_VERSION);
    return 0;
}
