// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TControl.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct FormLayout;
struct ControlRow;
namespace ControlKind {
struct Image;
struct Label;
struct Edit;
struct Button;
} // namespace ControlKind
class TImage;
class TLabel;
class TEdit;
class TButton;

// A top-level window built from a stored layout, with its controls. The controls keep their place
// and size when the window is resized.
class TForm : public TObject {
public:
    // Throws std::runtime_error when the layout cannot be built.
    explicit TForm(const FormLayout &layout);
    ~TForm() override;

    // The control of that name and kind; throws std::runtime_error when there is none. A window
    // takes each of its controls once: after the last is taken, checkEveryControlTaken() names any
    // that was not.
    template <class Control>
    Control *control(std::string_view name) const
    {
        const auto found = m_controls.find(name);
        auto *result = found == m_controls.end() ? nullptr : dynamic_cast<Control *>(found->second.control);
        if (!result)
            throw std::runtime_error("The layout has no control " + std::string(name) + " of that kind");
        found->second.taken = true;
        return result;
    }

    // Says `message` (UTF-8) to assistive technology on the window's behalf, showing nothing.
    void announce(const std::string &message);

    // The platform's part of the window; each implementation defines it.
    class Native;
    Native &native() const { return *m_native; }

    // What a platform's window makes for each row of its layout: the control of the row's kind, in
    // the window at the row's place, shown or hidden as the row says. The window owns it, and is
    // not copied.
    class ControlFactory {
    public:
        ControlFactory(const ControlFactory &) = delete;
        ControlFactory &operator=(const ControlFactory &) = delete;

        virtual TImage &makeImage(const ControlRow &row, const ControlKind::Image &image) = 0;
        virtual TLabel &makeLabel(const ControlRow &row, const ControlKind::Label &label) = 0;
        virtual TEdit &makeEdit(const ControlRow &row, const ControlKind::Edit &edit) = 0;
        virtual TButton &makeButton(const ControlRow &row, const ControlKind::Button &button) = 0;

    protected:
        ControlFactory() = default;
        ~ControlFactory() = default;

        // For a window that owns its controls as objects of their own: keeps `control` among
        // `controls` and gives it back.
        template <class Control>
        static Control &keep(std::vector<std::unique_ptr<TControl>> &controls, std::unique_ptr<Control> control)
        {
            Control &kept = *control;
            controls.push_back(std::move(control));
            return kept;
        }
    };

protected:
    // Throws std::runtime_error naming a control of the layout that no member took.
    void checkEveryControlTaken() const
    {
        for (const auto &[name, entry] : m_controls) {
            if (!entry.taken)
                throw std::runtime_error("The window takes no control " + name + " of its layout");
        }
    }

    // What the platform's part calls once its window stands: makes the layout's controls through
    // `factory` in the stored order and adds each, a button bound to its row's click handler on
    // this form. Throws std::runtime_error when the layout names a control twice, and lets through
    // what the factory throws.
    void buildControls(const FormLayout &layout, ControlFactory &factory);
    // Adds `control`, which the platform's part owns, as the form's control `name`. Throws
    // std::runtime_error when the form has a control of that name.
    void addControl(std::string_view name, TControl &control);

private:
    struct Entry {
        TControl *control;
        mutable bool taken = false;
    };

    // Declared before the native part, so the platform's constructor can add to it.
    std::map<std::string, Entry, std::less<>> m_controls;
    std::unique_ptr<Native> m_native;
};
