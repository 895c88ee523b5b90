#pragma once
// The program's start: from the connection test and the main window's layout
// to the first table on screen. Settings and client identifiers, the window
// shown before any request, the news line, the version check, the automatic download of every league, loading
// the stored copies, the league lists and Regionalliga West at its current
// match day, or the league shown last when the user asked for it in the
// options.
#include <array>
#include <functional>
#include <memory>

namespace ktf {

class ClientPlatform;
class Clock;
class DataService;
class SeasonStore;
class SettingsStore;
class UiPort;
class frmMain;
struct ProgramSettings;
struct SeasonState;

class StartUp {
public:
    // The program's objects; they outlive the start-up.
    struct Services {
        SettingsStore &settings;
        ProgramSettings &program;
        SeasonState &season;
        const Clock &clock;
        DataService &network;
        SeasonStore &store;
        UiPort &ui;
        const ClientPlatform &platform;
        // Whether the machine is online at start.
        std::function<bool()> isOnline;
        // Opens the update window (not modal); may be empty.
        std::function<void()> openUpdateWindow;
        // Ends the data server requests and drops the messages that would
        // follow; called when the window is closed during the start. May be empty.
        std::function<void()> abandon = {};
    };

    // Tests the connection and lays out the main window (not shown yet).
    explicit StartUp(const Services &services);
    ~StartUp();

    // The rest of the start, up to the first table; returns when it is
    // shown, or as soon as it can once the window has been closed meanwhile
    // (Window().ClosedDuringStart(): the program is to end).
    void Run();

    frmMain &Window() const { return *m_window; }
    // True when the machine was offline at start or a start-up request got no
    // answer (a download: no usable one); no start-up request follows then.
    bool StartOffline() const { return m_startOffline; }

    // The league a start shows unless the user asked for the last one.
    static constexpr int kFirstLeague = 4;

private:
    void fetchNewsLine();
    void checkVersion();
    void downloadAll();
    void loadAll();
    // One league's stored copy, or its download while the start is online.
    void loadLeague(int league);
    // True when the window has been closed: the start goes no further.
    bool closed() const;
    // The window idle: hourglass off, downloads usable again.
    void finish();

    Services m_s;
    bool m_startOffline = false;
    // The news line got no answer at all: the version check is not sent.
    bool m_newsUnanswered = false;
    // Leagues whose download failed in this start: not asked again.
    std::array<bool, 6> m_failed{};
    std::unique_ptr<frmMain> m_window;
};

} // namespace ktf
