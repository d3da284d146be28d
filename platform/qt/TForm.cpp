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
        throw TImage::pictureNotFound(resource);
    return path;
}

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
    : m_scrollArea(new QScrollArea(this))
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

    form.buildControls(layout, *this);
    QRect extent;
    for (const auto &[name, control] : m_controls)
        extent |= control->geometry();
    // The client area scrolls once it is smaller than the controls' extent.
    m_client->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
    applyTabOrder(layout);

    // Until a window manager tells us the frame's size, the client area takes the outer size.
    move(layout.left, layout.top);
    resize(m_outerSize);
}

QFont TForm::Native::fontOf(const std::optional<StoredFont> &stored) const
{
    return stored ? fontFor(*stored) : font();
}

// Pictures and labels never take the focus: QtImage refuses it, and so does every QLabel.
TImage &TForm::Native::makeImage(const ControlRow &row, const ControlKind::Image &image)
{
    return placed(new QtImage(pictureResource(image.picture), m_client), row);
}

TLabel &TForm::Native::makeLabel(const ControlRow &row, const ControlKind::Label &label)
{
    return placed(new QtLabel(QString::fromUtf8(label.caption), fontOf(label.font), m_client, label.announce), row);
}

TEdit &TForm::Native::makeEdit(const ControlRow &row, const ControlKind::Edit &edit)
{
    auto *control = new QtEdit(m_client);
    control->setReadOnly(edit.readOnly);
    return placed(control, row);
}

TButton &TForm::Native::makeButton(const ControlRow &row, const ControlKind::Button &button)
{
    auto *control = new QtButton(m_client);
    control->setText(QString::fromUtf8(button.caption));
    if (button.font)
        control->setFont(fontOf(button.font));
    return placed(control, row);
}

template <class Control>
Control &TForm::Native::placed(Control *control, const ControlRow &row)
{
    const QString name = QString::fromUtf8(row.name);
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
    return *control;
}

void TForm::Native::applyTabOrder(const FormLayout &layout)
{
    const std::vector<const ControlRow *> stops = layout.tabStops();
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
