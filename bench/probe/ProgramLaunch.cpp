// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/probe/ProgramLaunch.h"

#include "bench/probe/Clock.h"

#include <dirent.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

// Starts a program with fork and exec, then follows it through /proc and waitpid. The child writes
// the clock into a shared page just before exec, because ordinary memory is copied by fork and the
// parent would not see the figure. In the parent, m_pid is above zero only while the child is not
// yet reaped: waitForExit and kill set it to -1, after which neither touches a process again.
ProgramLaunch::ProgramLaunch(const std::vector<std::string> &command)
{
    if (command.empty())
        throw std::runtime_error("No program to start");
    void *page = mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED)
        throw std::runtime_error("Cannot map the page shared with the program");
    m_execMs = static_cast<volatile double *>(page);
    *m_execMs = 0.0;

    // Leading NAME=value words set the program's environment, as a shell would, with no extra exec.
    std::vector<const std::string *> assignments;
    std::vector<char *> argv;
    // Only words before the first one without '=' are assignments: A=1 prog B=2 runs prog with the
    // argument B=2 and with A=1 in its environment.
    for (const std::string &word : command) {
        if (argv.empty() && word.find('=') != std::string::npos)
            assignments.push_back(&word);
        else
            argv.push_back(const_cast<char *>(word.c_str()));
    }
    if (argv.empty())
        throw std::runtime_error("No program to start");
    argv.push_back(nullptr);

    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error("Cannot fork");
    if (m_pid == 0) {
        for (const std::string *assignment : assignments)
            putenv(const_cast<char *>(assignment->c_str()));
        *m_execMs = monotonicMs();
        // execvp returns only on failure; _exit then ends the child without running the exit
        // handlers or flushing the stdio buffers it inherited from the parent.
        execvp(argv[0], argv.data());
        _exit(127);
    }
}

ProgramLaunch::~ProgramLaunch()
{
    kill();
    munmap(const_cast<double *>(m_execMs), sizeof(double));
}

double ProgramLaunch::execMs() const
{
    return *m_execMs;
}

ResidentSet ProgramLaunch::residentSet() const
{
    ResidentSet figures;
    std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
    std::string key;
    // Takes the first word of each line and skips the rest; peakKiB stays -1 when the file cannot
    // be read.
    while (status >> key) {
        if (key == "VmHWM:")
            status >> figures.peakKiB;
        status.ignore(4096, '\n');
    }
    return figures;
}

double ProgramLaunch::cpuMs() const
{
    const std::string tasks = "/proc/" + std::to_string(m_pid) + "/task";
    DIR *folder = opendir(tasks.c_str());
    if (!folder)
        return -1;
    double nanoseconds = 0;
    while (const dirent *entry = readdir(folder)) {
        if (entry->d_name[0] == '.')
            continue;
        // The first figure of schedstat is the time on a processor, in nanoseconds.
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        // A thread that has ended since readdir has no file to read and adds nothing; a first
        // figure of 2500000 adds 2.5 ms.
        double onProcessor = 0;
        if (schedstat >> onProcessor)
            nanoseconds += onProcessor;
    }
    closedir(folder);
    return nanoseconds / 1e6;
}

bool ProgramLaunch::waitForExit(double timeoutMs)
{
    const double deadline = monotonicMs() + timeoutMs;
    while (m_pid > 0) {
        int status = 0;
        const pid_t done = waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid || (done < 0 && errno == ECHILD)) {
            m_pid = -1;
            return true;
        }
        if (monotonicMs() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void ProgramLaunch::kill()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    // Blocks until the killed child is reaped, so that it does not stay behind as a zombie.
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}
