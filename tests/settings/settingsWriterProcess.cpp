// A second copy's writes, for the tests: either `FILE keys PREFIX COUNT` writes COUNT keys
// named PREFIX0.. and ends, or `FILE churn` rewrites a large value until it is killed.

#include "settings/settingsFile.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // No message box is wired up here: an error would go to standard error, never to a window.
    if (argc < 3) return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString mode = QString::fromLocal8Bit(argv[2]);
    const QString section = QStringLiteral("Software\\Zavozi");

    if (mode == QLatin1String("keys") && argc == 5) {
        const QString prefix = QString::fromLocal8Bit(argv[3]);
        const int count = std::atoi(argv[4]);
        for (int i = 0; i < count; ++i)
            sPutINISetting(section, prefix + QString::number(i), QString::number(i), file);
        return 0;
    }
    if (mode == QLatin1String("churn")) {
        std::puts("ready");
        std::fflush(stdout);
        for (unsigned round = 0;; ++round) {
            const QString value(2 * 1024 * 1024, QLatin1Char(round % 2 ? 'b' : 'a'));
            sPutINISetting(section, QStringLiteral("big"), value, file);
            sPutINISetting(section, QStringLiteral("round"), QString::number(round), file);
        }
    }
    return 2;
}
