// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <string>

// What assistive technology hears of a standard control beyond what the system gives it: a name
// in place of its caption, a description, the role of a picture. Set through the system's
// annotation service, which every screen reader reads through the system's own proxies.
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

private:
    struct IAccPropServices *m_services = nullptr; // none where the system has no such service
};
