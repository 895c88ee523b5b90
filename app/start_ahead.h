#pragma once
// Work that the start does ahead, on threads of its own, while the main
// thread connects to the display and builds the main window: reading the
// settings file and decoding the leagues' stored copies in it, reading the
// program's icon, reading the system's font
// configuration (the largest single step of the start) and drawing the
// featured club's badge and the crests of the league the start will show.
// The main window needs no font until its first text is measured or drawn,
// and the font database makes it wait there until the configuration is read.
#include "core/decoded_copies.h"
#include "core/settings.h"

#include <QIcon>
#include <QImage>
#include <QList>

#include <future>
#include <memory>
#include <thread>

class QThread;

namespace ktf {

class StartAhead {
public:
    // Starts at once, before the application object exists. `firstLeague`
    // is the league a start shows unless the settings ask for the last one.
    explicit StartAhead(int firstLeague);
    // Lets the thread end without touching the fonts unless the application
    // was ready, and waits for it.
    ~StartAhead();
    StartAhead(const StartAhead &) = delete;
    StartAhead &operator=(const StartAhead &) = delete;

    // The application object exists: the fonts can be listed now.
    void ApplicationReady();
    // The current user's settings store, read ahead (waits until it is).
    std::unique_ptr<SettingsStore> TakeSettings();
    // The stored copies of the six leagues as the settings file held them,
    // decoded after it was read (for SeasonStore::UseDecodedCopies).
    std::shared_future<DecodedCopies> TakeDecodedCopies();
    // The program's icon in the sizes a window manager asks for, built into
    // the program (its pictures read ahead once the application exists; call
    // once, after ApplicationReady).
    QIcon TakeProgramIcon();
    // Waits for the thread; the application object must outlive it.
    void Finish();

private:
    QThread *m_mainThread; // first: set before the helpers start
    QString m_settingsPath;
    std::promise<SettingsStore::Snapshot> m_settings;
    std::promise<DecodedCopies> m_copies;
    std::promise<QList<QImage>> m_icon;
    std::promise<bool> m_application;
    std::promise<int> m_startLeague; // read from the settings file
    bool m_told = false;
    std::future<void> m_reader; // after the promises it fulfils
    std::thread m_thread;
};

} // namespace ktf
