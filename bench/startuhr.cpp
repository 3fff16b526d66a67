// Start-up of a desktop program as a person sees it: from its exec to the
// first window of at least MIN by MIN pixels mapped on the X server (DISPLAY),
// its main window rather than a splash screen, and its private dirty memory
// once it has settled. Usage: blb_startuhr SETTLE_MS MIN PROGRAM [ARGS...]
// Prints "<milliseconds to mapped> <private dirty kB>" and ends the program.
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
long privatDreckig(pid_t pid)
{
    // Private_Dirty of all mappings, summed by the kernel.
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string wort;
    long kb = -1;
    while (rollup >> wort)
        if (wort == "Private_Dirty:" && rollup >> kb)
            break;
    return kb;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SETTLE_MS MIN PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int ruhe = std::atoi(argv[1]);
    const int mindestens = std::atoi(argv[2]);
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X server\n");
        return 1;
    }
    // Every window mapped as a child of the root window is reported.
    const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, wurzel, XCB_CW_EVENT_MASK, &maske);
    xcb_flush(x);

    using Uhr = std::chrono::steady_clock;
    const auto anfang = Uhr::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // What the program prints is not part of the answer.
        const int nichts = ::open("/dev/null", O_WRONLY);
        ::dup2(nichts, STDOUT_FILENO);
        ::dup2(nichts, STDERR_FILENO);
        ::execvp(argv[3], argv + 3);
        std::_Exit(127);
    }
    double ms = -1;
    while (xcb_generic_event_t *e = xcb_wait_for_event(x)) {
        const auto jetzt = Uhr::now();
        xcb_window_t fenster = 0;
        if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY)
            fenster = reinterpret_cast<xcb_map_notify_event_t *>(e)->window;
        std::free(e);
        if (fenster == 0)
            continue;
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(x, xcb_get_geometry(x, fenster), nullptr);
        const bool gross = g && g->width >= mindestens && g->height >= mindestens;
        std::free(g);
        if (gross) {
            ms = std::chrono::duration<double, std::milli>(jetzt - anfang).count();
            break;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ruhe));
    const long kb = privatDreckig(pid);
    ::kill(pid, SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    xcb_disconnect(x);
    std::printf("%.1f %ld\n", ms, kb);
    return ms < 0 ? 1 : 0;
}
