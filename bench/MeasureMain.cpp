// Runs a command as a process of its own and writes its time and peak memory into a file:
// tavolin-measure RESULT COMMAND [ARGUMENTS...]. RESULT gets "<milliseconds> <peak KiB>".
//
// The benchmark cannot take a child's peak memory from its own wait: a child started from a
// process of hundreds of megabytes inherits that process's peak, which the kernel keeps across
// exec. Started from this small process, the command's own peak is what is measured.

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc < 3)
        return 1;
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t child = fork();
    if (child < 0)
        return 1;
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return 1;
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &end);
    const double ms =
        double(end.tv_sec - start.tv_sec) * 1e3 + double(end.tv_nsec - start.tv_nsec) / 1e6;
    FILE* result = std::fopen(argv[1], "w");
    if (!result)
        return 1;
    std::fprintf(result, "%.3f %ld\n", ms, usage.ru_maxrss);
    std::fclose(result);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 2;
}
