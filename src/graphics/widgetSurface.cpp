/*
 * Keeps widget lists and surfaces in step with their form: adding attaches a widget at its
 * rectangle moved into form coordinates, removing or detaching clears the form link down through
 * all children, and each change made while a form is known asks it to repaint.
 */
#include "graphics/widgetSurface.h"

#include "graphics/paintContext.h"
#include "graphics/shapedForm.h"

WidgetList::~WidgetList()
{
    removeAll();
}

WidgetObject* WidgetList::add(std::shared_ptr<WidgetObject> object, const QString& key, QRectF rect,
                              bool visible)
{
    WidgetObject* added = object.get();
    // A child's rectangle is relative to its parent widget, so a child at (5,5) in a parent at
    // (10,20) attaches at (15,25) in the form.
    const QPointF origin = mParent ? mParent->rectInForm().topLeft() : QPointF();
    ShapedForm* form = mParent ? mParent->form() : mForm;
    if (form) added->widget().attach(form, rect.translated(origin));
    mEntries.push_back(Entry{std::move(object), key, rect, visible});
    if (form) form->requestRepaint();
    return added;
}

void WidgetList::removeAll()
{
    if (mEntries.empty()) return;
    // The list is emptied before any widget is detached, so it already reads empty during those
    // calls.
    std::vector<Entry> removed;
    removed.swap(mEntries);
    for (Entry& entry : removed) entry.object->widget().detach();
    ShapedForm* form = mParent ? mParent->form() : mForm;
    if (form) form->requestRepaint();
}

// The child list has no form of its own; it takes the form from this surface, so children follow
// wherever it is attached.
WidgetSurface::WidgetSurface() : mChildren(nullptr, this) {}

WidgetSurface::~WidgetSurface() = default;

void WidgetSurface::refresh()
{
    if (mForm) mForm->requestRepaint();
}

void WidgetSurface::selectFontInto(PaintContext& cc) const
{
    cc.setFont(fontName, fontSize, fontBold, fontItalic);
}

void WidgetSurface::attach(ShapedForm* form, QRectF rectInForm)
{
    mForm = form;
    mRectInForm = rectInForm;
}

void WidgetSurface::detach()
{
    mForm = nullptr;
    for (const WidgetList::Entry& child : mChildren.entries()) child.object->widget().detach();
}
