// SPDX-License-Identifier: GPL-3.0-or-later
#include <initguid.h>

#include "platform/win32/AccessibleAnnotation.h"

#include "platform/win32/Utf16.h"

#include <oleacc.h>

AccessibleAnnotation::AccessibleAnnotation()
{
    void *services = nullptr;
    if (SUCCEEDED(
            CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices, &services)))
        m_services = static_cast<IAccPropServices *>(services);
}

AccessibleAnnotation::~AccessibleAnnotation()
{
    if (m_services)
        m_services->Release();
}

void AccessibleAnnotation::setName(HWND control, const std::string &name)
{
    if (m_services)
        m_services->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME, toUtf16(name).c_str());
}

void AccessibleAnnotation::setDescription(HWND control, const std::string &description)
{
    if (m_services)
        m_services->SetHwndPropStr(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                   toUtf16(description).c_str());
}

void AccessibleAnnotation::setPictureRole(HWND control)
{
    if (!m_services)
        return;
    VARIANT role;
    VariantInit(&role);
    role.vt = VT_I4;
    role.lVal = ROLE_SYSTEM_GRAPHIC;
    m_services->SetHwndProp(control, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_ROLE, role);
}

void AccessibleAnnotation::clear(HWND control)
{
    if (!m_services)
        return;
    MSAAPROPID props[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_ROLE};
    m_services->ClearHwndProps(control, OBJID_CLIENT, CHILDID_SELF, props, 3);
}
