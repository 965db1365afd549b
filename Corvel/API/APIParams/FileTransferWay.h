#pragma once

#include "Corvel/Common/EnumStrings.h"

namespace corvel {

// How the server is to deliver a downloaded file.
enum class FileTransferWay { via_gfr, direct };

template <>
inline constexpr auto enumStrings<FileTransferWay> = EnumTable<FileTransferWay, 2>{{
    {FileTransferWay::via_gfr, "Via_GFR"},
    {FileTransferWay::direct, "Direct"},
}};

}  // namespace corvel
