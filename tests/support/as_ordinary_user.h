#pragma once
// Root passes every permission check, so a test that needs a folder it cannot write runs the
// file-system checks as the user "nobody" while this lives (a no-op when not root).

#include <sys/fsuid.h>
#include <unistd.h>

struct AsOrdinaryUser {
    bool root = geteuid() == 0;
    AsOrdinaryUser() { if (root) setfsuid(65534); }
    ~AsOrdinaryUser() { if (root) setfsuid(0); }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
};
