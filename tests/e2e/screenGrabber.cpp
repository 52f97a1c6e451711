// For the end-to-end tests: covers the virtual screen with a plain grey backdrop, kept below
// every other window, and saves a screenshot whenever a line "grab FILE" arrives on its input.
// Under a window manager it is started with "--desktop" and leaves the screen's top row out: an
// undecorated window the size of the screen is taken for a full-screen one and kept above others.

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QSocketNotifier>
#include <QTextStream>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget backdrop(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
    backdrop.setStyleSheet(QStringLiteral("background: #808080"));
    backdrop.setGeometry(QGuiApplication::primaryScreen()->geometry());
    if (QApplication::arguments().contains(QStringLiteral("--desktop")))
        backdrop.setGeometry(backdrop.geometry().adjusted(0, 1, 0, 0));
    backdrop.show();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[4096];
        const ssize_t length = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (length <= 0) {
            QApplication::quit();
            return;
        }
        line[length] = '\0';
        const QString command = QString::fromLocal8Bit(line).trimmed();
        if (command.startsWith(QLatin1String("grab "))) {
            backdrop.lower();
            QApplication::processEvents();
            const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
            const bool saved = shot.save(command.mid(5));
            std::printf(saved ? "done\n" : "failed\n");
            std::fflush(stdout);
        }
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}
