#pragma once
// A library widget: the drawing surface and event source that a widget class owns, and the
// widget lists of forms and widgets.

#include "graphics/graphicsEvents.h"

#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class cCairoContext;
class cWidgetForm;
class cWidgetBase;

// What a widget list holds: an object of the program that owns a library widget.
class WidgetObject {
public:
    virtual ~WidgetObject() = default;
    virtual cWidgetBase& Widget() = 0;
};

class cWidgetList {
public:
    struct Entry {
        std::shared_ptr<WidgetObject> object;
        QString key;
        QRectF rect; // in the owner's coordinates
        bool visible = true;
    };

    explicit cWidgetList(cWidgetForm* form = nullptr, cWidgetBase* parent = nullptr)
        : mForm(form), mParent(parent)
    {
    }
    ~cWidgetList();

    // Adds the object's widget at the place given and returns the object.
    WidgetObject* Add(std::shared_ptr<WidgetObject> object, const QString& key, float left,
                      float top, float width, float height, bool visible = true, int zOrder = 0);
    // Takes every widget out of the list and releases the list's hold on them.
    void RemoveAll();
    const std::vector<Entry>& entries() const { return mEntries; }

private:
    cWidgetForm* mForm;
    cWidgetBase* mParent;
    std::vector<Entry> mEntries;
};

class cWidgetBase {
public:
    cWidgetBase();
    ~cWidgetBase();
    cWidgetBase(const cWidgetBase&) = delete;
    cWidgetBase& operator=(const cWidgetBase&) = delete;

    QString ToolTip;
    QString FontName = QStringLiteral("DejaVu Sans");
    float FontSize = 9.0f;
    bool FontBold = false;
    bool FontItalic = false;

    void setEvents(WidgetEvents* events) { mEvents = events; }
    WidgetEvents* events() const { return mEvents; }

    cWidgetList& Widgets() { return mChildren; }

    // Asks for a repaint; the paint event follows from the loop.
    void Refresh();
    // Makes this widget's font the context's text font.
    void SelectFontSettingsInto(cCairoContext& cc) const;

    // Where the widget sits, set by the list that holds it.
    cWidgetForm* form() const { return mForm; }
    QRectF rectInForm() const { return mRectInForm; }
    void attach(cWidgetForm* form, QRectF rectInForm);
    void detach();

private:
    WidgetEvents* mEvents = nullptr;
    cWidgetForm* mForm = nullptr;
    QRectF mRectInForm;
    cWidgetList mChildren;
};
