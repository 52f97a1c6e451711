// The least a Qt program can do to show the same picture the same way: decode the file once, open
// a 1200 x 1200 frameless, per-pixel-transparent window and paint the picture scaled to the stored
// size. The widget's start-up and memory are measured against this program.
//
//   bareBaseline PICTURE ZOOM [LEFT TOP]

#include "probeReport.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// The picture's design square and its corner within the window, as the widget draws it.
constexpr double kDesignSize = 570.0;
constexpr double kDesignLeft = 15.0;
constexpr double kDesignTop = 27.0;

class PictureWindow : public QWidget {
public:
    PictureWindow(QImage picture, double zoom)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::Tool),
          mPicture(std::move(picture)),
          mTarget(kDesignLeft * zoom, kDesignTop * zoom, kDesignSize * zoom, kDesignSize * zoom)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        resize(1200, 1200);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(mTarget, mPicture);
    }

private:
    QImage mPicture;
    QRectF mTarget;
};

void installReporter()
{
    probe::installFirstPaintReporter(nullptr);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installReporter)

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bareBaseline PICTURE ZOOM [LEFT TOP]\n");
        return 2;
    }
    QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "bareBaseline: cannot read %s\n", argv[1]);
        return 1;
    }
    PictureWindow window(std::move(picture), std::atof(argv[2]));
    if (argc >= 5) window.move(std::atoi(argv[3]), std::atoi(argv[4]));
    window.show();
    return application.exec();
}
