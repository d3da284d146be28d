// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TImage.h"
#include "platform/win32/NativeControl.h"

#include <string>
#include <vector>

// A picture slot: an owner-drawn STATIC that draws its picture's rendition for the window's
// density from its top-left corner, clipped to the slot, on the window's background.
class Win32Image : public TImage, public NativeControl {
public:
    // Throws std::runtime_error when the program holds no such picture.
    Win32Image(HWND parent, int id, const ControlRow &row, const ControlKind::Image &image, const Placement &placement);
    ~Win32Image() override;

    bool Visible() const override { return isShown(); }

    void rescale(UINT dpi, HFONT font) override;
    void draw(const DRAWITEMSTRUCT &item) const;

protected:
    void changeVisibility(bool visible) override;

private:
    // The rendition for `dpi`, loaded when the slot is shown.
    void chooseRendition(UINT dpi);
    void load();

    struct Rendition {
        double ratio;
        std::wstring resource;
    };

    std::vector<Rendition> m_renditions; // the stored picture first, at ratio 1
    std::string m_picture;
    HBITMAP m_bitmap = nullptr;
    double m_bitmapRatio = 1; // of the rendition for the window's density, loaded once shown
    double m_screenRatio = 1;
};
