// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorReport.h"

std::string ErrorReport::reportText(std::string_view message)
{
    // Every byte of a character beyond ASCII sorts after ".", as the character does.
    if (!message.empty() && appendsStopAfter(static_cast<unsigned char>(message.back())))
        return std::string(message) + '.';
    return std::string(message);
}

std::string ErrorReport::messageOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return error.what();
    } catch (...) {
        return std::string();
    }
}
