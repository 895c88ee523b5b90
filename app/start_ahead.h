#pragma once
// Work that the start does ahead, on a thread of its own, while the main
// thread connects to the display and builds the main window: reading the
// system's font configuration (the largest single step of the start) and
// drawing the crests of the league every start shows. The main window needs
// no font until its first text is measured or drawn, and the font database
// makes it wait there until the configuration is read.
#include <future>
#include <thread>

namespace ktf {

class StartAhead {
public:
    // Starts at once, before the application object exists.
    explicit StartAhead(int firstLeague);
    // Lets the thread end without touching the fonts unless the application
    // was ready, and waits for it.
    ~StartAhead();
    StartAhead(const StartAhead &) = delete;
    StartAhead &operator=(const StartAhead &) = delete;

    // The application object exists: the fonts can be listed now.
    void ApplicationReady();
    // Waits for the thread; the application object must outlive it.
    void Finish();

private:
    std::promise<bool> m_application;
    bool m_told = false;
    std::thread m_thread;
};

} // namespace ktf
