#include "start_ahead.h"

#include "core/settings.h"
#include "ui/common/club_pictures.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

namespace ktf {

StartAhead::StartAhead(int firstLeague)
    : m_settings(std::async(std::launch::async, [] { return std::make_unique<SettingsStore>(); }))
{
    std::future<bool> application = m_application.get_future();
    m_thread = std::thread([firstLeague, application = std::move(application)]() mutable {
        // The configuration files and font caches: the application object
        // reads them through the same library later and finds them read.
        FcInit();
        if (!application.get())
            return; // the program ended before it had its application
        QFontDatabase::families();
        DrawClubPicturesAhead(firstLeague);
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

std::unique_ptr<SettingsStore> StartAhead::TakeSettings() { return m_settings.get(); }

void StartAhead::ApplicationReady()
{
    if (m_told)
        return;
    m_told = true;
    m_application.set_value(true);
}

} // namespace ktf
