// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StoredFont.h"

namespace {

struct FaceSubstitute {
    std::string_view stored;
    std::string_view installed;
};

// Both cover Central European letters, so either charset is drawn by the same face.
constexpr FaceSubstitute FaceSubstitutes[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
};

} // namespace

std::string_view substituteFace(std::string_view storedFace)
{
    for (const FaceSubstitute &substitute : FaceSubstitutes) {
        if (substitute.stored == storedFace)
            return substitute.installed;
    }
    return storedFace;
}
