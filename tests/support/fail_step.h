#pragma once
// A step of the platform's file operations made to fail: while it lives, the `k`-th step that
// consults plat::fsStepFault (a user's delete steps aside first, then each removal of a tree
// is one) fails with the error number given (EIO unless told).

#include "platform/fsstep.h"

#include <cerrno>

struct FailStep {
    int k, error, steps = 0;
    plat::FsStepFault previous;
    explicit FailStep(int failing, int errorNumber = EIO) : k(failing), error(errorNumber)
    {
        previous = plat::setFsStepFault([this] { return ++steps == k ? error : 0; });
    }
    ~FailStep() { plat::setFsStepFault(previous); }
    FailStep(const FailStep&) = delete;
    FailStep& operator=(const FailStep&) = delete;
};
