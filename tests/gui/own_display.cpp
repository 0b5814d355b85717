#include "tests/gui/own_display.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace vorlix::testing {

namespace {

constexpr int kServerStartMs = 10000;

// Starts a program found on the PATH, its output thrown away, with the environment plus
// variable (when given); closeInChild is not passed on. -1 when it cannot start.
pid_t Spawn(std::vector<std::string> arguments, const std::string& variable = {},
            int closeInChild = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (closeInChild >= 0) {
        posix_spawn_file_actions_addclose(&actions, closeInChild);
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // The first of two entries with one name is the one a program reads.
    std::string added = variable;
    std::vector<char*> envp;
    if (!added.empty()) {
        envp.push_back(added.data());
    }
    for (char** entry = environ; *entry != nullptr; ++entry) {
        envp.push_back(*entry);
    }
    envp.push_back(nullptr);
    pid_t child = -1;
    const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? child : -1;
}

void Stop(pid_t& child) {
    if (child > 0) {
        ::kill(child, SIGTERM);
        ::waitpid(child, nullptr, 0);
        child = -1;
    }
}

} // namespace

OwnDisplay::OwnDisplay(WindowManager manager) {
    StartServer();
    if (error_.empty() && manager == WindowManager::Openbox) {
        StartWindowManager();
    }
}

OwnDisplay::~OwnDisplay() {
    Stop(manager_);
    Stop(server_);
}

// The server picks a free display itself and writes its number to a pipe once it takes
// connections.
void OwnDisplay::StartServer() {
    int channel[2];
    if (::pipe(channel) != 0) {
        error_ = "no pipe for the X server";
        return;
    }
    server_ = Spawn({"Xvfb", "-displayfd", std::to_string(channel[1]), "-screen", "0",
                     "1280x1024x24", "-nolisten", "tcp"},
                    {}, channel[0]);
    ::close(channel[1]);
    if (server_ < 0) {
        error_ = "Xvfb cannot be started (is the xvfb package installed?)";
        ::close(channel[0]);
        return;
    }
    std::string number;
    pollfd ready{channel[0], POLLIN, 0};
    char digit = 0;
    while (::poll(&ready, 1, kServerStartMs) > 0 && ::read(channel[0], &digit, 1) == 1 &&
           digit != '\n') {
        number += digit;
    }
    ::close(channel[0]);
    if (number.empty()) {
        error_ = "Xvfb did not start a display";
        Stop(server_);
        return;
    }
    name_ = ":" + number;
}

void OwnDisplay::StartWindowManager() {
    manager_ = Spawn({"openbox", "--sm-disable"}, "DISPLAY=" + name_);
    if (manager_ < 0) {
        error_ = "openbox cannot be started (is the openbox package installed?)";
    }
}

} // namespace vorlix::testing
