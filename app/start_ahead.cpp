#include "start_ahead.h"

#include "core/decoded_copies.h"
#include "core/program_settings.h"
#include "core/settings.h"
#include "pictures/club_pictures.h"

#include <QFontDatabase>
#include <QImageReader>
#include <QPixmap>
#include <QThread>

#include <fontconfig/fontconfig.h>

namespace ktf {

namespace {

// Looking the icon up in the icon theme would search the theme folders at
// every start, which costs more than the whole table. The format is fixed so
// that no image plugin is loaded to guess it. Only once the application
// object exists: the image reader asks it for the plugin folders.
QList<QImage> readProgramIcon()
{
    QList<QImage> sizes;
    for (int size : {16, 24, 32, 48, 64}) {
        QImageReader png(QStringLiteral(":/icon/%1.png").arg(size), "png");
        png.setAutoDetectImageFormat(false);
        sizes.append(png.read());
    }
    return sizes;
}

// Qt takes the first thread that uses it for the program's main thread: this
// one claims it before any helper runs. Before the application object exists
// the helpers touch nothing of Qt but its byte arrays and containers: the
// font library and the settings file are read with plain system calls, the
// stored copies decoded in byte arrays.
QThread *claimMainThread() { return QThread::currentThread(); }

} // namespace

StartAhead::StartAhead(int firstLeague)
    : m_mainThread(claimMainThread()), m_settingsPath(SettingsStore::DefaultPath())
{
    m_reader = std::async(std::launch::async, [this, firstLeague] {
        bool settingsGiven = false, leagueGiven = false;
        try {
            SettingsStore::Snapshot snapshot = SettingsStore::ReadSnapshot(m_settingsPath);
            const SettingsValues values = snapshot.values; // shares the texts
            m_startLeague.set_value(StartLeague(values, firstLeague));
            leagueGiven = true;
            m_settings.set_value(std::move(snapshot));
            settingsGiven = true;
            m_copies.set_value(DecodeStoredCopies(values));
        } catch (...) {
            // What was not handed over fails where it is taken, not by waiting.
            if (!leagueGiven)
                m_startLeague.set_value(firstLeague);
            if (!settingsGiven)
                m_settings.set_exception(std::current_exception());
            m_copies.set_exception(std::current_exception());
        }
    });
    std::future<bool> application = m_application.get_future();
    std::future<int> startLeague = m_startLeague.get_future();
    m_thread = std::thread([this, application = std::move(application),
                            startLeague = std::move(startLeague)]() mutable {
        // The configuration files and font caches: the application object
        // reads them through the same library later and finds them read.
        FcInit();
        if (!application.get())
            return; // the program ended before it had its application
        QFontDatabase::families();
        m_icon.set_value(readProgramIcon());
        DrawClubBadgeAhead();
        DrawClubPicturesAhead(startLeague.get());
    });
}

StartAhead::~StartAhead() { Finish(); }

void StartAhead::Finish()
{
    if (!m_told) {
        m_told = true;
        m_application.set_value(false);
    }
    if (m_thread.joinable())
        m_thread.join();
}

std::unique_ptr<SettingsStore> StartAhead::TakeSettings()
{
    return std::make_unique<SettingsStore>(m_settingsPath, m_settings.get_future().get());
}

std::shared_future<DecodedCopies> StartAhead::TakeDecodedCopies() { return m_copies.get_future().share(); }

QIcon StartAhead::TakeProgramIcon()
{
    QIcon icon;
    for (const QImage &size : m_icon.get_future().get())
        icon.addPixmap(QPixmap::fromImage(size));
    return icon;
}

void StartAhead::ApplicationReady()
{
    if (m_told)
        return;
    m_told = true;
    m_application.set_value(true);
}

} // namespace ktf
