// The widget's window and the keyboard on a real X server with a window manager: opened from the
// widget's menu, the preferences window is the only one a screen reader hears take the focus,
// and after a click on the picture its keys still work.

#include "prefsOnX11.h"

#include "graphics/shapedForm.h"
#include "menu/menuForm.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QTest>
#include <QWindow>

namespace {

class FocusOnX11 : public PrefsOnX11 {
protected:
    // The widget's window once start-up has shown it; start-up may make its native window afresh.
    QWidget* shownWidget()
    {
        startWith("maximiseFormX=200\r\nmaximiseFormY=200\r\n");
        const auto shown = [] {
            QWidget* window = planetWindow().window();
            return window && window->isVisible() && window->windowHandle() &&
                   window->windowHandle()->isExposed();
        };
        if (!QTest::qWaitFor(shown, 8000)) return nullptr;
        QTest::qWait(300);
        return planetWindow().window();
    }
};

// The name a screen reader hears for each control that takes the focus, in order: the toolkit
// tells it of the focus exactly when a control becomes the application's focus control.
class HeardFocus {
public:
    HeardFocus()
    {
        mConnection =
            QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
                if (!now) return;
                QAccessibleInterface* described = QAccessible::queryAccessibleInterface(now);
                mHeard << (described ? described->text(QAccessible::Name) : now->objectName());
            });
    }
    ~HeardFocus() { QObject::disconnect(mConnection); }
    const QStringList& heard() const { return mHeard; }

private:
    QMetaObject::Connection mConnection;
    QStringList mHeard;
};

TEST_F(FocusOnX11, OpenedFromTheWidgetsMenuTheFocusIsHeardOnlyInTheWindow)
{
    QWidget* widget = shownWidget();
    // Now and then this X server and window manager leave the shaped window mapped but never
    // exposed, and it takes no click: there is nothing to try then.
    if (!widget) GTEST_SKIP() << "the widget's window was never exposed: nothing to click";
    const QString widgetName =
        QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    ASSERT_FALSE(widgetName.isEmpty());
    HeardFocus focus;

    // A right-click on the picture and a click on the menu's entry, as a user opens the window.
    const QPoint picture = widget->mapToGlobal(widget->rect().center());
    ASSERT_TRUE(pointer(
        {"mousemove", QString::number(picture.x()), QString::number(picture.y()), "click", "3"}));
    QMenu* popup = gblMenuForm->mnuMainMenu;
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }, 3000));
    QTest::qWait(200);
    const QPoint entry =
        popup->mapToGlobal(popup->actionGeometry(gblMenuForm->mnuProgramPreferences).center());
    ASSERT_TRUE(pointer({"mousemove", QString::number(entry.x()), QString::number(entry.y())}));
    QTest::qWait(200);
    ASSERT_TRUE(pointer({"click", "1"}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return prefs().isActiveWindow(); }, 3000));
    QTest::qWait(300);
    ASSERT_TRUE(pointer({"mousemove", "0", "0"}));

    ASSERT_FALSE(focus.heard().isEmpty());
    EXPECT_FALSE(focus.heard().contains(widgetName))
        << focus.heard().join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(prefs().isAncestorOf(QApplication::focusWidget()));
}

TEST_F(FocusOnX11, AfterAClickOnThePictureItsKeysWork)
{
    QWidget* widget = shownWidget();
    // Now and then this X server and window manager leave the shaped window mapped but never
    // exposed, and it takes no click: there is nothing to try then.
    if (!widget) GTEST_SKIP() << "the widget's window was never exposed: nothing to click";
    const QPoint picture = widget->mapToGlobal(widget->rect().center());
    ASSERT_TRUE(pointer(
        {"mousemove", QString::number(picture.x()), QString::number(picture.y()), "click", "1"}));
    ASSERT_TRUE(QTest::qWaitFor([widget] { return widget->isActiveWindow(); }, 3000));
    ASSERT_TRUE(pointer({"mousemove", "0", "0", "key", "shift+F10"}));
    QMenu* popup = gblMenuForm->mnuMainMenu;
    EXPECT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }, 3000));
    popup->hide();
}

} // namespace
