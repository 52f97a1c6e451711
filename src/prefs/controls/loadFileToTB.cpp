#include "prefs/controls/loadFileToTB.h"

#include "core/errorReport.h"
#include "platform/regularFile.h"
#include "platform/systemPath.h"
#include "settings/settingsFile.h"

#include <QFile>
#include <QPlainTextEdit>

#include <unistd.h>

namespace {

constexpr ErrorUnit kUnit{"modCommon"};

} // namespace

void LoadFileToTB(QPlainTextEdit* box, const QString& path, bool append)
{
    // No file: the box keeps what it shows, its design text at first.
    if (!fFExists(path)) return;
    // Opened without blocking, and only when it is a regular file: a FIFO or a device in its place
    // is no text, and is passed over as a failed read is.
    RegularFile regular = openRegularFile(QFile::encodeName(nativePath(path)));
    const bool checked = attempt(kUnit.site("LoadFileToTB"), [&] {
        if (!box) throw RuntimeError(Err::ObjectNotSet);
        if (regular.fault == RegularOpenFault::Unreadable) throw RuntimeError(Err::PathFileAccess);
    });
    if (!checked || !regular.isOpen() || qint64(regular.info.st_size) > kMaxContentFileBytes)
        return;
    QFile file;
    const int fd = regular.take();
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return;
    }
    // Once the file is open, a failed read closes it and leaves the box without a word.
    const QByteArray bytes = file.read(kMaxContentFileBytes);
    const bool readWhole = file.error() == QFileDevice::NoError && file.atEnd();
    file.close();
    if (!readWhole) return;
    QString content = QString::fromUtf8(bytes);
    // Written on any system; the box wants plain line ends.
    content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setPlainText(append ? box->toPlainText() + content : content);
}
