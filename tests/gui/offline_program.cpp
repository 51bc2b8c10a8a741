/*
 * Assembles the program for tests that stay offline. offline_setup() blanks the forum address and
 * that of each source, start_offline() adds the system start and starts the program, and
 * run_event_loop() then drives the application until the program ends or a deadline passes.
 */
#include "offline_program.h"

#include <QCoreApplication>
#include <QTimer>

#include "app/program_exit.h"
#include "monitor/catalog.h"
#include "store/journal_store.h"
#include "support/started_program.h"

namespace yy::test {

ProgramSetup offline_setup(const std::string& directory) {
    ProgramSetup setup;
    setup.directory = directory;
    setup.pause = std::chrono::milliseconds(20);
    setup.login_browser = false;
    setup.forum = std::string();
    setup.source = [](SourceId id) {
        // The entry is copied, so clearing the address changes this copy alone.
        Source source = catalog_source(id);
        source.base_address.clear();
        return source;
    };
    return setup;
}

std::unique_ptr<Program> start_offline(const std::string& directory,
                                       std::shared_ptr<SystemStart> system_start) {
    ProgramSetup setup = offline_setup(directory);
    setup.system_start = std::move(system_start);
    return start_program(std::move(setup));
}

int run_event_loop(const Program& program) {
    exit_when_finished(program);
    QTimer deadline;
    deadline.setSingleShot(true);
    // After 30000 ms the loop ends with 99; the timer dies on return, so it cannot end a later
    // loop.
    QObject::connect(&deadline, &QTimer::timeout, &deadline,
                     [] { QCoreApplication::exit(kStillRunning); });
    deadline.start(30000);
    return QCoreApplication::exec();
}

std::vector<std::string> records(Program& program) {
    std::vector<std::string> texts;
    for (const JournalRecord& record : program.store().journal().records()) {
        texts.push_back(record.entry.record);
    }
    return texts;
}

}  // namespace yy::test
