// Starts a program and measures how long it takes until the screen pixel at (x, y) shows something other
// than the given colours, then reports the program's resident memory a moment later and ends it.
//
//   first_picture_probe X Y SETTLE_MS IGNORED_COLOURS -- PROGRAM ARGS...
//
// IGNORED_COLOURS is a comma-separated list of rrggbb colours the pixel may show before the first picture
// (for instance the empty screen and the window's background). Prints "first_picture_ms=... rss_kb=...".
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

long resident_kb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

bool ignored(unsigned long rgb, const std::vector<unsigned long>& colours) {
    for (unsigned long c : colours) {
        if (c == rgb) return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    int separator = 1;
    while (separator < argc && std::strcmp(argv[separator], "--") != 0) ++separator;
    if (separator != 5 || separator + 1 >= argc) {
        std::fprintf(stderr, "usage: %s X Y SETTLE_MS IGNORED_COLOURS -- PROGRAM ARGS...\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const int settle_ms = std::atoi(argv[3]);
    std::vector<unsigned long> colours;
    for (char* piece = std::strtok(argv[4], ","); piece != nullptr; piece = std::strtok(nullptr, ",")) {
        colours.push_back(std::strtoul(piece, nullptr, 16));
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[separator + 1], argv + separator + 1);
        _exit(127);
    }

    double first_ms = -1;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image != nullptr) {
            const unsigned long rgb = XGetPixel(image, 0, 0) & 0xffffff;
            XDestroyImage(image);
            if (!ignored(rgb, colours)) {
                first_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settle_ms));
    const long rss = resident_kb(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    std::printf("first_picture_ms=%.1f rss_kb=%ld\n", first_ms, rss);
    return first_ms < 0 ? 1 : 0;
}
