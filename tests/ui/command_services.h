#pragma once
// What the main window's commands are built with in the tests: a scripted
// data source, recorded messages and questions, scripted file and print
// dialogs, a season store and a data service whose server nobody answers.
#include "core/data_transfer.h"
#include "core/program_settings.h"
#include "core/season_store.h"
#include "net/data_service.h"
#include "net/page_fetcher.h"
#include "scripted_dialogs.h"
#include "tests/support/recording_ports.h"
#include "tests/support/scripted_source.h"
#include "ui/main/MainCommands.h"

namespace ktf::test {

struct CommandServices {
    CommandServices(SeasonState &season, SettingsStore &settings, const Clock &clock)
        : store(season, settings, source, ui, clock), fetcher(program, QByteArray("127.0.0.1:1"), clock),
          network(fetcher), import(settings, store, program, ui), m_season(season), m_settings(settings),
          m_clock(clock)
    {
    }
    MainCommandServices services()
    {
        return {m_season, m_settings, program, m_clock, network, ui, questions, import, &dialogs};
    }

    ScriptedSource source;
    RecordingUi ui;
    RecordingQuestions questions;
    ScriptedDialogs dialogs;
    SeasonStore store;
    ProgramSettings program;
    PageFetcher fetcher; // nobody listens there
    DataService network;
    DataImport import;

private:
    SeasonState &m_season;
    SettingsStore &m_settings;
    const Clock &m_clock;
};

} // namespace ktf::test
