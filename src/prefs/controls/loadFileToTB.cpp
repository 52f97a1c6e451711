#include "prefs/controls/loadFileToTB.h"

#include "core/errorReport.h"
#include "platform/systemPath.h"
#include "settings/settingsFile.h"

#include <QFile>
#include <QPlainTextEdit>

namespace {

constexpr ErrorUnit kUnit{"modCommon"};

} // namespace

void LoadFileToTB(QPlainTextEdit* box, const QString& path, bool append)
{
    // No file: the box keeps what it shows, its design text at first.
    if (!fFExists(path)) return;
    QFile file;
    const bool opened = attempt(kUnit.site("LoadFileToTB"), [&] {
        if (!box) throw RuntimeError(Err::ObjectNotSet);
        file.setFileName(nativePath(path));
        if (!file.open(QIODevice::ReadOnly)) throw RuntimeError(Err::PathFileAccess);
    });
    if (!opened) return;
    // Once the file is open, a failed read closes it and leaves the box without a word.
    const QByteArray bytes = file.readAll();
    const bool readWhole = file.error() == QFileDevice::NoError;
    file.close();
    if (!readWhole) return;
    QString content = QString::fromUtf8(bytes);
    // Written on any system; the box wants plain line ends.
    content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setPlainText(append ? box->toPlainText() + content : content);
}
