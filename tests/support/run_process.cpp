/*
 * Starts a program with its standard input, output and error on pipes, writes the given input and
 * closes it, then reads output and error together until both close. Finally it waits for the child
 * and turns its exit status into the result's code.
 */
#include "run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace korvi::test {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, const std::string& stdinText)
{
    std::string exe = program;
    if (exe.find('/') == std::string::npos)
        exe = (std::filesystem::path(KORVI_BINARY_DIR) / "bin" / program).string();

    int inPipe[2], outPipe[2], errPipe[2];
    // A pipe failure throws before anything is started.
    if (pipe(inPipe) || pipe(outPipe) || pipe(errPipe))
        throw std::runtime_error("pipe failed");

    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        // The child closes every original descriptor after duplicating; otherwise the child's own
        // copy of the input write end would keep its standard input from ever reaching end of
        // file.
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
            close(fd);
        std::vector<char*> argv;
        argv.push_back(exe.data());
        // execv needs writable char pointers, so the arguments are copied.
        std::vector<std::string> copy = args;
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(exe.c_str(), argv.data());
        // If execv returns, the program could not be started; _exit skips the parent's cleanup,
        // and the result reports 127.
        _exit(127);
    }
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    if (!stdinText.empty()) {
        ssize_t ignored = write(inPipe[1], stdinText.data(), stdinText.size());
        (void)ignored;
    }
    // Closing the write end gives the child end of file on its input.
    close(inPipe[1]);

    ProcessResult result;
    // Both pipes are polled together so the child never blocks on a full error pipe while output
    // is being read.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    char buf[65536];
    while (open > 0) {
        // A poll interrupted by a signal is simply retried.
        if (poll(fds, 2, -1) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            // End of file or a read error closes that stream; the loop ends once both are closed.
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? result.out : result.err).append(buf, static_cast<size_t>(n));
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal reports -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace korvi::test
