/*
 * Implements the window's own control kinds and the twips record that every placed control keeps.
 * placeTwips stores a control's four edges in a process-wide hash keyed by the widget and removes
 * the entry when the widget is destroyed. twipsOf reads the latest edges, while designTwipsOf
 * freezes, for each edge, the value it finds at its first call. placeToText builds on both: it
 * puts the control back at its design, measures with textShortfall how far its text overflows in
 * pixels, and places it again, grown by that much in twips. The setting helpers turn stored
 * strings into control values and throw RuntimeError for any value a control cannot take.
 */
#include "prefs/controls/prefsControls.h"

#include "prefs/controls/panelScroller.h"
#include "prefs/window/prefsTabButton.h"

#include "core/errorReport.h"
#include "core/numberText.h"
#include "display/twips.h"
#include "platform/regularFile.h"
#include "platform/systemPath.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <QVariant>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <optional>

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
        // Only a regular file is read: a FIFO in its place would hold the window for ever.
        const std::optional<QByteArray> bytes = readRegularFile(path, kMaxContentFileBytes);
        // Returning here, before setPixmap, is what keeps the old picture; nothing is cached for a
        // failed path, so the next call tries the file again.
        if (!bytes || !picture.loadFromData(*bytes)) return false;
        QPixmapCache::insert(path, picture);
    }
    setPixmap(picture);
    return true;
}

void PictureBox::setVeiled(bool veiled)
{
    // An unchanged state returns before update(), so setting the same value again schedules no
    // repaint.
    if (mVeiled == veiled) return;
    mVeiled = veiled;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    // While veiled, nothing is painted, but the widget stays shown, so it still holds the pointer
    // grab.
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
    // This replaces QCheckBox's three-step cycle, so a click never reaches the partial state. From
    // PartiallyChecked or Unchecked a click gives Checked, and from Checked it gives Unchecked.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

ControlKind controlKindOf(const QWidget* control)
{
    // Pictures are labels to Qt, and the window's pictures are all PictureBoxes.
    if (qobject_cast<const PictureBox*>(control)) return ControlKind::Picture;
    // These run before the text-bearing test, whose QLabel check would also match a PictureBox.
    if (qobject_cast<const QPushButton*>(control)) return ControlKind::CommandButton;
    if (qobject_cast<const QComboBox*>(control)) return ControlKind::ComboBox;
    if (qobject_cast<const QSlider*>(control)) return ControlKind::Slider;
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QCheckBox*>(control) ||
        qobject_cast<const QRadioButton*>(control) || qobject_cast<const QLabel*>(control) ||
        qobject_cast<const QGroupBox*>(control) ||
        qobject_cast<const QAbstractItemView*>(control) ||
        qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control))
        return ControlKind::TextBearing;
    // Plain frames (the tab buttons, the inner panels and the areas that scroll them), but not
    // the parts of other controls such as a text box's viewport or a combo box's list, which are
    // frames to Qt as well.
    if (control->metaObject() == &QFrame::staticMetaObject ||
        qobject_cast<const PrefsTabButton*>(control) || qobject_cast<const PanelScroller*>(control))
        return ControlKind::PlainFrame;
    // Scroll bars, viewports and the plain QWidget holders that grids sit on end up here.
    return ControlKind::Other;
}

namespace {

// The twips of each placed control, kept beside it for as long as it lives: looked up on every
// layout pass, far more often than a control is made.
struct TwipsPlace {
    // edges holds the latest placement; each design slot stays empty until designTwipsOf first
    // reads that edge.
    std::array<double, 4> edges{};
    std::array<std::optional<double>, 4> design{};
};

QHash<const QWidget*, TwipsPlace>& twipsPlaces()
{
    // Never destroyed: controls that outlive the program's statics still leave it on their way.
    static auto* places = new QHash<const QWidget*, TwipsPlace>;
    return *places;
}

int edgeIndex(const char* edge)
{
    // Any other name gives -1, and both readers then return 0.
    static constexpr const char* kEdges[] = {"twipsLeft", "twipsTop", "twipsWidth", "twipsHeight"};
    for (int index = 0; index < 4; ++index)
        if (std::strcmp(edge, kEdges[index]) == 0) return index;
    return -1;
}

} // namespace

void placeTwips(QWidget* control, double left, double top, double width, double height)
{
    auto& places = twipsPlaces();
    auto found = places.find(control);
    // The first placement connects destroyed so the entry goes with the widget; otherwise a new
    // widget made at a freed address would inherit stale edges. The lambda uses the pointer only
    // as a key and never dereferences it.
    if (found == places.end()) {
        found = places.insert(control, TwipsPlace{});
        QObject::connect(control, &QObject::destroyed,
                         [control] { twipsPlaces().remove(control); });
    }
    // Every call overwrites the edges but leaves the design slots alone.
    found->edges = {left, top, width, height};
    // Each value is converted on its own, so later moves and rescalings start from the stored
    // twips and not from rounded pixels.
    control->setGeometry(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width),
                         twipsToPixelsY(height));
}

bool placedInTwips(const QWidget* control)
{
    return twipsPlaces().contains(control);
}

double twipsOf(const QWidget* control, const char* edge)
{
    const int index = edgeIndex(edge);
    const auto found = twipsPlaces().constFind(control);
    // An unknown edge name or a control never placed both read as 0.
    if (index < 0 || found == twipsPlaces().constEnd()) return 0;
    return found->edges[index];
}

double designTwipsOf(QWidget* control, const char* edge)
{
    const int index = edgeIndex(edge);
    const auto found = twipsPlaces().find(control);
    if (index < 0 || found == twipsPlaces().end()) return 0;
    std::optional<double>& design = found->design[index];
    // Only the first read records the current edge. For example, a width placed at 1200, read
    // here, and then grown to 1500 still reads 1200.
    if (!design) design = found->edges[index];
    return *design;
}

QString shownText(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An & followed by another character is dropped and that character is kept, so "A&&B"
        // shows as "A&B". A trailing & is kept because nothing follows it.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

QSize textShortfall(const QWidget* control)
{
    QRect room;
    QSize needed;
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // A label with no text needs no room at all.
        if (label->text().isEmpty()) return {0, 0};
        const int margin = label->margin();
        room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
        const QFontMetrics metrics(label->font());
        // A wrapped label is measured at the room's width with unbounded height, so its overflow
        // mostly shows as height. An unwrapped label is measured as a single line.
        needed = label->wordWrap()
                     ? metrics
                           .boundingRect(QRect(0, 0, room.width(), INT_MAX),
                                         int(label->alignment()) | Qt::TextWordWrap, label->text())
                           .size()
                     : QSize(metrics.horizontalAdvance(label->text()), metrics.height());
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        if (button->text().isEmpty()) return {0, 0};
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        // A check box measures the area beside its indicator, and any other button measures the
        // push-button contents area.
        const bool box = qobject_cast<const QCheckBox*>(button) != nullptr;
        room = button->style()->subElementRect(
            box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
        const QFontMetrics metrics(button->font());
        needed = QSize(metrics.horizontalAdvance(shownText(button->text())), metrics.height());
    } else {
        return {0, 0};
    }
    // Differences below zero clamp to 0. For example, needing 130×16 in a room of 120×20 gives
    // {10, 0}.
    return {std::max(0, needed.width() - room.width()),
            std::max(0, needed.height() - room.height())};
}

double placeToText(QWidget* control, double moveLeft, double moveTop)
{
    // The design is read before any placing here, so the first call records the current place as
    // the design.
    const double width = designTwipsOf(control, "twipsWidth");
    const double height = designTwipsOf(control, "twipsHeight");
    const double left = designTwipsOf(control, "twipsLeft") + moveLeft;
    const double top = designTwipsOf(control, "twipsTop") + moveTop;
    // Placing at the design first means the overflow is measured against the design size, not a
    // size grown for an earlier, larger font, so a smaller font shrinks the control back.
    placeTwips(control, left, top, width, height);
    const QSize more = textShortfall(control);
    if (more.width() == 0 && more.height() == 0) return 0;
    const double wider = more.width() > 0 ? pixelsToTwipsX(more.width()) : 0;
    const double taller = more.height() > 0 ? pixelsToTwipsY(more.height()) : 0;
    // Only the dimension that overflows grows; the height gained is applied but not returned.
    placeTwips(control, left, top, width + wider, height + taller);
    return wider;
}

void moveTwipsTop(QWidget* control, double top)
{
    // The other three edges come from the stored twips, so a control never placed gets 0 for each
    // of them.
    placeTwips(control, twipsOf(control, "twipsLeft"), top, twipsOf(control, "twipsWidth"),
               twipsOf(control, "twipsHeight"));
}

void moveTwipsLeft(QWidget* control, double left)
{
    placeTwips(control, left, twipsOf(control, "twipsTop"), twipsOf(control, "twipsWidth"),
               twipsOf(control, "twipsHeight"));
}

Qt::CheckState checkStateFor(const QString& setting)
{
    switch (toInt16(fVal(setting))) {
    case 0: return Qt::Unchecked;
    case 1: return Qt::Checked;
    case 2: return Qt::PartiallyChecked;
    // Any number other than 0, 1 or 2 lands here.
    default: throw RuntimeError(Err::InvalidPropertyValue);
    }
}

int listIndexFor(const QString& setting, int count)
{
    const qint16 index = toInt16(fVal(setting));
    // The valid range is -1 to count − 1. With three entries, 3 throws and -1 clears the choice.
    if (index < -1 || index >= count) throw RuntimeError(Err::InvalidPropertyValue);
    return index;
}

int sliderValueFor(const QString& setting, int minimum, int maximum)
{
    const qint32 value = toInt32(fVal(setting));
    // Both bounds are inclusive.
    if (value < minimum || value > maximum) throw RuntimeError(Err::InvalidPropertyValue);
    return value;
}

void setCheckValue(QCheckBox* box, const QString& setting)
{
    box->setCheckState(checkStateFor(setting));
}

QString checkValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked: return QStringLiteral("1");
    case Qt::PartiallyChecked: return QStringLiteral("2");
    // Unchecked, and any other state, stores as "0".
    default: return QStringLiteral("0");
    }
}

void setListIndex(QComboBox* list, const QString& setting)
{
    // The count is read at the time of the call, so the list must be filled before its value is
    // set.
    list->setCurrentIndex(listIndexFor(setting, list->count()));
}

void setSliderValue(QSlider* slider, const QString& setting)
{
    // The range is read from the slider, so it must be set before the value.
    slider->setValue(sliderValueFor(setting, slider->minimum(), slider->maximum()));
}
