#include "prefs/window/planetPrefs.h"
#include "prefs/window/prefsBuildSteps.h"

#include "core/errorReport.h"
#include "core/globals.h"
#include "prefs/help/helpBalloon.h"
#include "prefs/help/labelTips.h"
#include "prefs/help/modTooltips.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <utility>

namespace {

// The help balloon of each panel, inner frame and of two single controls. Every one follows the
// balloon switch the Configuration panel offers: a panel that followed the tooltip switch instead
// kept its balloon after the user had switched balloons off.
struct BalloonRow {
    const char* control;
    const char* handler; // names the routine in an error report
    const char* title;
    const char* text;
};

const char* const kGeneralText = "The General Panel contains the most important user-configurable "
                                 "items required for the program to operate correctly.";
const char* const kConfigText =
    "The configuration panel is the location for optional configuration items. These items change "
    "how planet operates, configure them to suit your needs and your mode of operation.";
const char* const kFontsText =
    "This tab allows you to set a font for this preferences window only, as the main program has "
    "no text of its own to show. My recommended font is Centurion Light SF at 8pt, which once "
    "installed is found in the Fonts folder of your system. Please choose a small font, 8pt or "
    "thereabouts, so that every text fits its box.";
const char* const kSoundsText =
    "The sound panel allows you to configure the sounds that occur within the program. Some of "
    "the animations have sounds of their own and these are controlled here too.";
const char* const kPositionText =
    "This tab allows you to determine the X and Y positioning of your widget in landscape and "
    "portrait screen modes. Best left well alone unless you use Windows on a tablet.";
const char* const kDevelopmentText = "This tab contains elements that will assist in debugging and "
                                     "developing this program further. ";
const char* const kWindowTitle = "Help on the Quirk Mode Options: Opacity and Window Level";
const char* const kWindowText =
    "Opacity and window level are unusual options for a Windows program. They are here because "
    "this widget reproduces an earlier widget of the same name that had them, and they remain as "
    "an experiment.";
const char* const kAboutText =
    "The About tab tells you all about this program and its creation using C++ and Qt.";
const char* const kResizingText =
    "This allows you to resize the whole prefs window by dragging the bottom right corner of the "
    "window. It provides an alternative method of supporting high DPI screens.";
const char* const kCurrentSizeText =
    "This is a read-only text box. It displays the current font as set when dynamic form resizing "
    "is enabled. Drag the right hand corner of the window downward and the form will auto-resize. "
    "This text box will display the resized font currently in operation for informational "
    "purposes only.";

// clang-format off
const BalloonRow kBalloons[] = {
    {"fraGeneral",              "fraGeneral_MouseMove",              "Help on Essential Configuration", kGeneralText},
    {"fraGeneralInner",         "fraGeneralInner_MouseMove",         "Help on Essential Configuration", kGeneralText},
    {"fraConfig",               "fraConfig_MouseMove",               "Help on Configuration",           kConfigText},
    {"fraConfigInner",          "fraConfigInner_MouseMove",          "Help on Configuration",           kConfigText},
    {"fraFonts",                "fraFonts_MouseMove",                "Help on Setting the Fonts",       kFontsText},
    {"fraFontsInner",           "fraFontsInner_MouseMove",           "Help on Setting the Fonts",       kFontsText},
    {"fraSounds",               "fraSounds_MouseMove",               "Help on Configuring Sounds",      kSoundsText},
    {"fraSoundsInner",          "fraSoundsInner_MouseMove",          "Help on Configuring Sounds",      kSoundsText},
    {"fraPosition",             "fraPosition_MouseMove",             "Help on Tablet Positioning",      kPositionText},
    {"fraPositionInner",        "fraPositionInner_MouseMove",        "Help on Tablet Positioning",      kPositionText},
    {"fraDevelopment",          "fraDevelopment_MouseMove",          "Help on the Development Tab",     kDevelopmentText},
    {"fraDevelopmentInner",     "fraDevelopmentInner_MouseMove",     "Help on the Development Tab",     kDevelopmentText},
    {"fraWindow",               "fraWindow_MouseMove",               kWindowTitle,                      kWindowText},
    {"fraWindowInner",          "fraWindowInner_MouseMove",          kWindowTitle,                      kWindowText},
    {"fraAbout",                "fraAbout_MouseMove",                "Help on the About Tab",           kAboutText},
    {"chkEnableResizing",       "chkEnableResizing_MouseMove",       "Help on Resizing",                kResizingText},
    {"txtPrefsFontCurrentSize", "txtPrefsFontCurrentSize_MouseMove", "Help on Setting the Font size Dynamically", kCurrentSizeText},
};
// clang-format on

constexpr qint32 kInformationIcon = 1;
constexpr qint32 kSystemColour = -1;
constexpr qint32 kWrapWidth = 50;
constexpr qint32 kInitialDelay = 600;
constexpr qint32 kVisibleTime = 7500;

// What the pointer is over inside a control that carries a balloon.
enum class Under {
    Nothing,   // the control's empty space: nothing there for the balloon to describe
    Described, // a caption, a note, a control without a tooltip, the panel's title
    OwnTip,    // something with a tooltip of its own, which is the help there
};

// The deepest visible widget at the point, labels included: they let the mouse through to their
// frame, so the toolkit's own search passes over them.
QWidget* deepestAt(QWidget* widget, QPoint at)
{
    const QObjectList& children = widget->children();
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        auto* inner = qobject_cast<QWidget*>(*child);
        if (!inner || inner->isWindow() || inner->isHidden() || !inner->geometry().contains(at))
            continue;
        return deepestAt(inner, at - inner->pos());
    }
    return widget;
}

bool overTitle(const QGroupBox* panel, QPoint at)
{
    if (panel->title().isEmpty()) return false;
    QStyleOptionGroupBox option;
    option.initFrom(panel);
    option.text = panel->title();
    option.textAlignment = panel->alignment();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.features = panel->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    option.lineWidth = 1;
    return panel->style()
        ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, panel)
        .contains(at);
}

// Frames and holders that only line up the controls inside them: where none of those is under
// the pointer, it is over empty space. A panel's title is a caption like any other.
bool drawsNothingAt(const QWidget* widget, QPoint at)
{
    const QMetaObject* kind = widget->metaObject();
    if (kind == &QGroupBox::staticMetaObject)
        return !overTitle(static_cast<const QGroupBox*>(widget), at);
    return kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject;
}

// Watches the pointer over the controls that carry a balloon and passes on to the balloon what it
// does there. The watch is on the whole program, so it hears of the pointer over any control
// inside a panel, whether that control follows the pointer or not and whether it passes the move
// on to its frame or keeps it.
class BalloonHosts : public QObject {
public:
    explicit BalloonHosts(planetPrefs* window) : QObject(window), mWindow(window)
    {
        for (const BalloonRow& row : kBalloons)
            if (auto* control = window->findChild<QWidget*>(QString::fromLatin1(row.control)))
                mRows.insert(control, &row);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto* move = static_cast<QMouseEvent*>(event);
            if (move->buttons() != Qt::NoButton || !watched->isWidgetType()) break;
            auto* widget = static_cast<QWidget*>(watched);
            pointerMoved(widget, move);
            // A single control with a balloon keeps the move to itself: passed on, it would
            // reach the window, whose own move handler brings the About panel's cover back.
            return rowOf(widget) && !qobject_cast<QFrame*>(widget) &&
                   !qobject_cast<QGroupBox*>(widget);
        }
        case QEvent::Leave:
        case QEvent::Hide:
            if (tooltipHwnd && tooltipHwnd->tool() == watched) tooltipHwnd->pointerLeft();
            break;
        default: break;
        }
        return false;
    }

private:
    const BalloonRow* rowOf(const QWidget* control) const { return mRows.value(control); }

    // The nearest control with a balloon that holds the widget, itself included.
    QWidget* hostOf(QWidget* widget, QPoint& at) const
    {
        for (; widget; widget = widget->parentWidget()) {
            if (rowOf(widget)) return widget;
            if (widget->isWindow()) return nullptr;
            at += widget->pos();
        }
        return nullptr;
    }

    // The innermost control with a balloon under the pointer answers for it: an inner frame for
    // its panel, the current-size box for its frame. The toolkit passes a move over a disabled
    // control on to the frame around it, so the frame's move may well be the box's.
    QWidget* innermost(QWidget* host, QWidget* deepest, QPoint& at) const
    {
        for (QWidget* widget = deepest; widget != host; widget = widget->parentWidget()) {
            if (!rowOf(widget)) continue;
            at = widget->mapFrom(host, at);
            return widget;
        }
        return host;
    }

    static Under whatIsUnder(QWidget* host, QWidget* deepest, QPoint at)
    {
        for (QWidget* widget = deepest; widget != host; widget = widget->parentWidget())
            if (!widget->toolTip().isEmpty()) return Under::OwnTip;
        return drawsNothingAt(deepest, deepest->mapFrom(host, at)) ? Under::Nothing
                                                                   : Under::Described;
    }

    void pointerMoved(QWidget* watched, QMouseEvent* move)
    {
        QPoint at = move->position().toPoint();
        QWidget* host = hostOf(watched, at);
        if (!host || host->window() != mWindow) return;
        QWidget* deepest = deepestAt(host, at);
        host = innermost(host, deepest, at);
        const BalloonRow* row = rowOf(host);
        attempt(kPrefsUnit.site(row->handler), [&] {
            switch (whatIsUnder(host, deepest, at)) {
            case Under::OwnTip:
                // The pointer is over something with a tooltip of its own: one help at a time,
                // and there the nearer one.
                if (tooltipHwnd) tooltipHwnd->pointerLeft();
                return;
            case Under::Nothing:
                // A balloon comes up only over what it describes. One already up stays while the
                // pointer crosses the gaps between the panel's controls.
                if (tooltipHwnd) tooltipHwnd->stopWaiting();
                return;
            case Under::Described: break;
            }
            if (gblEnableBalloonTooltips != QLatin1String("1")) {
                if (tooltipHwnd) tooltipHwnd->pointerLeft();
                return;
            }
            CreateToolTip(host, QString::fromUtf8(row->text), kInformationIcon,
                          QString::fromUtf8(row->title), kSystemColour, kSystemColour, false, true,
                          kWrapWidth, kInitialDelay, kVisibleTime);
            if (!tooltipHwnd || tooltipHwnd->tool() != host) return;
            // Save, Close and Help stay in sight: the balloon never stands between the user and
            // the buttons that end the visit.
            tooltipHwnd->keepClearOf({mWindow->btnSave, mWindow->btnCancel, mWindow->btnHelp});
            tooltipHwnd->pointerMoved(move->globalPosition().toPoint());
        });
    }

    planetPrefs* mWindow;
    QHash<const QWidget*, const BalloonRow*> mRows;
};

} // namespace

void installTooltips(planetPrefs& window)
{
    new BalloonHosts(&window);
    (new LabelTips(&window))->watchLabelsOf(&window);
}

void planetPrefs::DestroyToolTip()
{
    // Cleared first: the balloon hides as it goes, and whoever watches that hiding must not
    // find it half destroyed.
    delete std::exchange(tooltipHwnd, nullptr);
}
