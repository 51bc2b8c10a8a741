#include "app/program_exit.h"

#include <QCoreApplication>

#include "app/program.h"

namespace yy {

void exit_when_finished(const Program& program) {
    QObject::connect(
        &program, &Program::finished, QCoreApplication::instance(),
        [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

}  // namespace yy
