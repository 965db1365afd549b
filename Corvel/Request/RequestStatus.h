#pragma once

#include "Corvel/Common/EnumStrings.h"

namespace corvel {

// The state of a request; the status filter offers the cases in this order.
enum class RequestStatus { created, processing, cancelled, completed };

template <>
inline constexpr auto enumStrings<RequestStatus> = EnumTable<RequestStatus, 4>{{
    {RequestStatus::created, "created"},
    {RequestStatus::processing, "processing"},
    {RequestStatus::cancelled, "cancelled"},
    {RequestStatus::completed, "completed"},
}};

}  // namespace corvel
