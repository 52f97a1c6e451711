#pragma once
// A widget of the graphics layer: the drawing surface and event source that a widget class owns,
// and the widget lists of forms and widgets.

#include "graphics/graphicsEvents.h"

#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class PaintContext;
class ShapedForm;
class WidgetSurface;

// What a widget list holds: an object of the program that owns a widget surface.
class WidgetObject {
public:
    virtual ~WidgetObject() = default;
    virtual WidgetSurface& widget() = 0;
};

class WidgetList {
public:
    struct Entry {
        std::shared_ptr<WidgetObject> object;
        QString key;
        QRectF rect; // in the owner's coordinates
        bool visible = true;
    };

    explicit WidgetList(ShapedForm* form = nullptr, WidgetSurface* parent = nullptr)
        : mForm(form), mParent(parent)
    {
    }
    ~WidgetList();

    // Adds the object's widget at the place given and returns the object.
    WidgetObject* add(std::shared_ptr<WidgetObject> object, const QString& key, QRectF rect,
                      bool visible = true);
    // Takes every widget out of the list and releases the list's hold on them.
    void removeAll();
    const std::vector<Entry>& entries() const { return mEntries; }

private:
    ShapedForm* mForm;
    WidgetSurface* mParent;
    std::vector<Entry> mEntries;
};

class WidgetSurface {
public:
    WidgetSurface();
    ~WidgetSurface();
    WidgetSurface(const WidgetSurface&) = delete;
    WidgetSurface& operator=(const WidgetSurface&) = delete;

    QString toolTip;
    QString fontName = QStringLiteral("DejaVu Sans");
    float fontSize = 9.0f;
    bool fontBold = false;
    bool fontItalic = false;

    void setEvents(WidgetEvents* events) { mEvents = events; }
    WidgetEvents* events() const { return mEvents; }

    WidgetList& widgets() { return mChildren; }

    // Asks for a repaint; the paint event follows from the loop.
    void refresh();
    // Makes this widget's font the context's text font.
    void selectFontInto(PaintContext& cc) const;

    // Where the widget sits, set by the list that holds it.
    ShapedForm* form() const { return mForm; }
    QRectF rectInForm() const { return mRectInForm; }
    void attach(ShapedForm* form, QRectF rectInForm);
    void detach();

private:
    WidgetEvents* mEvents = nullptr;
    ShapedForm* mForm = nullptr;
    QRectF mRectInForm;
    WidgetList mChildren;
};
