// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TControl.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct FormLayout;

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

protected:
    // Throws std::runtime_error naming a control of the layout that no member took.
    void checkEveryControlTaken() const
    {
        for (const auto &[name, entry] : m_controls) {
            if (!entry.taken)
                throw std::runtime_error("The window takes no control " + name + " of its layout");
        }
    }

private:
    struct Entry {
        TControl *control; // made and owned by the platform's part
        mutable bool taken = false;
    };

    // Declared before the native part, so the platform's constructor can fill it in.
    std::map<std::string, Entry, std::less<>> m_controls;
    std::unique_ptr<Native> m_native;
};
