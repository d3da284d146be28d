// SPDX-License-Identifier: GPL-3.0-or-later
#include "CycleDriver.h"

#include "ClipboardReader.h"
#include "Clock.h"
#include "ExpectedAnswer.h"
#include "ScreenWatch.h"
#include "SyntheticInput.h"

#include <X11/keysym.h>

#include <charconv>
#include <stdexcept>

namespace {

// Places in the window's client area, as its layout puts them.
constexpr Box PictureBand{32, 24, 617, 103};
// The window's client area has its own origin, so these boxes go through onScreen before a click,
// a grab or a damage test uses them.
constexpr Box Edit1Box{272, 152, 33, 28};
constexpr Box Edit2Box{336, 152, 33, 28};
constexpr Box Edit3Box{400, 152, 49, 28};
constexpr Box Button2Box{280, 240, 145, 33};
constexpr Box Button1Box{224, 288, 273, 57};

// Limit for each single wait and not for the whole cycle: a cycle waits twice for drawing and
// reads the clipboard twice, each with its own 5000 ms.
constexpr double ResponseTimeoutMs = 5000;

} // namespace

// The window's place on the screen is read once here, so the window must not move while the driver
// is in use.
CycleDriver::CycleDriver(ScreenWatch &screen, SyntheticInput &input, ClipboardReader &clipboard, Window window,
                         std::vector<BmpPicture> pictures)
    : m_screen(screen)
    , m_input(input)
    , m_clipboard(clipboard)
    , m_window(screen.screenBox(window))
    , m_pictures(std::move(pictures))
{
    // A slot number indexes m_pictures and is then passed to expectedAnswer, so both must count
    // the same slots.
    if (m_pictures.size() != pictureSlotCount())
        throw std::runtime_error("One picture for each picture slot is needed");
}

void CycleDriver::runCycle()
{
    // Drawing left over from earlier could otherwise end the wait below before the program has
    // reacted to the click.
    m_screen.discardPending();
    click(Button1Box);
    waitForDrawingIn(Button2Box, "A new task did not bring the check button");
    // Each copy is answered only after the program has handled the input before it, painting
    // included, so the operands and the picture read now are those of the new task.
    const int a = operandIn(Edit1Box);
    const int b = operandIn(Edit2Box);
    const std::optional<int> answer = expectedAnswer(taskOnScreen(), a, b);
    if (!answer)
        throw std::runtime_error("The picture on the screen belongs to no task");

    click(Edit3Box);
    m_input.type(std::to_string(*answer));
    // Dropped before the click and not after it, since the drawing that answers the click may come
    // at once.
    m_screen.discardPending();
    click(Button2Box);
    waitForDrawingIn(Button1Box, "The right answer did not bring the new-task button back");
}

// Compares the grabbed band with each picture pixel by pixel and keeps the slot with the most
// matches; of equal counts the lowest slot stays.
std::size_t CycleDriver::taskOnScreen() const
{
    const Box band = onScreen(PictureBand);
    const std::vector<std::uint32_t> shown = m_screen.grab(band);
    std::size_t best = 0;
    long bestMatches = -1;
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        const BmpPicture &picture = m_pictures[i];
        long matches = 0;
        // The grabbed pixels lie in rows of band.width: x 5, y 2 in the 617 wide band is index 2 *
        // 617 + 5 = 1239. Only the area both share is compared, so a picture smaller than the band
        // cannot reach the full count of 617 * 103 = 63551.
        for (int y = 0; y < band.height && y < picture.height(); ++y) {
            for (int x = 0; x < band.width && x < picture.width(); ++x)
                matches += shown[static_cast<std::size_t>(y * band.width + x)] == picture.pixel(x, y);
        }
        if (matches > bestMatches) {
            bestMatches = matches;
            best = i;
        }
    }
    // The pictures differ only in their formulas, so anything short of every pixel is no match.
    if (bestMatches < static_cast<long>(band.width) * band.height)
        throw std::runtime_error("The picture on the screen is none of the task pictures");
    return best;
}

int CycleDriver::operandIn(const Box &edit)
{
    const std::string text = m_clipboard.textCopiedBy(
        [&] {
            click(edit);
            m_input.chord(XK_Control_L, XK_a);
            m_input.chord(XK_Control_L, XK_c);
        },
        ResponseTimeoutMs);
    int value = 0;
    // from_chars takes a leading minus but no spaces or plus sign, and the end check refuses
    // trailing characters: "-7" gives -7, while "7 " and an empty text throw.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("The operand field holds \"" + text + "\"");
    return value;
}

void CycleDriver::click(const Box &control)
{
    const Box target = onScreen(control);
    m_input.click(target.centreX(), target.centreY());
}

void CycleDriver::waitForDrawingIn(const Box &control, const char *missing)
{
    const Box area = onScreen(control);
    if (!m_screen.waitFor([&](const XEvent &event) { return m_screen.isDamageIn(event, area); },
                          monotonicMs() + ResponseTimeoutMs))
        throw std::runtime_error(missing);
}

Box CycleDriver::onScreen(const Box &inWindow) const
{
    return inWindow.movedBy(m_window.x, m_window.y);
}
