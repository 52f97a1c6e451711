#include "prefs/window/prefsAccessibility.h"

#include "prefs/controls/prefsControls.h"
#include "prefs/window/prefsTabButton.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QSlider>

#include <algorithm>

namespace {

constexpr const char* kUnitProperty = "valueUnit";
constexpr const char* kPieceProperty = "readAsPartOfAnother";

// A tab: selectable, selected while its panel shows, pressed to show it. The picture and the
// caption inside it are the tab itself to a screen reader, not parts of their own.
class TabAccessible : public QAccessibleWidget {
public:
    explicit TabAccessible(PrefsTabButton* tab) : QAccessibleWidget(tab, QAccessible::PageTab) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            if (!tab()->accessibleName().isEmpty()) return tab()->accessibleName();
            return tab()->caption() ? shownText(tab()->caption()->text()) : QString();
        }
        if (kind == QAccessible::Description) {
            // The tab's pictures carry what it does.
            for (const PictureBox* picture : tab()->findChildren<PictureBox*>())
                if (!picture->accessibleDescription().isEmpty())
                    return picture->accessibleDescription();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = tab()->isSelected();
        return state;
    }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction()) emit tab()->chosen();
        else QAccessibleWidget::doAction(action);
    }

private:
    PrefsTabButton* tab() const { return static_cast<PrefsTabButton*>(widget()); }
};

// A drop-down list named by its caption; the item it shows is its value. (The toolkit's own
// description names a list by its value on this system and counts on the caption's relation,
// which not every screen reader follows.) A list without a name of its own is named by its
// buddy, else by its item, as before.
class NamedListAccessible : public QAccessibleWidget {
public:
    explicit NamedListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value) return list()->currentText();
        const QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty()) return list()->currentText();
        return text;
    }

    // The list of items it drops down.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == list()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction()) list()->showPopup();
        else QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

// A slider whose value is read with its unit, where it has one.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(QSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return QString::number(slider()->value()) + valueUnit(slider());
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

private:
    QSlider* slider() const { return static_cast<QSlider*>(widget()); }
};

// A piece of a text read whole elsewhere: present, but not shown to a screen reader.
class PieceAccessible : public QAccessibleWidget {
public:
    explicit PieceAccessible(QLabel* piece) : QAccessibleWidget(piece, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
    // It takes no room either, so a screen reader that reads what is under the pointer finds
    // the caption that reads the whole text, or nothing, but never the piece alone.
    QRect rect() const override { return {}; }
};

QAccessibleInterface* describe(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("planetPrefs"))
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    if (className == QLatin1String("PrefsTabButton"))
        return new TabAccessible(static_cast<PrefsTabButton*>(widget));
    // Chosen by kind alone: the toolkit asks for a control's description as soon as the
    // control is made and changes, before the window has named it.
    if (className == QLatin1String("QComboBox"))
        return new NamedListAccessible(static_cast<QComboBox*>(widget));
    if (className == QLatin1String("QSlider"))
        return new SliderAccessible(static_cast<QSlider*>(widget));
    if (className == QLatin1String("QLabel") && widget->property(kPieceProperty).toBool())
        return new PieceAccessible(static_cast<QLabel*>(widget));
    return nullptr;
}

} // namespace

void describePrefsToScreenReaders()
{
    static const bool installed = [] {
        QAccessible::installFactory(describe);
        return true;
    }();
    Q_UNUSED(installed);
}

QString spokenCaption(const QString& caption)
{
    QString spoken = shownText(caption).trimmed();
    while (spoken.endsWith(QLatin1Char(':'))) spoken = spoken.chopped(1).trimmed();
    return spoken;
}

QString spokenDescription(const QString& tooltip)
{
    const bool saysSomething =
        std::any_of(tooltip.begin(), tooltip.end(), [](QChar c) { return c.isLetterOrNumber(); });
    return saysSomething ? tooltip.trimmed() : QString();
}

void setValueUnit(QSlider* slider, const QString& unit)
{
    slider->setProperty(kUnitProperty, unit);
}

QString valueUnit(const QSlider* slider)
{
    return slider->property(kUnitProperty).toString();
}

void readAsPartOfAnother(QLabel* piece)
{
    piece->setProperty(kPieceProperty, true);
    // A label is described as soon as it has a text; that description is dropped, so the next
    // one asked for is made as a piece.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(piece))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
