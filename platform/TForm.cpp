// SPDX-License-Identifier: GPL-3.0-or-later
#include "TForm.h"

#include "TButton.h"
#include "TEdit.h"
#include "TImage.h"
#include "TLabel.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFile>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Builds a window from its layout and later fits it to its frame. The constructor puts a client
// widget into a scroll area, buildControl adds a child to it for each row and records it by name
// in m_controls, and applyTabOrder then looks the controls up there, so it must follow the
// building. A missing picture, a repeated name or an unknown handler throws out of the
// constructor. Once the window is shown or moved, event calls keepOuterSize, which takes the
// frame's size off the window a single time.
QPalette::ColorRole roleOf(SystemColor color)
{
    switch (color) {
    case SystemColor::BtnFace:
        return QPalette::Button;
    }
    return QPalette::Window;
}

// A null resource becomes an empty path, which does not exist either, so it throws like a missing
// file.
QString pictureResource(const char *resource)
{
    const QString path = QString::fromUtf8(resource ? resource : "");
    if (!QFile::exists(path))
        throw std::runtime_error(std::string("Picture ") + (resource ? resource : "(none)") + " cannot be found");
    return path;
}

// Qt presents a top-level QWidget as a mere client area; assistive technology looks for a window.
// An active window in which no control holds the focus has the focus itself.
class AccessibleWindow : public QAccessibleWidget {
public:
    explicit AccessibleWindow(QWidget *form)
        : QAccessibleWidget(form, QAccessible::Window)
    {
    }

    // Worked out afresh at each query. TButton::focusOutEvent sends the focus event for the same
    // condition, and this state has to agree with it.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (widget()->isActiveWindow() && !widget()->focusWidget())
            state.focused = true;
        return state;
    }
};

// Qt offers the factory objects of other classes too; nullptr leaves those to the other factories.
// The cast goes by type, so classes derived from TForm are covered.
QAccessibleInterface *accessibleWindowFor(const QString &, QObject *object)
{
    auto *form = dynamic_cast<TForm *>(object);
    return form ? new AccessibleWindow(form) : nullptr;
}

} // namespace

TForm::TForm(const FormLayout &layout, const ClickHandlers &handlers)
    : m_scrollArea(new QScrollArea(this))
    , m_client(new QWidget)
    , m_outerSize(layout.width, layout.height)
{
    static const bool installed = (QAccessible::installFactory(accessibleWindowFor), true);
    Q_UNUSED(installed);
    setWindowTitle(QString::fromUtf8(layout.caption));
    setFont(fontFor(layout.font));
    setBackgroundRole(roleOf(layout.color));
    setAutoFillBackground(true);

    m_client->setBackgroundRole(roleOf(layout.color));
    m_client->setAutoFillBackground(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // A scroll area accepts the focus by default and would be a tab stop of its own.
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    // The client widget grows with the window, but not below the minimum size set further down.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setWidget(m_client);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_scrollArea);

    QRect extent;
    for (const ControlRow &row : layout.controls) {
        buildControl(row, handlers);
        // Controls that start hidden count too. right() is the last pixel inside: left 10 and
        // width 100 give 109, hence the + 1 below.
        extent |= m_controls.at(QString::fromUtf8(row.name))->geometry();
    }
    // The client area scrolls once it is smaller than the controls' extent.
    m_client->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
    applyTabOrder(layout);

    // Until a window manager tells us the frame's size, the client area takes the outer size.
    move(layout.left, layout.top);
    resize(m_outerSize);
}

void TForm::buildControl(const ControlRow &row, const ClickHandlers &handlers)
{
    const QString name = QString::fromUtf8(row.name);
    // Checked before a widget is made, because emplace would keep the earlier entry and leave the
    // new control unrecorded.
    if (m_controls.count(name))
        throw std::runtime_error(std::string("The layout names ") + row.name + " twice");
    const QString caption = row.caption ? QString::fromUtf8(row.caption) : QString();
    const QFont font = row.font ? fontFor(*row.font) : this->font();

    QWidget *control = nullptr;
    switch (row.kind) {
    case ControlKind::Image:
        control = new TImage(pictureResource(row.picture), m_client);
        break;
    case ControlKind::Label:
        control = new TLabel(caption, font, m_client, row.announce);
        break;
    case ControlKind::Edit: {
        auto *edit = new TEdit(m_client);
        edit->setReadOnly(row.readOnly);
        control = edit;
        break;
    }
    case ControlKind::Button: {
        auto *button = new TButton(m_client);
        button->setText(caption);
        if (row.onClick) {
            // Looked up while building, so an unknown name stops the window instead of leaving a
            // button that does nothing.
            const auto handler = handlers.find(row.onClick);
            if (handler == handlers.end())
                throw std::runtime_error(std::string("No click handler ") + row.onClick + " for " + row.name);
            button->OnClick = handler->second;
        }
        control = button;
        break;
    }
    }

    control->setObjectName(name);
    if (row.accessibleName)
        control->setAccessibleName(QString::fromUtf8(row.accessibleName));
    if (row.accessibleDescription)
        control->setAccessibleDescription(QString::fromUtf8(row.accessibleDescription));
    // Rows without a font of their own are left to inherit the window's.
    if (row.font)
        control->setFont(font);
    if (row.kind == ControlKind::Label)
        control->move(row.left, row.top);
    else
        control->setGeometry(row.left, row.top, row.width, row.height);
    if (row.tabOrder == NoTabStop)
        control->setFocusPolicy(Qt::NoFocus);
    // An explicit hide also keeps the control hidden when the window is shown, which would
    // otherwise show its children.
    control->setVisible(row.visible);
    m_controls.emplace(name, control);
}

void TForm::applyTabOrder(const FormLayout &layout)
{
    std::vector<const ControlRow *> stops;
    for (const ControlRow &row : layout.controls) {
        if (row.tabOrder != NoTabStop)
            stops.push_back(&row);
    }
    // Only the relative order counts, so gaps are allowed: 5, 0, 2 become 0, 2, 5, linked below as
    // 0 to 2, then 2 to 5.
    std::sort(stops.begin(), stops.end(),
              [](const ControlRow *a, const ControlRow *b) { return a->tabOrder < b->tabOrder; });
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(m_controls.at(QString::fromUtf8(stops[i - 1]->name)),
                             m_controls.at(QString::fromUtf8(stops[i]->name)));
    }
}

bool TForm::event(QEvent *event)
{
    // The base class handles the event first, and its result is returned whatever the size
    // correction does.
    const bool result = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
        keepOuterSize();
        break;
    default:
        break;
    }
    return result;
}

void TForm::keepOuterSize()
{
    // The stored size is the outer one; once the window manager has put its frame around the
    // window, the client area gives up the frame's share, once.
    if (m_outerSizeKept)
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    // No frame yet: the flag stays unset, so a later show or move tries again.
    if (frame.width() <= 0 && frame.height() <= 0)
        return;
    // Set before resizing, so that no event that follows repeats the correction or undoes a size
    // the user has chosen.
    m_outerSizeKept = true;
    // An outer size of 400 by 300 with a frame taking 8 by 30 leaves 392 by 270.
    resize(m_outerSize - frame);
}
