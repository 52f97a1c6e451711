/*
 * Keeps a form's or a widget's list of child widgets and tells each library widget where it sits.
 * Add turns the rectangle given in the owner's coordinates into form coordinates by offsetting it
 * by the parent widget's place in the form. It then attaches the widget to the parent's form, or
 * to the list's own form, and asks that form to repaint. detach clears the form pointer down
 * through every child list.
 */
#include "graphics/cWidgetBase.h"

#include "graphics/cCairoContext.h"
#include "graphics/cWidgetForm.h"

cWidgetList::~cWidgetList()
{
    // Clears each widget's form pointer before the list's shared hold on it is dropped.
    RemoveAll();
}

WidgetObject* cWidgetList::Add(std::shared_ptr<WidgetObject> object, const QString& key,
                               float left, float top, float width, float height, bool visible,
                               int zOrder)
{
    // Stacking comes only from the order of the entries: later ones paint over earlier ones and
    // are found first under the pointer.
    Q_UNUSED(zOrder);
    WidgetObject* added = object.get();
    const QRectF rect(left, top, width, height);
    // A parent at (100,50) and a rect of (10,10,20,20) put the widget at (110,60) in the form,
    // while the entry keeps (10,10,20,20).
    const QPointF origin = mParent ? mParent->rectInForm().topLeft() : QPointF();
    cWidgetForm* form = mParent ? mParent->form() : mForm;
    if (form) added->Widget().attach(form, rect.translated(origin));
    mEntries.push_back(Entry{std::move(object), key, rect, visible});
    if (form) form->requestRepaint();
    return added;
}

void cWidgetList::RemoveAll()
{
    if (mEntries.empty()) return;
    std::vector<Entry> removed;
    // The list is already empty while the widgets detach, and their holds are released when
    // `removed` goes out of scope.
    removed.swap(mEntries);
    for (Entry& entry : removed) entry.object->Widget().detach();
    cWidgetForm* form = mParent ? mParent->form() : mForm;
    if (form) form->requestRepaint();
}

// The child list has no form of its own, so its widgets take this widget's form and place.
cWidgetBase::cWidgetBase() : mChildren(nullptr, this) {}

cWidgetBase::~cWidgetBase() = default;

void cWidgetBase::Refresh()
{
    if (mForm) mForm->requestRepaint();
}

void cWidgetBase::SelectFontSettingsInto(cCairoContext& cc) const
{
    cc.setFont(FontName, FontSize, FontBold, FontItalic);
}

void cWidgetBase::attach(cWidgetForm* form, QRectF rectInForm)
{
    mForm = form;
    mRectInForm = rectInForm;
}

void cWidgetBase::detach()
{
    mForm = nullptr;
    for (const cWidgetList::Entry& child : mChildren.entries()) child.object->Widget().detach();
}
