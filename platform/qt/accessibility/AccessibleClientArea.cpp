// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/accessibility/AccessibleClientArea.h"

#include "platform/qt/QtImage.h"
#include "platform/qt/accessibility/AccessibleLeaf.h"

#include <QEvent>

namespace {

// QtImage has no meta-object of its own, so findChildren would take it for any widget.
QList<QtImage *> pictureSlotsOf(const QWidget *area)
{
    QList<QtImage *> result;
    for (QObject *child : area->children()) {
        if (auto *slot = dynamic_cast<QtImage *>(child))
            result.append(slot);
    }
    return result;
}

// The one picture that stands for all the pictureSlots of an area: named after the slot on show.
class ShownPicture : public AccessibleInnerLeaf {
public:
    ShownPicture(QAccessibleInterface *area, const QWidget *areaWidget)
        : AccessibleInnerLeaf(area)
        , m_areaWidget(areaWidget)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const QtImage *slot = shownSlot();
        if (!slot)
            return QString();
        switch (kind) {
        case QAccessible::Name: return slot->accessibleName();
        case QAccessible::Description: return slot->accessibleDescription();
        default: return QString();
        }
    }
    QRect rect() const override
    {
        const QList<QtImage *> pictureSlots = pictureSlotsOf(m_areaWidget);
        const QtImage *slot = shownSlot();
        if (!slot && !pictureSlots.isEmpty())
            slot = pictureSlots.front();
        if (!slot)
            return QRect();
        return QRect(slot->mapToGlobal(QPoint(0, 0)), slot->size());
    }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    // Visible whenever the area is, so that what a screen reader once learnt of it stays true.
    QAccessible::State state() const override
    {
        QAccessible::State state = parent()->state();
        state.focusable = false;
        state.focused = false;
        return state;
    }

private:
    const QtImage *shownSlot() const
    {
        for (const QtImage *slot : pictureSlotsOf(m_areaWidget)) {
            if (slot->Visible())
                return slot;
        }
        return nullptr;
    }

    const QWidget *m_areaWidget;
};

} // namespace

class AccessibleClientArea::SlotWatcher : public QObject {
public:
    SlotWatcher(AccessibleClientArea &area, QWidget *areaWidget)
        : m_area(area)
    {
        for (QtImage *slot : pictureSlotsOf(areaWidget))
            slot->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) && QAccessible::isActive())
            m_area.pictureChanged();
        return false;
    }

private:
    AccessibleClientArea &m_area;
};

AccessibleClientArea::AccessibleClientArea(QWidget *area)
    : QAccessibleWidget(area, QAccessible::Client)
    , m_pictureId(QAccessible::registerAccessibleInterface(new ShownPicture(this, area)))
    , m_slotWatcher(std::make_unique<SlotWatcher>(*this, area))
{
}

AccessibleClientArea::~AccessibleClientArea()
{
    QAccessible::deleteAccessibleInterface(m_pictureId);
}

QList<QAccessibleInterface *> AccessibleClientArea::children() const
{
    // Every control in creation order, the pictureSlots folded into the picture where the first one is.
    QList<QAccessibleInterface *> result;
    bool pictureListed = false;
    for (QObject *object : widget()->children()) {
        auto *control = qobject_cast<QWidget *>(object);
        if (!control || control->isWindow())
            continue;
        if (dynamic_cast<QtImage *>(control)) {
            if (!pictureListed)
                result.append(QAccessible::accessibleInterface(m_pictureId));
            pictureListed = true;
            continue;
        }
        if (QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(control))
            result.append(interface);
    }
    return result;
}

int AccessibleClientArea::childCount() const
{
    return static_cast<int>(children().size());
}

QAccessibleInterface *AccessibleClientArea::child(int index) const
{
    const QList<QAccessibleInterface *> all = children();
    return index >= 0 && index < all.size() ? all.at(index) : nullptr;
}

int AccessibleClientArea::indexOfChild(const QAccessibleInterface *child) const
{
    return static_cast<int>(children().indexOf(const_cast<QAccessibleInterface *>(child)));
}

void AccessibleClientArea::pictureChanged()
{
    QAccessibleInterface *picture = QAccessible::accessibleInterface(m_pictureId);
    QAccessibleEvent name(picture, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent description(picture, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

QAccessibleInterface *AccessibleClientArea::interfaceFor(QObject *object)
{
    auto *area = qobject_cast<QWidget *>(object);
    // A plain widget only: our own controls and Qt's have interfaces of their own. The check runs
    // when Qt first asks for the area's interface, after the window has built its controls.
    if (!area || area->isWindow() || area->metaObject() != &QWidget::staticMetaObject || pictureSlotsOf(area).isEmpty())
        return nullptr;
    return new AccessibleClientArea(area);
}
