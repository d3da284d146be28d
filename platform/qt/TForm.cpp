// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/TForm.h"

#include "platform/qt/FontMapping.h"
#include "platform/qt/QtButton.h"
#include "platform/qt/QtEdit.h"
#include "platform/qt/QtImage.h"
#include "platform/qt/QtLabel.h"
#include "platform/qt/QtRect.h"
#include "platform/qt/WindowPlacement.h"

#include <QEvent>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <variant>

namespace {

QPalette::ColorRole roleOf(SystemColor color)
{
    switch (color) {
    case SystemColor::BtnFace: return QPalette::Button;
    }
    return QPalette::Window;
}

QString pictureResource(const char *resource)
{
    const QString path = QStringLiteral(":/") + QString::fromUtf8(resource);
    if (!QFile::exists(path))
        throw std::runtime_error(std::string("Picture ") + resource + " cannot be found");
    return path;
}

// A control as Qt sees it and as the window's code does.
struct BuiltControl {
    QWidget *widget;
    TControl *control;
};

template <class Control>
BuiltControl built(Control *control)
{
    return {control, control};
}

// Makes the control of a row's kind, in the client area `parent` of `form`.
struct ControlBuilder {
    TForm &form;
    QWidget *parent;
    QFont windowFont;

    QFont fontOf(const std::optional<StoredFont> &stored) const { return stored ? fontFor(*stored) : windowFont; }

    // Pictures and labels never take the focus: QtImage refuses it, and so does every QLabel.
    BuiltControl operator()(const ControlKind::Image &image) const
    {
        return built(new QtImage(pictureResource(image.picture), parent));
    }
    BuiltControl operator()(const ControlKind::Label &label) const
    {
        return built(new QtLabel(QString::fromUtf8(label.caption), fontOf(label.font), parent, label.announce));
    }
    BuiltControl operator()(const ControlKind::Edit &edit) const
    {
        auto *control = new QtEdit(parent);
        control->setReadOnly(edit.readOnly);
        return built(control);
    }
    BuiltControl operator()(const ControlKind::Button &button) const
    {
        auto *control = new QtButton(parent);
        control->setText(QString::fromUtf8(button.caption));
        if (button.font)
            control->setFont(fontOf(button.font));
        if (button.onClick) {
            control->OnClick = [owner = &form, handler = button.onClick](TObject *sender) { handler(*owner, sender); };
        }
        return built(control);
    }
};

} // namespace

TForm::TForm(const FormLayout &layout)
    : m_native(std::make_unique<Native>(*this, layout))
{
}

TForm::~TForm() = default;

void TForm::announce(const std::string &message)
{
    m_native->announce(QString::fromStdString(message));
}

TForm::Native::Native(TForm &form, const FormLayout &layout)
    : m_form(form)
    , m_scrollArea(new QScrollArea(this))
    , m_client(new QWidget)
    , m_outerSize(layout.width, layout.height)
    , m_announcer(this)
{
    setWindowTitle(QString::fromUtf8(layout.caption));
    setFont(fontFor(layout.font));
    setBackgroundRole(roleOf(layout.color));
    setAutoFillBackground(true);

    m_client->setBackgroundRole(roleOf(layout.color));
    m_client->setAutoFillBackground(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setWidget(m_client);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_scrollArea);

    QRect extent;
    for (const ControlRow &row : layout.controls) {
        buildControl(row);
        extent |= m_controls.at(QString::fromUtf8(row.name))->geometry();
    }
    // The client area scrolls once it is smaller than the controls' extent.
    m_client->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
    applyTabOrder(layout);

    // Until a window manager tells us the frame's size, the client area takes the outer size.
    move(layout.left, layout.top);
    resize(m_outerSize);
}

void TForm::Native::buildControl(const ControlRow &row)
{
    const QString name = QString::fromUtf8(row.name);
    if (m_controls.count(name))
        throw std::runtime_error(std::string("The layout names ") + row.name + " twice");
    const auto [control, interface] = std::visit(ControlBuilder{m_form, m_client, font()}, row.kind);

    control->setObjectName(name);
    if (!row.accessibleName.empty())
        control->setAccessibleName(QString::fromStdString(row.accessibleName));
    if (!row.accessibleDescription.empty())
        control->setAccessibleDescription(QString::fromStdString(row.accessibleDescription));
    if (std::holds_alternative<ControlKind::Label>(row.kind))
        control->move(row.bounds.left, row.bounds.top);
    else
        control->setGeometry(qRectOf(row.bounds));
    control->setVisible(row.visible);
    control->installEventFilter(this);
    m_controls.emplace(name, control);
    m_form.m_controls.emplace(row.name, Entry{interface});
}

void TForm::Native::applyTabOrder(const FormLayout &layout)
{
    std::vector<const ControlRow *> stops;
    for (const ControlRow &row : layout.controls) {
        if (row.tabOrder())
            stops.push_back(&row);
    }
    std::sort(stops.begin(), stops.end(),
              [](const ControlRow *a, const ControlRow *b) { return *a->tabOrder() < *b->tabOrder(); });
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(m_controls.at(QString::fromUtf8(stops[i - 1]->name)),
                             m_controls.at(QString::fromUtf8(stops[i]->name)));
    }
}

bool TForm::Native::event(QEvent *event)
{
    const bool result = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move: keepOuterSize(); break;
    default: break;
    }
    return result;
}

// The scroll area brings a control into view only when the focus moves by Tab among its own
// children; the window's focus chain, taken when no control has the focus, and the program's own
// moves pass it by. A control focused by the pointer is in view already, and scrolling it between
// press and release would lose the click; one focused again with its window was where it was left.
bool TForm::Native::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::MouseFocusReason:
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason: break;
        default: m_scrollArea->ensureWidgetVisible(static_cast<QWidget *>(watched)); break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm::Native::keepOuterSize()
{
    // The stored size is the outer one; once the window manager has put its frame around the
    // window, the client area gives up the frame's share, once. A frame taller or wider than the
    // stored size allows for would leave the window opening with scroll bars; there the window
    // grows by what the controls lack instead.
    if (m_outerSizeKept)
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.width() <= 0 && frame.height() <= 0)
        return;
    m_outerSizeKept = true;
    const QSize client = (m_outerSize - frame).expandedTo(m_client->minimumSize());
    resize(client);
    keepOnScreen(QRect(frameGeometry().topLeft(), client + frame));
}

void TForm::Native::keepOnScreen(const QRect &outer)
{
    // Some window managers leave a window where it asked to be even where that runs past a small
    // screen's edge, its title bar's buttons with it; the window comes back just far enough.
    if (!screen())
        return;
    const QPoint place = fittedTopLeft(outer, screen()->availableGeometry());
    if (place != outer.topLeft())
        move(place);
}
