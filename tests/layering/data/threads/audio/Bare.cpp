#include <thread>
#include <vector>

// A declaration and a container are not starts; the two bare starts below are refused.
std::thread gMember;
std::vector<std::thread> gAll;
std::thread gEmpty {};

void Start()
{
    gMember = std::thread([] {});
    std::jthread worker([] {});
}
