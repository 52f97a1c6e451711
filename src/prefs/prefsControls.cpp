#include "prefs/prefsControls.h"

#include "core/errorReport.h"
#include "core/numberText.h"
#include "display/twips.h"
#include "platform/systemPath.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVariant>

PictureBox::PictureBox(QWidget* parent) : QLabel(parent)
{
    setScaledContents(true);
}

bool PictureBox::loadPicture(const QString& systemPath)
{
    // Every build of the window shows the same tab pictures: each file is decoded once and kept
    // while the cache has room (a changed file under the same name shows at the next start).
    const QString path = nativePath(systemPath);
    QPixmap picture;
    if (!QPixmapCache::find(path, &picture)) {
        if (!picture.load(path)) return false;
        QPixmapCache::insert(path, picture);
    }
    setPixmap(picture);
    return true;
}

void PictureBox::setVeiled(bool veiled)
{
    if (mVeiled == veiled) return;
    mVeiled = veiled;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    if (!mVeiled) QLabel::paintEvent(event);
}

void PictureBox::hideEvent(QHideEvent* event)
{
    // Hidden, it needs the pointer no longer; shown again, it is drawn again.
    mVeiled = false;
    QLabel::hideEvent(event);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(event->button());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseUp(event->button());
    // The click follows the release, as the toolkit delivers them.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

PrefsCheckBox::PrefsCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    setTristate(true);
}

void PrefsCheckBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

ControlKind controlKindOf(const QWidget* control)
{
    // Pictures are labels to Qt, and the window's pictures are all PictureBoxes.
    if (qobject_cast<const PictureBox*>(control)) return ControlKind::Picture;
    if (qobject_cast<const QPushButton*>(control)) return ControlKind::CommandButton;
    if (qobject_cast<const QComboBox*>(control)) return ControlKind::ComboBox;
    if (qobject_cast<const QSlider*>(control)) return ControlKind::Slider;
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QCheckBox*>(control) ||
        qobject_cast<const QRadioButton*>(control) || qobject_cast<const QLabel*>(control) ||
        qobject_cast<const QGroupBox*>(control) ||
        qobject_cast<const QAbstractItemView*>(control) ||
        qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control))
        return ControlKind::TextBearing;
    // Plain frames (the tab buttons, the inner panels), but not the parts of other controls
    // such as a scroll area's viewport or a combo box's list, which are frames to Qt as well.
    if (control->metaObject() == &QFrame::staticMetaObject) return ControlKind::TextBearing;
    return ControlKind::Other;
}

void placeTwips(QWidget* control, double left, double top, double width, double height)
{
    control->setProperty("twipsLeft", left);
    control->setProperty("twipsTop", top);
    control->setProperty("twipsWidth", width);
    control->setProperty("twipsHeight", height);
    control->setGeometry(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width),
                         twipsToPixelsY(height));
}

double twipsOf(const QWidget* control, const char* edge)
{
    return control->property(edge).toDouble();
}

void moveTwipsTop(QWidget* control, double top)
{
    placeTwips(control, twipsOf(control, "twipsLeft"), top, twipsOf(control, "twipsWidth"),
               twipsOf(control, "twipsHeight"));
}

void moveTwipsLeft(QWidget* control, double left)
{
    placeTwips(control, left, twipsOf(control, "twipsTop"), twipsOf(control, "twipsWidth"),
               twipsOf(control, "twipsHeight"));
}

void setCheckValue(QCheckBox* box, const QString& setting)
{
    switch (toInt16(fVal(setting))) {
    case 0: box->setCheckState(Qt::Unchecked); break;
    case 1: box->setCheckState(Qt::Checked); break;
    case 2: box->setCheckState(Qt::PartiallyChecked); break;
    default: throw RuntimeError(Err::InvalidPropertyValue);
    }
}

QString checkValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked: return QStringLiteral("1");
    case Qt::PartiallyChecked: return QStringLiteral("2");
    default: return QStringLiteral("0");
    }
}

void setListIndex(QComboBox* list, const QString& setting)
{
    const qint16 index = toInt16(fVal(setting));
    if (index < -1 || index >= list->count()) throw RuntimeError(Err::InvalidPropertyValue);
    list->setCurrentIndex(index);
}

void setSliderValue(QSlider* slider, const QString& setting)
{
    const qint32 value = toInt32(fVal(setting));
    if (value < slider->minimum() || value > slider->maximum())
        throw RuntimeError(Err::InvalidPropertyValue);
    slider->setValue(value);
}
