// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the objects of the platform layer have in common; a click names its sender as one.
class TObject {
public:
    virtual ~TObject() = default;
    TObject(const TObject &) = delete;
    TObject &operator=(const TObject &) = delete;

protected:
    TObject() = default;
};
