/*
 * Starts a program with its output on a pipe, gathers the lines it prints and picks a number out
 * of them by its place before a unit. baseline_arg finds the path, baseline_run fills the lines
 * and baseline_figure searches them.
 */
#include "bench/support/baseline.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

bool baseline_run(const char* path, std::vector<std::string>& lines)
{
    int fd[2];
    if (pipe(fd) != 0) return false;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, fd[0]);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char filter[] = "--benchmark_filter=NONE";
    char* argv[] = {const_cast<char*>(path), filter, nullptr};
    pid_t pid;
    const int err = posix_spawn(&pid, path, &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    // The parent's write end must be closed, or fgets would never reach end of file after the
    // child exits.
    close(fd[1]);
    if (err != 0) {
        close(fd[0]);
        return false;
    }
    FILE* in = fdopen(fd[0], "r");
    char line[1024];
    while (in && fgets(line, sizeof line, in)) lines.emplace_back(line);
    if (in) fclose(in);
    int status = 0;
    // Waiting comes after the reading: a child that filled the pipe would otherwise block and
    // never exit.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double baseline_figure(const std::vector<std::string>& lines, const char* prefix)
{
    const size_t n = strlen(prefix);
    for (const std::string& l : lines) {
        if (l.compare(0, n, prefix) != 0) continue;
        for (const char* unit : {" ms a frame", " us a frame"}) {
            const size_t at = l.find(unit);
            if (at == std::string::npos) continue;
            // Steps back from the unit to the space before the number: in "on: 1.250 ms a frame"
            // strtod starts at 1.250.
            size_t start = l.rfind(' ', at - 1);
            start = start == std::string::npos ? 0 : start + 1;
            return strtod(l.c_str() + start, nullptr);
        }
    }
    return -1.0;
}

const char* baseline_arg(int argc, char** argv)
{
    for (int i = 1; i < argc; i++)
        if (strncmp(argv[i], "--baseline=", 11) == 0) return argv[i] + 11;
    return nullptr;
}
