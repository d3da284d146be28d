// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Peak resident set of a process, in KiB, as the kernel counts it.
struct ResidentSet {
    long peakKiB = -1; // VmHWM
};

// A program started with fork and exec. The clock is read in the child right before execve, so
// a start-up figure counts from exec and not from the probe's own fork.
class ProgramLaunch {
public:
    // Throws std::runtime_error when the program cannot be started.
    explicit ProgramLaunch(const std::vector<std::string> &command);
    ~ProgramLaunch();
    ProgramLaunch(const ProgramLaunch &) = delete;
    ProgramLaunch &operator=(const ProgramLaunch &) = delete;

    double execMs() const;

    ResidentSet residentSet() const;
    // Processor time its live threads have used so far, in milliseconds. Unlike the time from
    // exec, it hardly depends on what else the machine is doing.
    double cpuMs() const;
    // True once the program has ended within the time; it is then reaped.
    bool waitForExit(double timeoutMs);

private:
    void kill();

    pid_t m_pid = -1;
    volatile double *m_execMs = nullptr; // a page shared with the child
};
