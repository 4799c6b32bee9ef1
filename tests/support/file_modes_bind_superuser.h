#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Takes from the calling thread the superuser's power to read and write any
// file, for as long as it lives, so that file modes bind the superuser as
// they bind everyone else (tests that need an unreadable file also run as
// root). For other users it changes nothing.
class ScopedFileModesBindSuperuser {
public:
    ScopedFileModesBindSuperuser()
    {
        syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct bound[2] = {saved_[0], saved_[1]};
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            bound[capability / 32].effective &= ~(1u << (capability % 32));
        }
        syscall(SYS_capset, &header_, bound);
    }
    ~ScopedFileModesBindSuperuser() { syscall(SYS_capset, &header_, saved_); }
    ScopedFileModesBindSuperuser(const ScopedFileModesBindSuperuser&) = delete;
    ScopedFileModesBindSuperuser& operator=(const ScopedFileModesBindSuperuser&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};
