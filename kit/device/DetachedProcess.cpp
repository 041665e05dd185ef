/*
 * Launches programs by forking twice and waiting only for the short-lived first child, and
 * searches PATH for them.
 */
#include "kit/device/DetachedProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

bool startDetachedProcess(const std::vector<std::string>& argv) {
    // Checked before forking because a failed execv in the grandchild cannot be reported back to
    // the caller.
    if (argv.empty() || access(argv[0].c_str(), X_OK) != 0) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    // execv needs a null pointer to end the list.
    args.push_back(nullptr);

    // The intermediate child exits at once, so the program is adopted by the system and reaped there.
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const pid_t program = fork();
        if (program == 0) {
            execv(args[0], args.data());
            // _exit leaves the exit handlers and stdio buffers copied from the game untouched.
            _exit(127);
        }
        // Tells the waiting parent whether the second fork worked.
        _exit(program < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait, which is then simply repeated.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string findProgramOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path || name.empty()) return "";
    const std::string dirs = path;
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        // Empty entries, as in "/a::/b", are skipped instead of meaning the current folder.
        if (!dir.empty()) {
            const std::string candidate = dir + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return "";
}
