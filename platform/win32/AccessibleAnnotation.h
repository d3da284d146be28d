// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// What assistive technology hears of a standard control beyond what the system gives it: a name
// in place of its caption, a description, the role of a picture. Set through the system's
// annotation service, which every screen reader reads through the system's own proxies.
//
// Nothing of it is made at start: what is set is kept until an assistive client first asks one
// of our windows for its accessible object, and given to the service then, before the answer.
class AccessibleAnnotation {
public:
    AccessibleAnnotation();
    ~AccessibleAnnotation();
    AccessibleAnnotation(const AccessibleAnnotation &) = delete;
    AccessibleAnnotation &operator=(const AccessibleAnnotation &) = delete;

    void setName(HWND control, const std::string &name);
    void setDescription(HWND control, const std::string &description);
    void setPictureRole(HWND control);
    // Before the control is destroyed: the service keeps what was set until it is cleared.
    void clear(HWND control);

    // A client's request for the accessible object of `control` publishes every annotation first.
    static void watch(HWND control);
    // Every annotation of every window, given to the service once; what follows goes there at once.
    static void publishAll();

private:
    enum class Property { Name, Description, Role };
    struct Pending {
        HWND control;
        Property property;
        std::wstring text; // none for the role, which is a picture's
    };

    void set(const Pending &annotation);
    void publish();

    std::vector<Pending> m_pending;
    struct IAccPropServices *m_services = nullptr; // none where the system has no such service
    bool m_published = false;
    bool m_comStarted = false;
};
