// SPDX-License-Identifier: GPL-3.0-or-later
#include <initguid.h>

#include "platform/win32/AccessibleAnnotation.h"

#include "platform/win32/ComLibrary.h"
#include "platform/win32/Utf16.h"

#include <commctrl.h>
#include <objbase.h>
#include <oleacc.h>

#include <algorithm>

namespace {

// Every living annotation of this thread, the one with windows.
std::vector<AccessibleAnnotation *> &annotations()
{
    // Built at first use, so an annotation constructed during static initialisation still finds a
    // list.
    static std::vector<AccessibleAnnotation *> living;
    return living;
}

// Turns true at the first request and stays so. It speaks for the whole list, while m_published
// belongs to one object.
bool published = false;

// The subclass procedure that watch installs. WM_GETOBJECT is how a client asks for the accessible
// object, so the annotations are published before DefSubclassProc answers. The subclass has to be
// gone before the window is, hence its removal at WM_NCDESTROY.
LRESULT CALLBACK watchedControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR)
{
    if (message == WM_GETOBJECT)
        AccessibleAnnotation::publishAll();
    else if (message == WM_NCDESTROY)
        RemoveWindowSubclass(control, watchedControl, id);
    return DefSubclassProc(control, message, wParam, lParam);
}

} // namespace

AccessibleAnnotation::AccessibleAnnotation()
{
    annotations().push_back(this);
    // A window made after the first request is published from the start.
    if (published)
        publish();
}

AccessibleAnnotation::~AccessibleAnnotation()
{
    std::erase(annotations(), this);
    // Released before COM is uninitialized, because the pointer may not be used after that.
    if (m_services)
        m_services->Release();
    if (m_comStarted)
        ComLibrary::uninitialize();
}

void AccessibleAnnotation::watch(HWND control)
{
    // Procedure and id together identify a subclass, so watching the same control twice still
    // leaves one.
    SetWindowSubclass(control, watchedControl, 0, 0);
}

void AccessibleAnnotation::publishAll()
{
    if (published)
        return;
    // Set before the loop, so that a request arriving while it runs returns at once.
    published = true;
    for (AccessibleAnnotation *annotation : annotations())
        annotation->publish();
}

void AccessibleAnnotation::publish()
{
    if (m_published)
        return;
    // Has to be true before the loop below: set would otherwise append to m_pending, the vector
    // being walked, and nothing would reach the service.
    m_published = true;
    // The service is a COM object, used from this one thread.
    m_comStarted = SUCCEEDED(ComLibrary::initialize(COINIT_APARTMENTTHREADED));
    void *services = nullptr;
    if (SUCCEEDED(
            ComLibrary::createInstance(CLSID_AccPropServices, CLSCTX_INPROC_SERVER, IID_IAccPropServices, &services)))
        m_services = static_cast<IAccPropServices *>(services);
    for (const Pending &annotation : m_pending)
        set(annotation);
    m_pending.clear();
}

void AccessibleAnnotation::set(const Pending &annotation)
{
    if (!m_published) {
        // Kept in call order, so of two names set for one control the later is given last and
        // stands.
        m_pending.push_back(annotation);
        return;
    }
    if (!m_services)
        return;
    switch (annotation.property) {
    case Property::Name:
        m_services->SetHwndPropStr(annotation.control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME,
                                   annotation.text.c_str());
        break;
    case Property::Description:
        m_services->SetHwndPropStr(annotation.control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                   annotation.text.c_str());
        break;
    case Property::Role: {
        VARIANT role{};
        // The role travels as a number in a VT_I4 variant, unlike the name and description, which
        // are strings.
        role.vt = VT_I4;
        role.lVal = ROLE_SYSTEM_GRAPHIC;
        m_services->SetHwndProp(annotation.control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_ROLE, role);
        break;
    }
    }
}

void AccessibleAnnotation::setName(HWND control, const std::string &name)
{
    set({control, Property::Name, toUtf16(name)});
}

void AccessibleAnnotation::setDescription(HWND control, const std::string &description)
{
    set({control, Property::Description, toUtf16(description)});
}

void AccessibleAnnotation::setPictureRole(HWND control)
{
    set({control, Property::Role, {}});
}

void AccessibleAnnotation::clear(HWND control)
{
    // Waiting entries go too, or a later publish would annotate a destroyed window's handle, which
    // the system may have reused.
    std::erase_if(m_pending, [control](const Pending &annotation) { return annotation.control == control; });
    if (!m_services)
        return;
    MSAAPROPID props[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_ROLE};
    m_services->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, props, 3);
}
